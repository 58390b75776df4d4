/*
 * Polled through current(): the placeholder comes back until the loader yields a picture, which is
 * then uploaded once and kept.
 */
#include "render/texture_proxy.h"

#include "render/picture.h"
#include "render/texture_loader.h"
#include "render/vela_texture.h"

namespace ember {

TextureProxy::TextureProxy(std::shared_ptr<TextureLoader> loader,
                           std::shared_ptr<VelaTexture> placeholder)
    : placeholder_(std::move(placeholder)), loader_(std::move(loader)) {}

std::shared_ptr<VelaTexture> TextureProxy::current() {
  if (texture_) return texture_;
  Picture picture;
  if (loader_ && loader_->takeResult(picture)) {
    texture_ = std::make_shared<VelaTexture>();
    texture_->loadPicture(picture);
    // Polling is over, so the proxy gives up its share of the loader.
    loader_.reset();
    return texture_;
  }
  return placeholder_;
}

}  // namespace ember
