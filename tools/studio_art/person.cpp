#include "person.h"

#include <algorithm>
#include <cmath>

#include "person_parts.h"

float Landmarks::headHalfWidthAt(float y) const {
  const float v = std::clamp((y - head.y) / headRy, -1.0f, 1.0f);
  // Round above; below, a jaw that stays wide and then turns to the chin.
  if (v >= 0) return headRx * std::sqrt(1 - v * v);
  return headRx * std::pow(1 - std::pow(-v, 2.8f), 1 / 2.8f) * (1 + 0.05f * v);
}

float Landmarks::faceZ(float x, float y) const {
  const float half = std::max(headHalfWidthAt(y), 0.01f);
  const float u = std::clamp(x / half, -1.0f, 1.0f);
  const float v = std::clamp((y - head.y) / headRy, -1.0f, 1.0f);
  // Flatter than a real head: seen from close by, a deep relief would swell
  // the front of the face past its outline.
  return -0.55f * headRx * std::sqrt(std::max(0.0f, 1 - u * u)) *
         std::sqrt(std::max(0.0f, 1 - 0.6f * v * v));
}

float Landmarks::chestZ(float x) const {
  const float u = std::clamp(x / shoulderHalfWidth, -1.0f, 1.0f);
  return -0.11f * std::sqrt(1 - u * u);
}

Landmarks landmarksOf(const PersonLook& look) {
  Landmarks at;
  at.headRx = look.headWidth;
  at.headScale = look.headScale;
  at.shoulderHalfWidth = look.shoulderWidth;
  at.mouth.z = at.faceZ(0, at.mouth.y);
  return at;
}

float Landmarks::eyeLevel() const { return headPivot().y + headScale * (eyeY - headPivot().y); }

glm::vec3 Landmarks::headPivot() const { return {0.0f, chinY, 0.0f}; }

namespace {

// Grows the object's strokes about the chin: a painted person reads better
// with a head a little larger than life.
void enlargeHead(StrokeObject& object, const Landmarks& at) {
  const glm::vec3 pivot = at.headPivot();
  for (const auto& painted : object.displayStrokes()) {
    Stroke& stroke = *painted;
    for (size_t j = 0; j < stroke.pointCount(); ++j) {
      StrokePoint& p = stroke.pointAt(j);
      const glm::vec3 moved = pivot + at.headScale * (glm::vec3(p.x, p.y, p.z) - pivot);
      p.x = moved.x;
      p.y = moved.y;
      p.z = moved.z;
      p.size *= at.headScale;
    }
    stroke.boundsDirty = true;
  }
}

}  // namespace

std::unique_ptr<StrokeObjectGroup> paintPerson(const PersonLook& look) {
  const Landmarks at = landmarksOf(look);
  ArtRandom random(look.seed);
  auto group = std::make_unique<StrokeObjectGroup>();
  // The group starts with one empty object: the first part goes there.
  StrokeObject& back = *group->currentObject();
  paintBackHair(back, look, at, random);
  enlargeHead(back, at);  // the back hair only: the clothes follow
  paintClothes(back, look, at, random);
  using Part = void (*)(StrokeObject&, const PersonLook&, const Landmarks&, ArtRandom&);
  for (Part part : {paintHead, paintFeatures, paintHair, paintMouth}) {
    StrokeObject& object = *group->addObject();
    part(object, look, at, random);
    enlargeHead(object, at);
  }
  paintArms(*group->addObject(), look, at, random);
  return group;
}
