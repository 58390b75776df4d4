// Dabs drawn by a bare GL loop: their geometry made beforehand and kept on
// the GPU in one buffer, drawn with whatever effect and target are current,
// one draw per stroke (binding each stroke's brush). The cost of
// rasterising the dabs alone, for comparison with a canvas frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "paint/paint_canvas.h"
#include "paint/paint_stroke_painter.h"
#include "render/gl_object.h"

class BareDabs {
 public:
  // The dabs of `strokes` as the canvas would paint them seen through
  // `view`; every stroke counts (cull first if it should not).
  template <typename Strokes>
  void add(const glm::mat4& view, const Strokes& strokes) {
    for (const auto& stroke : strokes) addStroke(view, *stroke);
  }
  // The dabs of the strokes `canvas` found visible in its last paint.
  void addVisible(const glm::mat4& view, const PaintCanvas& canvas);
  // Puts the geometry on the GPU; call once, after the adds.
  void upload();
  // Draws every dab; the caller finishes or times it.
  void draw() const;

  long dabCount() const { return static_cast<long>(vertices_.size() / 4); }

  // One draw: the next `dabs` dabs with one brush (none: the brush bound
  // before stays, as on the canvas).
  struct Draw {
    int dabs;
    TextureRef brush;
  };
  // Four corners a dab, in drawing order, for painters other than GL.
  const std::vector<PaintVertex>& vertices() const { return vertices_; }
  const std::vector<Draw>& draws() const { return draws_; }

 private:
  void addStroke(const glm::mat4& view, const Stroke& stroke);

  PaintStrokePainter painter_;
  std::vector<PaintVertex> vertices_;
  std::vector<Draw> draws_;
  ember::GlObject vertexArray_;
  ember::GlObject vertexBuffer_;
  ember::GlObject indexBuffer_;
};
