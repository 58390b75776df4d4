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
  // The language of the show's own lines (--language); empty: the
  // commonest language of its stories.
  void setLanguage(const std::string& language) { language_ = language; }
  // The show's language as the last generate() chose it: the one set, else
  // the commonest of the stories told; "en" without any.
  const std::string& language() const { return chosenLanguage_; }
  // A later round of a looping show with no story it has not told: the
  // greeting says so.
  void setNothingNew(bool nothingNew) { nothingNew_ = nothingNew; }

 private:
  struct Writer;
  // The language of the canned lines and their voices: the one set, else
  // the stories' commonest; empty for English, and when the lines are not
  // in it (said once).
  std::string showLanguage(const NewsManager& news, const SpeechLines& lines, int stories);

  Config config_;
  uint32_t content_;
  uint32_t shuffle_;
  uint32_t pause_ = 1;
  int lastAnchorCamera_ = -1;
  std::string language_;
  std::string chosenLanguage_ = "en";
  bool nothingNew_ = false;
  int speechLayers_ = 0;
};
