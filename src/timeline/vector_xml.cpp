/*
 * Reads and writes a glm::vec3 as an element with x, y and z real children.
 */
#include "timeline/vector_xml.h"

void readVector(Serializer::ElementReader& element, glm::vec3& v) {
  // Other children are skipped, and a repeated component keeps its last value.
  while (Serializer::ElementReader* child = element.nextChild()) {
    if (child->name() == "x")
      child->readReal(&v.x);
    else if (child->name() == "y")
      child->readReal(&v.y);
    else if (child->name() == "z")
      child->readReal(&v.z);
  }
}

void writeVector(Serializer::ElementWriter& writer, const char* name, const glm::vec3& v) {
  Serializer::ElementWriter* element = writer.createChild(name);
  element->createChild("x")->writeReal(v.x);
  element->createChild("y")->writeReal(v.y);
  element->createChild("z")->writeReal(v.z);
}
