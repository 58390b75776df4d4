// Writes the news broadcast as a part definitions file, data/generated.xml,
// which data/parts.xml brings in with an xi:include. The running order: a
// greeting, then stories alternating with short studio shots, the hand-over
// to the commentator and back after a story chosen at random, and the
// goodbye. Cameras, moods, canned lines and pauses are drawn at random; the
// anchor reads each story from its first sentence on, every further
// sentence with an even chance, with rate, pitch and emphasis markup.
//
// data/gen_cfg.xml (any root):
//   <shuffle>3</shuffle>   how many times the news is shuffled first
//   <stories>6</stories>   story slots of the running order (at most 15)
#pragma once

#include <cstdint>
#include <string>

#include "serializer/config.h"

class NewsManager;
class SpeechLines;
class WordLists;
namespace Serializer {
class ElementWriter;
}

class ShowGenerator {
 public:
  // The most story slots the running order has room for.
  static constexpr int mostStories = 15;

  // The content choices and the news shuffle draw from `seed` (the show
  // passes its --seed, or the tick count); the pauses always from 1, so
  // they repeat from run to run.
  explicit ShowGenerator(uint32_t seed);

  // Reads the configuration, shuffles the news and writes the file.
  // Returns the number of stories told, or -1 when the file cannot be
  // written. Throws the configuration's errors.
  int generate(NewsManager& news, const WordLists& wordLists, SpeechLines& lines,
               const std::string& fileName = "data/generated.xml");

  Config& config() { return config_; }

 private:
  struct Writer;

  Config config_;
  uint32_t content_;
  uint32_t shuffle_;
  uint32_t pause_ = 1;
  int lastAnchorCamera_ = -1;
  int speechLayers_ = 0;
};

// The anchor's next close-up: the one drawn, unless it is the last one
// again (then the next of the first four).
int nextAnchorCamera(int drawn, int last);

// The camera file of a camera index: 0-4 the anchor's close-ups, 5 the
// super close-up, 6-9 the commentator's close-ups, 10 the pan to the
// commentator; empty for any other index.
std::string cameraFile(int index);

// A sentence as the anchor reads it: every word (split at blanks and
// , . : ; " ! ?, which are dropped), keywords at a rate of their own, about
// one word in eight higher, capitalised words emphasised. The words are
// escaped for the markup. Draws from `state`.
std::wstring speechMarkup(const std::wstring& sentence, const WordLists& wordLists,
                          uint32_t& state);

// `text` with "&", "<" and ">" written as character references, so that news
// text can sit inside speech markup.
std::wstring escapeMarkup(const std::wstring& text);
