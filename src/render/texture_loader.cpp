/*
 * Runs one texture load as a task. step fetches the bytes from the content cache for an address,
 * or reads the file for a name. It decodes them while holding the manager-wide task lock and hands
 * the picture to publish. The worker stores result_ under resultMutex_ and then raises done_.
 * takeResult, on the main thread, checks done_ first and hands the picture over at most once.
 */
#include "render/texture_loader.h"

#include "net/content_cache.h"
#include "render/data_path.h"
#include "serializer/exception.h"

namespace ember {
namespace {

// Holds the manager-wide task lock for a scope.
class TaskLockHold {
 public:
  explicit TaskLockHold(tasks::Task& task) : task_(task) { task_.lock(); }
  ~TaskLockHold() { task_.unlock(); }
  TaskLockHold(const TaskLockHold&) = delete;
  TaskLockHold& operator=(const TaskLockHold&) = delete;

 private:
  tasks::Task& task_;
};

}  // namespace

TextureLoader::TextureLoader(std::string source, std::shared_ptr<ContentCache> cache)
    : source_(std::move(source)), cache_(std::move(cache)) {
  setId(source_);
}

void TextureLoader::step() {
  if (ContentCache::isAddress(source_)) {
    TaskLockHold hold(*this);
    ContentBuffer buffer;
    // With the stop predicate, the fetch can give up when the task is asked to stop. An empty
    // buffer returns without publishing, so the task is stepped again.
    cache_->get(source_, &buffer, [this] { return stopRequested(); });
    if (buffer.empty()) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.bytes());
    Picture picture = isGif(bytes, buffer.size) ? decodeGifFirstFrame(bytes, buffer.size)
                                                 : decodePicture(bytes, buffer.size);
    // Unlike a named file, an address whose bytes do not decode publishes nothing.
    if (!picture.empty()) publish(std::move(picture));
    return;
  }
  std::string path = texturePath(source_);
  if (!fileExists(path)) throw ember::Exception("Texture: " + path + " not found.");
  TaskLockHold hold(*this);
  publish(readPictureFile(path));
}

void TextureLoader::publish(Picture picture) {
  {
    std::lock_guard<std::mutex> guard(resultMutex_);
    result_ = std::move(picture);
  }
  // This release store pairs with the acquire in isDone.
  done_.store(true, std::memory_order_release);
}

bool TextureLoader::takeResult(Picture& picture) {
  if (!isDone()) return false;
  std::lock_guard<std::mutex> guard(resultMutex_);
  if (!result_) return false;
  picture = std::move(*result_);
  result_.reset();
  return true;
}

}  // namespace ember
