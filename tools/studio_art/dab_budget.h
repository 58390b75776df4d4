// What the studio costs to paint: dabs per object, and per camera shot the
// dabs of the strokes the canvas would find in view, with the studio's own
// desk ring, the orbiters' trails and a long headline added.
#pragma once

#include <string>
#include <vector>

#include "paint/scene.h"
#include "paint/stroke_font.h"

// Prints strokes and dabs per object of the scene; returns the total of
// strokes.
size_t printObjectCosts(const Scene& scene);

// Prints, per camera file, the most dabs in view at any moment of its path,
// and names the busiest. `headline` is written as the studio writes it.
void printShotCosts(Scene& scene, const std::vector<std::string>& cameraFiles, StrokeFont& font,
                    const std::string& headline);
