/*
 * Holds a stroke object's strokes as two lists of shared strokes, sources and display, paired by
 * index. A new stroke enters both lists as one shared stroke. snapshot turns the sources into
 * independent copies, so applyTransformer can rewrite the display from them.
 */
#include "paint/stroke_object.h"

#include <algorithm>

std::shared_ptr<Stroke> StrokeObject::newStroke() {
  auto stroke = std::make_shared<Stroke>(300);
  stroke->texture = texture;
  addStroke(stroke);
  return stroke;
}

void StrokeObject::addStroke(std::shared_ptr<Stroke> stroke) {
  display_.push_back(stroke);
  sources_.push_back(std::move(stroke));
}

void StrokeObject::clearStrokes() {
  display_.clear();
  sources_.clear();
}

void StrokeObject::setTexture(TextureRef newTexture) {
  texture = newTexture;
  // Only display strokes change, so sources that are snapshot copies keep their old texture.
  for (auto& stroke : display_) stroke->texture = newTexture;
}

void StrokeObject::snapshot() {
  sources_.clear();
  // The copies are deep, so later transforms of the display leave the sources untouched.
  for (const auto& stroke : display_) sources_.push_back(std::make_shared<Stroke>(*stroke));
}

void StrokeObject::applyTransformer(StrokeTransformer& transformer) {
  // Pairs beyond the shorter list, or points a display stroke cannot hold,
  // have nothing to map.
  const size_t strokes = std::min(display_.size(), sources_.size());
  for (size_t i = 0; i < strokes; ++i) {
    const Stroke& source = *sources_[i];
    Stroke& shown = *display_[i];
    const size_t points = std::min(source.pointCount(), shown.pointCount());
    for (size_t j = 0; j < points; ++j) {
      const StrokePoint in = source.pointAt(j);  // a copy: source and display may be one stroke
      transformer.transform(in, shown.pointAt(j));
    }
  }
}

void StrokeObject::setBoundsDirty(bool dirty) {
  for (auto& stroke : display_) stroke->boundsDirty = dirty;
}

void StrokeObject::emit(StrokeContainer& container) {
  if (!enabled) return;
  // The strokes are handed over shared, not copied, so the container sees later transforms.
  for (const auto& stroke : display_) container.addStroke(stroke);
}

void StrokeObject::read(Serializer::ElementReader& reader) {
  // These defaults reset on each read. rotationStep starts at 0.05 here, not at the Stroke default
  // of 0.015.
  float rotationStart = 0;
  float rotationStep = 0.05f;
  float rotationMul = 1;
  float scale = 1;
  while (Serializer::ElementReader* child = reader.nextChild()) {
    const std::string& name = child->name();
    if (name == "rotationStart")
      child->readReal(&rotationStart);
    else if (name == "rotationStep")
      child->readReal(&rotationStep);
    else if (name == "rotationMul")
      child->readReal(&rotationMul);
    else if (name == "scale")
      child->readReal(&scale);
    else if (name == "stroke") {
      std::shared_ptr<Stroke> stroke = newStroke();
      stroke->rotationStep = rotationStep;
      stroke->rotationStart = rotationStart;
      // scale is set before stroke->read, so the file's point sizes are multiplied by it on load.
      stroke->scale = scale;
      stroke->rotationMul = rotationMul;
      stroke->read(*child);
    }
  }
}

void StrokeObject::write(Serializer::ElementWriter& writer) {
  // The untransformed sources are written, and each stroke writes only its points.
  for (const auto& stroke : sources_) stroke->write(*writer.createChild("stroke"));
}
