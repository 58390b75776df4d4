// The canned lines of the anchor and the commentator, by type and mood:
//
//   <lines>
//     <group id="greetings" type="sad">
//       <line id="1">Good evening. It has been a heavy day.</line>
//       ...
//
// A group's key is its id (or the text of its "id" child), a colon and its
// type attribute (the mood; empty when missing), and for a group with a
// language attribute (`<group id="bye" type="ok" language="de">`) a colon
// and that language; groups without one are English. A line's id is its
// "id" attribute or child; a line without one keeps the id before it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class SpeechLines {
 public:
  // Reads the file (Serializer::Exception when it cannot be read); the
  // random choice starts from `seed`.
  void load(const std::string& fileName, uint32_t seed);
  // One line of the key "type:mood", in `language` when the file has it
  // (else English), at random; empty when there is none.
  std::wstring randomLine(const std::string& type, const std::string& mood,
                          const std::string& language = std::string());
  // Whether any group is in the language ("en": always).
  bool hasLanguage(const std::string& language) const;

  const std::vector<std::wstring>& lines(const std::string& key) const;
  // The lines of a key by their ids; a later line of the same id replaces
  // the earlier one here (both stay in lines()).
  const std::map<std::string, std::wstring>& linesById(const std::string& key) const;

 private:
  std::map<std::string, std::vector<std::wstring>> lines_;
  std::map<std::string, std::map<std::string, std::wstring>> byId_;
  std::set<std::string> languages_;  // of the groups that name one
  uint32_t random_ = 0;
};
