/*
 * Builds the show's studio without the show. The constructor loads the palette from its offline
 * copy and wires the context to the stage's clock, camera, palette, news, sound and speech. It
 * then puts the story on screen and runs the studio scene's setup to the end. After the studio is
 * set into the context, it builds the ring of arcs from an inline layer document. placeCamera sets
 * the camera from a path file. playFrames steps the virtual clock and paints each frame.
 */
#include "studio_stage.h"

#include <cstdio>

#include "audio/divezeduz.h"
#include "net/feed_parser.h"
#include "net/file_reader.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/texture_proxy.h"
#include "serializer/document.h"

namespace {

// The ring of arcs as the show's running order sets it up.
constexpr const char* arcsLayer =
    "<layer type=\"divezeduz\"><speed>0.004</speed><specm>0.3</specm><specp>3</specp>"
    "<arcs>20</arcs></layer>";

// The colours of the offline copy of the palette feed, as a show without
// network has them.
ember::Kuler shippedPalette() {
  ember::Kuler palette;
  ContentBuffer content;
  // Without the offline file the palette is left default-constructed.
  if (!loadFile("data/offline/kuler.xml", false, content)) return palette;
  ember::rss::ChannelList channels;
  ember::rss::FeedParser().parse(content, &channels);
  // Only the first parsed channel feeds the palette.
  if (!channels.empty()) palette.onChannel("kuler", channels.front());
  return palette;
}

}  // namespace

StudioStage::StudioStage(const StageStory& story)
    : palette(shippedPalette()), surface(ember::dataPath("textures/canvas4.jpg")) {
  context.clock = &clock;
  context.camera = &camera;
  context.set(&palette);
  context.set(&news);
  context.set(&sound);
  context.set(&speech);
  putStoryOnScreen(story);
  speech.speaker = story.speaker;
  speech.viseme = story.viseme;

  studio = std::make_unique<StudioScene>(context, pointer, 1);
  // Setup runs in steps; it is repeated until setupStep reports nothing left to do.
  while (studio->setupStep()) {
  }
  context.set(studio.get());
  arcsBuilder = std::make_unique<DivezeduzBuilder>(context);
  // The cast relies on this builder's product being a Divezeduz.
  arcs = &static_cast<Divezeduz&>(*arcsBuilder->build());
  arcs->setContext(&context);
  Serializer::DocumentMemoryReader arcsDocument(arcsLayer);
  arcs->read(*arcsDocument.nextChild());
  arcs->elapsed = 10000;  // past its fade-in
  part.setContext(&context);
}

StudioStage::~StudioStage() = default;

// One story on screen: its headline the keyword, its picture loaded.
void StudioStage::putStoryOnScreen(const StageStory& story) {
  // A channel holding one item, titled and described by the keyword, with the picture path as its
  // media.
  auto channel = std::make_shared<ember::rss::Channel>();
  auto item = std::make_shared<ember::rss::Item>();
  item->value("title") = story.keyword;
  item->value("description") = story.keyword + ".";
  item->mediaUrl = story.picture;
  channel->items.push_back(item);
  news.onChannel("look", channel);
  news.setCurrent(0);
  NewsEvent& event = *news.current();
  // Decoding UTF-8 before upper-casing lets non-ASCII letters be handled as whole characters, and
  // the UTF-8 form is kept alongside.
  event.keyword = toUpperWord(platform::decodeUtf8(story.keyword));
  event.keywordUtf8 = platform::encodeUtf8(event.keyword);
  if (!event.picture) {
    std::fprintf(stderr, "%s is no picture the show would load\n", story.picture.c_str());
    return;
  }
  // Polls the texture manager every 5 ms for up to 10000 ms of real time. It stops early once the
  // picture is ready or has a current image; after the deadline it goes on with whatever has
  // loaded.
  const uint32_t until = platform::realTickCount() + 10000;
  while (!event.picture->ready() && platform::realTickCount() < until) {
    textures.update();
    if (event.picture->current()) break;
    platform::sleepMs(5);
  }
}

double StudioStage::placeCamera(const std::string& file, double atMs) {
  CameraPath path;
  Serializer::DocumentFileReader document(file);
  path.read(document);
  // The path's length is its last waypoint's time. An empty path gives 0, so its "middle" is also
  // 0.
  const double length = path.waypoints.empty() ? 0 : path.waypoints.back().t;
  camera = path.evaluate(atMs >= 0 ? atMs : length / 2);
  return length;
}

void StudioStage::step() {
  // Each step advances the virtual show clock by frameMs (33 ms), and the frame clock's tick then
  // reports that change to the studio.
  showClock.advance(frameMs);
  clock.tick();
  studio->advance(clock.deltaSeconds(), clock.deltaFrames());
}

void StudioStage::playFrames(int count) {
  for (int i = 0; i < count; ++i) {
    step();
    // paintFrame only fills the canvas; ember::endFrame follows so each frame is finished before
    // the next step.
    paintFrame();
    ember::endFrame();
  }
}

void StudioStage::paintFrame() {
  surface.beginCanvas(palette);
  part.render();
  surface.presentCanvas(false, clock.now());
}
