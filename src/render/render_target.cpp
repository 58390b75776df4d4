/*
 * A texture with a framebuffer object whose only colour attachment is that texture. Draws between
 * beginDraw and endDraw go into it. The constructor and beginDraw each save the texture,
 * framebuffer and viewport bindings they change and put them back afterwards.
 */
#include "render/render_target.h"

#include <epoxy/gl.h>

#include "platform/platform.h"

namespace ember {

RenderTarget::RenderTarget(uint32_t width, uint32_t height, bool alpha) {
  auto texture = std::make_shared<GlTexture>();
  texture->name = makeGlTexture();
  texture->width = width;
  texture->height = height;
  // Saved so that making a target leaves the caller's bound texture and framebuffer untouched.
  GLint previousTexture = 0, previousFramebuffer = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glBindTexture(GL_TEXTURE_2D, texture->name.get());
  // No pixel data is given, so the contents start undefined. GL_RGB8 samples with alpha 1.
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A single level: with a max level of 0, the linear minifying filter needs no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, previousTexture);

  framebuffer_ = makeGlFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture->name.get(), 0);
  bool complete = width > 0 && height > 0 &&
                  glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer);
  // framebuffer_ is reset and texture_ stays empty, so beginDraw and endDraw do nothing
  // afterwards.
  if (!complete) {
    framebuffer_.reset();
    platform::reportFatalError("RenderTarget", "Could not create render target.");
    return;
  }
  texture_ = std::move(texture);
}

void RenderTarget::beginDraw(float share) {
  if (!framebuffer_) return;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  // Rounded to nearest: a width of 1001 with share 0.5 gives 500.5 + 0.5, a viewport 501 wide,
  // anchored at GL's lower left.
  glViewport(0, 0, static_cast<GLsizei>(static_cast<float>(texture_->width) * share + 0.5f),
             static_cast<GLsizei>(static_cast<float>(texture_->height) * share + 0.5f));
}

void RenderTarget::endDraw() {
  // The saved state holds one level only, so a second beginDraw before endDraw replaces what the
  // first one saved.
  if (!framebuffer_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_);
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
             previousViewport_[3]);
}

}  // namespace ember
