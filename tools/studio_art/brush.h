// Laying one stroke the way a painter would: through a few control points,
// thicker in the middle than at its ends, its colour a touch off the mixed
// one, and its bristles either following the path or turning as they go.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "art_random.h"
#include "paint/stroke.h"
#include "paint/stroke_object.h"

struct BrushStyle {
  BrushStyle(uint32_t startColour, float middleSize) : colour(startColour), size(middleSize) {}
  BrushStyle& to(uint32_t colourAtEnd) {
    endColour = colourAtEnd;
    return *this;
  }
  BrushStyle& taper(float atStart, float atEnd) {
    startTaper = atStart;
    endTaper = atEnd;
    return *this;
  }
  BrushStyle& shaky(float amount) {
    jitter = amount;
    return *this;
  }
  BrushStyle& values(float amount) {
    valueJitter = amount;
    return *this;
  }
  BrushStyle& spinning(float perDab) {
    spin = perDab;
    return *this;
  }
  BrushStyle& turning(float share) {
    rotationMul = share;
    return *this;
  }
  // Dabs as far apart as the path's length gives: a long thin stroke
  // becomes a row of dots.
  BrushStyle& dotted() {
    gapLimit = 0;
    return *this;
  }
  // Dabs up to `gap` half-widths apart: a line that breaks up a little, as
  // a quick ink line does.
  BrushStyle& sketchy(float gap) {
    gapLimit = gap;
    return *this;
  }
  // Bristles across the path: an even, flat coverage instead of streaks.
  BrushStyle& across() {
    lay = 1.5707963f;
    return *this;
  }

  uint32_t colour;          // ARGB at the start
  uint32_t endColour = 0;   // at the end; 0 keeps the start colour
  float size;               // dab half-width in the middle of the stroke
  float startTaper = 0.6f;  // size factors at the two ends
  float endTaper = 0.6f;
  float jitter = 0;           // random offset of every point, scene units
  float valueJitter = 0.04f;  // random darkening or lightening per stroke
  // 0: the bristles follow the path; otherwise the dab turns by this much
  // (radians) from one dab to the next, which roughens the stroke.
  float spin = 0;
  float lay = 0;  // added to the path's direction
  // Longest step between two dabs, in dab half-widths: longer segments get
  // more points (on the same curve). 0 leaves the points as given.
  float gapLimit = 1.3f;
  // Share of the canvas's rotation clock: 0 keeps the brushwork still.
  float rotationMul = 0;
};

// Adds a stroke through `points` (at least two) to `target` and returns it.
// The painter lays twenty dabs between two points, so where points lie far
// apart for the dab size, more are added on the same curve.
std::shared_ptr<Stroke> paintStroke(StrokeObject& target, std::vector<glm::vec3> points,
                                    const BrushStyle& style, ArtRandom& random);

// The dabs the canvas's painter lays along the stroke: one every dabStep of
// the point index, from 0 to strictly below the last point.
int dabsOf(const Stroke& stroke);
int dabsOf(const StrokeObject& object);

// Colour helpers, ARGB.
uint32_t mixColour(uint32_t a, uint32_t b, float t);
uint32_t withAlpha(uint32_t colour, uint32_t alpha);
