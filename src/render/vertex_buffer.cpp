/*
 * Holds a CPU copy of vertices in one of two fixed formats, plus optional 16-bit indices, and
 * mirrors it into a GL vertex array with its buffers. Setters only write bytes and mark the copy
 * edited; draw clamps the vertex count, uploads what changed, calls prepareDraw and issues an
 * indexed or plain draw. The vertex array keeps the attribute layout and the index buffer, so
 * draws only rebind it.
 */
#include "render/vertex_buffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "render/fixed_function.h"
#include "render/program_builder.h"

namespace ember {
namespace {

// Byte offsets of each component in one vertex, -1 when absent; size is the smallest stride that
// holds them.
struct LayoutInfo {
  int size;
  int position, normal, colour, texCoord0, texCoord1;
};

// Layout 24 has one coordinate set; its second set reads the first, so a
// second stage samples with the same coordinates.
constexpr LayoutInfo layouts[2] = {
    {24, 0, -1, 12, 16, 16},
    {44, 0, 12, 24, 28, 36},
};

GLenum glPrimitive(int kind) {
  switch (kind) {
    case TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    case TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

void attribute(GLuint index, int components, GLenum type, bool normalised, int stride,
               int offset) {
  // A negative offset marks a component the layout lacks; its array is turned off, so shaders read
  // the current generic attribute value.
  if (offset < 0) {
    glDisableVertexAttribArray(index);
    return;
  }
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, type, normalised ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
}

}  // namespace

VertexBuffer::VertexBuffer(int capacity, int layoutKind, int primitiveKind, int stride)
    : capacity_(std::max(capacity, 0)), primitiveKind_(primitiveKind) {
  const LayoutInfo& layout = layouts[layoutKind == LAYOUT_44 ? 1 : 0];
  // A larger stride is kept, leaving padding after the components: stride 32 with layout 24 leaves
  // 8 unused bytes per vertex.
  stride_ = std::max(stride, layout.size);
  offsets_ = {layout.position, layout.normal, layout.colour, layout.texCoord0, layout.texCoord1};
  if (primitiveKind < TRIANGLE_LIST || primitiveKind > TRIANGLE_FAN) {
    platform::reportFatalError("VertexBuffer", "Unsupported primitive type.");
    primitiveKind_ = TRIANGLE_LIST;
  }
  vertices_.assign(static_cast<size_t>(capacity_) * stride_, 0);
  vertexArray_ = makeGlVertexArray();
  vertexBuffer_ = makeGlBuffer();
  // The vertex array is bound first so the attribute pointers below record it with this buffer.
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, vertices_.size(), nullptr, GL_DYNAMIC_DRAW);
  setUpAttributes(offsets_);
}

void VertexBuffer::setUpAttributes(const Offsets& offsets) {
  attribute(ATTRIBUTE_POSITION, 3, GL_FLOAT, false, stride_, offsets.position);
  attribute(ATTRIBUTE_NORMAL, 3, GL_FLOAT, false, stride_, offsets.normal);
  // The ARGB word lies in memory as B, G, R, A.
  attribute(ATTRIBUTE_COLOUR, GL_BGRA, GL_UNSIGNED_BYTE, true, stride_, offsets.colour);
  attribute(ATTRIBUTE_TEXCOORD0, 2, GL_FLOAT, false, stride_, offsets.texCoord0);
  attribute(ATTRIBUTE_TEXCOORD1, 2, GL_FLOAT, false, stride_, offsets.texCoord1);
}

void VertexBuffer::createIndices(int count) {
  indices_.assign(std::max(count, 0), 0);
  indexBuffer_ = makeGlBuffer();
  // Bound while the vertex array is active, so the array remembers this index buffer; each index
  // takes two bytes.
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * 2, nullptr, GL_STATIC_DRAW);
  indicesDirty_ = true;
}

void VertexBuffer::setIndex(int i, uint16_t value) {
  if (i < 0 || i >= indexCount()) return;
  indices_[i] = value;
  indicesDirty_ = true;
}

template <typename T>
void VertexBuffer::write(int i, int offset, const T& value) {
  if (i < 0 || i >= capacity_ || offset < 0) return;
  std::memcpy(vertices_.data() + static_cast<size_t>(i) * stride_ + offset, &value, sizeof value);
  uploadedVertices_ = 0;
}

void VertexBuffer::setPosition(int i, float x, float y, float z) {
  const float position[3] = {x, y, z};
  write(i, offsets_.position, position);
}

void VertexBuffer::setColour(int i, uint32_t argb) { write(i, offsets_.colour, argb); }

void VertexBuffer::setTexCoord(int i, float u, float v) {
  const float texCoord[2] = {u, v};
  write(i, offsets_.texCoord0, texCoord);
}

void VertexBuffer::setVertex24(int i, const Vertex24& vertex) { write(i, 0, vertex); }

void VertexBuffer::setVertex44(int i, const Vertex44& vertex) {
  // With the 24-byte layout and stride a 44-byte vertex would not fit, so the write is skipped.
  if (stride_ >= static_cast<int>(sizeof vertex)) write(i, 0, vertex);
}

void VertexBuffer::upload(int n) {
  n = std::clamp(n, 0, capacity_);
  // Any edit zeroes uploadedVertices_, so upload(30) sends 30 vertices, a repeat sends nothing,
  // and upload(40) then sends all 40 again.
  if (n > uploadedVertices_) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n) * stride_, vertices_.data());
    uploadedVertices_ = n;
  }
  // Indices go up whole when any changed; with the vertex array bound, the element target is its
  // index buffer.
  if (indicesDirty_ && indexBuffer_) {
    glBindVertexArray(vertexArray_.get());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices_.size() * 2, indices_.data());
    indicesDirty_ = false;
  }
}

void VertexBuffer::draw(int primitiveCount, int vertexCount) {
  if (primitiveCount < 1) return;
  vertexCount = std::clamp(vertexCount, 0, capacity_);
  upload(vertexCount);
  prepareDraw();
  glBindVertexArray(vertexArray_.get());
  GLenum mode = glPrimitive(primitiveKind_);
  if (indexBuffer_) {
    // Four triangles need 12 indices as a list and 6 as a strip or fan; the count is capped at the
    // indices that exist.
    int count = primitiveKind_ == TRIANGLE_LIST ? primitiveCount * 3 : primitiveCount + 2;
    count = std::min(count, indexCount());
    glDrawElements(mode, count, GL_UNSIGNED_SHORT, nullptr);
    return;
  }
  // Without indices a list draws whole triangles only: 10 vertices give 9, three triangles; fewer
  // than 3 draw nothing.
  int count = primitiveKind_ == TRIANGLE_LIST ? vertexCount / 3 * 3 : vertexCount;
  if (count >= 3) glDrawArrays(mode, 0, count);
}

}  // namespace ember
