/*
 * Lets a group stand in for one stroke object while holding several. Stroke creation goes to the
 * current object, while texture, snapshot, transform, bounds and emit calls fan out to the
 * objects. Files are read and written as one "stroke_object_group" root with a "stroke_object"
 * child per object.
 */
#include "paint/stroke_object_group.h"

#include "serializer/document.h"

StrokeObjectGroup::StrokeObjectGroup(const std::string& fileName) {
  if (fileName.empty())
    addObject();
  else
    loadFile(fileName);
}

// Strokes take the current object's texture, which addObject set from the group's.
std::shared_ptr<Stroke> StrokeObjectGroup::newStroke() { return current_->newStroke(); }

void StrokeObjectGroup::addStroke(std::shared_ptr<Stroke> stroke) {
  current_->addStroke(std::move(stroke));
}

void StrokeObjectGroup::clearStrokes() {
  objects_.clear();
  addObject();
}

void StrokeObjectGroup::setTexture(TextureRef newTexture) {
  texture = newTexture;
  for (auto& object : objects_) object->setTexture(newTexture);
}

void StrokeObjectGroup::snapshot() {
  for (auto& object : objects_) object->snapshot();
}

void StrokeObjectGroup::applyTransformer(StrokeTransformer& transformer) {
  for (auto& object : objects_) object->applyTransformer(transformer);
}

void StrokeObjectGroup::setBoundsDirty(bool dirty) {
  for (auto& object : objects_) object->setBoundsDirty(dirty);
}

void StrokeObjectGroup::emit(StrokeContainer& container) {
  if (!enabled) return;
  for (auto& object : objects_)
    if (object->enabled) object->emit(container);
}

void StrokeObjectGroup::read(Serializer::ElementReader& reader) {
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() != "stroke_object") continue;
    // Reading appends without clearing. StrokeObject::read skips the "index" child that write puts
    // first, as an unknown name. The last object read becomes current.
    addObject()->read(*child);
  }
}

void StrokeObjectGroup::write(Serializer::ElementWriter& writer) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    Serializer::ElementWriter* element = writer.createChild("stroke_object");
    element->createChild("index")->writeInt(static_cast<int32_t>(i));
    objects_[i]->write(*element);
  }
}

std::shared_ptr<StrokeObject> StrokeObjectGroup::addObject() {
  current_ = std::make_shared<StrokeObject>();
  current_->setTexture(texture);
  objects_.push_back(current_);
  return current_;
}

void StrokeObjectGroup::loadFile(const std::string& fileName) {
  // clearStrokes leaves one empty object, so the file's objects start at index 1.
  clearStrokes();
  fileName_ = fileName;
  Serializer::DocumentFileReader document(fileName);
  if (Serializer::ElementReader* root = document.getChild("stroke_object_group")) read(*root);
}

bool StrokeObjectGroup::saveFile(const std::string& fileName) {
  fileName_ = fileName;
  Serializer::DocumentFileWriter document(fileName);
  write(*document.createChild("stroke_object_group"));
  return document.save();
}
