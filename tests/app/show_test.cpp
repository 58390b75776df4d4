// The shipped show from its opening to its credits, as a viewer gets it
// without network: the real running order, studio, camera paths, voices
// and lines, with the broadcast the generator writes for the offline news.
// One story and few frames a second keep it short.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// The mean brightness (0-255) of a PNG's pixels; -1 when it cannot be read.
double meanBrightness(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (!pixels) return -1;
  double sum = 0;
  for (int i = 0; i < width * height * 3; ++i) sum += pixels[i];
  stbi_image_free(pixels);
  return sum / (width * height * 3);
}

}  // namespace

TEST(Show, TheShippedShowPlaysFromTheOpeningThroughTheNewsToTheCredits) {
  TempDir dir;
  std::filesystem::copy(TAVRIN_DATA_DIR, dir.path() / "data",
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir.path() / "data/generated.xml");
  dir.write("data/gen_cfg.xml", "<generator><shuffle>3</shuffle><stories>1</stories></generator>");
  const ProgramRun run = runProgram(
      "--headless --offline --seed 3 --fps 4 --size 320x180 --screenshot 0:black.png "
      "--screenshot 6000:opening.png --screenshot 20000:news.png",
      "", 400);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A quiet terminal: the seed to play the show again, and nothing else.
  EXPECT_EQ(run.output, "Seed 3 (--seed 3 plays this show again).\n");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data/generated.xml"));
  // Out of black into the studio, which stays lit while the news is read.
  EXPECT_LT(meanBrightness((dir.path() / "black.png").string()), 10);
  EXPECT_GT(meanBrightness((dir.path() / "opening.png").string()), 60);
  EXPECT_GT(meanBrightness((dir.path() / "news.png").string()), 60);
}
