// Textures by name or URL, loaded on worker threads and handed out as
// proxies; one proxy per name for the whole run. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tasks/task_manager.h"

class ContentCache;

namespace ember {

class TextureProxy;
class VelaTexture;

class TextureManager {
 public:
  // `cacheDirectory` holds downloaded pictures.
  explicit TextureManager(const std::string& cacheDirectory = "cache");
  ~TextureManager();
  TextureManager(const TextureManager&) = delete;
  TextureManager& operator=(const TextureManager&) = delete;

  // The proxy of a texture name (a .tga under data/) or of an address
  // ("http://", "https://", or "file:" for a picture shipped in data/); the
  // first request starts its load, later ones share it.
  // A failed load is not tried again.
  std::shared_ptr<TextureProxy> getTexture(const std::string& name);
  // Once per frame: starts waiting loaders and forgets finished ones.
  void update();

  ContentCache& contentCache() { return *contentCache_; }
  tasks::TaskManager& loadQueue() { return loadQueue_; }
  size_t proxyCount() const { return proxies_.size(); }

  // What new proxies show while loading; nothing sets them in the show.
  std::shared_ptr<TextureProxy> placeholderProxy;
  std::shared_ptr<VelaTexture> placeholderTexture;

 private:
  std::map<std::string, std::shared_ptr<TextureProxy>> proxies_;
  std::shared_ptr<ContentCache> contentCache_;
  tasks::TaskManager loadQueue_;
};

}  // namespace ember
