// File names under the data directory. Safe on any thread.
#pragma once

#include <string>

namespace ember {

// "data/" + name, then "." + extension when one is given.
std::string dataPath(const std::string& name, const std::string& extension = "");
// dataPath(name, "tga").
std::string texturePath(const std::string& name);
// Whether the file can be opened for reading.
bool fileExists(const std::string& path);
// The part before the last "/" or "\", or "" when there is none.
std::string directoryOf(const std::string& path);

}  // namespace ember
