#include "cpu_dab_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/vec4.hpp>

namespace {

// Corners are snapped to 1/256 pixel, as the software renderer snaps them,
// and pixel centres sit half a pixel in.
constexpr int subpixelBits = 8;
constexpr int64_t subpixels = int64_t{1} << subpixelBits;
constexpr int64_t halfPixel = subpixels / 2;
// Corners further out than this (in pixels) would overflow the edge
// products; only a dab right at the near plane gets there, and it is left out.
constexpr float farthestCorner = float(1 << 20);

int64_t floorDivide(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t ceilDivide(int64_t a, int64_t b) { return -floorDivide(-a, b); }

// Along a row an edge's value is a*x + b. With a > 0 the first pixel
// inside is the smallest x where it is positive; with a < 0 the end of the
// inside pixels is the smallest x where it is not. `inverseA` gives a guess
// without an integer division, one or two exact steps settle it.
int64_t firstPositive(int64_t a, int64_t b, double inverseA) {
  int64_t x = int64_t(std::floor(double(-b) * inverseA)) + 1;
  while (a * x + b <= 0) ++x;
  while (a * (x - 1) + b > 0) --x;
  return x;
}

int64_t firstNotPositive(int64_t a, int64_t b, double inverseA) {
  int64_t x = int64_t(std::ceil(double(-b) * inverseA));
  while (a * x + b > 0) ++x;
  while (a * (x - 1) + b <= 0) --x;
  return x;
}

}  // namespace

// A pixel is inside when every a*X + b*Y + c > 0, X and Y its centre in
// subpixels: the corners are ordered so that (a, b) points inwards, and a
// centre exactly on an edge counts for the edges that c is biased on.
struct CpuDabRasterizer::Dab {
  struct Edge {
    int64_t a, b, c;
    double inverseRowA;  // 1 / (a * subpixels), for the row bounds
  };
  Edge edges[4];
  // Texture coordinates at the centre of pixel (0, 0) and their gradients.
  double u, dudx, dudy;
  double v, dvdx, dvdy;
  // The pixels whose centres may be inside, half-open, within the viewport.
  int left, top, right, bottom;
  SpanShade shade;
};

struct CpuDabRasterizer::Frame {
  glm::mat4 projection;
  int viewportWidth, viewportHeight;
  std::span<const PaintVertex> vertices;
  std::span<const CpuDabRun> runs;
  uint8_t* canvas;
  int canvasWidth;
  int tilesAcross, tilesDown;
};

// What one thread keeps between paints: its dabs filed by tile, its tile's
// planes, a dab's runs, and the pixels it shaded.
struct CpuDabRasterizer::Member {
  std::vector<std::vector<uint32_t>> bins;
  std::vector<float> planes;
  std::vector<SpanRun> runs;  // a dab's rows in a tile
  long fragments = 0;
};

CpuBrush::CpuBrush(int width, int height, const uint32_t* texels)
    : width_(width), height_(height), framed_(size_t(width + 2) * (height + 2)) {
  if (width < 1 || height < 1) throw std::invalid_argument("an empty brush");
  auto wrap = [](int i, int size) { return (i + size) % size; };
  for (int y = -1; y <= height; ++y)
    for (int x = -1; x <= width; ++x)
      framed_[size_t(y + 1) * stride() + x + 1] =
          texels[size_t(wrap(y, height)) * width + wrap(x, width)];
}

CpuDabRasterizer::CpuDabRasterizer(int threads, int tileSide, SpanLoop loop)
    : crew_(std::max(1, threads)), tileSide_(tileSide), kernel_(spanKernel(loop)) {
  if (tileSide < 8) throw std::invalid_argument("tiles of fewer than 8 pixels a side");
  for (int member = 0; member < crew_.size(); ++member) {
    members_.push_back(std::make_unique<Member>());
    members_.back()->planes.resize(size_t(4) * tileSide * tileSide);
    members_.back()->runs.resize(size_t(tileSide));
  }
}

CpuDabRasterizer::~CpuDabRasterizer() = default;

void CpuDabRasterizer::paint(const glm::mat4& projection, int viewportWidth, int viewportHeight,
                             std::span<const PaintVertex> vertices,
                             std::span<const CpuDabRun> runs, uint8_t* canvas, int canvasWidth) {
  for (const CpuDabRun& run : runs)
    if (!run.brush) throw std::invalid_argument("a run of dabs without a brush");
  const Frame frame{projection,
                    viewportWidth,
                    viewportHeight,
                    vertices,
                    runs,
                    canvas,
                    canvasWidth,
                    (viewportWidth + tileSide_ - 1) / tileSide_,
                    (viewportHeight + tileSide_ - 1) / tileSide_};
  dabs_.resize(vertices.size() / 4);
  nextTile_ = 0;
  crew_.run([&](int member) { setUpDabs(member, frame); });
  crew_.run([&](int member) { paintTiles(member, frame); });
  fragments_ = 0;
  for (const auto& member : members_) fragments_ += member->fragments;
}

void CpuDabRasterizer::setUpDabs(int member, const Frame& frame) {
  Member& self = *members_[member];
  self.bins.resize(size_t(frame.tilesAcross) * frame.tilesDown);
  for (auto& bin : self.bins) bin.clear();
  const size_t count = dabs_.size();
  const size_t first = count * member / crew_.size();
  const size_t end = count * (member + 1) / crew_.size();

  // The run holding the first dab.
  size_t run = 0, runEnd = 0;
  while (run < frame.runs.size() && runEnd + frame.runs[run].dabs <= first)
    runEnd += frame.runs[run++].dabs;
  runEnd += run < frame.runs.size() ? frame.runs[run].dabs : 0;

  const float halfWidth = 0.5f * float(frame.viewportWidth);
  const float halfHeight = 0.5f * float(frame.viewportHeight);
  for (size_t index = first; index < end; ++index) {
    while (index >= runEnd && run + 1 < frame.runs.size()) runEnd += frame.runs[++run].dabs;
    Dab& dab = dabs_[index];
    const PaintVertex* corners = &frame.vertices[index * 4];

    // The vertex shader: corner turned, scaled, placed, projected; then
    // the viewport, rows counted from the target's first.
    const float cosine = std::cos(corners[0].rotation);
    const float sine = std::sin(corners[0].rotation);
    float x[4], y[4];
    bool outside = false;
    for (int k = 0; k < 4; ++k) {
      const PaintVertex& corner = corners[k];
      const float turnedX = cosine * corner.cornerX - sine * corner.cornerY;
      const float turnedY = sine * corner.cornerX + cosine * corner.cornerY;
      const glm::vec4 clip = frame.projection * glm::vec4(corner.centreX + turnedX * corner.size,
                                                          corner.centreY + turnedY * corner.size,
                                                          corner.centreZ, 1.0f);
      // One depth for the whole dab: it is in front or clipped whole.
      if (!(clip.w > 0 && clip.z >= 0 && clip.z <= clip.w)) outside = true;
      const float inverseW = 1.0f / clip.w;
      x[k] = clip.x * inverseW * halfWidth + halfWidth;
      y[k] = -clip.y * inverseW * halfHeight + halfHeight;
      if (!(std::abs(x[k]) < farthestCorner && std::abs(y[k]) < farthestCorner)) outside = true;
    }
    if (outside) continue;

    // The two triangles (0 1 2) and (1 3 2) make the polygon 0 1 3 2.
    const int order[4] = {0, 1, 3, 2};
    int64_t px[4], py[4];
    for (int k = 0; k < 4; ++k) {
      px[k] = std::lrint(x[order[k]] * float(subpixels));
      py[k] = std::lrint(y[order[k]] * float(subpixels));
    }
    int64_t twiceArea = 0;
    for (int k = 0; k < 4; ++k)
      twiceArea += px[k] * py[(k + 1) % 4] - px[(k + 1) % 4] * py[k];
    if (twiceArea == 0) continue;
    if (twiceArea < 0) {
      std::swap(px[1], px[3]);
      std::swap(py[1], py[3]);
    }
    for (int k = 0; k < 4; ++k) {
      const int next = (k + 1) % 4;
      Dab::Edge& edge = dab.edges[k];
      edge.a = -(py[next] - py[k]);
      edge.b = px[next] - px[k];
      edge.c = -(edge.a * px[k] + edge.b * py[k]);
      // Fill rule: a centre on a top or left edge is inside.
      if (edge.a > 0 || (edge.a == 0 && edge.b > 0)) edge.c += 1;
      edge.inverseRowA = edge.a != 0 ? 1.0 / double(edge.a * subpixels) : 0.0;
    }

    const int64_t minX = *std::min_element(px, px + 4), maxX = *std::max_element(px, px + 4);
    const int64_t minY = *std::min_element(py, py + 4), maxY = *std::max_element(py, py + 4);
    dab.left = int(std::max<int64_t>(0, ceilDivide(minX - halfPixel, subpixels)));
    dab.right = int(std::min<int64_t>(frame.viewportWidth, floorDivide(maxX - halfPixel, subpixels) + 1));
    dab.top = int(std::max<int64_t>(0, ceilDivide(minY - halfPixel, subpixels)));
    dab.bottom = int(std::min<int64_t>(frame.viewportHeight, floorDivide(maxY - halfPixel, subpixels) + 1));
    if (dab.left >= dab.right || dab.top >= dab.bottom) continue;

    // Texture coordinates: one plane over both triangles, from the
    // unsnapped corners of the first.
    const double e1x = x[1] - x[0], e1y = y[1] - y[0];
    const double e2x = x[2] - x[0], e2y = y[2] - y[0];
    const double determinant = e1x * e2y - e1y * e2x;
    auto plane = [&](double value0, double value1, double value2, double& atOrigin, double& ddx,
                     double& ddy) {
      const double d1 = value1 - value0, d2 = value2 - value0;
      ddx = (d1 * e2y - d2 * e1y) / determinant;
      ddy = (d2 * e1x - d1 * e2x) / determinant;
      atOrigin = value0 + ddx * (0.5 - x[0]) + ddy * (0.5 - y[0]);
    };
    plane(corners[0].u, corners[1].u, corners[2].u, dab.u, dab.dudx, dab.dudy);
    plane(corners[0].v, corners[1].v, corners[2].v, dab.v, dab.dvdx, dab.dvdy);

    const CpuBrush& brush = *frame.runs[run].brush;
    const uint32_t colour = corners[0].colour;  // ARGB, read as BGRA bytes
    auto channel = [colour](int shift) { return float((colour >> shift) & 0xFF) / 255.0f; };
    dab.shade = SpanShade{brush.texels(),
                          brush.stride(),
                          brush.width() - 1,
                          brush.height() - 1,
                          float(brush.width()),
                          float(brush.height()),
                          float(dab.dudx),
                          float(dab.dvdx),
                          channel(16),
                          channel(8),
                          channel(0),
                          channel(24)};

    const int tileLeft = dab.left / tileSide_, tileRight = (dab.right - 1) / tileSide_;
    const int tileTop = dab.top / tileSide_, tileBottom = (dab.bottom - 1) / tileSide_;
    for (int ty = tileTop; ty <= tileBottom; ++ty)
      for (int tx = tileLeft; tx <= tileRight; ++tx)
        self.bins[size_t(ty) * frame.tilesAcross + tx].push_back(uint32_t(index));
  }
}

void CpuDabRasterizer::paintTiles(int member, const Frame& frame) {
  Member& self = *members_[member];
  self.fragments = 0;
  const int tileCount = frame.tilesAcross * frame.tilesDown;
  const size_t planeSize = size_t(tileSide_) * tileSide_;
  float* planes = self.planes.data();
  for (int tile; (tile = nextTile_.fetch_add(1)) < tileCount;) {
    const int left = tile % frame.tilesAcross * tileSide_;
    const int top = tile / frame.tilesAcross * tileSide_;
    const int right = std::min(left + tileSide_, frame.viewportWidth);
    const int bottom = std::min(top + tileSide_, frame.viewportHeight);

    for (int y = top; y < bottom; ++y) {
      const uint8_t* row = frame.canvas + (size_t(y) * frame.canvasWidth + left) * 4;
      const size_t at = size_t(y - top) * tileSide_;
      for (int x = 0; x < right - left; ++x)
        for (int c = 0; c < 4; ++c) planes[c * planeSize + at + x] = row[x * 4 + c];
    }
    for (const auto& member : members_)
      for (uint32_t index : member->bins[tile])
        paintDab(dabs_[index], left, top, right, bottom, planes, self.runs.data(),
                 self.fragments);
    for (int y = top; y < bottom; ++y) {
      uint8_t* row = frame.canvas + (size_t(y) * frame.canvasWidth + left) * 4;
      const size_t at = size_t(y - top) * tileSide_;
      for (int x = 0; x < right - left; ++x)
        for (int c = 0; c < 4; ++c) row[x * 4 + c] = uint8_t(planes[c * planeSize + at + x]);
    }
  }
}

void CpuDabRasterizer::paintDab(const Dab& dab, int left, int top, int right, int bottom,
                                float* planes, SpanRun* runs, long& fragments) const {
  int runCount = 0;
  const int firstRow = std::max(dab.top, top), endRow = std::min(dab.bottom, bottom);
  for (int y = firstRow; y < endRow; ++y) {
    // Each edge bounds the row's pixels from one side: a*x + b > 0.
    int64_t from = std::max(dab.left, left), to = std::min(dab.right, right);
    const int64_t centreY = y * subpixels + halfPixel;
    for (const Dab::Edge& edge : dab.edges) {
      const int64_t a = edge.a * subpixels;
      const int64_t b = edge.a * halfPixel + edge.b * centreY + edge.c;
      if (a > 0) from = std::max(from, firstPositive(a, b, edge.inverseRowA));
      else if (a < 0) to = std::min(to, firstNotPositive(a, b, edge.inverseRowA));
      else if (b <= 0) to = from;
    }
    if (from >= to) continue;
    const double u = dab.u + dab.dudx * double(from) + dab.dudy * double(y);
    const double v = dab.v + dab.dvdx * double(from) + dab.dvdy * double(y);
    runs[runCount++] = {(y - top) * tileSide_ + int(from - left), int(to - from), float(u),
                        float(v)};
    fragments += to - from;
  }
  const size_t planeSize = size_t(tileSide_) * tileSide_;
  const TilePlanes tile{planes, planes + planeSize, planes + 2 * planeSize, planes + 3 * planeSize};
  kernel_(dab.shade, tile, runs, runCount);
}
