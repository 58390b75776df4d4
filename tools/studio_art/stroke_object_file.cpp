/*
 * Writes a stroke-object group as a document: one element per object with its index, then its
 * strokes. writeObject tracks the rotation in force, starting from the reader's defaults, and
 * writes the three rotation values only before a stroke whose rotation differs. The result is the
 * document's save.
 */
#include "stroke_object_file.h"

#include "serializer/document.h"

namespace {

// What a reader assumes before the first parameter of an object.
struct Rotation {
  // These must match what a reader assumes. Otherwise a leading stroke with these values would be
  // written bare and read back with different ones.
  float start = 0;
  float step = 0.05f;
  float mul = 1;
};

void writeObject(const StrokeObject& object, Serializer::ElementWriter& element) {
  Rotation inForce;
  for (const auto& stroke : object.sources()) {
    if (stroke->rotationStart != inForce.start || stroke->rotationStep != inForce.step ||
        stroke->rotationMul != inForce.mul) {
      // All three values are written together whenever any one differs.
      inForce = {stroke->rotationStart, stroke->rotationStep, stroke->rotationMul};
      element.createChild("rotationStart")->writeReal(inForce.start);
      element.createChild("rotationStep")->writeReal(inForce.step);
      element.createChild("rotationMul")->writeReal(inForce.mul);
    }
    stroke->write(*element.createChild("stroke"));
  }
}

}  // namespace

bool writeStrokeObjectFile(StrokeObjectGroup& group, const std::string& path) {
  Serializer::DocumentFileWriter document(path);
  Serializer::ElementWriter* root = document.createChild("stroke_object_group");
  for (size_t i = 0; i < group.objectCount(); ++i) {
    Serializer::ElementWriter* element = root->createChild("stroke_object");
    element->createChild("index")->writeInt(static_cast<int32_t>(i));
    writeObject(*group.objectAt(i), *element);
  }
  return document.save();
}
