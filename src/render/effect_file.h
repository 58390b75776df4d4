// Our effect file format: GLSL vertex and fragment sources grouped in named
// techniques and passes. See effect_file.cpp for the format.
#pragma once

#include <string>
#include <vector>

namespace ember {

struct EffectPassSource {
  std::string name;
  std::string vertex;    // with the common section and the clip helper in front
  std::string fragment;  // with the common section in front
};

struct EffectTechniqueSource {
  std::string name;
  std::vector<EffectPassSource> passes;
};

struct EffectSource {
  std::vector<EffectTechniqueSource> techniques;
};

// Parses effect text; false with a message naming the line on a format
// error.
bool parseEffect(const std::string& text, EffectSource& effect, std::string& error);

}  // namespace ember
