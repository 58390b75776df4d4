// Moves points by one matrix: p' = p * M with row vectors, translation in
// the fourth row, no division by w. GLM stores such a matrix column-major,
// so in GLM terms p' = M * p and "A then B" is B * A; the bytes are those
// of the D3DX layout.
#pragma once

#include <glm/mat4x4.hpp>

#include "paint/stroke_transformer.h"
#include "serializer/element.h"

class SOT_ApplyMatrix : public StrokeTransformer {
 public:
  void transform(const StrokePoint& in, StrokePoint& out) override;

  // Builds the matrix from the "pos", "rot" and "scale" children: a point is
  // scaled, rotated by the last "rot" first and the first "rot" last, then
  // moved. Starts from the identity every time.
  void read(Serializer::ElementReader& reader);

  glm::mat4 matrix{1.0f};
};
