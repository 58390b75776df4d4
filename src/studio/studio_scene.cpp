#include "studio/studio_scene.h"

#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "net/kuler.h"
#include "news/news_manager.h"
#include "news/speech_system.h"
#include "news/word_lists.h"
#include "platform/debug_print.h"
#include "platform/utf8.h"
#include "render/data_path.h"
#include "render/texture_proxy.h"
#include "render/vela_texture.h"
#include "timeline/frame_clock.h"
#include "timeline/lcg_random.h"

namespace {

constexpr int orbiterCount = 40;
constexpr int trailPoints = 32;
constexpr float orbitRadius = 2.4f;
constexpr uint32_t pointerColour = 0xC8C88C28;
constexpr float pointerWidth = 0.05f;
constexpr float headlineScale = 1.8f;
constexpr float pi = 3.14159265f;
// A trail moves about a hundredth of a unit a frame under dabs three times
// as wide: four dabs a point lay it as densely as twenty would, at a fifth of
// the cost.
constexpr float trailDabStep = 0.25f;

glm::mat4 rotation(float angle, const glm::vec3& axis) {
  return glm::rotate(glm::mat4(1.0f), angle, axis);
}

// The mean of every display point of the object.
glm::vec3 centroid(const StrokeObject& object) {
  glm::vec3 sum(0.0f);
  size_t count = 0;
  for (const auto& stroke : object.displayStrokes())
    for (size_t i = 0; i < stroke->pointCount(); ++i) {
      const StrokePoint& p = stroke->pointAt(i);
      sum += glm::vec3(p.x, p.y, p.z);
      ++count;
    }
  return count ? sum / static_cast<float>(count) : sum;
}

// How the mouth is stretched for a mouth shape: at rest (0) squashed to 40 %
// of its height; the vowels (2-12) from 60 % to 110 % of its width and the
// consonants (13-21) from 55 % to 95 % of its height as their number grows;
// the open one (1) wide.
glm::vec3 mouthScale(int viseme) {
  glm::vec3 s(1.2f, 1.0f, 1.0f);
  if (viseme == 0) s.y = 0.4f;
  if (viseme >= 2 && viseme <= 12) s.x = static_cast<float>(viseme) / 20.0f + 0.5f;
  if (viseme >= 13) s.y = static_cast<float>(viseme - 10) / 20.0f + 0.4f;
  return s;
}

}  // namespace

StudioScene::StudioScene(const ShowContext& context, Pointer& pointer, uint32_t seed)
    : context_(context), pointer_(pointer), pointerCapturer_(pointer), seed_(seed) {
  camera_.p = {0.0f, 0.7f, -1.2f};
  camera_.d = glm::normalize(glm::vec3(0.0f, 0.5f, 1.0f));
  camera_.u = {0.0f, 1.0f, 0.0f};
  cameraPath_.drivenPose = &camera_;
  for (int i = 0; i < orbiterCount; ++i) {
    Orbiter orbiter;
    orbiter.trail = std::make_shared<Stroke>(trailPoints);
    orbiter.trail->dabStep = trailDabStep;
    orbitCanvas_.addStroke(orbiter.trail);
    orbiter.rateX = 2 * random() - 1;
    orbiter.rateY = 2 * random() - 1;
    orbiter.rateZ = 2 * random() - 1;
    orbiter.phase = 4 * random();
    orbiter.phaseSpeed = random();
    orbiter.angleX = 2 * pi * random() - pi;
    orbiter.angleY = 2 * pi * random() - pi;
    orbiter.angleZ = 2 * pi * random() - pi;
    orbiters_.push_back(orbiter);
  }
}

float StudioScene::random() { return nextRandom(seed_); }

bool StudioScene::setupStep() {
  switch (setupStep_) {
    case 0:
      brush_ = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"));
      for (Orbiter& orbiter : orbiters_) orbiter.trail->texture = brush_;
      pointerCapturer_.brush = brush_;
      pointerCapturer_.container = &pointerObject_;
      break;
    case 1:
      break;  // a second capturer whose strokes nothing paints: left out
    case 2:
      readScene(brush_, scene_, sceneFile);
      bakeTransforms(scene_);
      break;
    case 3:
      buildDesk();
      break;
    case 4:
      font_.loadFont(ember::dataPath("font.txt"));
      break;
    case 5:
      break;  // rays that nothing paints: left out
    default:
      return false;
  }
  ++setupStep_;
  return true;
}

void StudioScene::buildDesk() {
  desk_ = std::make_shared<StudioDesk>();
  desk_->setTexture(brush_);
  std::shared_ptr<Stroke> ring = desk_->newStroke();
  ring->rotationStep = 0.02f;
  ring->dabStep = 0.005f;
  const float r = 1.0f;
  const float step = 0.31415927f * r;
  // 21 points, the last closing the ring at 2 pi.
  for (int k = 0; static_cast<float>(k) * step <= 2 * pi + step * 0.5f; ++k) {
    const float theta = static_cast<float>(k) * step;
    StrokePoint point;
    point.x = r * std::cos(theta);
    point.y = 0;
    point.z = -r * std::sin(theta);
    point.colour = 0x37FFFFFF;
    point.size = 0.1f * r;
    ring->appendPoint(point);
  }
  auto object = std::make_shared<SceneObject>();
  object->group = desk_;
  scene_.objects.push_back(object);
}

void StudioScene::advance(double deltaSeconds, double deltaFrames) {
  mainCanvas_.rotationClock += static_cast<float>(0.001 * deltaSeconds);
  wobblePhase_ += static_cast<float>(0.02 * deltaFrames);
}

void StudioScene::updateOrbiters() {
  const float dt = context_.clock ? static_cast<float>(context_.clock->deltaFrames()) : 0.0f;
  const ember::Kuler& palette = ember::paletteOf(context_);
  for (size_t i = 0; i < orbiters_.size(); ++i) {
    Orbiter& orbiter = orbiters_[i];
    orbiter.phase += orbiter.phaseSpeed * dt;
    orbiter.angleX += orbiter.rateX * dt * 0.004f;
    orbiter.angleY += orbiter.rateY * dt * 0.004f;
    orbiter.angleZ += orbiter.rateZ * dt * 0.004f;
    // Row vectors through Rz * Ry * Rz, which reads the same either way round.
    const glm::mat4 m = rotation(orbiter.angleZ, {0, 0, 1}) * rotation(orbiter.angleY, {0, 1, 0}) *
                        rotation(orbiter.angleZ, {0, 0, 1});
    const glm::vec4 at = m * glm::vec4(0.0f, 0.0f, orbitRadius, 1.0f);
    StrokePoint point;
    point.x = at.x;
    point.y = at.y;
    point.z = at.z;
    point.colour = (palette.colour(static_cast<int>(i % 5)) & 0x00FFFFFFu) | 0x7F000000u;
    point.size = 0.01f * std::sin(orbiter.phase) + 0.03f;
    orbiter.trail->appendPoint(point);
    if (randomInRange(0, 20, seed_) == 0) {
      orbiter.rateX = 2 * random() - 1;
      orbiter.rateY = 2 * random() - 1;
      orbiter.rateZ = 2 * random() - 1;
    }
  }
}

void StudioScene::renderStudio(const std::string& disable) {
  prepareStudio(disable);
  paintStudio();
}

void StudioScene::prepareStudio(const std::string& disable) {
  const double seconds = context_.clock ? context_.clock->deltaSeconds() : 0.0;
  mainCanvas_.rotationClock += static_cast<float>(0.2 * seconds);
  if (context_.camera) {
    if (cameraEditorOn)
      *context_.camera = camera_;
    else
      camera_ = *context_.camera;
  }
  renderer_.setCamera(camera_);
  updateOrbiters();

  mainCanvas_.clearStrokes();
  if (disable != "all") {
    pointer_.state.captureColour = pointerColour;
    pointerCapturer_.capture3D(renderer_.viewProjection(), pointerWidth);
    pointerObject_.emit(mainCanvas_);
    writeHeadline();
    wobble();
    moveMouth();
    showPicture();
    emitScene(scene_, mainCanvas_);
  }
}

void StudioScene::paintStudio() {
  const double now = context_.clock ? context_.clock->now() : 0.0;
  renderer_.beginStrokes();
  orbitCanvas_.paintStrokes(renderer_, renderer_.view(), now);
  mainCanvas_.paintStrokes(renderer_, renderer_.view(), now);
}

void StudioScene::writeHeadline() {
  const std::shared_ptr<SceneObject> text = scene_.find("text");
  if (!text || !text->group) return;
  text->group->clearStrokes();
  const std::shared_ptr<NewsEvent> event = currentEvent();
  if (!event) return;
  // Worked out once a story, not every frame.
  if (event.get() != headlineEvent_) {
    headlineEvent_ = event.get();
    headline_ = headlineOf(*event);
  }
  font_.texture = brush_;
  font_.colour = (ember::paletteOf(context_).colour(4) & 0x00FFFFFFu) | 0xCC000000u;  // alpha 0.8
  font_.writeText({0, 0, 0}, headline_, *text->group, headlineScale);
}

std::string StudioScene::headlineOf(const NewsEvent& event) {
  if (font_.canWrite(event.keywordUtf8)) return event.keywordUtf8;
  // The keyword's letters are not in the font: the story's first word that
  // can be written stands in, or no headline at all; never question marks.
  std::string headline;
  for (const std::wstring& word : event.words) {
    const std::string upper = platform::encodeUtf8(toUpperWord(word));
    if (word.size() <= longestKeyword && font_.canWrite(upper)) {
      headline = upper;
      break;
    }
  }
  noticePrint("Headline: the stroke font cannot write \"%s\"; %s.\n", event.keywordUtf8.c_str(),
              headline.empty() ? "no headline for this story" : ("\"" + headline + "\" instead").c_str());
  return headline;
}

void StudioScene::wobble() {
  effectStack_.transformers.clear();
  wobble_.phase = wobblePhase_;
  wobble_.seed = static_cast<uint32_t>(static_cast<int>(wobblePhase_ * 10000.0f) & 0x7fff);
  effectStack_.transformers.push_back(&wobble_);
  for (const char* id : {"anchor", "commentator"})
    if (const auto object = scene_.find(id); object && object->group)
      object->group->applyTransformer(wobble_);
  // The headline's strokes are written at the origin every frame: placed by
  // its object's transform first, then trembling with the rest.
  if (const auto text = scene_.find("text"); text && text->group) {
    SOT_EffectStack placed;
    placed.transformers = {&text->transform, &wobble_};
    text->group->applyTransformer(placed);
  }
}

void StudioScene::moveMouth() {
  const SpeechSystem* speech = context_.find<SpeechSystem>();
  if (!speech || speech->speaker.empty()) return;
  const auto speaker = scene_.find(speech->speaker);
  if (!speaker || !speaker->group || speaker->group->objectCount() <= mouthObject) return;
  StrokeObject& mouth = *speaker->group->objectAt(mouthObject);
  if (!mouth.enabled) return;
  const glm::vec3 c = centroid(mouth);
  const glm::vec3 s = mouthScale(speech->viseme);
  for (const auto& stroke : mouth.displayStrokes()) {
    for (size_t i = 0; i < stroke->pointCount(); ++i) {
      StrokePoint& p = stroke->pointAt(i);
      p.x = c.x + s.x * (p.x - c.x);
      p.y = c.y + s.y * (p.y - c.y);
      p.z = c.z + s.z * (p.z - c.z);
    }
    stroke->boundsDirty = true;
  }
}

void StudioScene::showPicture() {
  const auto board = scene_.find("planssi");
  if (!board || !board->group) return;
  const std::shared_ptr<NewsEvent> event = currentEvent();
  // A picture still loading is not shown: its dabs would be blank squares.
  const TextureRef picture = event && event->picture ? event->picture->current() : nullptr;
  board->group->enabled = picture != nullptr;
  if (!picture || picture == lastPicture_) return;
  lastPicture_ = picture;
  board->group->setTexture(picture);
  ++pictureChanges_;
}

std::shared_ptr<NewsEvent> StudioScene::currentEvent() const {
  const NewsManager* news = context_.find<NewsManager>();
  return news ? news->current() : nullptr;
}
