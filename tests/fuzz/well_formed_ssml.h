// The speech translator promises well-formed SSML whatever it is given; a
// fuzz target that reaches it holds it to that.
#pragma once

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/speech_markup.h"

inline void translateSpeech(const std::string& markup) {
  const std::string ssml = platform::sapiToSsml(markup);
  tinyxml2::XMLDocument document;
  if (document.Parse(ssml.data(), ssml.size()) != tinyxml2::XML_SUCCESS) {
    std::fprintf(stderr, "sapiToSsml made malformed SSML (%s):\n%s\n", document.ErrorStr(),
                 ssml.c_str());
    std::abort();
  }
}
