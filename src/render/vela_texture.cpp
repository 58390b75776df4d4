/*
 * Uploads decoded pictures into shared GL textures and binds them for drawing; every load path
 * ends in loadPicture, which swaps in a new texture only after a complete upload.
 */
#include "render/vela_texture.h"

#include <epoxy/gl.h>

#include "render/fixed_function.h"

namespace ember {

VelaTexture::VelaTexture(const std::string& path) { loadFile(path); }

void VelaTexture::loadFile(const std::string& path) { loadPicture(readPictureFile(path)); }

bool VelaTexture::loadMemory(const uint8_t* data, size_t size) {
  if (data == nullptr) return false;
  // Dropped before decoding, so bytes that do not decode leave no texture rather than the old one.
  texture_.reset();
  Picture picture = isGif(data, size) ? decodeGifFirstFrame(data, size) : decodePicture(data, size);
  return loadPicture(picture);
}

bool VelaTexture::loadPicture(const Picture& picture) {
  if (picture.empty()) return false;
  auto texture = std::make_shared<GlTexture>();
  texture->name = makeGlTexture();
  texture->width = picture.width;
  texture->height = picture.height;
  texture->visibleArea = ember::visibleArea(picture);
  GLint previous = 0;
  // The caller's 2D binding is saved here and restored below, so loading never disturbs it.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture->name.get());
  // Pixel rows are read with no padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, picture.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Linear filtering without mip filtering, as the device's sampler defaults.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, previous);
  texture_ = std::move(texture);
  return true;
}

TextureSize VelaTexture::size() const {
  if (!texture_) return {};
  return {texture_->width, texture_->height};
}

void VelaTexture::bind(int stage) const {
  glActiveTexture(GL_TEXTURE0 + stage);
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name.get() : whiteTexture());
  // Unit 0 is made active again, so later glBindTexture calls that name no stage act on unit 0.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace ember
