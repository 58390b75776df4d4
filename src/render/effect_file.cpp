// Effect files (.fx) are plain text in sections. A line whose first
// character is "@" starts a section:
//
//   @common              GLSL put in front of every vertex and fragment
//                        source of the file that follows it (uniforms,
//                        helper functions); may appear more than once
//   @technique NAME      starts a technique; the first one is current
//   @pass NAME           starts a pass of the current technique
//   @vertex              the pass's vertex source follows
//   @fragment            the pass's fragment source follows
//
// Text before the first section is a comment. Sources are GLSL 3.30 core
// without the #version line, which the loader adds. Vertex sources read
// the attributes a_position (vec3), a_normal (vec3), a_colour (vec4, from the
// ARGB word), a_texCoord0 and a_texCoord1 (vec2), and write their D3D-style
// clip position through d3dToGlClip(p), which the loader provides:
//
//   gl_Position = d3dToGlClip(g_mWorldViewProjection * vec4(a_position, 1.0));
//
// Parameters are uniforms named as the users set them ("g_fTime",
// "g_mWorldViewProjection"); matrices arrive in the D3D layout, which GLSL
// reads as the column-vector matrix, so they multiply from the left. Textures
// are sampler2D uniforms set by name; a sampler that is never set reads the
// texture bound to stage 0.
//
//   @technique Paint
//   @pass P0
//   @vertex
//   uniform mat4 g_mWorldViewProjection;
//   in vec3 a_position;
//   void main() { gl_Position = d3dToGlClip(g_mWorldViewProjection * vec4(a_position, 1.0)); }
//   @fragment
//   out vec4 colour;
//   void main() { colour = vec4(1.0); }
#include "render/effect_file.h"

#include <sstream>

#include "render/fixed_function.h"

namespace ember {

bool parseEffect(const std::string& text, EffectSource& effect, std::string& error) {
  effect = {};
  enum class Section { Comment, Common, Pass, Vertex, Fragment } section = Section::Comment;
  std::string common;
  std::string* target = nullptr;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(number) + ": " + message;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '@') {
      // Blank lines keep the GLSL compiler's line numbers close to the file's.
      if (target) *target += line + "\n";
      continue;
    }
    std::istringstream words(line.substr(1));
    std::string keyword, name;
    words >> keyword >> name;
    if (keyword == "common") {
      section = Section::Common;
      target = &common;
    } else if (keyword == "technique") {
      if (name.empty()) return fail("a technique needs a name");
      effect.techniques.push_back({name, {}});
      section = Section::Comment;
      target = nullptr;
    } else if (keyword == "pass") {
      if (effect.techniques.empty()) return fail("a pass outside a technique");
      effect.techniques.back().passes.push_back({name, "", ""});
      section = Section::Pass;
      target = nullptr;
    } else if (keyword == "vertex" || keyword == "fragment") {
      if (section != Section::Pass && section != Section::Vertex && section != Section::Fragment)
        return fail("@" + keyword + " outside a pass");
      EffectPassSource& pass = effect.techniques.back().passes.back();
      bool vertex = keyword == "vertex";
      section = vertex ? Section::Vertex : Section::Fragment;
      target = vertex ? &pass.vertex : &pass.fragment;
      *target = (vertex ? std::string(clipConversionSource()) : std::string()) + common +
                "#line " + std::to_string(number + 1) + "\n";
    } else {
      return fail("unknown section @" + keyword);
    }
  }
  if (effect.techniques.empty()) return fail("no technique");
  for (const EffectTechniqueSource& technique : effect.techniques) {
    if (technique.passes.empty()) return fail("technique " + technique.name + " has no pass");
    for (const EffectPassSource& pass : technique.passes)
      if (pass.vertex.empty() || pass.fragment.empty())
        return fail("a pass of technique " + technique.name + " lacks a vertex or fragment source");
  }
  return true;
}

}  // namespace ember
