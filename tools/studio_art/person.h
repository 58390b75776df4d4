// A person seen from the waist up behind the desk, facing the camera: the
// look that tells one person from another, the landmarks every part of the
// painting shares, and the painter that turns them into a stroke-object
// group.
//
// Person space: x to the person's left (the viewer's right), y up from the
// desk top, z away from the viewer; the person faces -z. The group's
// objects, in order: back hair and clothes, head, eyes and brows, hair,
// mouth, arms and hands. A loaded group puts an empty object in front, so
// the mouth is object 5 there, as the studio expects.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "paint/stroke_object_group.h"

enum class HairStyle { SweptBack, Tousled };
enum class Clothes { SuitAndTie, JacketOpenCollar };

struct PersonLook {
  uint32_t seed = 1;  // of the painter's hand
  // Colours, ARGB.
  uint32_t skin = 0, skinShadow = 0, skinLight = 0, cheek = 0, lips = 0;
  uint32_t hair = 0, hairDark = 0, hairLight = 0;
  uint32_t iris = 0;
  uint32_t jacket = 0, jacketShadow = 0, jacketLight = 0;
  uint32_t shirt = 0, shirtShadow = 0, tie = 0;
  HairStyle hairStyle = HairStyle::SweptBack;
  Clothes clothes = Clothes::SuitAndTie;
  bool glasses = false;
  bool beard = false;
  bool ageLines = false;
  // Brows (scene units): how far each is raised, how much their inner ends
  // drop, how high they arch, how thick they are.
  float browLiftLeft = 0, browLiftRight = 0, frown = 0;
  float browArch = 0.005f, browWeight = 0.0058f;
  float eyeOpen = 1;  // how wide the eyes are open
  // A smile lifts the mouth's corners and creases the cheeks.
  float smile = 0;
  float headWidth = 0.1f;        // half width of the skull
  float headScale = 1.12f;       // the head a little larger than life
  float shoulderWidth = 0.235f;  // half width at the shoulders
};

// Where the parts of a face and body are, in person space.
struct Landmarks {
  glm::vec3 head{0, 0.53f, 0};  // centre of the skull
  float headRx = 0.1f, headRy = 0.128f;
  float eyeY = 0.535f, eyeX = 0.039f;
  float browY = 0.566f;
  float noseTipY = 0.483f;
  glm::vec3 mouth{0, 0.455f, -0.08f};
  float mouthRx = 0.026f, mouthRy = 0.011f;
  float chinY = 0.402f;
  float neckHalfWidth = 0.05f;
  float shoulderY = 0.345f, shoulderHalfWidth = 0.235f;
  float waistY = 0.02f;  // the desk top hides the rest
  // The head, face, hair and mouth are painted at life size and then grown
  // by this much about the chin (headPivot).
  float headScale = 1;

  // Half width of the head at height y (an egg, narrower at the chin).
  float headHalfWidthAt(float y) const;
  // Depth of the face's surface at (x, y): negative, towards the viewer.
  float faceZ(float x, float y) const;
  // Depth of the chest's surface at x.
  float chestZ(float x) const;
  // Points on those surfaces, `lift` nearer the viewer.
  glm::vec3 onFace(float x, float y, float lift = 0) const { return {x, y, faceZ(x, y) - lift}; }
  glm::vec3 onChest(float x, float y, float lift = 0) const { return {x, y, chestZ(x) - lift}; }
  // Height of the eyes once the head is grown.
  float eyeLevel() const;
  glm::vec3 headPivot() const;
};

Landmarks landmarksOf(const PersonLook& look);

std::unique_ptr<StrokeObjectGroup> paintPerson(const PersonLook& look);

// The index of the mouth among the objects of a group loaded from file.
constexpr size_t kMouthObject = 5;
