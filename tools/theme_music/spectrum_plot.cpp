/*
 * Renders a track's low spectrum over time as a PNG. A first pass steps through the audio 30 times
 * per second, takes band levels ending at each step, keeps the first 16, and records the largest
 * band 0 and band 1 values. A second pass lays the steps out in rows of 900 one-pixel columns,
 * each row holding a dB-coloured heat map above two bar lanes and a time axis.
 */
#include "spectrum_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "band_spectrum.h"
#include "rgb_image.h"

namespace {

// Each analysis frame becomes one pixel column, so a column covers 1/30 s.
constexpr int framesPerSecond = 30;
constexpr size_t fftSize = 2048;
constexpr size_t bandCount = 64;
constexpr int shownBands = 16;
// With 30 frames per second this makes each row 900 columns wide.
constexpr int secondsPerRow = 30;

// Layout in pixels.
constexpr int leftMargin = 52;
constexpr int rightMargin = 16;
constexpr int headerHeight = 44;
constexpr int bandHeight = 5;
constexpr int heatHeight = shownBands * bandHeight;
constexpr int graphGap = 4;
constexpr int laneHeight = 40;  // one lane for band 0, one for band 1
constexpr int graphHeight = 2 * laneHeight + graphGap;
constexpr int labelHeight = 14;
// Each row is 80 + 4 + 84 + 14 + 12 = 194 pixels tall.
constexpr int rowHeight = heatHeight + graphGap + graphHeight + labelHeight + 12;
constexpr int rowWidth = secondsPerRow * framesPerSecond;

constexpr Rgb background{22, 22, 26};
constexpr Rgb panel{10, 10, 14};
constexpr Rgb grid{60, 60, 70};
constexpr Rgb label{200, 200, 205};
constexpr Rgb bandZero{255, 96, 64};
constexpr Rgb bandOne{250, 214, 70};

// Levels from -66 dB to -6 dB full scale span the colour scale.
constexpr double floorDb = -66.0;
constexpr double topDb = -6.0;

// Black through violet, red and orange to pale yellow.
Rgb heatColour(double level) {
  // Six colour stops give five blending segments.
  constexpr std::array<Rgb, 6> stops = {
      Rgb{0, 0, 4}, Rgb{60, 15, 110}, Rgb{150, 35, 110}, Rgb{225, 70, 50}, Rgb{250, 160, 20},
      Rgb{252, 250, 170}};
  // A level of 0.5 scales to 2.5, giving segment 2 at t = 0.5 and the colour {188, 53, 80}.
  level = std::clamp(level, 0.0, 1.0) * (stops.size() - 1);
  // Capping the index at 4 lets level 1.0 (scaled to 5.0) use the last segment with t = 1 instead
  // of reading past the end.
  size_t index = std::min(static_cast<size_t>(level), stops.size() - 2);
  double t = level - index;
  // The uint8_t values promote to int, so b − a may be negative when a channel falls; adding 0.5
  // rounds the result.
  auto mixChannel = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5); };
  return {mixChannel(stops[index].r, stops[index + 1].r), mixChannel(stops[index].g, stops[index + 1].g),
          mixChannel(stops[index].b, stops[index + 1].b)};
}

std::string clockText(int seconds) {
  char text[16];
  // 125 seconds prints as "2:05".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

void writeSpectrumPlot(const StereoBuffer& audio, const std::string& title, const std::string& path) {
  BandSpectrum spectrum(fftSize, bandCount);
  // A 60-second track gives 1801 frames; the extra one includes the point at the very end of the
  // audio.
  const int frames = static_cast<int>(audio.frames() * framesPerSecond / sampleRate) + 1;
  std::vector<std::array<float, shownBands>> columns(frames);
  // Starting from a tiny value keeps the bar scaling finite for a silent track.
  std::array<float, 2> laneTop = {1e-6f, 1e-6f};
  for (int frame = 0; frame < frames; ++frame) {
    // Frame 1 ends at 1470 samples, since 44100 / 30 = 1470.
    size_t endFrame = static_cast<size_t>(frame) * sampleRate / framesPerSecond;
    const std::vector<float>& bands = spectrum.analyse(audio, endFrame);
    std::copy_n(bands.begin(), shownBands, columns[frame].begin());
    laneTop[0] = std::max(laneTop[0], bands[0]);
    laneTop[1] = std::max(laneTop[1], bands[1]);
  }

  // This is ceiling division, so a partial last row still gets drawn.
  const int rows = (frames + rowWidth - 1) / rowWidth;
  // The image is 52 + 900 + 16 = 968 pixels wide.
  RgbImage image(leftMargin + rowWidth + rightMargin, headerHeight + rows * rowHeight, background);
  image.text(leftMargin, 8, title, label);
  char legend[160];
  std::snprintf(legend, sizeof legend,
                "heat: bands 0-15 of %zu (%.0f Hz each), %d frames/s, FFT %zu Blackman, %g..%g dB",
                bandCount, spectrum.bandWidthHz(), framesPerSecond, fftSize, floorDb, topDb);
  image.text(leftMargin, 20, legend, label);
  image.text(leftMargin, 32, "graphs: band 0", bandZero);
  image.text(leftMargin + 90, 32, "band 1", bandOne);
  image.text(leftMargin + 136, 32, "(linear, each scaled to its largest value in the track)", label);

  for (int row = 0; row < rows; ++row) {
    const int top = headerHeight + row * rowHeight;
    const int graphBottom = top + heatHeight + graphGap + graphHeight;
    image.fillRect(leftMargin, top, rowWidth, heatHeight, panel);
    // The band 0 lane sits above the band 1 lane, with graphGap between them.
    const int laneBottoms[2] = {graphBottom - laneHeight - graphGap, graphBottom};
    const Rgb laneColours[2] = {bandZero, bandOne};
    for (int lane = 0; lane < 2; ++lane) {
      image.fillRect(leftMargin, laneBottoms[lane] - laneHeight, rowWidth, laneHeight, panel);
      image.text(4, laneBottoms[lane] - 10, lane == 0 ? "band 0" : "band 1", laneColours[lane]);
    }
    image.text(4, top + heatHeight - 9, "band 0", label);
    image.text(4, top, "band 15", label);
    for (int column = 0; column < rowWidth; ++column) {
      int frame = row * rowWidth + column;
      if (frame >= frames) break;
      const int x = leftMargin + column;
      for (int band = 0; band < shownBands; ++band) {
        // The 1e-9 floor keeps log10 finite on silence, at −180 dB, which maps to the darkest
        // colour.
        double db = 20.0 * std::log10(std::max(columns[frame][band], 1e-9f));
        // −36 dB maps to (−36 + 66) / 60 = 0.5.
        Rgb colour = heatColour((db - floorDb) / (topDb - floorDb));
        // Band b fills the five rows ending (b × 5) pixels above the heat map's bottom, so band 0
        // is lowest.
        image.fillRect(x, top + heatHeight - (band + 1) * bandHeight, 1, bandHeight, colour);
      }
      for (int lane = 0; lane < 2; ++lane) {
        // A value half the track maximum draws a 20-pixel bar.
        int height = static_cast<int>(columns[frame][lane] / laneTop[lane] * laneHeight + 0.5);
        image.fillRect(x, laneBottoms[lane] - height, 1, height, laneColours[lane]);
      }
    }
    // A tick every second, a label every five.
    for (int second = 0; second <= secondsPerRow; ++second) {
      int x = leftMargin + second * framesPerSecond;
      int at = row * secondsPerRow + second;
      bool labelled = second % 5 == 0;
      image.fillRect(x, graphBottom, 1, labelled ? 5 : 3, grid);
      // Ticks cover the whole row, but a time label appears only where that time falls within the
      // track.
      if (labelled && at * framesPerSecond <= frames) {
        // Shifting the label 8 pixels left puts it roughly centred under its tick.
        image.text(x - 8, graphBottom + 5, clockText(at), label);
      }
    }
  }
  image.writePng(path);
}
