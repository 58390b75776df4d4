// The stroke editor in a real window under Xvfb, driven by synthetic keys and
// mouse moves (xdotool), with a stand-in zenity earlier on PATH answering the
// dialogs: a drawing made with the mouse is seen, saved and loads back.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "paint/stroke_object_group.h"
#include "support/run_program.h"
#include "support/show_world.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

bool have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A world with one long studio-less part, the raster fonts and one story.
void writeWorld(const TempDir& dir) {
  writeQuietWorld(dir, {"fonts", "resources.xml", "textures/canvas4.jpg"});
  dir.write("data/parts.xml", "<parts><part><length>600000</length></part></parts>");
}

// The stand-in dialog: the colour chooser answers red, the save dialog the
// name in $SAVE_ANSWER (cancelled when empty), the open dialog $OPEN_ANSWER.
// Each dialog asked for is noted in dialogs.txt.
void writeZenity(const TempDir& dir) {
  dir.write("bin/zenity", R"SH(#!/bin/sh
echo "$*" >>dialogs.txt
case "$*" in
  *--color-selection*) echo "rgb(200,30,30)" ;;
  *--save*) [ -n "$SAVE_ANSWER" ] || exit 1; echo "$SAVE_ANSWER" ;;
  *) [ -n "$OPEN_ANSWER" ] || exit 1; echo "$OPEN_ANSWER" ;;
esac
)SH");
  fs::permissions(dir.path() / "bin/zenity", fs::perms::owner_all);
}

// Plays the show in a window, waits for it to be ready, then: F1, C, a slow
// drag across the sheet, S, L, and Escape once the screenshot is taken.
void writeSession(const TempDir& dir) {
  dir.write("session.sh", R"SH(#!/bin/sh
"$TAVRIN" --windowed --offline --verbose --size 640x360 --screenshot 6000:shot.png >log.txt 2>&1 &
show=$!
for i in $(seq 300); do grep -q "Initialization ready" log.txt && break; sleep 0.1; done
window=$(xdotool search --sync --onlyvisible --name Tavrin | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 200 180
xdotool key --window "$window" F1 c
sleep 0.5
xdotool mousedown 1
for x in $(seq 200 8 440); do xdotool mousemove --window "$window" "$x" $((180 + (x - 200) / 6)); sleep 0.04; done
sleep 0.3
xdotool mouseup 1
waitFor() { for i in $(seq 300); do grep -q -- "$1" "$2" 2>/dev/null && return; sleep 0.05; done; }
waitFor "New stroke ready" log.txt
xdotool key --window "$window" s
waitFor "--save" dialogs.txt
# L is taken once the save dialog has been answered: ask until it is.
for attempt in 1 2 3 4 5; do
  xdotool key --window "$window" l
  for i in $(seq 40); do grep -q "was not loaded" log.txt && break 2; sleep 0.05; done
done
waitFor "Screenshot shot.png" log.txt
xdotool key --window "$window" Escape
wait $show
echo "exit $?" >>log.txt
)SH");
  fs::permissions(dir.path() / "session.sh", fs::perms::owner_all);
}

struct Session {
  std::string log;
  bool saved = false;
};

Session runSession(const TempDir& dir, const std::string& saveAnswer) {
  const std::string command = "cd " + dir.path().string() + " && PATH=" + dir.path().string() +
                              "/bin:$PATH TAVRIN=" TAVRIN_BINARY " SAVE_ANSWER=" + saveAnswer +
                              " OPEN_ANSWER=" + dir.path().string() +
                              "/data/feeds.xml timeout -k 5 120 xvfb-run -a -s '-screen 0 800x600x24' ./session.sh";
  std::system(command.c_str());
  Session session;
  session.log = dir.read("log.txt");
  return session;
}

// Red brush paint in the middle band of the screenshot.
int redPixels(const fs::path& png) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
  if (!pixels) return -1;
  int red = 0;
  for (int y = height / 3; y < 2 * height / 3; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      red += p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60;
    }
  stbi_image_free(pixels);
  return red;
}

}  // namespace

TEST(EditorWindow, AMouseDrawingIsSeenSavedAndLoadsBackAndABadFileIsNotLoaded) {
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  TempDir dir;
  writeWorld(dir);
  writeZenity(dir);
  writeSession(dir);
  const std::string drawing = (dir.path() / "drawn.xml").string();
  const Session session = runSession(dir, drawing);
  EXPECT_NE(session.log.find("exit 0"), std::string::npos) << session.log;
  EXPECT_NE(session.log.find("New stroke 2d!"), std::string::npos) << session.log;
  // The feeds file chosen in the load dialog is no stroke object: said,
  // and the show went on.
  EXPECT_NE(session.log.find("was not loaded"), std::string::npos) << session.log;
  EXPECT_GT(redPixels(dir.path() / "shot.png"), 200);

  ASSERT_TRUE(fs::exists(drawing)) << session.log;
  StrokeObjectGroup loaded(drawing);
  size_t points = 0;
  uint32_t colour = 0;
  for (size_t i = 0; i < loaded.objectCount(); ++i)
    for (const auto& stroke : loaded.objectAt(i)->displayStrokes()) {
      points += stroke->pointCount();
      if (stroke->pointCount()) colour = stroke->pointAt(0).colour;
    }
  EXPECT_GT(points, 10u);
  EXPECT_EQ(colour, 0xFFC81E1Eu);
}

TEST(EditorWindow, ACancelledSaveWritesNothing) {
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  TempDir dir;
  writeWorld(dir);
  writeZenity(dir);
  writeSession(dir);
  auto files = [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
      names.insert(fs::relative(entry.path(), dir.path()).string());
    return names;
  };
  std::set<std::string> expected = files();
  const Session session = runSession(dir, "");
  EXPECT_NE(session.log.find("exit 0"), std::string::npos) << session.log;
  // The save dialog was shown and cancelled; besides the session's own
  // files, the broadcast and the picture cache nothing new is there.
  EXPECT_NE(dir.read("dialogs.txt").find("--save"), std::string::npos);
  for (const char* own : {"log.txt", "shot.png", "dialogs.txt", "data/generated.xml"})
    expected.insert(own);
  std::set<std::string> written = files();
  std::erase_if(written, [](const std::string& name) { return name.rfind("cache", 0) == 0; });
  EXPECT_EQ(written, expected);
}
