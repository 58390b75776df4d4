// The task that loads one texture by name (a .tga under data/) or by URL
// (through the content cache). It decodes to pixels on its worker thread;
// the GL texture is made later on the main thread by the proxy.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "tasks/task.h"
#include "render/picture.h"

class ContentCache;

namespace ember {

class TextureLoader : public tasks::Task {
 public:
  // The cache is shared so that a loader still running when its manager goes
  // can finish safely.
  TextureLoader(std::string source, std::shared_ptr<ContentCache> cache);

  // A load that produced nothing is tried again for this long.
  uint32_t timeout() const override { return 10000; }
  // Between two tries; a broken picture is not worth spinning a processor.
  uint32_t sleepInterval() const override { return 100; }
  void begin() override {}
  // A name whose file is missing throws ember::Exception
  // "Texture: <path> not found.", which ends the task.
  void step() override;
  void end() override {}
  bool onTimeout() override { return false; }
  bool isDone() const override { return done_.load(std::memory_order_acquire); }

  const std::string& source() const { return source_; }
  // Main thread: hands the decoded picture over once (an empty picture when
  // a named file did not decode). False while there is none yet, and after
  // it was taken.
  bool takeResult(Picture& picture);

 private:
  void publish(Picture picture);

  std::string source_;
  std::shared_ptr<ContentCache> cache_;
  std::mutex resultMutex_;
  std::optional<Picture> result_;
  std::atomic<bool> done_{false};
};

}  // namespace ember
