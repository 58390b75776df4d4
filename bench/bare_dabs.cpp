/*
 * Turns strokes into dab quads through a stroke painter, then draws them with plain GL. `add` and
 * `addVisible` append each painter buffer's vertices and record one Draw per buffer, with the
 * stroke's brush. `upload` must come after every add: it copies all the vertices into one buffer,
 * builds a single index buffer and sets up the vertex array. `draw` then walks the Draw records in
 * order, moving a base vertex through the shared buffer.
 */
#include "bare_dabs.h"

#include <epoxy/gl.h>

#include <cstring>

#include "render/render_states.h"

void BareDabs::addVisible(const glm::mat4& view, const PaintCanvas& canvas) {
  for (const auto& stroke : canvas.strokes())
    if (stroke->alive && stroke->visible) addStroke(view, *stroke);
}

void BareDabs::addStroke(const glm::mat4& view, const Stroke& stroke) {
  // A stroke with no points adds no Draw record.
  if (stroke.pointCount() == 0) return;
  painter_.paint(view, stroke, 1.0f);
  // The painter fills one buffer at a time. Each filled buffer becomes one Draw with the same
  // brush, so a long stroke can give several draws.
  for (;;) {
    const auto* data = reinterpret_cast<const PaintVertex*>(painter_.currentBuffer()->vertexData());
    vertices_.insert(vertices_.end(), data, data + painter_.vertexCount());
    draws_.push_back({painter_.dabCount(), stroke.texture});
    if (!painter_.hasMoreDabs()) return;
    painter_.nextBuffer();
    painter_.paintMoreDabs();
  }
}

void BareDabs::upload() {
  std::vector<uint16_t> indices;
  // Each dab uses two triangles, (0 1 2) and (1 3 2), over its four corners; dab 2, for example,
  // gives 8 9 10 9 11 10. One index buffer serves every draw because each draw starts again at its
  // own base vertex.
  for (int dab = 0; dab < StrokePainter::maxDabsPerDraw; ++dab)
    for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<uint16_t>(dab * 4 + k));
  vertexArray_ = ember::makeGlVertexArray();
  vertexBuffer_ = ember::makeGlBuffer();
  indexBuffer_ = ember::makeGlBuffer();
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(PaintVertex)),
               vertices_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
               indices.data(), GL_STATIC_DRAW);
  // The 44-byte layout as the render core binds it.
  const int offsets[5] = {0, 12, 24, 28, 36};
  // GL_BGRA as a size makes GL read the four colour bytes in BGRA order. It requires
  // GL_UNSIGNED_BYTE and normalisation, which is what attribute 2 gets below.
  const int sizes[5] = {3, 3, GL_BGRA, 2, 2};
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], a == 2 ? GL_UNSIGNED_BYTE : GL_FLOAT, a == 2,
                          sizeof(PaintVertex),
                          reinterpret_cast<const void*>(static_cast<intptr_t>(offsets[a])));
  }
  glBindVertexArray(0);
}

void BareDabs::draw() const {
  glBindVertexArray(vertexArray_.get());
  int firstVertex = 0;
  for (const Draw& draw : draws_) {
    // A draw with no brush leaves the previously bound texture in place.
    if (draw.brush) ember::bindTexture(draw.brush, 0);
    glDrawElementsBaseVertex(GL_TRIANGLES, draw.dabs * 6, GL_UNSIGNED_SHORT, nullptr, firstVertex);
    // Each dab has four vertices, so after draws of 100 and 50 dabs the next draw starts at vertex
    // 600.
    firstVertex += draw.dabs * 4;
  }
  glBindVertexArray(0);
}
