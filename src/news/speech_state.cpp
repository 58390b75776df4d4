/*
 * The speech layer: start() queues the text through the context's SpeechSystem, advance() keeps
 * the layer running until that system reports everything queued as heard, and read() takes the
 * layer's values from its element. Without a SpeechSystem the layer neither speaks nor waits.
 */
#include "news/speech_state.h"

#include "news/speech_system.h"
#include "platform/debug_print.h"
#include "platform/utf8.h"

void SpeechState::start(uint32_t now) {
  StateGroup::start(now);
  debugPrint("Speak!\n");
  SpeechSystem* speech = context().find<SpeechSystem>();
  if (!speech) return;
  speech->speak(speaker, text, language);
  // Refreshing right after queueing turns the status to speaking, so a runningDone left from an
  // earlier utterance cannot end this layer at its next advance.
  speech->refreshStatus();
}

bool SpeechState::advance() {
  const bool running = StateGroup::advance();
  const SpeechSystem* speech = context().find<SpeechSystem>();
  return running && !(speech && speech->status().runningState == SpeechSystem::runningDone);
}

void SpeechState::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    std::string value;
    if (child->name() == "text") {
      child->readText(&value);
      // Only the text is decoded from UTF-8 to wide characters; the other values stay as bytes.
      text = platform::decodeUtf8(value);
    } else if (child->name() == "mood") {
      child->readText(&value);
      mood = value;
    } else if (child->name() == "speaker") {
      child->readText(&value);
      speaker = value;
    } else if (child->name() == "language") {
      child->readText(&value);
      language = value;
    }
  }
  reader.rewind();
}
