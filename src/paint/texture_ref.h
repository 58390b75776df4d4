// How painting refers to a brush texture: a shared handle on a texture of the
// render core, or none.
#pragma once

#include <memory>

namespace ember {
class VelaTexture;
}

using TextureRef = std::shared_ptr<ember::VelaTexture>;
