/*
 * Checks the network-check window at three levels: layerPixel's mapping from a canvas colour to a
 * layer word, a canvas drawn from the UI images and composed into a layer buffer, and the cycle of
 * status messages. A last test runs NetworkEnabler headless against a live feed, a dead port and
 * an empty address. It requires each probe to finish within 30 seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "loopback_server.h"
#include "net/network_canvas.h"
#include "net/network_enabler.h"
#include "platform/show_clock.h"

namespace {

using ember::layerPixel;
using ember::NetworkCanvas;

TEST(NetworkWindow, BrightnessBecomesAlpha) {
  // white, black, mid grey, pure red and green; the canvas alpha is ignored.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0xFFFFFFFF, 0x00000000}, {0x19FFFFFF, 0x00000000}, {0xFF000000, 0xFF000000},
      {0x00000000, 0xFF000000}, {0xFF808080, 0x582C2C2C}, {0xFFFF0000, 0xAEAE0000},
      {0xFF00FF00, 0x3C003C00},
  };
  // White becomes fully transparent and black fully opaque whatever the input alpha, while grey
  // and pure colours fall between.
  for (const auto& [canvas, layer] : cases)
    EXPECT_EQ(layerPixel(canvas), layer) << std::hex << canvas;
}

TEST(NetworkWindow, DrawnStepComposesByBrightness) {
  NetworkCanvas canvas(TAVRIN_SOURCE_DIR "/data/ui/cable.png", TAVRIN_SOURCE_DIR "/data/ui/conn_bg.png");
  // Forty draw calls at progress 0.5 before the layer is composed.
  for (int i = 0; i < 40; ++i) canvas.draw(0.5f);
  std::vector<uint32_t> layer(NetworkCanvas::size * NetworkCanvas::size);
  canvas.compose(layer.data());

  int opaque = 0;
  for (int y = 0; y < NetworkCanvas::size; ++y)
    for (int x = 0; x < NetworkCanvas::size; ++x) {
      const uint32_t word = layer[y * NetworkCanvas::size + x];
      // compose must agree with layerPixel applied to every canvas pixel, so the alpha checks
      // below also test layerPixel.
      ASSERT_EQ(word, layerPixel(canvas.pixel(x, y))) << x << "," << y;
      // Counts nearly solid pixels, alpha 0xF0 or more, for the cable check below.
      if ((word >> 24) >= 0xF0) ++opaque;
    }
  auto alpha = [&](int x, int y) { return layer[y * NetworkCanvas::size + x] >> 24; };
  // The corners stay white under the veils: see-through.
  EXPECT_EQ(alpha(0, 0), 0u);
  EXPECT_EQ(alpha(255, 255), 0u);
  // The cable is drawn dark and so shows solid.
  EXPECT_GT(opaque, 200);
  // Half way, the pie fills the right half of its circle.
  EXPECT_GT(alpha(138, 226), alpha(118, 226) + 40);
}

TEST(NetworkWindow, MessagesCycle) {
  EXPECT_STREQ(NetworkCanvas::message(0), "Connecting");
  EXPECT_STREQ(NetworkCanvas::message(4), "Connecting...");
  EXPECT_STREQ(NetworkCanvas::message(9), "Open firewall...");
  EXPECT_STREQ(NetworkCanvas::message(19), "Just for me???");
  EXPECT_STREQ(NetworkCanvas::message(25), "Please");
  EXPECT_STREQ(NetworkCanvas::message(37), "Wants internets!");
  EXPECT_STREQ(NetworkCanvas::message(39), "Wants &%#\u00A3$@*!\u00A7");
  // Index 40 wraps back to the first message, so the cycle is 40 steps long.
  EXPECT_STREQ(NetworkCanvas::message(40), "Connecting");
}

TEST(NetworkWindow, HeadlessProbeEndsTheWait) {
  LoopbackServer server;
  const platform::ShowClock clock = platform::ShowClock::real();
  // A live feed, a port with no listener and an empty address: each must end the probe, whether it
  // succeeds or fails.
  for (const std::string& url : {server.url("/feed.xml"), LoopbackServer::deadUrl(), std::string()}) {
    ember::NetworkEnabler enabler(clock, 1280, 720, url);
    enabler.show();
    enabler.startProbe();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!enabler.isFinished() && std::chrono::steady_clock::now() < deadline) enabler.pumpStep();
    EXPECT_TRUE(enabler.isFinished()) << url;
    enabler.hide();
  }
}

}  // namespace
