/*
 * Reads the voice file into a map keyed by speaker and normalised language tag, and turns a
 * speaker and a story's language into the synthesiser's voice string, falling back from the listed
 * voices to the speaker's own and to the empty speaker.
 */
#include "news/voice_table.h"

#include "news/language.h"
#include "serializer/document.h"

namespace {

// For name "de" and variant "m3" this gives "de+m3"; without a variant just "de".
std::string spoken(const std::string& name, const std::string& variant) {
  return variant.empty() ? name : name + "+" + variant;
}

}  // namespace

VoiceTable::VoiceTable(const std::string& fileName) {
  Serializer::DocumentFileReader document(fileName);
  Serializer::ElementReader* root = document.nextChild();
  if (!root) return;
  while (Serializer::ElementReader* voice = root->nextChild()) {
    if (voice->name() != "voice") continue;
    std::string speaker, language, name, variant;
    voice->readAttribute("speaker", &speaker);
    voice->readAttribute("language", &language);
    if (Serializer::ElementReader* child = voice->getChild("name")) child->readText(&name);
    voice->rewind();
    if (Serializer::ElementReader* child = voice->getChild("variant")) child->readText(&variant);
    // Entries without a name are dropped; a later entry for the same speaker and language replaces
    // an earlier one.
    if (name.empty()) continue;
    voices_[{speaker, languageTag(language)}] = {name, variant};
  }
}

const VoiceTable::Voice* VoiceTable::find(const std::string& speaker,
                                          const std::string& language) const {
  // The speaker's own entry comes first, then the empty speaker's for the same language.
  for (const std::string& who : {speaker, std::string()}) {
    auto found = voices_.find({who, language});
    if (found != voices_.end()) return &found->second;
  }
  return nullptr;
}

std::string VoiceTable::voiceOf(const std::string& speaker, const std::string& language) const {
  const Voice* own = find(speaker, "");
  const std::string tag = languageTag(language);
  if (!tag.empty()) {
    if (const Voice* listed = find(speaker, tag)) return spoken(listed->name, listed->variant);
    if (const Voice* listed = find(speaker, primaryLanguage(tag)))
      return spoken(listed->name, listed->variant);
    const bool ownSpeaksIt =
        own && primaryLanguage(languageTag(own->name)) == primaryLanguage(tag);
    // For tag "ru" with no listed voice and an own voice with variant "m3", the result is "ru+m3".
    if (!ownSpeaksIt) return spoken(tag, own ? own->variant : std::string());
  }
  // Reached without a language, or when the own voice already speaks it.
  return own ? spoken(own->name, own->variant) : "en";
}
