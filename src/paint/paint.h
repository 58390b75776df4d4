// Painting: strokes, stroke objects and their transformers, the stroke font
// and scenes.
#pragma once

#include "paint/glyph_grid.h"
#include "paint/scene.h"
#include "paint/sot_apply_matrix.h"
#include "paint/sot_effect_stack.h"
#include "paint/sot_wobble.h"
#include "paint/stroke.h"
#include "paint/stroke_container.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object.h"
#include "paint/stroke_object_group.h"
#include "paint/stroke_point.h"
