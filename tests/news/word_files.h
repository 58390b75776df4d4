// Word lists written by a test into its scratch directory.
#pragma once

#include <string>
#include <vector>

#include "news/word_lists.h"
#include "support/temp_dir.h"

inline std::string wordFile(const std::string& root, const std::vector<std::string>& words) {
  std::string text = "<" + root + ">";
  for (const std::string& word : words) text += "<w>" + word + "</w>";
  return text + "</" + root + ">";
}

// Skip words "the", "Monday" and "mr" (in the letter cases a file may use),
// keywords "crisis" and "Zurich".
inline WordLists testWordLists(const TempDir& dir) {
  dir.write("skip.xml", wordFile("skipwords", {"the", "Monday", "mr", ""}));
  dir.write("keys.xml", wordFile("keywords", {"crisis", "Zurich"}));
  return WordLists("skip.xml", "keys.xml");
}
