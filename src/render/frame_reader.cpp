/*
 * Runs the pixel-buffer ring behind FrameReader. The constructor sizes delay + 1 buffers to one
 * RGBA frame of the display. start queues an asynchronous read of the back buffer into slot frame
 * % (delay + 1), and map and release expose that slot later. With delay 2, frame 5 uses slot 2 and
 * is delivered by the read call that starts frame 7; slot 2 is next written by frame 8.
 */
#include "render/frame_reader.h"

#include "render/display.h"

namespace ember {

FrameReader::FrameReader()
    : width_(displayWidth()),
      height_(displayHeight()),
      blank_(static_cast<size_t>(width_) * height_ * 4) {
  for (GlObject& buffer : buffers_) {
    buffer = makeGlBuffer();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.get());
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(blank_.size()), nullptr,
                 GL_STREAM_READ);
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

void FrameReader::start(int64_t frame) {
  GLint previous = 0;
  // The caller's read framebuffer is saved here and restored after the read.
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBufferFramebuffer());
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[frame % (delay + 1)].get());
  // Packing of 1 keeps rows tight at width × 4 bytes, matching the buffer size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Into the buffer: returns at once, the copy runs behind.
  glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}

const uint8_t* FrameReader::map(int64_t frame) {
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[frame % (delay + 1)].get());
  const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0,
                                        static_cast<GLsizeiptr>(blank_.size()), GL_MAP_READ_BIT);
  mapped_ = mapped != nullptr;
  return mapped ? static_cast<const uint8_t*>(mapped) : blank_.data();
}

void FrameReader::release() {
  // Only unmapped when map succeeded; otherwise blank_ was handed out.
  if (mapped_) glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  mapped_ = false;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

}  // namespace ember
