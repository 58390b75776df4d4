// Three-component vectors in the data files: an element with "x", "y" and
// "z" children holding reals.
#pragma once

#include <glm/vec3.hpp>

#include "serializer/element.h"

// Reads the "x", "y", "z" children that are present into `v`, leaving the
// other components as they are.
void readVector(Serializer::ElementReader& element, glm::vec3& v);
// Writes `v` as a child element `name` of `writer`.
void writeVector(Serializer::ElementWriter& writer, const char* name, const glm::vec3& v);
