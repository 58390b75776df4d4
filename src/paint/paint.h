// Painting: strokes, the canvas and its painters, stroke objects and their
// transformers, the stroke font and scenes.
#pragma once

#include "paint/canvas_surface.h"
#include "paint/glyph_grid.h"
#include "paint/paint_canvas.h"
#include "paint/paint_stroke_painter.h"
#include "paint/scene.h"
#include "paint/sot_apply_matrix.h"
#include "paint/sot_effect_stack.h"
#include "paint/sot_wobble.h"
#include "paint/stroke.h"
#include "paint/stroke_container.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object.h"
#include "paint/stroke_object_group.h"
#include "paint/stroke_painter.h"
#include "paint/stroke_point.h"
#include "paint/stroke_renderer.h"
