#include "news/voice_table.h"

#include "serializer/document.h"

VoiceTable::VoiceTable(const std::string& fileName) {
  Serializer::DocumentFileReader document(fileName);
  Serializer::ElementReader* root = document.nextChild();
  if (!root) return;
  while (Serializer::ElementReader* voice = root->nextChild()) {
    if (voice->name() != "voice") continue;
    std::string speaker, name, variant;
    voice->readAttribute("speaker", &speaker);
    if (Serializer::ElementReader* child = voice->getChild("name")) child->readText(&name);
    voice->rewind();
    if (Serializer::ElementReader* child = voice->getChild("variant")) child->readText(&variant);
    if (name.empty()) continue;
    voices_[speaker] = variant.empty() ? name : name + "+" + variant;
  }
}

std::string VoiceTable::voiceOf(const std::string& speaker) const {
  auto found = voices_.find(speaker);
  if (found == voices_.end()) found = voices_.find("");
  return found == voices_.end() ? "en" : found->second;
}
