/*
 * Gives each layer its context, or a shared empty one, and reads its common timing children.
 */
#include "timeline/layer.h"

const ShowContext& Layer::context() const {
  // One static empty context serves every layer without one.
  static const ShowContext none;
  return context_ ? *context_ : none;
}

void Layer::read(Serializer::ElementReader& reader) {
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() == "length") {
      length = 0;
      child->readInt(&length);
    } else if (child->name() == "startTime") {
      startTime = 0;
      child->readInt(&startTime);
    }
  }
  reader.rewind();
}
