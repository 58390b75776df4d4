// Compiles and links one GL program from GLSL vertex and fragment sources.
// Internal to the render core.
#pragma once

#include <string>

#include "render/gl_object.h"

namespace ember {

// Vertex attribute locations every program of the render core uses; the
// vertex buffers feed them.
enum VertexAttribute {
  ATTRIBUTE_POSITION = 0,  // in vec3 a_position
  ATTRIBUTE_NORMAL = 1,    // in vec3 a_normal
  ATTRIBUTE_COLOUR = 2,    // in vec4 a_colour (from the ARGB word)
  ATTRIBUTE_TEXCOORD0 = 3, // in vec2 a_texCoord0
  ATTRIBUTE_TEXCOORD1 = 4, // in vec2 a_texCoord1 (set 0 again for one-set layouts)
};

// Prefixes both sources with "#version 330 core", binds the attribute names
// above and links. An empty object and the compiler's or linker's log on
// failure.
GlObject buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& log);

}  // namespace ember
