// Layer type "speech": says one utterance and lasts until the voice has
// finished it.
//
//   <layer type="speech"><text>Good evening.</text><mood>ok</mood>
//     <speaker>anchor</speaker><language>de</language></layer>
//
// Without a language the speaker speaks in their own voice's; with one, in
// their voice for that language (voices.xml).
// The text may hold rate, pitch and emphasis markup. A part without a length
// therefore lasts exactly as long as its speech.
#pragma once

#include <string>

#include "timeline/layer.h"

class SpeechState : public Layer {
 public:
  // Queues the text in the speaker's voice (nothing without a voice).
  void start(uint32_t now) override;
  // Running while the group runs and the voice has not finished everything
  // queued.
  bool advance() override;
  // The common values, then "text", "mood", "speaker" and "language"; a
  // later child of a name replaces an earlier one.
  void read(Serializer::ElementReader& reader) override;

  std::string mood;
  std::string speaker;
  std::string language;
  std::wstring text;
};
