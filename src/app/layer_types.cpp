#include "app/layer_types.h"

LayerRegistry showLayerTypes() {
  // Each layer type of the show adds itself here when it exists.
  return LayerRegistry{};
}
