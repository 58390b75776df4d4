/*
 * Paints the network check window's animation into a square cairo surface and turns it into a
 * layer of premultiplied ARGB words. Each draw(progress) call veils the previous frame in
 * translucent white. It then paints the growing background, the swinging cable, a message and a
 * pie of elapsed time. compose() reads every canvas pixel back through pixel(), which
 * unpremultiplies it, and through layerPixel(), which turns darkness into opacity. writeLayerPng
 * saves such a layer. The cable and background pictures are optional: one that fails to load is
 * reported and left out.
 */
#include "net/network_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/debug_print.h"
#include "timeline/lcg_random.h"

namespace ember {
namespace {

constexpr double pi = 3.14159265358979323846;
// Type sizes are in points, on a 96 dpi display.
constexpr double pointsToPixels = 96.0 / 72.0;

void setArgb(cairo_t* cr, uint32_t argb) {
  // The word's top byte is alpha, followed by red, green and blue.
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

cairo_surface_t* loadPicture(const std::string& path) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  // On failure cairo returns an error surface, not null, so the status decides and the surface is
  // destroyed.
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) return picture;
  noticePrint("Network window: cannot load %s\n", path.c_str());
  cairo_surface_destroy(picture);
  return nullptr;
}

// Straight ARGB from cairo's premultiplied word.
uint32_t unpremultiply(uint32_t word) {
  const uint32_t alpha = word >> 24;
  // A fully transparent pixel gives 0, which also avoids dividing by zero.
  if (alpha == 0) return 0;
  uint32_t out = alpha << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Rounds to nearest: with alpha 128, a stored 64 gives (16320 + 64) / 128 = 128. The min keeps
    // a channel stored above its alpha within 255.
    const uint32_t channel = (((word >> shift) & 0xFF) * 255 + alpha / 2) / alpha;
    out |= std::min<uint32_t>(channel, 255) << shift;
  }
  return out;
}

// Shows the text from the top left corner (x, y), breaking lines between
// words so that none is wider than `width`, as a layout rectangle does.
void showWrapped(cairo_t* cr, const std::string& text, double x, double y, double width,
                 const cairo_font_extents_t& font) {
  double baseline = y + font.ascent;
  std::string line;
  size_t start = 0;
  // Running to size() inclusive makes the last word count too; after it start becomes size() + 1.
  // Empty text shows one empty line.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, longer.c_str(), &extents);
    // A line is broken only when it already holds a word, so a single word wider than `width`
    // stands alone and unbroken.
    if (!line.empty() && extents.x_advance > width) {
      cairo_move_to(cr, x, baseline);
      cairo_show_text(cr, line.c_str());
      baseline += font.height;
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, line.c_str());
}

}  // namespace

uint32_t layerPixel(uint32_t canvasPixel) {
  const uint32_t r = (canvasPixel >> 16) & 0xFF, g = (canvasPixel >> 8) & 0xFF, b = canvasPixel & 0xFF;
  // Only the colour is used; the canvas pixel's alpha is ignored.
  const float lum = std::min(0.3f * r / 255.0f + 0.59f * g / 255.0f + 0.11f * b / 255.0f, 1.0f);
  const float a = std::clamp(1.4f * (1.0f - lum) * (1.0f - lum), 0.0f, 1.0f);
  const uint32_t alpha = static_cast<uint32_t>(a * 255.0f);
  // Black (lum 0) gives 1.4, clamped to full opacity; white gives 0, fully transparent. A grey of
  // 128 gives lum about 0.502, then 1.4 * 0.498² ≈ 0.347, so alpha is 88. The channels are scaled
  // by alpha / 255, which premultiplies them.
  return alpha << 24 | (r * alpha / 255) << 16 | (g * alpha / 255) << 8 | (b * alpha / 255);
}

NetworkCanvas::NetworkCanvas(const std::string& cablePath, const std::string& backgroundPath)
    : canvas_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)),
      cable_(loadPicture(cablePath)),
      background_(loadPicture(backgroundPath)) {}

NetworkCanvas::~NetworkCanvas() {
  if (background_) cairo_surface_destroy(background_);
  if (cable_) cairo_surface_destroy(cable_);
  cairo_surface_destroy(canvas_);
}

const char* NetworkCanvas::message(int number) {
  static const char* const messages[40] = {
      "Connecting", "Connecting.", "Connecting..", "Connecting...", "Connecting...",
      "Open firewall", "Open firewall.", "Open firewall..", "Open firewall...", "Open firewall...",
      "Connecting", "Connecting.", "Connecting..", "Connecting...", "Connecting...",
      "Just for me", "Just for me?", "Just for me??", "Just for me???", "Just for me???",
      "Connecting", "Connecting.", "Connecting..", "Connecting...", "Connecting...",
      "Please", "Please?", "Please??", "Please???", "Please???",
      "Connecting", "Connecting.", "Connecting..", "Connecting...", "Connecting...",
      "Wants internets.", "Wants internets?", "Wants internets!",
      "Wants &%#\u00A3$@*!\u00A7", "Wants &%#\u00A3$@*!\u00A7",
  };
  // Wraps negative numbers the same way colour indices do.
  return messages[((number % 40) + 40) % 40];
}

void NetworkCanvas::draw(float progress) {
  cairo_t* cr = cairo_create(canvas_);

  // Earlier steps fade out under a veil of white.
  setArgb(cr, 0x19FFFFFF);
  // An alpha of 0x19 (25 of 255) lightens everything by about a tenth on each step.
  cairo_paint(cr);

  // The background grows from half to full size in the first half of the
  // time limit and fades in with a slight flicker.
  if (background_) {
    // Progress 0 gives half size and 0.5 gives full size.
    const double s = std::min(progress + 0.5, 1.0);
    const int r = nextRandomBits(randomState_);
    const double alpha = std::clamp(progress * (1.0 + r * 0.00001), 0.0, 1.0);
    cairo_save(cr);
    // This keeps the scaled 256 square centred on (128, 128): at s = 0.5 it spans 64 to 192.
    cairo_translate(cr, 128 - 128 * s, 128 - 128 * s);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, 256, 256);
    cairo_clip(cr);
    cairo_set_source_surface(cr, background_, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }

  // The cable swings about a point on the left edge. Cairo applies the
  // last transformation first: the picture is moved, then scaled, then
  // turned.
  const double angle = std::sin(cableClock_) * 20.3 - 5.0;
  cableClock_ += 0.08f;
  if (cable_) {
    cairo_save(cr);
    // Rotating between two opposite translations turns the picture about (0, 160) rather than
    // about the origin.
    cairo_translate(cr, 0, 160);
    cairo_rotate(cr, angle * pi / 180.0);
    cairo_translate(cr, 0, -160);
    cairo_scale(cr, 0.57, 0.57);
    cairo_translate(cr, 40, 170);
    cairo_set_source_surface(cr, cable_, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  // The message, each one for ten steps.
  const char* text = progress >= 1.0f ? "Connection timeout!"
                                      : message(static_cast<int>(messageClock_) % 40);
  // Adding 0.1 per call keeps each index for ten calls.
  messageClock_ += 0.1f;
  cairo_select_font_face(cr, "Courier New", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 16 * pointsToPixels);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  cairo_save(cr);
  cairo_rectangle(cr, 30, 30, 230, 50);
  cairo_clip(cr);
  setArgb(cr, 0x37282828);
  showWrapped(cr, text, 30, 30, 230, font);
  cairo_restore(cr);

  // The pie of elapsed time from twelve o'clock, and its outline.
  const uint32_t pieAlpha = static_cast<uint32_t>(std::clamp(30 + static_cast<int>(55 * progress), 0, 255));
  setArgb(cr, pieAlpha << 24 | 0x282828);
  const double cx = 128, cy = 256 - 50 + 20, radius = 20;
  const double sweep = std::clamp(static_cast<double>(progress), 0.0, 1.0) * 2 * pi;
  // With no elapsed time, no fill is made; only the outline is drawn.
  if (sweep > 0) {
    cairo_move_to(cr, cx, cy);
    // Cairo's y axis points down, so 1.5π is twelve o'clock, and increasing angles sweep
    // clockwise.
    cairo_arc(cr, cx, cy, radius, 1.5 * pi, 1.5 * pi + sweep);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1);
  cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
  cairo_stroke(cr);

  cairo_destroy(cr);
  // Flushed so that pixel() can read the surface's memory directly.
  cairo_surface_flush(canvas_);
}

uint32_t NetworkCanvas::pixel(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(canvas_);
  const int stride = cairo_image_surface_get_stride(canvas_);
  // Rows are addressed by cairo's stride, which may exceed size * 4.
  return unpremultiply(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
}

// `layer` must hold size * size words and outlive the surface, which draws on it in place without
// copying.
bool writeLayerPng(const uint32_t* layer, const std::string& path) {
  const int size = NetworkCanvas::size;
  // Cairo's ARGB32 is premultiplied native-endian words, the layer's format.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(layer)), CAIRO_FORMAT_ARGB32, size,
      size, size * 4);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

// The layer is written row by row with size * size entries, one for each canvas pixel.
void NetworkCanvas::compose(uint32_t* layer) const {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) layer[y * size + x] = layerPixel(pixel(x, y));
}

}  // namespace ember
