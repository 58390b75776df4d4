/*
 * Runs espeak-ng on one worker thread that is fed by a mutex-guarded queue. speak() makes a
 * SpeechOutput, queues it with its text and voice, and wakes the thread. The thread takes one
 * utterance at a time: it translates the markup to SSML, sets the voice and synthesises, and
 * onSynthesised appends each piece of sound and its events to the output until the output is
 * finished. The constructor blocks until the thread has opened the session, so session is set
 * before speak, voiceExists or sampleRate read it. Destruction sets cancelled, which makes the
 * callback stop synthesis, then joins the thread.
 */
#include "platform/speech_engine.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/debug_print.h"
#include "platform/espeak_session.h"
#include "platform/speech_markup.h"
#include "platform/visemes.h"

namespace platform {
namespace {

const char* const cancelledMessage = "Speech: cancelled, the speech engine was shut down.";

// The exchange checks and sets the flag in one atomic step, so two engines built at the same time
// cannot both pass.
std::atomic<bool> engineExists{false};

// Holds the right to be the one engine, for the engine's lifetime.
class EngineClaim {
 public:
  EngineClaim() {
    if (engineExists.exchange(true)) throw std::logic_error("Speech: only one speech engine may exist at a time.");
  }
  // claim is Imp's first member, so it is destroyed last, after ~Imp has already joined the thread
  // through stop().
  ~EngineClaim() { engineExists = false; }
  EngineClaim(const EngineClaim&) = delete;
  EngineClaim& operator=(const EngineClaim&) = delete;
};

struct Utterance {
  std::string text;
  std::string voice;
  std::shared_ptr<SpeechOutput> output;
};

// The utterance being synthesised, as the synthesis callback sees it:
// espeak-ng hands it back with every list of events.
struct Synthesis {
  Synthesis(SpeechOutput& output, size_t sampleLimit, const std::atomic<bool>& cancelled)
      : output(output), sampleLimit(sampleLimit), cancelled(cancelled) {}

  SpeechOutput& output;
  const size_t sampleLimit;
  const std::atomic<bool>& cancelled;
  // The callback keeps produced at or below sampleLimit, so the subtraction in onSynthesised never
  // wraps.
  size_t produced = 0;
  bool cut = false;
  std::vector<SpeechEvent> events;  // of the piece at hand
};

std::optional<SpeechEvent> speechEvent(const espeak_EVENT& event) {
  // Negative sample positions are clamped to 0 before the conversion to size_t.
  const auto sample = static_cast<size_t>(std::max(event.sample, 0));
  switch (event.type) {
    case espeakEVENT_WORD:
      return SpeechEvent{SpeechEvent::Kind::Word, sample, event.id.number};
    case espeakEVENT_SENTENCE:
      return SpeechEvent{SpeechEvent::Kind::Sentence, sample, event.id.number};
    case espeakEVENT_PHONEME: {
      // Up to eight bytes, without a terminating zero when all are used.
      const std::string_view ipa(event.id.string, strnlen(event.id.string, sizeof event.id.string));
      return SpeechEvent{SpeechEvent::Kind::Viseme, sample, visemeForPhoneme(ipa)};
    }
    default:
      return std::nullopt;
  }
}

// espeak-ng calls this on the synthesis thread, from within
// espeak_ng_Synthesize, with each new piece of sound and the events in it.
// Returning 1 stops the synthesis.
int onSynthesised(short* samples, int count, espeak_EVENT* events) {
  // user_data is the Synthesis passed to espeak_ng_Synthesize; if it is missing, or the engine is
  // cancelled, synthesis stops.
  auto* synthesis = static_cast<Synthesis*>(events->user_data);
  if (!synthesis || synthesis->cancelled) return 1;
  size_t keep = static_cast<size_t>(std::max(count, 0));
  // Example: limit 1000, produced 900, count 250 gives keep 100, and cut makes the callback return
  // 1.
  if (keep > synthesis->sampleLimit - synthesis->produced) {
    keep = synthesis->sampleLimit - synthesis->produced;
    synthesis->cut = true;
  }
  // The vector is reused from piece to piece, so append receives only this piece's events.
  synthesis->events.clear();
  for (const espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    const std::optional<SpeechEvent> speech = speechEvent(*event);
    // Events at or beyond the limit are dropped, because their sound is never kept.
    if (speech && speech->sample < synthesis->sampleLimit) synthesis->events.push_back(*speech);
  }
  synthesis->output.append(samples, keep, synthesis->events);
  synthesis->produced += keep;
  return synthesis->cut ? 1 : 0;
}

// Whether SSML holds anything but markup and white space: espeak-ng makes a
// third of a second of silence out of markup alone.
bool holdsText(std::string_view ssml) {
  bool inTag = false;
  for (char c : ssml) {
    if (c == '<' || c == '>') {
      // Example: "<p> </p>" gives false and "<p>Hi</p>" gives true; a '>' always leaves the tag.
      inTag = c == '<';
    } else if (!inTag && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      return true;
    }
  }
  return false;
}

std::string statusMessage(espeak_ng_STATUS status) {
  char message[256] = {};
  espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
  return message;
}

}  // namespace

struct SpeechEngine::Imp {
  explicit Imp(SpeechEngineOptions options) : options(std::move(options)) {}
  ~Imp() { stop(); }

  EngineClaim claim;  // first: nothing starts when another engine exists
  const SpeechEngineOptions options;
  const EspeakSession* session = nullptr;  // set by the synthesis thread before it reports that it started

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Utterance> queue;  // guarded by mutex
  bool stopping = false;        // guarded by mutex
  // This flag lives outside the mutex because the callback reads it on the synthesis thread in the
  // middle of synthesis.
  std::atomic<bool> cancelled{false};

  // Each unknown voice name is reported once per engine.
  std::set<std::string> reportedVoices;  // synthesis thread only
  std::thread thread;

  // Starts the synthesis thread and waits until espeak-ng is loaded there;
  // throws what loading threw.
  void start() {
    std::promise<void> loaded;
    std::future<void> ready = loaded.get_future();
    thread = std::thread([this, loaded = std::move(loaded)]() mutable { run(loaded); });
    // If loading failed, this rethrows. The SpeechEngine constructor then unwinds and destroys
    // Imp, whose stop() joins the thread, which has already returned.
    ready.get();
  }

  void stop() {
    {
      std::lock_guard lock(mutex);
      // It is set under the mutex so that next()'s wait predicate cannot miss it.
      stopping = true;
    }
    cancelled = true;
    wake.notify_all();
    if (thread.joinable()) thread.join();
    // The thread has been joined, so the queue is touched without the lock; every output still
    // queued finishes with the cancellation message.
    for (Utterance& utterance : queue) utterance.output->finish(cancelledMessage);
    queue.clear();
  }

  void run(std::promise<void>& loaded) {
    try {
      // The session is opened on this thread, which makes every espeak-ng call.
      session = &openEspeakSession(options.dataPath);
      espeak_SetSynthCallback(&onSynthesised);
      loaded.set_value();
    } catch (...) {
      loaded.set_exception(std::current_exception());
      return;
    }
    while (std::optional<Utterance> utterance = next()) synthesise(*utterance);
  }

  std::optional<Utterance> next() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return stopping || !queue.empty(); });
    // stopping wins over waiting utterances; stop() finishes those afterwards.
    if (stopping) return std::nullopt;
    Utterance utterance = std::move(queue.front());
    queue.pop_front();
    return utterance;
  }

  void synthesise(const Utterance& utterance) {
    SpeechOutput& output = *utterance.output;
    const std::string ssml = sapiToSsml(utterance.text);
    // Text that is only markup finishes with no sound and no error.
    if (!holdsText(ssml)) {
      output.finish();
      return;
    }
    const std::string voice = voiceFor(utterance.voice);
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
      output.finish("Speech: espeak-ng could not load the voice \"" + voice + "\".");
      return;
    }
    // Synthesis stays on this stack for the whole synchronous call; the callback reaches it
    // through user_data.
    Synthesis synthesis(output, sampleLimit(), cancelled);
    // The size counts the terminating zero.
    const espeak_ng_STATUS status = espeak_ng_Synthesize(ssml.c_str(), ssml.size() + 1, 0, POS_CHARACTER, 0,
                                                         espeakCHARS_UTF8 | espeakSSML, nullptr, &synthesis);
    // Cancellation is checked first. A cut utterance then finishes without error, whatever status
    // espeak-ng returned, and prints only a notice.
    if (cancelled) {
      output.finish(cancelledMessage);
    } else if (synthesis.cut) {
      noticePrint("Speech: an utterance was cut off at %g seconds.\n", options.maxUtteranceSeconds);
      output.finish();
    } else if (status != ENS_OK) {
      output.finish("Speech: espeak-ng failed: " + statusMessage(status));
    } else {
      output.finish();
    }
  }

  std::string voiceFor(const std::string& requested) {
    if (std::optional<std::string> voice = session->voices.resolve(requested)) return *voice;
    if (reportedVoices.insert(requested).second) {
      noticePrint("Speech: there is no voice \"%s\"; speaking with \"%s\" instead.\n", requested.c_str(),
                 session->defaultVoice.c_str());
    }
    return session->defaultVoice;
  }

  size_t sampleLimit() const {
    const double requested = options.maxUtteranceSeconds;
    // Example: 300 seconds at 22050 Hz gives 6615000 samples; a value of zero or less gives a
    // limit of 0, so the first piece is cut to nothing.
    const double seconds = requested > 0 ? std::min(requested, 1e9) : 0.0;  // NaN too gives 0
    return static_cast<size_t>(seconds * session->sampleRate);
  }
};

SpeechEngine::SpeechEngine(SpeechEngineOptions options) : imp_(std::make_unique<Imp>(std::move(options))) {
  imp_->start();
}

// Destroying Imp runs stop(), which cancels the work, joins the thread and finishes the queued
// outputs.
SpeechEngine::~SpeechEngine() = default;

std::shared_ptr<const SpeechOutput> SpeechEngine::speak(const std::string& markedUpText, const std::string& voice) {
  auto output = std::make_shared<SpeechOutput>(imp_->session->sampleRate);
  {
    std::lock_guard lock(imp_->mutex);
    // The queue holds its own shared_ptr, so the output outlives a caller that drops it during
    // synthesis.
    imp_->queue.push_back({markedUpText, voice, output});
  }
  // The thread is woken after the lock is released, so it can take the mutex at once.
  imp_->wake.notify_one();
  return output;
}

bool SpeechEngine::voiceExists(const std::string& voice) const {
  return imp_->session->voices.resolve(voice).has_value();
}

int SpeechEngine::sampleRate() const { return imp_->session->sampleRate; }

}  // namespace platform
