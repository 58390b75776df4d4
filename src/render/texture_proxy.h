// Stands in for a texture that is still loading: current() gives the
// placeholder until the loader has a result, then the texture for good.
// Main thread only.
#pragma once

#include <memory>

namespace ember {

class TextureLoader;
class VelaTexture;

class TextureProxy {
 public:
  TextureProxy(std::shared_ptr<TextureLoader> loader, std::shared_ptr<VelaTexture> placeholder);

  // The first call after the loader finished makes the GL texture from its
  // pixels (an empty texture when the file did not decode).
  std::shared_ptr<VelaTexture> current();
  bool ready() const { return texture_ != nullptr; }

 private:
  std::shared_ptr<VelaTexture> texture_;
  std::shared_ptr<VelaTexture> placeholder_;
  std::shared_ptr<TextureLoader> loader_;
};

}  // namespace ember
