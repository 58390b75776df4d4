/*
 * Builds paths under data/, tests whether a file opens for reading and splits off a directory:
 * directoryOf("a/b\\c.tga") gives "a/b", while "c.tga" gives an empty string.
 */
#include "render/data_path.h"

#include <cstdio>

namespace ember {

std::string dataPath(const std::string& name, const std::string& extension) {
  std::string path = "data/" + name;
  if (!extension.empty()) path += "." + extension;
  return path;
}

std::string texturePath(const std::string& name) { return dataPath(name, "tga"); }

bool fileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

std::string directoryOf(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace ember
