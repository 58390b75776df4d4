// A stroke object made of stroke objects: what a stroke-object file holds.
// New strokes go to the current object, always the last one added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "paint/stroke_object.h"

class StrokeObjectGroup : public StrokeObject {
 public:
  // Loads the file when a name is given (Serializer::Exception when it
  // cannot be read); otherwise starts with one empty object.
  explicit StrokeObjectGroup(const std::string& fileName = std::string());

  std::shared_ptr<Stroke> newStroke() override;
  void addStroke(std::shared_ptr<Stroke> stroke) override;
  // Leaves exactly one empty object, which is current.
  void clearStrokes() override;
  void setTexture(TextureRef texture) override;
  void snapshot() override;
  void applyTransformer(StrokeTransformer& transformer) override;
  void setBoundsDirty(bool dirty) override;
  // Emits every enabled object, when the group itself is enabled.
  void emit(StrokeContainer& container) override;
  // Appends one object per "stroke_object" child.
  void read(Serializer::ElementReader& reader) override;
  // One "stroke_object" per object, each starting with its "index".
  void write(Serializer::ElementWriter& writer) override;

  // A new empty object with the group's texture, made current.
  std::shared_ptr<StrokeObject> addObject();
  std::shared_ptr<StrokeObject> currentObject() const { return current_; }
  std::shared_ptr<StrokeObject> objectAt(size_t i) const { return objects_.at(i); }
  size_t objectCount() const { return objects_.size(); }

  // Clears the group (one empty object stays first) and reads the
  // "stroke_object_group" element of the file into it. Serializer::Exception
  // when the file cannot be read or parsed.
  void loadFile(const std::string& fileName);
  // Writes the group as the root "stroke_object_group" of a new file; false
  // when the file cannot be written.
  bool saveFile(const std::string& fileName);
  const std::string& fileName() const { return fileName_; }

 private:
  std::vector<std::shared_ptr<StrokeObject>> objects_;
  std::shared_ptr<StrokeObject> current_;
  std::string fileName_;
};
