/*
 * Estimates what the studio costs to paint. printObjectCosts prints the strokes and dabs of each
 * object's group, counting dabs with brush.cpp's dabsOf. printShotCosts gathers the display
 * strokes of each non-empty object, a desk ring built here, and the headline written with the font
 * and placed by the scene's "text" object. For each camera file it samples the path every 250 ms,
 * keeps the strokes whose box passes inView, and records the moment with the most dabs. Trail dabs
 * are a constant, added at every sample whatever the view.
 */
#include "dab_budget.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <glm/ext/matrix_clip_space.hpp>

#include "brush.h"
#include "serializer/document.h"
#include "timeline/camera_path.h"

namespace {

// The studio's fixed costs, as it builds them: a ring of 21 points at a dab
// every 0.005 of a point, and 30 trails of 32 points at four dabs a point.
constexpr int kTrails = 30;
// dabsAlong(32, 0.25) lays dabs at 0, 0.25 … 30.75, which is 124, so the trails add 30 × 124 =
// 3720.
constexpr size_t kTrailPoints = 32;
constexpr float kTrailDabStep = 0.25f;
constexpr float kHeadlineScale = 1.8f;  // the studio writes its headline at this scale

int groupDabs(StrokeObjectGroup& group) {
  int dabs = 0;
  // Adds up the dabs of every object in the group.
  for (size_t i = 0; i < group.objectCount(); ++i) dabs += dabsOf(*group.objectAt(i));
  return dabs;
}

size_t groupStrokes(StrokeObjectGroup& group) {
  size_t strokes = 0;
  for (size_t i = 0; i < group.objectCount(); ++i)
    strokes += group.objectAt(i)->displayStrokes().size();
  return strokes;
}

std::shared_ptr<Stroke> deskRing() {
  // Capacity 300 leaves room for the 21 points. A step of 0.005 gives roughly 20 / 0.005 = 4000
  // dabs, counted with the same float stepping as the painter.
  auto ring = std::make_shared<Stroke>(300);
  ring->dabStep = 0.005f;
  for (int k = 0; k <= 20; ++k) {
    // π/10 per step: 21 points cover a full unit circle in the x-z plane, the last coinciding with
    // the first.
    const float theta = 0.31415927f * static_cast<float>(k);
    StrokePoint point;
    point.x = std::cos(theta);
    point.z = -std::sin(theta);
    ring->appendPoint(point);
  }
  return ring;
}

int trailDabs() {
  Stroke trail(kTrailPoints);
  trail.dabStep = kTrailDabStep;
  // Positions are irrelevant here: dabsAlong uses only the point count and dabStep.
  for (size_t i = 0; i < kTrailPoints; ++i) trail.appendPoint(StrokePoint{});
  return kTrails * dabsOf(trail);
}

// The canvas's test: a stroke is out of view only when all eight corners of
// its box lie beyond one side of the picture, or all beyond the far limit.
bool inView(Stroke& stroke, const glm::mat4& viewProjection) {
  int left = 0, right = 0, below = 0, above = 0, beyond = 0;
  for (const glm::vec3& corner : stroke.bounds()) {
    const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
    left += clip.x < -clip.w;
    right += clip.x > clip.w;
    below += clip.y < -clip.w;
    above += clip.y > clip.w;
    // Compares raw clip z against 25, the same number passed as the far limit to the projection.
    beyond += clip.z > 25.0f;
  }
  // A stroke is dropped only when one side catches all eight corners, so a box whose corners fall
  // past different sides still counts.
  return left < 8 && right < 8 && below < 8 && above < 8 && beyond < 8;
}

int dabsInView(const std::vector<std::shared_ptr<Stroke>>& strokes,
               const glm::mat4& viewProjection) {
  int dabs = 0;
  for (const auto& stroke : strokes)
    if (inView(*stroke, viewProjection)) dabs += dabsOf(*stroke);
  return dabs;
}

void collect(StrokeObjectGroup& group, std::vector<std::shared_ptr<Stroke>>& strokes) {
  for (size_t i = 0; i < group.objectCount(); ++i)
    for (const auto& stroke : group.objectAt(i)->displayStrokes()) strokes.push_back(stroke);
}

}  // namespace

size_t printObjectCosts(const Scene& scene) {
  size_t totalStrokes = 0;
  int totalDabs = 0;
  std::printf("%-14s %8s %8s\n", "object", "strokes", "dabs");
  for (const auto& [id, object] : scene.byId) {
    // Objects without a group are skipped. Unlike printShotCosts, empty objects are still counted
    // here.
    if (!object->group) continue;
    const size_t strokes = groupStrokes(*object->group);
    const int dabs = groupDabs(*object->group);
    std::printf("%-14s %8zu %8d\n", id.c_str(), strokes, dabs);
    totalStrokes += strokes;
    totalDabs += dabs;
  }
  std::printf("%-14s %8zu %8d\n", "all", totalStrokes, totalDabs);
  // Only the stroke total is returned; the dab total is only printed.
  return totalStrokes;
}

void printShotCosts(Scene& scene, const std::vector<std::string>& cameraFiles, StrokeFont& font,
                    const std::string& headline) {
  std::vector<std::shared_ptr<Stroke>> set;
  for (const auto& object : scene.objects)
    if (object->group && !object->isEmptyObject) collect(*object->group, set);
  const std::vector<std::shared_ptr<Stroke>> ring = {deskRing()};
  // The headline, placed by the "text" object as the studio places it.
  StrokeObjectGroup text;
  std::vector<std::shared_ptr<Stroke>> headlineStrokes;
  // Without a "text" object the headline adds no dabs.
  if (const auto placeholder = scene.find("text")) {
    font.writeText({0, 0, 0}, headline, text, kHeadlineScale);
    text.applyTransformer(placeholder->transform);
    // The bounds are marked dirty after the move, before inView reads them through bounds().
    text.setBoundsDirty(true);
    collect(text, headlineStrokes);
  }
  const int trails = trailDabs();
  // Same field of view, aspect and near and far limits as the stroke camera in camera_shots.cpp.
  const glm::mat4 projection = glm::perspectiveLH_ZO(0.785f, 2.0f, 0.1f, 25.0f);

  std::printf("\n%-14s %7s %6s %8s %6s %7s  (%s; trails counted whole)\n", "shot", "set", "ring",
              "headline", "trails", "total", headline.c_str());
  std::string busiest;
  int most = 0;
  for (const std::string& file : cameraFiles) {
    CameraPath path;
    Serializer::DocumentFileReader document(file);
    path.read(document);
    // Rejects an empty path before back() is read.
    if (path.waypoints.empty()) throw std::runtime_error(file + " holds no waypoints");
    const std::string shot = std::filesystem::path(file).stem().string();
    const double length = path.waypoints.back().t;
    int worst = 0, worstSet = 0, worstRing = 0, worstText = 0;
    // Samples at 0, 250, 500 … up to length + 1 ms: a 12000 ms path gives 49 samples, ending at
    // 12000.
    for (double t = 0; t <= length + 1; t += 250) {
      const glm::mat4 viewProjection = projection * viewMatrix(path.evaluate(t));
      const int setDabs = dabsInView(set, viewProjection);
      const int ringDabs = dabsInView(ring, viewProjection);
      const int textDabs = dabsInView(headlineStrokes, viewProjection);
      const int total = setDabs + ringDabs + textDabs + trails;
      // Strict > keeps the earliest moment on ties, and the breakdown printed comes from that same
      // moment.
      if (total > worst) {
        worst = total;
        worstSet = setDabs;
        worstRing = ringDabs;
        worstText = textDabs;
      }
    }
    std::printf("%-14s %7d %6d %8d %6d %7d\n", shot.c_str(), worstSet, worstRing, worstText,
                trails, worst);
    // Ties go to the earlier file. With no files, busiest stays empty and the total is 0.
    if (worst > most) {
      most = worst;
      busiest = shot;
    }
  }
  std::printf("busiest shot: %s, %d dabs\n", busiest.c_str(), most);
}
