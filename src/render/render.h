// The render core: everything the show draws goes through here, on OpenGL
// 3.3 core, with the meaning of a D3D 9 device kept for the code above it.
//
// - display.h          the display, its back buffer, frames and screenshots
// - screen_projection.h  pixel-style orthographic projections
// - render_states.h    blend and texture modes, bound textures, transforms
// - shader.h, gl_shader.h  effects in our .fx format (see effect_file.cpp)
// - vela_texture.h, render_target.h, picture.h, data_path.h  textures
// - texture_manager.h, texture_proxy.h  textures loaded on worker threads
// - vertex_buffer.h, screen_quad.h, arc.h  geometry
// - font_writer.h, resource_list.h  raster fonts and the long-lived resources
//
// Conventions: colours are ARGB words; matrices are glm::mat4 holding the
// D3D matrix in the D3D memory layout (row vectors, translation in the
// fourth row, left-handed, depth 0..1), made with GLM's LH functions
// (lookAtLH, perspectiveLH_ZO, orthoLH_ZO). The D3D product A x B is
// written B * A with GLM. Row 0 of every texture and framebuffer is the top
// of the picture.
#pragma once

#include "render/arc.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "render/gl_shader.h"
#include "render/render_states.h"
#include "render/render_target.h"
#include "render/resource_list.h"
#include "render/screen_projection.h"
#include "render/screen_quad.h"
#include "render/texture_manager.h"
#include "render/texture_proxy.h"
#include "render/vela_texture.h"
#include "render/vertex_buffer.h"
