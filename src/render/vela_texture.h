// A picture on the GPU: a small polymorphic handle on a shared GL texture.
// Copies share the texture; it is deleted when the last handle goes.
// Main thread only (decoding may happen elsewhere; see picture.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "render/gl_object.h"
#include "render/picture.h"

namespace ember {

// The shared GL texture with the size of its level 0 and the part of it
// that can show when drawn blended (picture.h).
struct GlTexture {
  GlObject name;
  uint32_t width = 0;
  uint32_t height = 0;
  UvRect visibleArea;
};

struct TextureSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

class VelaTexture {
 public:
  VelaTexture() = default;
  // Loads the file (see loadFile).
  explicit VelaTexture(const std::string& path);
  VelaTexture(const VelaTexture& other) : texture_(other.texture_) {}
  VelaTexture& operator=(const VelaTexture&) = delete;
  virtual ~VelaTexture() = default;

  // Shares the other texture's GL texture.
  void assign(const VelaTexture& other) { texture_ = other.texture_; }
  // Decodes a picture file (JPEG, PNG, TGA, BMP, GIF) into a texture with a
  // full mip chain; on failure the texture is left as it was, unreported.
  void loadFile(const std::string& path);
  // Decodes picture bytes; GIF data ("GIF" first) gives its first frame.
  // False, with no texture, when they do not decode; null data returns
  // false and leaves the texture as it was.
  bool loadMemory(const uint8_t* data, size_t size);
  // Uploads decoded pixels; false (texture left as it was) for an empty one.
  bool loadPicture(const Picture& picture);

  // The GL texture name, or 0.
  unsigned glTexture() const { return texture_ ? texture_->name.get() : 0; }
  std::shared_ptr<const GlTexture> sharedTexture() const { return texture_; }

  // The texture coordinates outside which it shows nothing when blended;
  // the whole square without a texture.
  UvRect visibleArea() const { return texture_ ? texture_->visibleArea : UvRect{}; }
  // Width and height of level 0 (0 x 0 without a texture).
  virtual TextureSize size() const;
  // Binds the texture to a stage's texture unit (no texture: the stage
  // samples opaque white).
  virtual void bind(int stage) const;

 protected:
  std::shared_ptr<GlTexture> texture_;
};

}  // namespace ember
