#include "camera_shots.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

#include "people.h"
#include "serializer/document.h"
#include "studio_layout.h"

namespace {

// The stroke camera's lens: vertical field of view and the canvas's aspect.
constexpr float kFieldOfView = 0.785f;
constexpr float kAspect = 2.0f;

glm::vec3 directionOf(float yaw, float pitch) {
  return {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

// Where `point` lands on the picture (-1 .. 1, y up) seen from `eye` along `d`.
glm::vec2 placeOnPicture(const glm::vec3& eye, const glm::vec3& d, const glm::vec3& point) {
  Waypoint pose;
  pose.p = eye;
  pose.d = d;
  pose.u = {0, 1, 0};
  const glm::mat4 projection = glm::perspectiveLH_ZO(kFieldOfView, kAspect, 0.1f, 25.0f);
  const glm::vec4 clip = projection * viewMatrix(pose) * glm::vec4(point, 1.0f);
  return {clip.x / clip.w, clip.y / clip.w};
}

// The viewing direction from `eye` that puts `point` at `where` on the
// picture: turned step by step until it lands there.
glm::vec3 aim(const glm::vec3& eye, const glm::vec3& point, const glm::vec2& where) {
  const glm::vec3 v = point - eye;
  float yaw = std::atan2(v.x, v.z);
  float pitch = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
  const float halfHeight = std::tan(kFieldOfView / 2);
  for (int i = 0; i < 40; ++i) {
    const glm::vec2 at = placeOnPicture(eye, directionOf(yaw, pitch), point);
    yaw += 0.8f * std::atan((at.x - where.x) * kAspect * halfHeight);
    pitch += 0.8f * std::atan((at.y - where.y) * halfHeight);
  }
  return directionOf(yaw, pitch);
}

Waypoint pose(const glm::vec3& eye, const glm::vec3& direction, double ms) {
  Waypoint waypoint;
  waypoint.p = eye;
  waypoint.d = direction;
  waypoint.u = {0, 1, 0};
  waypoint.c = 0xFFFFFFFF;
  waypoint.t = ms;
  return waypoint;
}

// A held framing that drifts: the eye moves from `eye` by `drift` over
// `ms`, keeping `subject` at `where` on the picture (which turns the camera
// a little as it goes); three waypoints keep the move even.
CameraPath drift(const glm::vec3& eye, const glm::vec3& driftBy, const glm::vec3& subject,
                 const glm::vec2& where, const glm::vec2& whereAtEnd, double ms) {
  CameraPath path;
  for (int k = 0; k <= 2; ++k) {
    const float t = static_cast<float>(k) / 2.0f;
    const glm::vec3 at = eye + t * driftBy;
    path.waypoints.push_back(pose(at, aim(at, subject, where + t * (whereAtEnd - where)), ms * t));
  }
  return path;
}

glm::vec3 mirrored(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
glm::vec2 mirrored(const glm::vec2& v) { return {-v.x, v.y}; }

// One framing of a close-up, given for the anchor and mirrored for the
// commentator: the eye relative to the speaker's eyes, where the eyes land.
struct Framing {
  glm::vec3 eye;
  glm::vec3 driftBy;
  glm::vec2 where;
  glm::vec2 whereAtEnd;
  double ms;
};

CameraPath anchorShot(const Framing& f) {
  const glm::vec3 eyes = layout::anchorSeat + glm::vec3(0, landmarksOf(anchorLook()).eyeLevel(), 0);
  return drift(eyes + f.eye, f.driftBy, eyes, f.where, f.whereAtEnd, f.ms);
}

CameraPath commentatorShot(const Framing& f) {
  const glm::vec3 eyes =
      layout::commentatorSeat + glm::vec3(0, landmarksOf(commentatorLook()).eyeLevel(), 0);
  return drift(eyes + mirrored(f.eye), mirrored(f.driftBy), eyes, mirrored(f.where),
               mirrored(f.whereAtEnd), f.ms);
}

// From one fixed eye, the camera turns from the anchor to the commentator
// with an even start and stop.
CameraPath panToCommentator() {
  const glm::vec3 eye{0.0f, 0.98f, -0.5f};
  const glm::vec3 from = layout::anchorSeat + glm::vec3(0.05f, 0.42f, 0);
  const glm::vec3 to = layout::commentatorSeat + glm::vec3(-0.05f, 0.42f, 0);
  // The hand-over part lasts three seconds: the turn ends just inside it.
  const double startMs = 150, lengthMs = 2700;
  const int steps = 8;
  CameraPath path;
  path.waypoints.push_back(pose(eye, from - eye, 0));
  for (int k = 0; k <= steps; ++k) {
    const float s = static_cast<float>(k) / static_cast<float>(steps);
    const float eased = s * s * (3 - 2 * s);
    const glm::vec3 a = glm::normalize(from - eye), b = glm::normalize(to - eye);
    // Turn about the vertical: interpolate the heading, not the vector.
    const float yaw = std::atan2(a.x, a.z) + eased * (std::atan2(b.x, b.z) - std::atan2(a.x, a.z));
    const float pitch = std::asin(a.y) + eased * (std::asin(b.y) - std::asin(a.y));
    path.waypoints.push_back(pose(eye, directionOf(yaw, pitch), startMs + lengthMs * s));
  }
  return path;
}

// The anchor's face filling the picture, the mouth a little below the
// middle; the eye creeps in by a centimetre.
CameraPath anchorFace() {
  const float turn = layout::anchorTurnDegrees * 0.017453293f;
  // The way the anchor faces: -z turned with the seat.
  const glm::vec3 facing{-std::sin(turn), 0, -std::cos(turn)};
  // The middle of the head, from the chin to the top of the hair.
  const Landmarks at = landmarksOf(anchorLook());
  const float middle = at.headPivot().y + at.headScale * 0.14f;
  const glm::vec3 face = layout::anchorSeat + glm::vec3(0, middle, -0.04f);
  const glm::vec3 eye = face + 0.46f * facing;
  return drift(eye, -0.015f * facing + glm::vec3(0.006f, 0, 0), face, {0.0f, 0.0f}, {0.0f, -0.01f},
               12000);
}

}  // namespace

std::vector<CameraShot> studioShots() {
  // Close-ups: the speaker's eyes a third in from the side and on the upper
  // third line (or near it), the headline and the board on the open side.
  const Framing closeups[] = {
      {{0.22f, -0.12f, -1.75f}, {0.0f, 0.0f, 0.05f}, {0.33f, 0.33f}, {0.34f, 0.33f}, 16000},
      {{0.08f, -0.16f, -1.8f}, {0.06f, 0.01f, 0.0f}, {0.3f, 0.3f}, {0.36f, 0.31f}, 14000},
      {{0.18f, -0.22f, -1.45f}, {0.0f, 0.02f, 0.03f}, {0.36f, 0.3f}, {0.36f, 0.33f}, 12000},
      {{-0.2f, 0.06f, -1.7f}, {-0.05f, 0.0f, 0.02f}, {0.36f, 0.34f}, {0.36f, 0.33f}, 18000},
      {{-0.05f, -0.1f, -1.6f}, {0.03f, -0.02f, 0.03f}, {0.4f, 0.32f}, {0.38f, 0.33f}, 15000},
  };
  std::vector<CameraShot> shots;
  for (int i = 0; i < 5; ++i)
    shots.push_back({"closeup_" + std::to_string(i + 1), anchorShot(closeups[i])});
  for (int i = 0; i < 4; ++i)
    shots.push_back({"closeup_c_" + std::to_string(i + 1), commentatorShot(closeups[i])});
  shots.push_back({"super_closeup", anchorFace()});
  shots.push_back({"pan_right_1", panToCommentator()});
  return shots;
}

bool writeShots(const std::vector<CameraShot>& shots, const std::string& directory) {
  bool written = true;
  for (const CameraShot& shot : shots) {
    Serializer::DocumentFileWriter document(directory + "/" + shot.name + ".xml");
    CameraPath path = shot.path;
    path.write(document);
    written = document.save() && written;
  }
  return written;
}
