/*
 * Tests speech output in two parts. The first part is sapiToSsml, which turns the show's markup
 * into SSML, and the phoneme-to-viseme table. The second part is SpeechEngine, which speaks
 * through espeak-ng into a SpeechOutput of samples and timed events. Spoken is a copy of a
 * finished output, and speak() runs text through an engine into one. The helpers frameLoudness,
 * fundamentalHz and pitchRangeOctaves measure the audio with the voice_measures support code.
 * Engine tests check that visemes follow loudness, that markup changes rate and pitch, and how
 * empty or broken input ends. They also cover the utterance cap, streaming reads, cancellation,
 * the single-engine rule, missing data and voice lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/speech_engine.h"
#include "platform/speech_markup.h"
#include "platform/visemes.h"
#include "support/voice_measures.h"

namespace {

using platform::SpeechEngine;
using platform::SpeechEvent;
using platform::SpeechOutput;

// Both voices must exist for the two-voice comparison at the end.
const std::string anchorVoice = "en-gb-x-rp+m4";
const std::string commentatorVoice = "en-us+rob";

// Holds everything a finished output produced, so the checks need no further access to the output.
struct Spoken {
  int sampleRate = 0;
  std::vector<float> samples;
  std::vector<SpeechEvent> events;
  std::string error;

  double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
  // Keeps only Viseme events, in their original order.
  std::vector<SpeechEvent> visemes() const {
    std::vector<SpeechEvent> result;
    std::copy_if(events.begin(), events.end(), std::back_inserter(result),
                 [](const SpeechEvent& e) { return e.kind == SpeechEvent::Kind::Viseme; });
    return result;
  }
  size_t count(SpeechEvent::Kind kind) const {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const SpeechEvent& e) { return e.kind == kind; }));
  }
  // A viseme value of 0 counts as a closed mouth, and any other value counts as open.
  size_t openMouthVisemes() const {
    const std::vector<SpeechEvent> all = visemes();
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [](const SpeechEvent& e) { return e.value != 0; }));
  }
};

// Waits for the whole utterance, then takes everything it holds.
Spoken collect(const SpeechOutput& output) {
  while (!output.finished()) output.waitFor(output.available(), std::chrono::seconds(10));
  Spoken spoken;
  spoken.sampleRate = output.sampleRate();
  // Once the output has finished, available() is the total, so one read from sample 0 takes all of
  // it. The second resize trims to what read returned.
  spoken.samples.resize(output.available());
  spoken.samples.resize(output.read(0, spoken.samples.data(), spoken.samples.size()));
  // The widest range takes every event, including any stamped at the very end.
  spoken.events = output.events(0, std::numeric_limits<size_t>::max());
  spoken.error = output.error();
  return spoken;
}

Spoken speak(SpeechEngine& engine, const std::string& text, const std::string& voice = anchorVoice) {
  return collect(*engine.speak(text, voice));
}


// Loudness of consecutive 10 ms frames.
std::vector<double> frameLoudness(const Spoken& spoken) {
  // A frame is a hundredth of a second, for example 160 samples at 16,000 Hz. A partial frame at
  // the end is dropped.
  const size_t frame = static_cast<size_t>(spoken.sampleRate / 100);
  std::vector<double> loudness;
  for (size_t at = 0; at + frame <= spoken.samples.size(); at += frame) {
    loudness.push_back(rms(spoken.samples.data() + at, frame));
  }
  return loudness;
}

std::vector<double> pitchEstimates(const Spoken& spoken) {
  // The `::` reaches the global two-argument function, which the local one-argument name would
  // otherwise hide.
  return ::pitchEstimates(spoken.samples, spoken.sampleRate);
}

double fundamentalHz(const Spoken& spoken) {
  const std::vector<double> estimates = pitchEstimates(spoken);
  // Takes the middle estimate; with 10 estimates that is index 5.
  return estimates.empty() ? 0 : estimates[estimates.size() / 2];
}

// How far the voice's pitch moves: from its 10th to its 90th percentile.
double pitchRangeOctaves(const Spoken& spoken) {
  const std::vector<double> estimates = pitchEstimates(spoken);
  // With 20 estimates this divides index 18 by index 2, and a ratio of 2 gives one octave.
  return estimates.empty() ? 0 : std::log2(estimates[estimates.size() * 9 / 10] / estimates[estimates.size() / 10]);
}

}  // namespace

// ---- markup ------------------------------------------------------------------

TEST(SpeechMarkup, TranslatesTheShowsMarkupToSsml) {
  // A literal `<` or `>` is spelled out through say-as so it is spoken rather than parsed.
  const std::string lt = "<say-as interpret-as=\"characters\">&lt;</say-as>";
  const std::string gt = "<say-as interpret-as=\"characters\">&gt;</say-as>";
  // Rates follow 3^(n/10): speed 5 gives 1.732, written 173%; −3 gives 72%, 2 gives 125%, 3 gives
  // 139%, and 10 gives 300%. Speeds beyond ±10 clamp to 300% and 33%, and text that is not a
  // number gives 100%. Pitches clamp between 0% and 200%.
  const struct {
    std::string markup;
    std::string ssml;
  } cases[] = {
      {"", ""},
      {"Hello there.", "Hello there."},
      // rate 3^(n/10), pitch by espeak-ng's measured percentage scale, emphasis
      {"<rate speed=\"5\">fast</rate> then", "<prosody rate=\"173%\">fast</prosody> then"},
      {"<pitch middle=\"12\">up</pitch>", "<prosody pitch=\"170%\">up</prosody>"},
      {"<emph>Breaking</emph> news", "<emphasis>Breaking</emphasis> news"},
      // empty forms hold to the end of the text, or of the enclosing element
      {"<rate speed=\"-3\"/><pitch middle=\"-9\"/>Good evening",
       "<prosody rate=\"72%\"><prosody pitch=\"48%\">Good evening</prosody></prosody>"},
      {"<emph>a <rate speed=\"10\"/>b</emph> c", "<emphasis>a <prosody rate=\"300%\">b</prosody></emphasis> c"},
      // the show closes rate before pitch although it opened it first
      {"<rate speed=\"2\"><pitch middle=\"4\"><emph>Word</emph></rate></pitch> next",
       "<prosody rate=\"125%\"><prosody pitch=\"123%\"><emphasis>Word</emphasis></prosody></prosody>"
       "<prosody pitch=\"123%\"></prosody> next"},
      {"<rate speed=\"3\">never closed", "<prosody rate=\"139%\">never closed</prosody>"},
      {"</rate></emph>stray ends", "stray ends"},
      // spelling of the markup
      {"<RATE Speed = '+5' >x</Rate><emph/>y", "<prosody rate=\"173%\">x</prosody><emphasis>y</emphasis>"},
      // absurd and broken numbers
      {"<rate speed=\"1e9\">a</rate><rate speed=\"-1e9\">b</rate><rate speed=\"fast\">c</rate>",
       "<prosody rate=\"300%\">a</prosody><prosody rate=\"33%\">b</prosody><prosody rate=\"100%\">c</prosody>"},
      {"<pitch middle=\"1e300\">a</pitch><pitch middle=\"-50\">b</pitch><pitch middle=\"nan\">c</pitch>",
       "<prosody pitch=\"200%\">a</prosody><prosody pitch=\"0%\">b</prosody><prosody pitch=\"100%\">c</prosody>"},
      // unknown markup is dropped, never spoken
      {"<b>bold</b> <voice required=\"Gender=Male\">v</voice><silence msec=\"5\"/>",
       "bold v"},
      {"<!-- note -->x<?xml version=\"1.0\"?><!DOCTYPE speak>y", "xy"},
      // symbols that are not markup are spoken
      {"AT&T: a < b > c", "AT&amp;T: a " + lt + " b " + gt + " c"},
      {"x<y and z>w <", "x" + lt + "y and z" + gt + "w " + lt},
      {"< emph>x", lt + " emph" + gt + "x"},
      {"<!-- never closed", lt + "!-- never closed"},
      {"&amp; &lt; &#233;&#xE9; &bogus; &#0; &#xD800; &", "&amp; " + lt + " éé &amp;bogus; &amp;#0; &amp;#xD800; &amp;"},
      {"say \"hi\" it's", "say \"hi\" it's"},
      // broken UTF-8 and control characters
      {"caf\xE9 \xFF\xFE ok\x01\tZ\xC3", "caf\uFFFD \uFFFD\uFFFD ok  Z\uFFFD"},
      {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 Zürich 日本", "\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD Zürich 日本"},
      {std::string("a\0b", 3), "a b"},
  };
  for (const auto& c : cases) {
    // Every translation is wrapped in one `<speak>` element, even an empty one.
    EXPECT_EQ(platform::sapiToSsml(c.markup), "<speak>" + c.ssml + "</speak>") << c.markup;
  }

  // Endless overlapping markup stays in proportion to its input.
  std::string opens, closes;
  // Each of the 10,000 repeats opens rate and emph, and each close ends the rate out of order. The
  // output must stay under 100 times the input length.
  for (int i = 0; i < 10'000; ++i) opens += "<rate speed=\"1\"><emph>", closes += "</rate>";
  EXPECT_LT(platform::sapiToSsml(opens + "x" + closes).size(), 100 * (opens.size() + closes.size()));
}

TEST(SpeechMarkup, UnclosedMarkupOfAnyLengthIsSpokenInOnePass) {
  // Searching the rest of the text for the end of every unclosed comment,
  // instruction, declaration or reference took minutes on these.
  const std::string lt = "<say-as interpret-as=\"characters\">&lt;</say-as>";
  const struct {
    std::string markup;
    std::string ssml;
  } cases[] = {
      {"<!--", lt + "!--"},
      {"<?", lt + "?"},
      {"<!a", lt + "!a"},
      {"&", "&amp;"},
  };
  for (const auto& c : cases) {
    std::string markup, ssml;
    // Each test string repeats one unclosed opener 400,000 times, and every copy must come out as
    // literal text.
    for (int i = 0; i < 400'000; ++i) markup += c.markup, ssml += c.ssml;
    EXPECT_EQ(platform::sapiToSsml(markup), "<speak>" + ssml + "</speak>") << c.markup;
  }
  // An end far behind still ends the first one.
  EXPECT_EQ(platform::sapiToSsml("<!-- a" + std::string(100'000, '<') + "-->b"), "<speak>b</speak>");
}

TEST(Visemes, MapEspeakPhonemesToMouthShapes) {
  const struct {
    const char* ipa;
    int viseme;
  } cases[] = {
      {"", 0},     {"a", 1},    {"ɐ", 1},   {"ɑː", 2},  {"ɔː", 3},  {"ɛ", 4},   {"ɜː", 5},  {"iː", 6},
      {"j", 6},    {"uː", 7},   {"w", 7},   {"oʊ", 8},  {"əʊ", 8},  {"aʊ", 9},  {"ɔɪ", 10}, {"aɪ", 11},
      {"aɪə", 11}, {"h", 12},   {"ɹ", 13},  {"l", 14},  {"əl", 14}, {"z", 15},  {"tʃ", 16}, {"dʒ", 16},
      {"ð", 17},   {"v", 18},   {"t", 19},  {"n̩", 19},  {"ŋ", 20},  {"ɡ", 20},  {"m", 21},  {"ˈeɪ", 4},
      {"ʘ", 1},
  };
  // Multi-character phonemes such as diphthongs, affricates and a stressed vowel are looked up
  // whole, and the empty string maps to 0.
  for (const auto& c : cases) EXPECT_EQ(platform::visemeForPhoneme(c.ipa), c.viseme) << c.ipa;
}

// ---- the engine ------------------------------------------------------------

TEST(SpeechEngine, ASentenceGivesLoudSpeechWithVisemesWhereTheSoundIs) {
  SpeechEngine engine;
  const Spoken spoken = speak(engine, "Good evening, and welcome to the news at nine.");
  ASSERT_TRUE(spoken.error.empty()) << spoken.error;
  EXPECT_EQ(spoken.sampleRate, engine.sampleRate());
  EXPECT_GT(spoken.seconds(), 1.5);
  EXPECT_LT(spoken.seconds(), 5.0);
  EXPECT_GT(rms(spoken.samples.data(), spoken.samples.size()), 0.02);
  // The sentence has nine words, so exactly nine Word events are expected.
  EXPECT_EQ(spoken.count(SpeechEvent::Kind::Word), 9u);
  EXPECT_GE(spoken.count(SpeechEvent::Kind::Sentence), 1u);

  const std::vector<SpeechEvent> visemes = spoken.visemes();
  ASSERT_GT(visemes.size(), 20u);
  // Events of every kind must arrive in non-decreasing sample order.
  for (size_t i = 1; i < spoken.events.size(); ++i) EXPECT_LE(spoken.events[i - 1].sample, spoken.events[i].sample);
  EXPECT_LE(visemes.back().sample, spoken.samples.size());

  // Frame by frame, allowing 20 ms either way: where the sound is loud the
  // mouth is open, where the mouth is shut (lead-in, pauses, lead-out) the
  // sound is quiet.
  const std::vector<double> loudness = frameLoudness(spoken);
  // Loud and quiet thresholds are fractions of the loudest frame, so the check does not depend on
  // the voice's overall volume.
  const double loudest = *std::max_element(loudness.begin(), loudness.end());
  const long frame = spoken.sampleRate / 100;
  // The mouth at frame f is set by the last viseme that starts at or before the frame's first
  // sample, and is silentViseme before any viseme has started.
  const auto mouthAt = [&](long f) {
    int mouth = platform::silentViseme;
    for (const SpeechEvent& v : visemes) {
      if (long(v.sample) <= f * frame) mouth = v.value;
    }
    return mouth;
  };
  size_t shutFrames = 0;
  for (long f = 0; f < long(loudness.size()); ++f) {
    // Looking two frames each way gives the ±20 ms allowance.
    const bool open = mouthAt(f - 2) != 0 || mouthAt(f) != 0 || mouthAt(f + 2) != 0;
    // A frame is loud above 20% of the loudest frame, and a frame with the mouth shut must stay
    // under 5%.
    if (loudness[size_t(f)] > 0.2 * loudest) {
      EXPECT_TRUE(open) << "loud frame " << f << " with the mouth shut";
    }
    if (!open) {
      ++shutFrames;
      EXPECT_LT(loudness[size_t(f)], 0.05 * loudest) << "shut frame " << f << " is not quiet";
    }
  }
  EXPECT_GT(shutFrames, 20u);  // the pause at the comma and the end
  EXPECT_EQ(visemes.back().value, platform::silentViseme);
}

TEST(SpeechEngine, RateAndPitchMarkupChangeTheVoice) {
  SpeechEngine engine;
  const std::string sentence = "Many men were moving along the lane in the rain.";
  // Speed −5 gives 3^−0.5, about 58%, and speed 5 gives 173%, a threefold difference in length.
  const Spoken slow = speak(engine, "<rate speed=\"-5\"/>" + sentence);
  const Spoken fast = speak(engine, "<rate speed=\"5\">" + sentence + "</rate>");
  EXPECT_GT(slow.seconds(), 2 * fast.seconds());  // 3 times, where espeak-ng's range allows

  const double plain = fundamentalHz(speak(engine, sentence));
  // Middle 12 and −12 are expected to shift the median pitch by √2 either way.
  const double higher = fundamentalHz(speak(engine, "<pitch middle=\"12\">" + sentence + "</pitch>"));
  const double lower = fundamentalHz(speak(engine, "<pitch middle=\"-12\"/>" + sentence));
  ASSERT_GT(plain, 60.0);
  EXPECT_NEAR(higher / plain, std::sqrt(2.0), 0.15);  // half an octave up
  EXPECT_NEAR(lower / plain, 1 / std::sqrt(2.0), 0.1);
}

TEST(SpeechEngine, SymbolsThatAreNotMarkupAreSpoken) {
  SpeechEngine engine;
  // The plain text sets a baseline count of open-mouth visemes for comparison.
  const size_t without = speak(engine, "a b").openMouthVisemes();
  for (const char* text : {"a < b", "a > b", "a & b", "a &amp; b"}) {
    // "less than", "greater than", "and" add at least three sounds
    EXPECT_GE(speak(engine, text).openMouthVisemes(), without + 3) << text;
  }
}

TEST(SpeechEngine, EmptyAndBrokenTextsFinishQuietly) {
  SpeechEngine engine;
  // These texts hold nothing speakable, so the output has no samples, no events and no error.
  for (const char* text : {"", "<rate speed=\"3\"/>", "   ", "<unknown>"}) {
    const Spoken spoken = speak(engine, text);
    EXPECT_TRUE(spoken.error.empty()) << spoken.error;
    EXPECT_TRUE(spoken.samples.empty()) << text;
    EXPECT_TRUE(spoken.events.empty()) << text;
  }
  const std::vector<std::string> broken = {"caf\xE9 \xFF\xFE na\xC3", std::string("one\0two", 7),
                                          "<rate speed=\"5\"><emph>x</rate></emph><pitch"};
  for (const std::string& text : broken) {
    const Spoken spoken = speak(engine, text);
    EXPECT_TRUE(spoken.error.empty()) << spoken.error;
    // Broken bytes, an embedded NUL and markup that is badly nested or cut short must still
    // produce speech.
    EXPECT_GT(spoken.openMouthVisemes(), 0u);
  }
}

TEST(SpeechEngine, AHugeTextIsCutAtTheUtteranceLimit) {
  platform::SpeechEngineOptions options;
  options.maxUtteranceSeconds = 3;
  // With a 3-second limit, both the million-character text and the single 200,000-letter word stop
  // at exactly 3 × sampleRate samples.
  SpeechEngine engine(options);
  std::string words;
  while (words.size() < 1'000'000) words += "The government announced new measures on Tuesday. ";
  for (const std::string& text : {words, std::string(200'000, 'a')}) {
    const Spoken spoken = speak(engine, text);
    EXPECT_TRUE(spoken.error.empty()) << spoken.error;
    EXPECT_EQ(spoken.samples.size(), size_t(3 * engine.sampleRate()));
    // Events beyond the cut are dropped, so each remaining event falls inside the samples.
    for (const SpeechEvent& event : spoken.events) EXPECT_LT(event.sample, spoken.samples.size());
  }
  // After cutting a long utterance short, the engine still speaks the next one.
  EXPECT_GT(speak(engine, "Still speaking.").seconds(), 0.5);
}

TEST(SpeechEngine, ReadingWhileSynthesisRunsGivesWhatItGivesAtTheEnd) {
  SpeechEngine engine;
  std::string story;
  for (int i = 0; i < 20; ++i) story += "Thousands of people gathered in the square to hear the news. ";
  const std::shared_ptr<const SpeechOutput> output = engine.speak(story, anchorVoice);
  std::vector<float> streamed;
  std::vector<SpeechEvent> events;
  std::vector<float> chunk(777);
  // waitFor is given the count already read, and the loop ends once read returns nothing, which
  // means synthesis has finished.
  while (output->waitFor(streamed.size(), std::chrono::seconds(10))) {
    const size_t from = streamed.size();
    const size_t got = output->read(from, chunk.data(), chunk.size());
    if (got == 0) break;  // finished
    streamed.insert(streamed.end(), chunk.begin(), chunk.begin() + long(got));
    // Events are requested for exactly the span just read, so the chunks add up to every event
    // before the final sample.
    const std::vector<SpeechEvent> more = output->events(from, from + got);
    events.insert(events.end(), more.begin(), more.end());
  }
  const Spoken whole = collect(*output);
  EXPECT_GT(whole.seconds(), 30.0);
  EXPECT_EQ(streamed, whole.samples);
  std::vector<SpeechEvent> inside;
  std::copy_if(whole.events.begin(), whole.events.end(), std::back_inserter(inside),
               [&](const SpeechEvent& e) { return e.sample < whole.samples.size(); });
  ASSERT_EQ(events.size(), inside.size());
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].sample, inside[i].sample);
}

TEST(SpeechEngine, DestroyingItMidwayCancelsWhatIsLeft) {
  std::string story;
  for (int i = 0; i < 2000; ++i) story += "Thousands of people gathered in the square to hear the news. ";
  std::vector<std::shared_ptr<const SpeechOutput>> outputs;
  {
    platform::SpeechEngineOptions unlimited;
    // The large limit keeps the three utterances from being cut short before the engine is
    // destroyed.
    unlimited.maxUtteranceSeconds = 1e6;
    SpeechEngine engine(unlimited);
    for (int i = 0; i < 3; ++i) outputs.push_back(engine.speak(story, anchorVoice));
    // Waiting for the first output makes sure synthesis has begun before the engine goes out of
    // scope.
    outputs[0]->waitFor(0, std::chrono::seconds(10));
  }
  for (const auto& output : outputs) EXPECT_TRUE(output->finished());
  // The third output never started, so it ends with an error and no samples.
  EXPECT_FALSE(outputs.back()->error().empty());
  EXPECT_EQ(outputs.back()->available(), 0u);

  // espeak-ng stays usable for the next engine.
  SpeechEngine next;
  EXPECT_GT(speak(next, "Hello again.").seconds(), 0.5);
}

TEST(SpeechEngine, OnlyOneEngineMayExistAtATime) {
  SpeechEngine engine;
  // Creating a second engine throws std::logic_error, and the first one keeps working.
  EXPECT_THROW(SpeechEngine(), std::logic_error);
  EXPECT_GT(speak(engine, "Still here.").seconds(), 0.5);
}

TEST(SpeechEngine, MissingVoiceDataIsAClearError) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tavrin_no_voice_data";
  std::filesystem::create_directories(empty);
  // Both a missing folder and an empty one must fail with a runtime_error whose message names the
  // path.
  for (const std::string& path : {std::string("/no/such/folder"), empty.string()}) {
    try {
      platform::SpeechEngineOptions options;
      options.dataPath = path;
      SpeechEngine engine(options);
      ADD_FAILURE() << "no error for " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove(empty);
}

TEST(SpeechEngine, VoicesAreFoundByLanguageNameOrIdentifierAndAMissingOneFallsBack) {
  SpeechEngine engine;
  // Voices are found by language code in any letter case, by code with a variant, by identifier or
  // by full name.
  for (const char* voice : {"en-gb", "en-us+m3", "EN-US", "gmw/en-GB-x-rp+klatt4", "English (America)", "en+Mr serious"}) {
    EXPECT_TRUE(engine.voiceExists(voice)) << voice;
  }
  for (const char* voice : {"", "xx-nowhere", "en-gb+nosuchvariant", "mb-en1", "+m3"}) {
    EXPECT_FALSE(engine.voiceExists(voice)) << voice;
  }
  // An unknown voice still speaks, through a fallback voice, without reporting an error.
  const Spoken fallback = speak(engine, "Good evening.", "xx-nowhere");
  EXPECT_TRUE(fallback.error.empty()) << fallback.error;
  EXPECT_GT(fallback.openMouthVisemes(), 5u);
}

TEST(SpeechEngine, TheAnchorAndTheCommentatorSoundLikeTwoPeople) {
  SpeechEngine engine;
  ASSERT_TRUE(engine.voiceExists(anchorVoice));
  ASSERT_TRUE(engine.voiceExists(commentatorVoice));
  const std::string line = "Good evening. Thousands of people gathered in the capital on Tuesday, as the "
                           "government announced new measures. What a remarkable day it has been!";
  const Spoken anchor = speak(engine, line, anchorVoice);
  const Spoken commentator = speak(engine, line, commentatorVoice);
  EXPECT_GT(fundamentalHz(anchor), 60.0);
  // The commentator must be at least 10% higher in median pitch and move through at least 1.5
  // times the anchor's range.
  EXPECT_GT(fundamentalHz(commentator), 1.1 * fundamentalHz(anchor));     // a higher voice
  EXPECT_GT(pitchRangeOctaves(commentator), 1.5 * pitchRangeOctaves(anchor));  // and a livelier one
}
