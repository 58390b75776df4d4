/*
 * One proxy per name lives as long as the manager; a first request wraps a new loader over the
 * shared content cache in a proxy and queues it, and update() drives the queue.
 */
#include "render/texture_manager.h"

#include "net/content_cache.h"
#include "render/texture_loader.h"
#include "render/texture_proxy.h"

namespace ember {

TextureManager::TextureManager(const std::string& cacheDirectory)
    : contentCache_(std::make_shared<ContentCache>(cacheDirectory)) {}

TextureManager::~TextureManager() = default;

std::shared_ptr<TextureProxy> TextureManager::getTexture(const std::string& name) {
  auto found = proxies_.find(name);
  if (found != proxies_.end()) return found->second;
  auto loader = std::make_shared<TextureLoader>(name, contentCache_);
  auto proxy = std::make_shared<TextureProxy>(
      loader, placeholderProxy ? placeholderProxy->current() : placeholderTexture);
  proxies_[name] = proxy;
  loadQueue_.addTask(loader);
  return proxy;
}

void TextureManager::update() { loadQueue_.update(); }

}  // namespace ember
