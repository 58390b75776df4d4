// Paints the procedural textures of the show into data/textures/.
//
//   make_textures [--out DIR] [--preview FILE.png]
//
// Run from the repository root. --preview also paints a test sheet of brush
// strokes over the canvas, to judge how brush and paper look together.
#include <cstdio>
#include <exception>
#include <string>

#include "paint_preview.h"
#include "textures.h"

namespace {

struct Options {
  std::string outputDirectory = "data/textures";
  std::string previewFile;
};

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if ((argument == "--out" || argument == "--preview") && i + 1 < argc) {
      (argument == "--out" ? options.outputDirectory : options.previewFile) = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: make_textures [--out DIR] [--preview FILE.png]\n");
    return 2;
  }
  try {
    const std::string dir = options.outputDirectory + "/";
    // Full-resolution colour: the writer subsamples colour at 90 and below.
    Image canvas = makeCanvasTexture(1024, 512);
    canvas.writeJpeg(dir + "canvas4.jpg", 95);
    makeGrainNoise(256).writeJpeg(dir + "noise2.jpg", 95);
    // Near-lossless, so that the permutation values survive.
    makePermutationTexture(256).writeJpeg(dir + "noise3.jpg", 100);
    makeLoadingNoise(256).writeJpeg(dir + "noise.jpg", 95);
    Image brush = makeBrushDab(128);
    brush.writeTga(dir + "brush4.tga");
    makeRingTexture(256, 64).writeTga(dir + "borders.tga");
    std::printf("wrote canvas4.jpg noise2.jpg noise3.jpg noise.jpg brush4.tga borders.tga to %s\n",
                options.outputDirectory.c_str());
    if (!options.previewFile.empty()) {
      paintPreview(canvas, brush).writePng(options.previewFile);
      std::printf("wrote %s\n", options.previewFile.c_str());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_textures: %s\n", error.what());
    return 1;
  }
  return 0;
}
