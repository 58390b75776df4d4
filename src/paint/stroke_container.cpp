/*
 * Default newStroke: an empty 64-point stroke handed to addStroke and returned.
 */
#include "paint/stroke_container.h"

std::shared_ptr<Stroke> StrokeContainer::newStroke() {
  auto stroke = std::make_shared<Stroke>(64);
  addStroke(stroke);
  return stroke;
}
