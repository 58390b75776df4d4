#include "theme_mixer.h"

#include <algorithm>
#include <cmath>

#include "bass_synth.h"
#include "brass_synth.h"
#include "fm_pluck.h"
#include "kick_drum.h"
#include "noise_cymbal.h"
#include "noise_riser.h"
#include "pad_synth.h"
#include "ping_pong_delay.h"
#include "snare_drum.h"
#include "stereo_reverb.h"
#include "svf_filter.h"
#include "theme_composer.h"
#include "timpani_hit.h"

namespace {

// Sustained parts swell on every kick and sink back towards a floor before
// the next, so that the chords throb with the beat and the bands they share
// with bass and kick pulse together. Where the kicks stop, the part comes
// back to full level.
void pulseWithKicks(StereoBuffer& part, const std::vector<NoteEvent>& kicks, double floor) {
  std::vector<double> starts;
  for (const NoteEvent& kick : kicks) starts.push_back(kick.start);
  std::sort(starts.begin(), starts.end());
  size_t next = 0;
  double lastKick = -1e9;
  // A 3 ms smoothing keeps any jump of the gain from clicking.
  const double smoothing = 1.0 - std::exp(-1.0 / (0.003 * sampleRate));
  double gain = 1.0;
  for (size_t i = 0; i < part.frames(); ++i) {
    double now = static_cast<double>(i) / sampleRate;
    while (next < starts.size() && starts[next] <= now) lastKick = starts[next++];
    double since = now - lastKick;
    double swell = std::min(1.0, since / 0.01) * std::exp(-since / 0.2);
    double recovery = std::clamp((since - 0.6) / 0.5, 0.0, 1.0);
    gain += (floor + (1.0 - floor) * std::max(swell, recovery) - gain) * smoothing;
    part.left[i] *= static_cast<float>(gain);
    part.right[i] *= static_cast<float>(gain);
  }
}

// Removes DC and rumble below the kick's fundamental.
void removeRumble(StereoBuffer& mix) {
  SvfFilter left(28.0, 0.7), right(28.0, 0.7);
  for (size_t i = 0; i < mix.frames(); ++i) {
    mix.left[i] = left.process(mix.left[i]).high;
    mix.right[i] = right.process(mix.right[i]).high;
  }
}

// The last reverb tail of the final hit sinks to silence instead of being
// cut off at the end of the file.
void fadeOutTail(StereoBuffer& mix, double seconds) {
  const size_t length = std::min(mix.frames(), secondsToFrames(seconds));
  const size_t first = mix.frames() - length;
  for (size_t i = 0; i < length; ++i) {
    float gain = static_cast<float>(0.5 + 0.5 * std::cos(3.14159265358979 * (i + 1) / length));
    mix.left[first + i] *= gain;
    mix.right[first + i] *= gain;
  }
}

}  // namespace

StereoBuffer mixTheme(const Score& score) {
  const size_t frames = secondsToFrames(score.length);
  auto render = [frames](const Instrument& instrument, const std::vector<NoteEvent>& notes) {
    StereoBuffer part(frames);
    instrument.playAll(notes, part);
    return part;
  };

  StereoBuffer kick = render(KickDrum(), score.kick);
  StereoBuffer snare = render(SnareDrum({185.0, 0.5, 1400.0, 9000.0, 0.08, 1}), score.snare);
  StereoBuffer clap = render(SnareDrum({170.0, 0.2, 800.0, 2600.0, 0.06, 3}), score.clap);
  StereoBuffer hats = render(NoiseCymbal({7500.0, 0.0005, 0.028}), score.closedHat);
  StereoBuffer shaker = render(NoiseCymbal({6000.0, 0.01, 0.03}), score.shaker);
  StereoBuffer crash = render(NoiseCymbal({4000.0, 0.001, 0.8}), score.crash);
  StereoBuffer timpani = render(TimpaniHit(), score.timpani);
  StereoBuffer riser = render(NoiseRiser(), score.riser);
  StereoBuffer bass = render(BassSynth(), score.bass);
  StereoBuffer pad = render(PadSynth(1000.0), score.pad);
  StereoBuffer stab = render(BrassSynth({600.0, 5500.0, 0.1, {0.006, 0.15, 0.45, 0.12}}), score.stab);
  StereoBuffer lead = render(BrassSynth({900.0, 3500.0, 0.25, {0.02, 0.4, 0.7, 0.12}}), score.lead);
  StereoBuffer pluck = render(FmPluck({1.0, 2.0, 0.05, 0.22}), score.pluck);
  StereoBuffer bell = render(FmPluck({3.5, 1.5, 0.35, 0.9}), score.bell);

  pulseWithKicks(pad, score.kick, 0.4);

  struct Part {
    const StereoBuffer& sound;
    float level;
    float reverb;
    float echo;
  };
  const Part parts[] = {
      {kick, 0.8f, 0.0f, 0.0f},     {snare, 0.45f, 0.25f, 0.0f},  {clap, 0.7f, 0.3f, 0.0f},
      {hats, 0.3f, 0.05f, 0.0f},    {shaker, 0.2f, 0.1f, 0.0f},   {crash, 0.2f, 0.2f, 0.0f},
      {timpani, 0.8f, 0.25f, 0.0f}, {riser, 0.15f, 0.3f, 0.0f},   {bass, 0.55f, 0.0f, 0.0f},
      {pad, 0.36f, 0.35f, 0.0f},    {stab, 0.5f, 0.3f, 0.0f},     {lead, 0.6f, 0.25f, 0.15f},
      {pluck, 0.38f, 0.2f, 0.35f},  {bell, 0.4f, 0.4f, 0.3f},
  };
  StereoBuffer mix(frames), reverbSend(frames), echoSend(frames);
  for (const Part& part : parts) {
    mix.mix(part.sound, part.level);
    reverbSend.mix(part.sound, part.level * part.reverb);
    echoSend.mix(part.sound, part.level * part.echo);
  }
  mix.mix(PingPongDelay(0.75 * 60.0 / beatsPerMinute, 0.4).process(echoSend), 0.6f);
  mix.mix(StereoReverb({0.82, 0.5, 0.025, 250.0}).process(reverbSend), 1.0f);
  removeRumble(mix);
  fadeOutTail(mix, 2.5);
  return mix;
}
