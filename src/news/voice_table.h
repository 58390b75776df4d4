// Which voice each speaker of the show speaks with, from data/voices.xml:
//
//   <voices>
//     <voice speaker="anchor"><name>en-gb</name><variant>m3</variant></voice>
//     <voice speaker="anchor" language="de"><name>de</name><variant>m3</variant></voice>
//     <voice speaker="commentator"><name>en-us</name><variant>f2</variant></voice>
//     <voice speaker=""><name>en</name></voice>
//   </voices>
//
// The name is a voice of the speech synthesiser (its language: "en-gb",
// "de", "fr", ...), the variant an optional voice quality of it. A voice
// without a language is the speaker's own; one with a language is theirs
// for the stories in it. A speaker not listed speaks with the voices of the
// empty speaker.
#pragma once

#include <map>
#include <string>
#include <utility>

class VoiceTable {
 public:
  // Serializer::Exception when the file cannot be read.
  explicit VoiceTable(const std::string& fileName = "data/voices.xml");
  // "name" or "name+variant". For a language (a tag such as "ru" or
  // "pt-br"): the speaker's voice listed for it or for its primary language;
  // else their own voice when it speaks that language already; else the
  // synthesiser's voice for the language with the speaker's variant. "en"
  // when neither the speaker nor the empty speaker is listed.
  std::string voiceOf(const std::string& speaker, const std::string& language = std::string()) const;

 private:
  struct Voice {
    std::string name;
    std::string variant;
  };
  const Voice* find(const std::string& speaker, const std::string& language) const;

  std::map<std::pair<std::string, std::string>, Voice> voices_;  // by speaker, language
};
