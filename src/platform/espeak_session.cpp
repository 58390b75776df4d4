/*
 * Loads espeak-ng at most once per process and keeps the session, with the data path it came from,
 * in a mutex-guarded global. openEspeakSession checks the folder, loads on the first call, then
 * returns that same session and refuses a different data folder. Loading initialises the library
 * for synchronous output, builds the voice catalogue from two listings and picks a default voice.
 */
#include "platform/espeak_session.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

struct LoadedEspeak {
  std::string dataPath;
  EspeakSession session;
};

// The loaded library's state mirrored: one per process, like espeak-ng's own.
std::mutex loadedMutex;
std::optional<LoadedEspeak> loaded;

// espeak-ng's list of languages: each entry a priority byte, then the
// language, then a zero byte; a zero priority ends the list.
std::vector<std::pair<int, std::string>> languagesOf(const espeak_VOICE& voice) {
  std::vector<std::pair<int, std::string>> languages;
  // Each step skips the priority byte, the language text and its zero: a language of n characters
  // takes n+2 bytes.
  for (const char* entry = voice.languages; entry && *entry; entry += std::strlen(entry + 1) + 2) {
    languages.emplace_back(static_cast<unsigned char>(entry[0]), entry + 1);
  }
  return languages;
}

std::vector<VoiceEntry> listVoices(const char* language) {
  espeak_VOICE selector{};
  selector.languages = language;
  std::vector<VoiceEntry> entries;
  // The list ends at a null pointer; voices without an identifier and those under "mb/" are
  // skipped.
  for (const espeak_VOICE* const* voice = espeak_ListVoices(language ? &selector : nullptr); *voice; ++voice) {
    const std::string identifier = (*voice)->identifier ? (*voice)->identifier : "";
    if (identifier.empty() || identifier.starts_with("mb/")) continue;
    entries.push_back({identifier, (*voice)->name ? (*voice)->name : "", languagesOf(**voice)});
  }
  return entries;
}

EspeakSession load(const std::string& dataPath) {
  const std::string where = dataPath.empty() ? "its usual places" : "\"" + dataPath + "\"";
  const int options = espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_PHONEME_IPA | espeakINITIALIZE_DONT_EXIT;
  const int sampleRate =
      espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, dataPath.empty() ? nullptr : dataPath.c_str(), options);
  // A sample rate of zero or less means the data could not be loaded.
  if (sampleRate <= 0) throw std::runtime_error("Speech: espeak-ng could not load its voice data from " + where + ".");
  EspeakSession session;
  session.sampleRate = sampleRate;
  session.voices = VoiceCatalogue(listVoices(nullptr), listVoices("variant"));
  if (session.voices.empty()) throw std::runtime_error("Speech: espeak-ng found no voices in " + where + ".");
  // The "en" voice when the catalogue resolves it, otherwise its first entry.
  session.defaultVoice = session.voices.resolve("en").value_or(session.voices.first());
  return session;
}

}  // namespace

const EspeakSession& openEspeakSession(const std::string& dataPath) {
  // Given a folder that does not exist, espeak-ng would quietly search its
  // usual places instead.
  if (!dataPath.empty() && !std::filesystem::is_directory(dataPath)) {
    throw std::runtime_error("Speech: the espeak-ng data folder \"" + dataPath + "\" does not exist.");
  }
  std::lock_guard lock(loadedMutex);
  if (!loaded) {
    loaded = LoadedEspeak{dataPath, load(dataPath)};
  } else if (!dataPath.empty() && dataPath != loaded->dataPath) {
    throw std::runtime_error("Speech: espeak-ng is loaded from \"" + loaded->dataPath +
                             "\" and cannot load \"" + dataPath + "\" as well.");
  }
  return loaded->session;
}

}  // namespace platform
