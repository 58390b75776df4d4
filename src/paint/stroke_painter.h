// The dab geometry store shared by the brush painters: four large vertex
// buffers used in turn, so that one stroke's dabs can be written while the
// buffers of the strokes before it still wait for their draws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render/vertex_buffer.h"

namespace ember {
class VelaTexture;
}

// One corner of a dab, as the paint effect reads it (44 bytes): the corner's
// place in the dab square (position), the dab centre in view space (normal),
// the colour, the corner's texture coordinates (set 0), and the dab's size
// and rotation (set 1).
struct PaintVertex {
  float cornerX = 0, cornerY = 0, cornerZ = 0;
  float centreX = 0, centreY = 0, centreZ = 0;
  uint32_t colour = 0xFFFFFFFF;
  float u = 0, v = 0;
  float size = 0;
  float rotation = 0;
};
static_assert(sizeof(PaintVertex) == sizeof(ember::Vertex44));

class StrokePainter {
 public:
  static constexpr int bufferCount = 4;
  // The index pattern covers this many dabs: one draw never holds more.
  static constexpr int maxDabsPerDraw = 5000;
  // Four corners a dab: a buffer holds one draw, and no more.
  static constexpr int verticesPerBuffer = 4 * maxDabsPerDraw;

  // Makes the four buffers and fills their index patterns; the current
  // buffer is buffer 0.
  StrokePainter();
  virtual ~StrokePainter() = default;
  StrokePainter(const StrokePainter&) = delete;
  StrokePainter& operator=(const StrokePainter&) = delete;

  // Moves on to the next buffer of the ring.
  void nextBuffer();

  const std::shared_ptr<ember::VertexBuffer>& currentBuffer() const { return current_; }
  int ringIndex() const { return ringIndex_; }
  int vertexCount() const { return vertexCount_; }
  int dabCount() const { return dabCount_; }

  // Added to every dab's rotation; the canvas sets it before each stroke.
  float rotationOffset = 0;

 protected:
  // Fits the dab square to the part of `brush` that can show (the whole
  // square without a brush): the dabs paint the same pixels and fill fewer.
  void fitToBrush(const ember::VelaTexture* brush);

  // The four corners of a dab in vertex order, with their texture
  // coordinates; colour, centre, size and rotation are filled per dab.
  std::array<PaintVertex, 4> template_;
  int vertexCount_ = 0;
  int dabCount_ = 0;

 private:
  std::array<std::shared_ptr<ember::VertexBuffer>, bufferCount> buffers_;
  std::shared_ptr<ember::VertexBuffer> current_;
  int ringIndex_ = 0;
};
