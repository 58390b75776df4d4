#include "news/speech_playback.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

// Lanczos interpolation over six input samples: the voice is made at a lower
// rate than the output and is brought up to it without images or dullness.
constexpr int kernelRadius = 3;
constexpr int kernelTaps = 2 * kernelRadius;
constexpr int phases = 256;
// Offline, how long an utterance's synthesis may take before it is played
// as far as it got.
constexpr auto synthesisLimit = std::chrono::seconds(60);
// A live utterance starts once this much of it is ready (or all of it).
constexpr double startBufferSeconds = 0.25;
// The music stays down this long after the voice, through the pauses
// between sentences.
constexpr double duckHangoverSeconds = 1.2;

double lanczos(double x) {
  // Exact at whole samples, so that silence stays silent and a sample that
  // falls on one is played as it is.
  if (x == std::floor(x)) return x == 0 ? 1 : 0;
  if (std::abs(x) >= kernelRadius) return 0;
  const double px = std::numbers::pi * x;
  return kernelRadius * std::sin(px) * std::sin(px / kernelRadius) / (px * px);
}

// Weights of the input samples base - 2 ... base + 3 for a position base + f,
// f quantised to 1/phases; normalised so that a constant stays constant.
const std::array<std::array<float, kernelTaps>, phases>& kernel() {
  static const auto table = [] {
    std::array<std::array<float, kernelTaps>, phases> weights{};
    for (int p = 0; p < phases; ++p) {
      const double f = static_cast<double>(p) / phases;
      double sum = 0;
      for (int k = 0; k < kernelTaps; ++k) sum += lanczos(f - (k - kernelRadius + 1));
      for (int k = 0; k < kernelTaps; ++k)
        weights[p][k] = static_cast<float>(lanczos(f - (k - kernelRadius + 1)) / sum);
    }
    return weights;
  }();
  return table;
}

}  // namespace

SpeechPlayback::SpeechPlayback(int outputRate, float level, void (*notify)())
    : outputRate_(outputRate),
      level_(level),
      notify_(notify),
      quietFrames_(static_cast<uint64_t>(duckHangoverSeconds * outputRate)) {
  input_.resize(16384);
  events_.reserve(256);
}

uint64_t SpeechPlayback::queue(std::shared_ptr<const platform::SpeechOutput> output) {
  std::lock_guard lock(mutex_);
  Utterance utterance;
  utterance.output = std::move(output);
  utterance.number = nextNumber_++;
  queue_.push_back(std::move(utterance));
  quietFrames_ = 0;
  return queue_.back().number;
}

std::vector<PlayedSpeechEvent> SpeechPlayback::takeEvents() {
  std::lock_guard lock(mutex_);
  std::vector<PlayedSpeechEvent> taken;
  taken.swap(events_);
  events_.reserve(256);
  return taken;
}

bool SpeechPlayback::idle() const {
  std::lock_guard lock(mutex_);
  return queue_.empty();
}

uint64_t SpeechPlayback::framesRead() const {
  std::lock_guard lock(mutex_);
  return framesRead_;
}

bool SpeechPlayback::ducksOthers() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty() ||
         quietFrames_ < static_cast<uint64_t>(duckHangoverSeconds * outputRate_);
}

void SpeechPlayback::prepare(size_t frames) {
  struct Reached {
    std::shared_ptr<const platform::SpeechOutput> output;
    double position;
    bool started;
  };
  std::vector<Reached> waiting;
  {
    std::lock_guard lock(mutex_);
    for (const Utterance& utterance : queue_)
      waiting.push_back({utterance.output, utterance.position, utterance.started});
  }
  // Each utterance the read reaches, in turn: enough of it for the read to
  // play as it would from the whole utterance. One that outlasts the read
  // is the last one reached.
  double framesLeft = static_cast<double>(frames);
  for (const Reached& reached : waiting) {
    const platform::SpeechOutput& output = *reached.output;
    const double step = static_cast<double>(output.sampleRate()) / outputRate_;
    const double readEnd = reached.position + framesLeft * step;
    auto needed = static_cast<size_t>(std::ceil(readEnd)) + kernelRadius + 1;
    if (!reached.started)
      needed = std::max(needed, static_cast<size_t>(startBufferSeconds * output.sampleRate()));
    const auto limit = std::chrono::steady_clock::now() + synthesisLimit;
    while (!output.finished() && std::chrono::steady_clock::now() < limit &&
           !(output.available() >= needed && soundFrom(output, needed)))
      output.waitFor(output.available(), std::chrono::milliseconds(100));
    if (!output.finished()) return;
    const double left = (static_cast<double>(output.available()) - reached.position) / step;
    if (left >= framesLeft) return;
    framesLeft -= std::max(left, 0.0);
  }
}

bool SpeechPlayback::soundFrom(const platform::SpeechOutput& output, size_t from) {
  std::array<float, 1024> scratch;
  for (size_t at = from; at < output.available();) {
    const size_t got = output.read(at, scratch.data(), scratch.size());
    if (got == 0) return false;
    if (std::any_of(scratch.begin(), scratch.begin() + got, [](float v) { return v != 0.0f; }))
      return true;
    at += got;
  }
  return false;
}

size_t SpeechPlayback::read(float* out, size_t frames) {
  bool heard = false;
  {
    std::lock_guard lock(mutex_);
    const bool busy = !queue_.empty();
    size_t made = 0;
    // The next utterance follows at once; one that waits for its samples
    // keeps the rest of this read silent.
    bool done = true;
    while (made < frames && !queue_.empty() && done)
      made += play(out + 2 * made, frames - made, made, done);
    std::fill(out + 2 * made, out + 2 * frames, 0.0f);
    // Quiet since the last utterance ended, in this read or before it.
    if (!queue_.empty())
      quietFrames_ = 0;
    else
      quietFrames_ = busy ? frames - made : quietFrames_ + frames;
    framesRead_ += frames;
    heard = eventsAdded_;
    eventsAdded_ = false;
  }
  if (heard && notify_) notify_();
  return frames;
}

namespace {

// Where the last sample that is not silent ends.
size_t endOfSound(const platform::SpeechOutput& input, std::vector<float>& scratch) {
  size_t end = input.available();
  while (end > 0) {
    const size_t from = end > scratch.size() ? end - scratch.size() : 0;
    const size_t got = input.read(from, scratch.data(), end - from);
    for (size_t i = got; i > 0; --i)
      if (scratch[i - 1] != 0.0f) return from + i;
    end = from;
  }
  return 0;
}

}  // namespace

size_t SpeechPlayback::play(float* out, size_t frames, size_t offset, bool& done) {
  Utterance& utterance = queue_.front();
  const platform::SpeechOutput& input = *utterance.output;
  const bool finished = input.finished();
  const size_t available = input.available();
  const double step = static_cast<double>(input.sampleRate()) / outputRate_;
  done = false;
  if (finished && !utterance.soundEndKnown) {
    utterance.soundEnd = endOfSound(input, input_);
    utterance.soundEndKnown = true;
  }

  if (!utterance.started) {
    if (!finished && static_cast<double>(available) < startBufferSeconds * input.sampleRate())
      return 0;
    utterance.started = true;
    emit(PlayedSpeechEvent::Kind::Start, utterance, offset);
  }

  // The input this read can use, from two samples before the position on.
  const double from = utterance.position;
  const auto base = static_cast<long long>(std::floor(from));
  const long long first = base - (kernelRadius - 1);
  const size_t span = std::min(input_.size(),
                               static_cast<size_t>(std::ceil(frames * step)) + kernelTaps + 2);
  std::fill_n(input_.begin(), span, 0.0f);
  const long long readFrom = std::max<long long>(first, 0);
  if (static_cast<size_t>(readFrom) < available)
    input.read(static_cast<size_t>(readFrom), input_.data() + (readFrom - first),
               span - static_cast<size_t>(readFrom - first));

  const auto& weights = kernel();
  size_t made = 0;
  while (made < frames) {
    const double position = utterance.position;
    if (finished && position >= static_cast<double>(available)) break;
    const auto whole = static_cast<long long>(std::floor(position));
    // Live synthesis behind: wait until the kernel's last sample exists.
    if (!finished && whole + kernelRadius >= static_cast<long long>(available)) break;
    // The kernel's first sample, whole - 2, in this read's window.
    const auto at = static_cast<size_t>(whole - (kernelRadius - 1) - first);
    if (at + kernelTaps > span) break;  // past this read's window
    const int phase = std::min(static_cast<int>((position - whole) * phases), phases - 1);
    float value = 0;
    for (int k = 0; k < kernelTaps; ++k) value += weights[phase][k] * input_[at + k];
    out[2 * made] = out[2 * made + 1] = value * level_;
    ++made;
    utterance.position += step;
  }

  // The mouth shapes whose samples have now been played (at the end, all
  // that are left).
  done = finished && utterance.position >= static_cast<double>(available);
  const size_t playedTo =
      done ? static_cast<size_t>(-1) : static_cast<size_t>(std::ceil(utterance.position));
  for (const platform::SpeechEvent& event :
       input.events(static_cast<size_t>(std::ceil(from)), playedTo)) {
    if (event.kind != platform::SpeechEvent::Kind::Viseme) continue;
    const double after = std::max(static_cast<double>(event.sample) - from, 0.0) / step;
    emit(PlayedSpeechEvent::Kind::Viseme, utterance,
         offset + std::min(static_cast<size_t>(after), made), event.value);
  }
  if (!utterance.ended && finished &&
      (done || utterance.position >= static_cast<double>(utterance.soundEnd))) {
    utterance.ended = true;
    const double after =
        std::max(static_cast<double>(utterance.soundEnd) - from, 0.0) / step;
    emit(PlayedSpeechEvent::Kind::End, utterance,
         offset + std::min(static_cast<size_t>(std::ceil(after)), made));
  }
  if (done) queue_.pop_front();
  return made;
}

void SpeechPlayback::emit(PlayedSpeechEvent::Kind kind, const Utterance& utterance,
                          size_t frameInRead, int viseme) {
  events_.push_back({kind, viseme, utterance.number, framesRead_ + frameInRead});
  eventsAdded_ = true;
}
