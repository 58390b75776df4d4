// Draws the pictures of the network check window (data/ui/cable.png and
// data/ui/conn_bg.png) and the pictures of the shipped offline stories
// (data/pictures/*.png) with cairo. Deterministic: the same program makes
// the same files.
//
//   build/ui_pictures [DATA_DIR]     (default: data)
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

// A full turn in cairo's radian angles is 2 * pi, which every circle below uses.
constexpr double pi = 3.14159265358979323846;

// Splits a 0xRRGGBB value into its three bytes, each scaled to 0..1. For example, 0xB8322E gives
// red 184/255 ≈ 0.72, green 50/255 ≈ 0.20 and blue 46/255 ≈ 0.18. Alpha defaults to opaque.
void colour(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

bool save(const std::string& path, int width, int height,
          const std::function<void(cairo_t*)>& draw) {
  // A fresh ARGB32 surface starts fully transparent, so whatever a draw function leaves untouched
  // stays see-through in the PNG; the cable picture relies on this.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // Each file prints one line, wrote or FAILED, and the result goes back to main.
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

// A network cable that comes in from the left edge, sags, and ends in a
// plug with its clip and gold contacts, on a transparent ground.
void drawCable(cairo_t* cr) {
  // Round caps soften both ends of the cable stroke.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The cable, a dark core with a lighter sheen.
  cairo_move_to(cr, -4, 111);
  // The path starts at x = -4, outside the surface, so the cable's rounded start is cut off and it
  // seems to come in from beyond the left edge.
  cairo_curve_to(cr, 60, 118, 90, 190, 150, 168);
  cairo_curve_to(cr, 168, 161, 176, 150, 182, 142);
  colour(cr, 0x1E1E22);
  cairo_set_line_width(cr, 11);
  // Keeping the path lets the thinner, lighter stroke run along the same curve on top of the dark
  // core, giving the sheen.
  cairo_stroke_preserve(cr);
  colour(cr, 0x6A6A74);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Strain relief boot.
  cairo_save(cr);
  // The boot, body, contacts and clip are drawn in a plug frame centred at (186, 137) and turned
  // -0.9 rad so the plug follows the cable's rising end; the restore at the end undoes this.
  cairo_translate(cr, 186, 137);
  cairo_rotate(cr, -0.9);
  colour(cr, 0x2A2A30);
  cairo_move_to(cr, -14, -7);
  cairo_line_to(cr, 8, -10);
  cairo_line_to(cr, 8, 10);
  cairo_line_to(cr, -14, 7);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The plug body, a translucent block with contacts and the clip.
  cairo_rectangle(cr, 8, -12, 34, 24);
  colour(cr, 0x3C3C44);
  cairo_fill_preserve(cr);
  colour(cr, 0x101012);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Eight contacts 2.7 apart from -10.5: the last starts at 8.4 and ends at 9.8, inside the body's
  // -12..12.
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, 36, -10.5 + i * 2.7, 5, 1.4);
    colour(cr, 0x8C7A2A);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 14, -12);
  cairo_line_to(cr, 30, -18);
  cairo_line_to(cr, 34, -12);
  colour(cr, 0x18181C);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A grey globe of meridians and parallels with a few linked nodes, fading
// out towards the edges.
void drawBackground(cairo_t* cr) {
  const double cx = 128, cy = 128, r = 92;
  // The glow runs from radius 10 to 128 and ends fully transparent, so the corners of the 256
  // square fade out completely.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 128);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.55, 0.55, 0.58, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 0.7, 0.7, 0.7, 0.72, 0.25);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);

  cairo_set_line_width(cr, 1.6);
  colour(cr, 0x505058, 0.9);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  cairo_stroke(cr);
  // For i = 1..5 the angles are 30° to 150°. At i = 3 the cosine is 0, and the added 1e-3 keeps
  // the x scale from being zero, so that meridian becomes a near-vertical line. fabs keeps the
  // scale positive where the cosine is negative.
  for (int i = 1; i < 6; ++i) {  // meridians
    const double w = r * std::cos(i * pi / 6);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::fabs(w) / r + 1e-3, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * pi);
    cairo_restore(cr);
    // The stroke comes after the restore, so the pen width is in unscaled space; stroking inside
    // the squeezed frame would thin the lines sideways.
    cairo_stroke(cr);
  }
  for (int i = 1; i < 6; ++i) {  // parallels
    // Parallels are 2r/6 apart. At i = 1, y ≈ 66.7 and half = sqrt(92² - 61.3²) ≈ 68.6; at i = 3
    // the line is the equator with half = r.
    const double y = cy - r + i * (2 * r / 6);
    const double half = std::sqrt(r * r - (y - cy) * (y - cy));
    cairo_move_to(cr, cx - half, y);
    cairo_line_to(cr, cx + half, y);
    cairo_stroke(cr);
  }
  const double nodes[][2] = {{70, 90}, {150, 70}, {190, 140}, {110, 170}, {60, 150}, {140, 120}};
  // Each link holds two indices into nodes; all links build one path that is stroked once.
  const int links[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 0}, {5, 2}, {5, 3}};
  colour(cr, 0x303038, 0.8);
  cairo_set_line_width(cr, 1.2);
  for (const auto& link : links) {
    cairo_move_to(cr, nodes[link[0]][0], nodes[link[0]][1]);
    cairo_line_to(cr, nodes[link[1]][0], nodes[link[1]][1]);
  }
  cairo_stroke(cr);
  for (const auto& node : nodes) {
    cairo_arc(cr, node[0], node[1], 4.5, 0, 2 * pi);
    colour(cr, 0x202026);
    cairo_fill(cr);
  }
}

// A vertical gradient from the top colour at y = 0 to the bottom colour at y = height, with the
// same byte splitting as colour.
void sky(cairo_t* cr, int width, int height, unsigned top, unsigned bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, ((top >> 16) & 0xFF) / 255.0,
                                   ((top >> 8) & 0xFF) / 255.0, (top & 0xFF) / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, ((bottom >> 16) & 0xFF) / 255.0,
                                   ((bottom >> 8) & 0xFF) / 255.0, (bottom & 0xFF) / 255.0);
  cairo_set_source(cr, gradient);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

// A lighthouse on a rock at dusk.
void drawLighthouse(cairo_t* cr) {
  // Shapes are painted back to front: sky, sea from y = 140, rock, tower, red bands, translucent
  // beam, then the lantern box over the beam's apex.
  sky(cr, 256, 192, 0x2B3A67, 0xE8A46B);
  colour(cr, 0x23405A);
  cairo_rectangle(cr, 0, 140, 256, 52);
  cairo_fill(cr);
  colour(cr, 0x2E2A28);
  cairo_move_to(cr, 120, 192);
  cairo_curve_to(cr, 130, 140, 200, 130, 240, 192);
  cairo_fill(cr);
  colour(cr, 0xF2EEE6);
  cairo_move_to(cr, 165, 140);
  cairo_line_to(cr, 171, 62);
  cairo_line_to(cr, 189, 62);
  cairo_line_to(cr, 195, 140);
  cairo_close_path(cr);
  cairo_fill(cr);
  colour(cr, 0xB8322E);
  for (int band = 0; band < 3; ++band) {
    const double y = 75 + band * 22;
    cairo_rectangle(cr, 168, y, 24, 9);
    cairo_fill(cr);
  }
  colour(cr, 0xFFE9A0, 0.8);
  cairo_move_to(cr, 180, 56);
  cairo_line_to(cr, 20, 30);
  cairo_line_to(cr, 20, 70);
  cairo_close_path(cr);
  cairo_fill(cr);
  colour(cr, 0x222222);
  cairo_rectangle(cr, 170, 50, 20, 12);
  cairo_fill(cr);
}

// Snowy mountains under a low sun.
void drawMountains(cairo_t* cr) {
  sky(cr, 256, 192, 0x8FB8DE, 0xF4E7C8);
  colour(cr, 0xFFD36E);
  cairo_arc(cr, 196, 58, 20, 0, 2 * pi);
  cairo_fill(cr);
  // Each row holds tip x, tip y and a colour kept as a double; the cast back to unsigned is exact
  // because these values fit a double. Later peaks overlap earlier ones.
  const double peaks[][3] = {{70, 60, 0x4C5A6E}, {150, 40, 0x3E4A5C}, {230, 80, 0x56637A}};
  for (const auto& peak : peaks) {
    colour(cr, static_cast<unsigned>(peak[2]));
    cairo_move_to(cr, peak[0] - 90, 192);
    cairo_line_to(cr, peak[0], peak[1]);
    cairo_line_to(cr, peak[0] + 90, 192);
    cairo_close_path(cr);
    cairo_fill(cr);
    colour(cr, 0xFAFAFA);
    cairo_move_to(cr, peak[0] - 20, peak[1] + 22);
    cairo_line_to(cr, peak[0], peak[1]);
    cairo_line_to(cr, peak[0] + 20, peak[1] + 22);
    // The middle point sits 16 below the tip against 22 at the sides, notching the snow cap's
    // lower edge.
    cairo_line_to(cr, peak[0], peak[1] + 16);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  colour(cr, 0x3F6B3A);
  cairo_rectangle(cr, 0, 170, 256, 22);
  cairo_fill(cr);
}

// A city skyline at night with lit windows.
void drawSkyline(cairo_t* cr) {
  sky(cr, 256, 192, 0x0B1026, 0x34305A);
  colour(cr, 0xF5F1DC);
  cairo_arc(cr, 50, 40, 14, 0, 2 * pi);
  cairo_fill(cr);
  // A fixed seed makes the skyline identical on every run. Unsigned overflow wraps modulo 2^32,
  // and random returns 15 state bits divided by 32767, in 0..1.
  unsigned state = 12345;
  auto random = [&state]() {
    state = state * 22695477u + 1u;
    return ((state >> 16) & 0x7FFF) / 32767.0;
  };
  double x = 0;
  // Buildings are laid left to right, each 18..44 wide and 50..150 tall, until x reaches 256, so
  // the last one may run past the edge and be clipped. Drawing w - 2 leaves a 2 px gap.
  while (x < 256) {
    const double w = 18 + random() * 26;
    const double h = 50 + random() * 100;
    colour(cr, 0x15172A);
    cairo_rectangle(cr, x, 192 - h, w - 2, h);
    cairo_fill(cr);
    // Window rows are 9 px apart and columns 7 px apart, and each window is lit with chance 0.35.
    // Every loop draws random numbers in turn, so changing any loop shifts all later buildings.
    for (double wy = 192 - h + 6; wy < 186; wy += 9)
      for (double wx = x + 4; wx < x + w - 7; wx += 7)
        if (random() < 0.35) {
          colour(cr, 0xF6D77A);
          cairo_rectangle(cr, wx, wy, 3, 4);
          cairo_fill(cr);
        }
    x += w;
  }
}

// A lone tree in a field of wheat.
void drawField(cairo_t* cr) {
  sky(cr, 256, 192, 0x6FA8DC, 0xDCEBF5);
  colour(cr, 0xD9B44A);
  cairo_rectangle(cr, 0, 120, 256, 72);
  cairo_fill(cr);
  colour(cr, 0xB8902E);
  cairo_set_line_width(cr, 1);
  // The 60 stalks are spaced 4.3 apart, from 0 to 253.7. Their tips lean 3 px right and reach
  // heights that cycle through 128..146; all of them are stroked as one path.
  for (int i = 0; i < 60; ++i) {
    const double x = i * 4.3;
    cairo_move_to(cr, x, 192);
    cairo_line_to(cr, x + 3, 128 + (i % 7) * 3);
  }
  cairo_stroke(cr);
  colour(cr, 0x4A3220);
  cairo_rectangle(cr, 150, 80, 10, 45);
  cairo_fill(cr);
  colour(cr, 0x2F6A2C);
  const double blobs[][3] = {{155, 70, 30}, {135, 80, 22}, {178, 82, 22}, {155, 52, 20}};
  for (const auto& blob : blobs) {
    cairo_arc(cr, blob[0], blob[1], blob[2], 0, 2 * pi);
    cairo_fill(cr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = argc > 1 ? argv[1] : "data";
  // An already existing folder is left as it is; only save reports failures.
  mkdir((data + "/ui").c_str(), 0755);
  mkdir((data + "/pictures").c_str(), 0755);
  bool ok = save(data + "/ui/cable.png", 256, 256, drawCable);
  // save comes before && ok so every picture is still attempted after a failure. The exit code is
  // 1 if any write failed.
  ok = save(data + "/ui/conn_bg.png", 256, 256, drawBackground) && ok;
  ok = save(data + "/pictures/lighthouse.png", 256, 192, drawLighthouse) && ok;
  ok = save(data + "/pictures/mountains.png", 256, 192, drawMountains) && ok;
  ok = save(data + "/pictures/skyline.png", 256, 192, drawSkyline) && ok;
  ok = save(data + "/pictures/field.png", 256, 192, drawField) && ok;
  return ok ? 0 : 1;
}
