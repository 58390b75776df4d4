// What every layer of the show reaches: the long-lived subsystems of the
// running show. The show's world fills it when it is created and empties it
// when it goes; the part manager hands it to every layer it builds. A member
// is null while its subsystem does not exist (before the world, or in a test
// that builds a layer on its own), and layers check before they use one.
//
// The subsystems live in folders above the timeline, so they are only named
// here; a layer includes the header of the one it uses.
#pragma once

class FrameClock;
struct Waypoint;
class Divezeduz;
class NewsManager;
class SpeechSystem;
class StudioScene;
class Pointer;

namespace ember {
class Kuler;
class ResourceList;
class ScreenQuad;
namespace audio {
class SoundSystem;
}
}  // namespace ember

struct ShowContext {
  // The frame timer every animation scales with.
  FrameClock* clock = nullptr;
  // The pose that camera layers write and renderers read.
  Waypoint* camera = nullptr;
  // Textures and raster fonts.
  ember::ResourceList* resources = nullptr;
  // The quad of full-screen passes.
  ember::ScreenQuad* screenQuad = nullptr;
  // The mixer, the sounds by file name and the music's spectrum.
  ember::audio::SoundSystem* sound = nullptr;
  // The colours of the day; drawing code falls back to the built-in five.
  const ember::Kuler* palette = nullptr;
  // The one ring of arcs on the studio floor, once a part names it.
  Divezeduz* arcs = nullptr;
  // The news events and the one on screen.
  NewsManager* news = nullptr;
  // The voice of the anchor and the commentator.
  SpeechSystem* speech = nullptr;
  // The painted studio the studio parts show.
  StudioScene* studio = nullptr;
  // The mouse or pen, for strokes drawn live.
  Pointer* pointer = nullptr;
};
