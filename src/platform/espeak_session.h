// espeak-ng itself, loaded once per process. Private to the speech engine.
//
// espeak-ng 1.51 keeps all its state in globals and cannot be shut down and
// started again in one process (its second shutdown hangs), so it is loaded
// by the first engine that asks and stays loaded until the process ends;
// later engines take it over. Every call into espeak-ng, loading included,
// must come from one thread at a time: the synthesis thread of the one
// engine alive. Loading sets LC_CTYPE to a UTF-8 locale for the whole
// process (espeak-ng does so for its character classes).
#pragma once

#include <string>

#include "platform/voice_catalogue.h"

namespace platform {

struct EspeakSession {
  int sampleRate = 0;
  VoiceCatalogue voices;  // without MBROLA voices: they need a program that is not installed
  std::string defaultVoice;
};

// Loads espeak-ng from `dataPath` (its data folder or the folder holding
// it; empty: where espeak-ng looks by itself) on the first call, and returns
// the loaded session on every call. Throws std::runtime_error with the reason
// when the data cannot be loaded, or when `dataPath` names other data than
// the loaded one.
const EspeakSession& openEspeakSession(const std::string& dataPath);

}  // namespace platform
