// Geometry: a CPU copy of the vertices (and optional 16-bit indices) that the
// owner edits freely, uploaded to the GL buffer at most once per draw and only
// after an edit.
#pragma once

#include <cstdint>
#include <vector>

#include "render/gl_object.h"

namespace ember {

// Plain vertex: position, ARGB colour, one texture coordinate set.
struct Vertex24 {
  float x = 0, y = 0, z = 0;
  uint32_t colour = 0xFFFFFFFF;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex24) == 24);

// Stroke vertex: position, normal, ARGB colour, two texture coordinate sets.
struct Vertex44 {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  uint32_t colour = 0xFFFFFFFF;
  float u0 = 0, v0 = 0;
  float u1 = 0, v1 = 0;
};
static_assert(sizeof(Vertex44) == 44);

enum VertexLayout { LAYOUT_24 = 0, LAYOUT_44 = 1 };
enum PrimitiveKind { TRIANGLE_LIST = 0, TRIANGLE_STRIP = 1, TRIANGLE_FAN = 2 };

class VertexBuffer {
 public:
  // A primitive kind other than 0, 1, 2: the fatal report "VertexBuffer" /
  // "Unsupported primitive type." (the buffer then draws lists). The stride
  // must be the layout's (24 or 44); a smaller one is raised to it.
  VertexBuffer(int capacity, int layoutKind, int primitiveKind, int stride);
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  void createIndices(int count);
  void setIndex(int i, uint16_t value);

  void setPosition(int i, float x, float y, float z);
  void setColour(int i, uint32_t argb);
  void setTexCoord(int i, float u, float v);
  void setVertex24(int i, const Vertex24& vertex);
  void setVertex44(int i, const Vertex44& vertex);
  // For bulk writers, who call markDirty afterwards.
  uint8_t* vertexData() { return vertices_.data(); }
  void markDirty() { uploadedVertices_ = 0; }

  int capacity() const { return capacity_; }
  int stride() const { return stride_; }
  int indexCount() const { return static_cast<int>(indices_.size()); }

  // Copies the first n vertices (and all indices) to GL when edited since
  // the last upload. A later upload of more vertices than the last one sends
  // them again, so no draw uses vertices that never reached GL.
  void upload(int n);
  void uploadAll() { upload(capacity_); }
  // Draws: nothing below one primitive. With indices the primitive count
  // decides; without, the vertex count does (list: count / 3 triangles,
  // strip and fan: count - 2).
  void draw(int primitiveCount, int vertexCount);

  // The GL vertex buffer, for read-back.
  unsigned deviceBuffer() const { return vertexBuffer_.get(); }

 private:
  // Offsets inside one vertex, -1 when the layout has no such component.
  struct Offsets {
    int position, normal, colour, texCoord0, texCoord1;
  };
  void setUpAttributes(const Offsets& offsets);
  template <typename T>
  void write(int i, int offset, const T& value);

  std::vector<uint8_t> vertices_;
  std::vector<uint16_t> indices_;
  GlObject vertexArray_;
  GlObject vertexBuffer_;
  GlObject indexBuffer_;
  int capacity_;
  int stride_;
  int primitiveKind_;
  Offsets offsets_;
  int uploadedVertices_ = 0;  // vertices on GL unchanged since; 0 after an edit
  bool indicesDirty_ = true;
};

}  // namespace ember
