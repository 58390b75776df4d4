/*
 * Reads groups of canned lines from an XML file into lists keyed "id:mood" or "id:mood:language",
 * and also into a per-key map by line id. Lines are then picked at random using state that load
 * seeds. load resets only the random state; the line maps and language set keep what earlier loads
 * added.
 */
#include "news/speech_lines.h"

#include <algorithm>

#include "news/language.h"
#include "serializer/document.h"
#include "platform/utf8.h"
#include "timeline/lcg_random.h"

void SpeechLines::load(const std::string& fileName, uint32_t seed) {
  random_ = seed;
  Serializer::DocumentFileReader document(fileName);
  Serializer::ElementReader* root = document.nextChild();
  if (!root) return;
  while (Serializer::ElementReader* group = root->nextChild()) {
    std::string id, mood, language;
    group->readId(&id);
    group->readAttribute("type", &mood);
    group->readAttribute("language", &language);
    language = languageTag(language);
    if (!language.empty()) languages_.insert(language);
    const std::string key = id + ":" + mood + (language.empty() ? "" : ":" + language);
    // Starts the group's children over so the line loop begins at the first child, whatever
    // reading the id moved past.
    group->rewind();
    // lineId is declared outside the loop so that a line without an id keeps the one before it.
    std::string lineId;
    while (Serializer::ElementReader* line = group->nextChild()) {
      if (line->name() == "id") continue;  // the group's own id
      line->readId(&lineId);
      std::string text;
      line->readText(&text);
      const std::wstring wide = platform::decodeUtf8(text);
      byId_[key][lineId] = wide;
      lines_[key].push_back(wide);
    }
  }
}

bool SpeechLines::hasLanguage(const std::string& language) const {
  return language.empty() || primaryLanguage(language) == "en" || languages_.count(language) != 0;
}

std::wstring SpeechLines::randomLine(const std::string& type, const std::string& mood,
                                     const std::string& language) {
  const std::string key = type + ":" + mood;
  const std::string inLanguage = key + ":" + language;
  // Falls back to the English key when no language is asked for or the file has no group for it.
  // For example, a missing "bye:ok:de" gives "bye:ok".
  const std::vector<std::wstring>& list =
      !language.empty() && lines_.count(inLanguage) ? lines(inLanguage) : lines(key);
  // last is clamped to 0 so an empty list still gives a valid range. The drawn index is then
  // unused at 693.
  const int last = std::max(static_cast<int>(list.size()) - 1, 0);
  const int i = randomInRange(last, 0, random_);
  return list.empty() ? std::wstring() : list[static_cast<size_t>(i)];
}

const std::vector<std::wstring>& SpeechLines::lines(const std::string& key) const {
  // The static empty list keeps the returned reference valid when the key is missing.
  static const std::vector<std::wstring> none;
  const auto found = lines_.find(key);
  return found == lines_.end() ? none : found->second;
}

const std::map<std::string, std::wstring>& SpeechLines::linesById(const std::string& key) const {
  static const std::map<std::string, std::wstring> none;
  const auto found = byId_.find(key);
  return found == byId_.end() ? none : found->second;
}
