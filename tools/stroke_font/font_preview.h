// A look at the stroke font without the GPU: text laid out by StrokeFont and
// its strokes sampled like the painter does, each sample stamped as a soft
// round dab into a picture.
#pragma once

#include <string>
#include <vector>

// Writes the lines, one under the other, as a PNG. `pixelsPerUnit` sets the
// size; `textScale` is the scale given to writeText (dab sizes stay as the
// font has them, as in the show). False when the picture cannot be written.
bool writeFontPreview(const std::string& fontPath, const std::vector<std::string>& lines,
                      const std::string& pngPath, float textScale, float pixelsPerUnit);
