// The pictures of data/textures/, each painted by its own file.
#pragma once

#include "image.h"

// Primed artist's canvas: a plain weave of wavy, uneven threads under a warm
// off-white ground, with lint fibres and cloudy tone. Tiles both ways.
Image makeCanvasTexture(int width, int height);

// The grain of the canvas: three independent fractal noises in red, green
// and blue, each with mean 0.5. Tiles both ways.
Image makeGrainNoise(int size);

// A permutation square: channel c at (x, y) holds P_c[(x + P_c[y]) mod size]
// for a random permutation P_c of 0 .. size-1, as value / (size - 1); every
// row and column of a channel is itself a permutation. Tiles both ways.
Image makePermutationTexture(int size);

// The loading screen's grain: grey clouds with fine speckle. Tiles both ways.
Image makeLoadingNoise(int size);

// A bristle brush dab: white, with the bristle streaks running along x in the
// alpha, ragged soft edges, and alpha 0 on the border.
Image makeBrushDab(int size);

// The ring of the spectrum arcs: u runs along the ring (tiles), v across it.
// White; alpha bright near both edges, faint in the middle, 0 on the edges.
Image makeRingTexture(int width, int height);
