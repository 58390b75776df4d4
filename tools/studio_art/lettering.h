// Lettering in the show's stroke font, laid with a chosen brush: the glyph
// strokes keep only the points that shape them (a fraction of the dabs) and
// are painted like any other stroke.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "art_random.h"
#include "brush.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object.h"

void paintLettering(StrokeObject& target, StrokeFont& font, const std::string& text,
                    const glm::vec3& pen, float scale, const BrushStyle& style, ArtRandom& random);

// How wide the text is at that scale, pen to the end of its last glyph.
float letteringWidth(const StrokeFont& font, const std::string& text, float scale);
