// studio_look: how the studio looks from each camera file, without playing
// the show. The real studio scene, studio part, arcs, canvas and effects, on
// the headless GL context, with one made-up story on screen (a headline and
// a picture) and the speaker's mouth in a chosen shape.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "audio/divezeduz.h"
#include "audio/sound_system.h"
#include "net/feed_parser.h"
#include "net/file_reader.h"
#include "net/kuler.h"
#include "news/news_manager.h"
#include "news/speech_system.h"
#include "news/word_lists.h"
#include "paint/canvas_surface.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/texture_manager.h"
#include "render/texture_proxy.h"
#include "serializer/document.h"
#include "studio/studio_part.h"
#include "studio/studio_scene.h"
#include "studio_look_options.h"
#include "timeline/camera_path.h"
#include "timeline/frame_clock.h"

namespace {

constexpr uint32_t frameMs = 33;
// The ring of arcs as the show's running order sets it up.
constexpr const char* arcsLayer =
    "<layer type=\"divezeduz\"><speed>0.004</speed><specm>0.3</specm><specp>3</specp>"
    "<arcs>20</arcs></layer>";

// The colours of the offline copy of the palette feed, as a show without
// network has them.
ember::Kuler shippedPalette() {
  ember::Kuler palette;
  ContentBuffer content;
  if (!loadFile("data/offline/kuler.xml", false, content)) return palette;
  ember::rss::ChannelList channels;
  ember::rss::FeedParser().parse(content, &channels);
  if (!channels.empty()) palette.onChannel("kuler", channels.front());
  return palette;
}

// One story on screen: its headline the keyword, its picture loaded.
void putStoryOnScreen(const StudioLookOptions& options, NewsManager& news,
                      ember::TextureManager& textures) {
  auto channel = std::make_shared<ember::rss::Channel>();
  auto item = std::make_shared<ember::rss::Item>();
  item->value("title") = options.keyword;
  item->value("description") = options.keyword + ".";
  item->mediaUrl = options.picture;
  channel->items.push_back(item);
  news.onChannel("look", channel);
  news.setCurrent(0);
  NewsEvent& event = *news.current();
  event.keyword = toUpperWord(platform::decodeUtf8(options.keyword));
  event.keywordUtf8 = platform::encodeUtf8(event.keyword);
  if (!event.picture) {
    std::fprintf(stderr, "studio_look: %s is no picture the show would load\n",
                 options.picture.c_str());
    return;
  }
  const uint32_t until = platform::realTickCount() + 10000;
  while (!event.picture->ready() && platform::realTickCount() < until) {
    textures.update();
    if (event.picture->current()) break;
    platform::sleepMs(5);
  }
}

std::string pictureName(const StudioLookOptions& options, const std::string& camera) {
  return (std::filesystem::path(options.outDirectory) /
          (std::filesystem::path(camera).stem().string() + ".png"))
      .string();
}

int look(const StudioLookOptions& options) {
  ShowContext context;
  FrameClock clock;
  Waypoint camera;
  context.clock = &clock;
  context.camera = &camera;
  ember::Kuler palette = shippedPalette();
  context.palette = &palette;

  ember::TextureManager textures;
  WordLists wordLists;
  NewsManager news(wordLists, &textures);
  context.news = &news;
  putStoryOnScreen(options, news, textures);

  ember::audio::SoundSystem sound(ember::audio::SoundSystem::Playback::Offline);
  SpeechSystem speech(sound);
  speech.speaker = options.speaker;
  speech.viseme = options.viseme;
  context.sound = &sound;
  context.speech = &speech;

  Pointer pointer;
  StudioScene studio(context, pointer, 1);
  while (studio.setupStep()) {
  }
  context.studio = &studio;
  DivezeduzBuilder arcsBuilder(context);
  auto& arcs = static_cast<Divezeduz&>(*arcsBuilder.build());
  arcs.setContext(&context);
  Serializer::DocumentMemoryReader arcsDocument(arcsLayer);
  arcs.read(*arcsDocument.nextChild());
  arcs.elapsed = 10000;  // past its fade-in

  StudioPart part;
  part.setContext(&context);
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  for (const std::string& file : options.cameras) {
    CameraPath path;
    Serializer::DocumentFileReader document(file);
    path.read(document);
    const double length = path.waypoints.empty() ? 0 : path.waypoints.back().t;
    const double at = options.atMs >= 0 ? options.atMs : length / 2;
    camera = path.evaluate(at);
    for (int frame = 0; frame < options.frames; ++frame) {
      platform::advanceVirtualClock(frameMs);
      clock.tick();
      studio.advance(clock.deltaSeconds(), clock.deltaFrames());
      surface.beginCanvas(*context.palette);
      part.render();
      surface.presentCanvas(false, clock.now());
      ember::endFrame();
    }
    const std::string out = pictureName(options, file);
    if (!ember::writeScreenshot(out)) {
      std::fprintf(stderr, "studio_look: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%s: %d dabs (%d set, %d trails), at %.0f of %.0f ms\n", out.c_str(),
                studio.mainCanvas().dabsPainted() + studio.orbitCanvas().dabsPainted(),
                studio.mainCanvas().dabsPainted(), studio.orbitCanvas().dabsPainted(), at, length);
  }
  return platform::quitPosted() ? 1 : 0;  // a fatal report (a missing file) was made
}

}  // namespace

int main(int argc, char** argv) {
  StudioLookOptions options;
  std::string error;
  if (!parseStudioLookOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "studio_look: %s\n%s", error.c_str(), studioLookUsage);
    return 2;
  }
  if (!platform::initialise(true)) {
    std::fprintf(stderr, "studio_look: the platform layer did not start\n");
    return 1;
  }
  platform::useVirtualClock();
  std::string glError;
  std::unique_ptr<platform::GlOutput> output =
      platform::createHeadlessOutput(options.width, options.height, glError);
  if (!output || ember::createDisplay(*output, static_cast<uint32_t>(options.width),
                                      static_cast<uint32_t>(options.height), 60) != 0) {
    std::fprintf(stderr, "studio_look: no headless OpenGL context: %s\n", glError.c_str());
    return 1;
  }
  int result = 1;
  try {
    result = look(options);
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "studio_look: %s\n", exception.what());
  }
  ember::releaseDisplay();
  output.reset();
  platform::shutdown();
  return result;
}
