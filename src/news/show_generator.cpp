#include "news/show_generator.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "news/camera_table.h"
#include "news/language.h"
#include "news/news_event.h"
#include "news/news_manager.h"
#include "news/speech_lines.h"
#include "news/speech_markup.h"
#include "news/word_lists.h"
#include "platform/debug_print.h"
#include "platform/utf8.h"
#include "serializer/document.h"
#include "timeline/lcg_random.h"

namespace {

enum Item { Greeting = 0, Story = 1, StudioShot = 2, HandOver = 3, Commentator = 4, AnchorReply = 5 };

constexpr int scriptLength = 30;
constexpr int anchorPitch = -9;
constexpr int commentatorPitch = 15;
constexpr int superCloseUp = 5;
constexpr int panToCommentator = 10;
constexpr const char* nothingToSay = "Oh dear. I have nothing.";

// Slot 0 greets, odd slots tell stories, even slots from 2 on are studio shots.
int scriptItem(int slot) { return slot == 0 ? Greeting : slot % 2 == 1 ? Story : StudioShot; }

std::string format(const char* pattern, int value) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

// The file being written, and what the parts are made of.
struct ShowGenerator::Writer {
  ShowGenerator& generator;
  NewsManager& news;
  const WordLists& wordLists;
  SpeechLines& lines;
  Serializer::ElementWriter& root;
  std::string anchorMood;
  std::string commentatorMood;
  // The language of the canned lines and of their voices; empty: English,
  // in the speakers' own voices.
  std::string language;

  Serializer::ElementWriter& storyPart(int slot) {
    Serializer::ElementWriter& part = *root.createChild("part");
    part.writeAttribute("id", format("gen_%i", slot));
    part.writeAttribute("type", "studio");
    return part;
  }

  void pausePart(int length) {
    Serializer::ElementWriter& part = *root.createChild("part");
    part.writeAttribute("type", "studio");
    part.createChild("length")->writeInt(length);
  }

  int pauseLength(int low, int high) { return randomInRange(low, high, generator.pause_); }
  int content(int low, int high) { return randomInRange(low, high, generator.content_); }

  static void writeCamera(Serializer::ElementWriter& part, int index) {
    Serializer::ElementWriter& layer = *part.createChild("layer");
    layer.writeAttribute("id", "cam");
    layer.writeAttribute("type", "camera");
    layer.createChild("path")->writeText(cameraFile(index));
  }

  // A canned line of `type`, spoken by `speaker` in `mood` at `pitch`; with
  // `then`, a line of that type follows in the same breath.
  void line(Serializer::ElementWriter& part, const std::string& type, const std::string& mood,
            const std::string& speaker, int pitch, const std::string& then = std::string()) {
    Serializer::ElementWriter& layer = *part.createChild("layer");
    layer.writeAttribute("type", "speech");
    std::wstring said = lines.randomLine(type, mood, language);
    if (!then.empty()) said += L" " + lines.randomLine(then, mood, language);
    const std::string text = format("<rate speed=\"-3\"/><pitch middle=\"%i\"/>", pitch) +
                             platform::encodeUtf8(escapeMarkup(said));
    layer.createChild("text")->writeText(text);
    layer.createChild("mood")->writeText(mood);
    layer.createChild("speaker")->writeText(speaker);
    if (!language.empty()) layer.createChild("language")->writeText(language);
  }

  void anchorLine(Serializer::ElementWriter& part, const std::string& type, const std::string& mood,
                  const std::string& then = std::string()) {
    line(part, type, mood, "anchor", anchorPitch, then);
  }

  // The anchor reads the story at position `story` of the news, from its
  // first sentence on; without news, it says it has nothing.
  void anchorStory(Serializer::ElementWriter& part, int story) {
    const int camera = nextAnchorCamera(content(0, 4), generator.lastAnchorCamera_);
    generator.lastAnchorCamera_ = camera;

    const auto& events = news.events();
    const NewsEvent* event = events.empty() ? nullptr : events[static_cast<size_t>(story)].get();
    for (size_t n = 0;; ++n) {
      Serializer::ElementWriter& speech = *part.createChild("layer");
      speech.writeAttribute("id", format("speech_%i", generator.speechLayers_++));
      speech.writeAttribute("type", "speech");
      const std::string text =
          event ? platform::encodeUtf8(speechMarkup(event->sentences[n], wordLists, generator.content_, event->keyword))
                : nothingToSay;
      speech.createChild("text")->writeText(text);
      speech.createChild("speaker")->writeText("anchor");
      // The story in the voice of its own language.
      if (event && !event->language.empty()) speech.createChild("language")->writeText(event->language);

      Serializer::ElementWriter& newsLayer = *part.createChild("layer");
      newsLayer.writeAttribute("type", "news");
      newsLayer.createChild("index")->writeInt(event ? story : 0);
      writeCamera(part, camera);

      if (!event || n + 1 >= event->sentences.size()) return;
      if (static_cast<int>(nextRandom(generator.content_) + 0.5f) == 0) return;
    }
  }

  // The part of `slot` for `item`; a story part tells story number `story`.
  void write(int item, int slot, int story) {
    Serializer::ElementWriter& part = storyPart(slot);
    switch (item) {
      case Greeting:
        writeCamera(part, 0);
        // A round that found nothing new says so before its old stories.
        anchorLine(part, "greetings", anchorMood, generator.nothingNew_ ? "nothingnew" : "");
        pausePart(pauseLength(200, 1000));
        break;
      case Story:
        anchorStory(part, story);
        pausePart(pauseLength(500, 1500));
        break;
      case StudioShot:
        if (content(0, 5) == 0) {
          part.createChild("length")->writeInt(content(1500, 2500));
        } else if (content(0, 3) == 0) {
          part.createChild("length")->writeInt(content(500, 1500));
        } else {
          writeCamera(part, superCloseUp);
          anchorLine(part, "comments", anchorMood);
          pausePart(pauseLength(500, 1500));
        }
        break;
      case HandOver:
        part.createChild("length")->writeInt(3000);
        writeCamera(part, panToCommentator);
        anchorLine(part, "pass", anchorMood);
        break;
      case Commentator:
        writeCamera(part, content(6, 9));
        line(part, "scomment", commentatorMood, "commentator", commentatorPitch);
        pausePart(pauseLength(2000, 3000));
        break;
      case AnchorReply:
        writeCamera(part, 0);
        anchorLine(part, "scomment", "ok");
        pausePart(pauseLength(1000, 3000));
        break;
    }
  }
};

ShowGenerator::ShowGenerator(uint32_t seed) : content_(seed), shuffle_(seed) {}

std::string ShowGenerator::showLanguage(const NewsManager& news, const SpeechLines& lines,
                                        int stories) {
  std::string language = language_;
  if (language.empty()) {
    // The commonest language of the stories to be told; of equal counts the
    // one told first.
    std::map<std::string, int> counts;
    const auto& events = news.events();
    const size_t told = std::min(events.size(), static_cast<size_t>(std::max(stories, 0)));
    int best = 0;
    for (size_t i = 0; i < told; ++i) {
      const std::string primary = primaryLanguage(events[i]->language);
      if (++counts[primary] > best) {
        best = counts[primary];
        language = primary;
      }
    }
  }
  chosenLanguage_ = language.empty() ? "en" : language;
  if (language.empty() || primaryLanguage(language) == "en") return "";
  if (lines.hasLanguage(language)) return language;
  if (lines.hasLanguage(primaryLanguage(language))) return primaryLanguage(language);
  noticePrint("Generator: no canned lines in \"%s\"; the show's own lines are English.\n",
              language.c_str());
  return "";
}

int ShowGenerator::generate(NewsManager& news, const WordLists& wordLists, SpeechLines& lines,
                            const std::string& fileName) {
  config_.setFileName("data/gen_cfg.xml");
  config_.load();
  const int shuffles = config_.getInt("shuffle");
  for (int i = 0; i < shuffles; ++i) news.shuffle(shuffle_);

  Serializer::DocumentFileWriter document(fileName);
  Serializer::ElementWriter& root = *document.createChild("parts");
  int stories = config_.getInt("stories");
  if (stories > mostStories) {
    noticePrint("Generator: %i stories asked for, %i told (the running order has no room for more).\n",
               stories, mostStories);
    stories = mostStories;
  }
  Writer writer{*this, news, wordLists, lines, root, {}, {}, showLanguage(news, lines, stories)};
  writer.pausePart(writer.pauseLength(500, 1000));

  const int special = std::max(writer.content(0, stories - 2), 0);
  const int specials[] = {HandOver, Commentator, AnchorReply};
  int specialPosition = 0;
  static const char* const moods[] = {"sad", "sad", "ok"};
  writer.anchorMood = moods[writer.content(0, 2)];
  writer.commentatorMood = writer.anchorMood == "sad" ? "ok" : "sad";

  // Each story is told once, in the order of the shuffled news; without
  // news, one story says there is nothing.
  const int available = std::max(static_cast<int>(news.events().size()), 1);
  int told = 0;
  int slot = 0;
  for (; stories > 0 && slot < 2 * stories && slot < scriptLength; ++slot) {
    int item = scriptItem(slot);
    // The specials take the three slots after story number special + 1.
    if (told == special + 1 && specialPosition < 3)
      item = specials[specialPosition++];
    else if (item == Story && told >= available)
      break;
    writer.write(item, slot, told);
    if (item == Story) ++told;
  }
  // When the news or the slots ran out first, the hand-over and the
  // commentator still come before the goodbye.
  while (stories > 0 && specialPosition < 3) writer.write(specials[specialPosition++], slot++, told);

  Serializer::ElementWriter& bye = *root.createChild("part");
  bye.writeAttribute("id", "bye");
  bye.writeAttribute("type", "studio");
  Writer::writeCamera(bye, 0);
  writer.anchorLine(bye, "bye", writer.anchorMood);
  writer.pausePart(writer.pauseLength(200, 1000));

  if (!document.save()) return -1;
  return news.events().empty() ? 0 : told;
}
