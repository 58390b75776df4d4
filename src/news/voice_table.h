// Which voice each speaker of the show speaks with, from data/voices.xml:
//
//   <voices>
//     <voice speaker="anchor"><name>en-gb</name><variant>m3</variant></voice>
//     <voice speaker="commentator"><name>en-us</name><variant>f2</variant></voice>
//     <voice speaker=""><name>en</name></voice>
//   </voices>
//
// The name is a voice of the speech synthesiser (its language: "en-gb",
// "de", "fr", ...), the variant an optional voice quality of it. A speaker
// not listed speaks with the voice of the empty speaker.
#pragma once

#include <map>
#include <string>

class VoiceTable {
 public:
  // Serializer::Exception when the file cannot be read.
  explicit VoiceTable(const std::string& fileName = "data/voices.xml");
  // "name" or "name+variant"; "en" when neither the speaker nor the empty
  // speaker is listed.
  std::string voiceOf(const std::string& speaker) const;

 private:
  std::map<std::string, std::string> voices_;
};
