// The studio as the show paints it, set up without the show: the real
// studio scene, ring of arcs, studio part and canvas on the current GL
// context, one made-up story on screen (a headline and a picture), the
// palette of the offline copy and the speaker's mouth in a chosen shape.
// For the tools and benchmarks that look at or time single shots.
#pragma once

#include <memory>
#include <string>

#include "audio/sound_system.h"
#include "net/kuler.h"
#include "news/news_manager.h"
#include "news/speech_system.h"
#include "news/word_lists.h"
#include "paint/canvas_surface.h"
#include "platform/show_clock.h"
#include "render/texture_manager.h"
#include "studio/pointer.h"
#include "studio/studio_part.h"
#include "studio/studio_scene.h"
#include "timeline/camera_path.h"
#include "timeline/frame_clock.h"
#include "timeline/show_context.h"

class Divezeduz;
class DivezeduzBuilder;

struct StageStory {
  std::string keyword = "ZURICH";
  std::string picture = "data/pictures/lighthouse.png";
  std::string speaker = "anchor";
  int viseme = 1;
};

class StudioStage {
 public:
  // Run from the repository root. The stage keeps virtual time of its own.
  explicit StudioStage(const StageStory& story);
  ~StudioStage();

  // The camera where `atMs` (-1: the middle) of the path of `file` puts it.
  // Returns the path's length in ms.
  double placeCamera(const std::string& file, double atMs);
  // Advances the clock by one frame and the studio with it.
  void step();
  // One whole frame, not presented: canvas, studio, arcs, composite.
  void paintFrame();
  // `count` frames as the show plays them: a step, the frame, presented.
  void playFrames(int count);

  ShowContext context;
  platform::ShowClock showClock = platform::ShowClock::virtualAt();
  FrameClock clock{showClock};
  Waypoint camera;
  ember::Kuler palette;
  ember::TextureManager textures;
  WordLists wordLists;
  NewsManager news{wordLists, &textures};
  ember::audio::SoundSystem sound{ember::audio::SoundSystem::Playback::Offline, showClock};
  SpeechSystem speech{sound};
  Pointer pointer;
  std::unique_ptr<StudioScene> studio;
  std::unique_ptr<DivezeduzBuilder> arcsBuilder;
  Divezeduz* arcs = nullptr;
  StudioPart part;
  CanvasSurface surface;

  static constexpr uint32_t frameMs = 33;

 private:
  void putStoryOnScreen(const StageStory& story);
};
