/*
 * Records frames, audio, a speech language and subtitle cues, either to an MP4 written under path
 * + ".part" and renamed once complete, or to a live output. The caller's thread pads each frame
 * and pushes its items into a bounded EncodeQueue. One encoding thread pops the items in order,
 * feeds the encoders, and keeps the audio encoded up to the video's length. For a file, cues are
 * kept on the caller's thread and written only when finishing, as a timed-text track and a .srt
 * file. The first error from either thread is kept under a mutex.
 */
#include "record/video_file_writer.h"

#include <atomic>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/debug_print.h"
#include "record/audio_encoder.h"
#include "record/cue_text.h"
#include "record/encode_queue.h"
#include "record/ffmpeg_support.h"
#include "record/mp4_output.h"
#include "record/padded_frame.h"
#include "record/srt_document.h"
#include "record/subtitle_cues.h"
#include "record/subtitle_track.h"
#include "record/video_encoder.h"

namespace ember::record {
namespace {

constexpr int maxSide = 8192;
constexpr int maxFps = 240;
// The queue's capacity in bytes is this count times frameBytes.
constexpr size_t queuedFrames = 4;  // how far the show may run ahead of the encoder

// Returning the settings lets the check run inside the member initializer list.
const VideoSettings& checkedSettings(const VideoSettings& settings) {
  auto require = [](bool condition, const std::string& message) {
    if (!condition) throw std::runtime_error(message);
  };
  require(settings.width >= 1 && settings.width <= maxSide && settings.height >= 1 && settings.height <= maxSide,
          "the picture size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
              " is not within 1 ... " + std::to_string(maxSide));
  require(settings.fps >= 1 && settings.fps <= maxFps,
          "the frame rate " + std::to_string(settings.fps) + " is not within 1 ... " + std::to_string(maxFps));
  require(settings.audioChannels == 1 || settings.audioChannels == 2,
          "only mono and stereo audio can be recorded, not " + std::to_string(settings.audioChannels) + " channels");
  require(settings.crf >= 0 && settings.crf <= 51, "the quality (crf) " + std::to_string(settings.crf) +
                                                       " is not within 0 ... 51");
  return settings;
}

// `folder` is true for a live output. A folder that does not exist yet passes the check.
std::filesystem::path checkedPath(const std::string& path, bool folder) {
  if (path.empty()) throw std::runtime_error(folder ? "no folder name" : "no file name");
  if (folder && std::filesystem::exists(path) && !std::filesystem::is_directory(path))
    throw std::runtime_error("it is not a folder");
  if (!folder && std::filesystem::is_directory(path)) throw std::runtime_error("it is a folder");
  return path;
}

std::string subtitlePathFor(const std::filesystem::path& path) {
  std::filesystem::path subtitles = path;
  subtitles.replace_extension(".srt");
  // "show.mp4" gives "show.srt", but "show.srt" would collide with itself, so it becomes
  // "show.srt.srt".
  return subtitles == path ? path.string() + ".srt" : subtitles.string();
}

}  // namespace

struct VideoFileWriter::Imp {
  Imp(const std::string& path, const VideoSettings& requested);

  void encodeQueued();  // the encoding thread
  void fail(const std::string& message);
  // Completes the file and names it; throws.
  void complete();
  // Exactly one of file and live is set by the constructor.
  MediaOutput& output() { return file ? static_cast<MediaOutput&>(*file) : *live; }
  // At 48000 Hz and 30 fps, 90 frames give 144000 samples; the division truncates.
  int64_t samplesFor(int64_t frames) const { return frames * settings.sampleRate / settings.fps; }
  // At 30 fps, 90 frames give 3000 ms.
  int64_t millisecondsFor(int64_t frames) const { return frames * 1000 / settings.fps; }

  const VideoSettings settings;
  const std::filesystem::path finalPath;
  const std::string subtitlePath;
  const int width = evenSize(settings.width);
  const int height = evenSize(settings.height);
  // The size of the padded picture, not of the caller's picture.
  const size_t frameBytes = static_cast<size_t>(width) * height * 4;

  // Declared before the encoders, which write into them, so that they go
  // last. One of the two.
  std::unique_ptr<Mp4Output> file;
  std::unique_ptr<HlsOutput> live;
  VideoEncoder video;
  AudioEncoder audio;
  std::optional<SubtitleTrack> subtitles;
  // For a file only. Live cues go through the queue instead.
  std::vector<SubtitleCue> cues;  // the caller's thread only

  EncodeQueue queue{queuedFrames * frameBytes};
  // Atomic because the caller reads it while the encoding thread counts.
  std::atomic<int64_t> framesWritten{0};
  mutable std::mutex errorMutex;
  std::string error;
  bool finished = false;
  bool succeeded = false;
  // Default-constructed here and started at the end of the constructor body, once everything it
  // uses exists.
  std::thread encoder;  // last: starts when everything else is ready
};

VideoFileWriter::Imp::Imp(const std::string& path, const VideoSettings& requested)
    : settings(checkedSettings(requested)),
      finalPath(checkedPath(path, settings.live.has_value())),
      subtitlePath(subtitlePathFor(finalPath)),
      file(settings.live ? nullptr : std::make_unique<Mp4Output>(path + ".part")),
      live(settings.live ? std::make_unique<HlsOutput>(path, *settings.live) : nullptr),
      video(width, height, settings.fps, settings.preset, settings.crf, live != nullptr),
      audio(settings.sampleRate, settings.audioChannels) {
  video.addTo(output());
  audio.addTo(output());
  if (live) {
    if (settings.subtitles) live->addSubtitles();
  } else {
    if (settings.subtitles) subtitles.emplace();
    // The subtitle stream must exist before open and before the header that the first packet
    // writes.
    if (subtitles) subtitles->addTo(*file);
    file->open();
  }
  encoder = std::thread([this] { encodeQueued(); });
}

void VideoFileWriter::Imp::encodeQueued() {
  try {
    while (std::optional<EncodeItem> item = queue.pop()) {
      if (auto* pixels = std::get_if<std::vector<uint8_t>>(&*item)) {
        video.encode(pixels->data());
        // The buffer goes back for pixelBuffer to reuse.
        queue.recycle(std::move(*pixels));
        ++framesWritten;
      } else if (const auto* cue = std::get_if<SubtitleCue>(&*item)) {
        // Cue items are pushed only for a live output, so live is set here.
        live->addCue(cue->startMs, cue->endMs, cue->text);
      } else if (const auto* language = std::get_if<SpeechLanguage>(&*item)) {
        // Setting the language fails once the first packet is written; that is only logged.
        if (!output().setLanguage(language->tag))
          debugPrint("Recording: the speech's language %s came after the first frame.\n", language->tag.c_str());
      } else {
        // Any other item is interleaved audio, so samples / channels gives the frame count.
        const auto& samples = std::get<std::vector<float>>(*item);
        audio.add(samples.data(), static_cast<int>(samples.size() / settings.audioChannels));
      }
      // After each item, the audio is encoded only as far as the video frames encoded so far.
      audio.encodeUpTo(samplesFor(video.frames()));
    }
  } catch (const std::exception& e) {
    // The first error is kept, and the queue is abandoned so that it stops taking items.
    fail(e.what());
    queue.abandon();
  }
}

void VideoFileWriter::Imp::fail(const std::string& message) {
  std::lock_guard lock(errorMutex);
  // Later failures do not overwrite the first message.
  if (error.empty()) error = message;
}

void VideoFileWriter::Imp::complete() {
  video.finish();
  const int64_t frames = video.frames();
  // A positive result means silence was added to reach the video's length; a negative one means
  // samples were dropped.
  const int64_t samplesAdded = audio.finish(samplesFor(frames));
  // Only reported past one frame's worth of samples, for example 1600 at 48000 Hz and 30 fps.
  if (std::abs(samplesAdded) > samplesFor(1))
    debugPrint("Recording: the audio was %" PRId64 " samples %s than the video; the difference was %s.\n",
               std::abs(samplesAdded), samplesAdded > 0 ? "shorter" : "longer",
               samplesAdded > 0 ? "filled with silence" : "dropped");
  if (live) {
    live->finish();
    return;
  }
  // Cues are clipped to the video's duration.
  const std::vector<SubtitleCue> arranged = arrangeCues(cues, millisecondsFor(frames));
  // This must come before file->finish, which writes the trailer.
  if (subtitles) subtitles->write(flattenCues(arranged));
  file->finish();

  std::error_code renameError;
  std::filesystem::rename(file->path(), finalPath, renameError);
  // The finished file stays under its ".part" name.
  if (renameError)
    throw std::runtime_error("the recording is complete in " + file->path() + " but cannot be named " +
                             finalPath.string() + ": " + renameError.message());
  // The .srt file is written only after the video has its final name.
  if (subtitles) {
    std::ofstream file(subtitlePath, std::ios::binary | std::ios::trunc);
    file << srtDocument(arranged);
    if (!file.flush()) throw std::runtime_error("cannot write the subtitles to " + subtitlePath);
  }
}

// Errors from building Imp are prefixed with the path.
VideoFileWriter::VideoFileWriter(const std::string& path, const VideoSettings& settings) {
  quietenFfmpegLog();
  try {
    imp_ = std::make_unique<Imp>(path, settings);
  } catch (const std::exception& e) {
    throw std::runtime_error("Cannot record to " + path + ": " + e.what());
  }
}

// The destructor finishes a recording that was neither finished nor discarded, and reports a
// failure.
VideoFileWriter::~VideoFileWriter() {
  if (!imp_->finished && !finish())
    noticePrint("Recording to %s failed: %s\n", imp_->finalPath.c_str(), error().c_str());
}

bool VideoFileWriter::addFrame(const uint8_t* rgba) {
  if (!rgba) throw std::invalid_argument("VideoFileWriter::addFrame: no pixels");
  if (imp_->finished) return false;
  std::vector<uint8_t> pixels = imp_->queue.pixelBuffer(imp_->frameBytes);
  // The caller's picture is copied, padded to even size, before the call returns.
  copyPadded(rgba, imp_->settings.width, imp_->settings.height, pixels.data());
  return imp_->queue.push(std::move(pixels));
}

bool VideoFileWriter::addAudio(const float* interleaved, int frames) {
  if (frames < 0 || (frames > 0 && !interleaved))
    throw std::invalid_argument("VideoFileWriter::addAudio: no samples");
  if (imp_->finished) return false;
  // Zero frames push nothing and only report whether an error has occurred yet.
  if (frames == 0) return error().empty();
  return imp_->queue.push(
      std::vector<float>(interleaved, interleaved + static_cast<size_t>(frames) * imp_->settings.audioChannels));
}

void VideoFileWriter::setLanguage(const std::string& tag) {
  // The result of the push is ignored.
  if (!imp_->finished) imp_->queue.push(SpeechLanguage{tag});
}

void VideoFileWriter::addSubtitle(int64_t startMs, int64_t endMs, const std::string& text) {
  if (!imp_->settings.subtitles || imp_->finished) return;
  // Live cues go through the queue to the encoding thread; file cues are kept until finish.
  if (imp_->live)
    imp_->queue.push(SubtitleCue{startMs, endMs, cleanCueText(text)});
  else
    imp_->cues.push_back({startMs, endMs, cleanCueText(text)});
}

bool VideoFileWriter::finish() {
  // Repeated calls return the first result.
  if (imp_->finished) return imp_->succeeded;
  // Set first so that later add calls return at once.
  imp_->finished = true;
  imp_->queue.close();
  imp_->encoder.join();
  // Even after an encoding failure the file is completed, to keep what was
  // recorded before it.
  bool encodedAll = error().empty();
  try {
    imp_->complete();
  } catch (const std::exception& e) {
    imp_->fail(e.what());
    return false;
  }
  // True only if both encoding and completion succeeded.
  imp_->succeeded = encodedAll;
  return encodedAll;
}

// Without complete, the ".part" file is removed by Mp4Output's destructor.
void VideoFileWriter::discard() {
  if (imp_->finished) return;
  imp_->finished = true;
  imp_->queue.close();
  imp_->encoder.join();
  // The output removes its unfinished file when the writer goes.
}

int64_t VideoFileWriter::framesWritten() const { return imp_->framesWritten; }
int VideoFileWriter::encodedWidth() const { return imp_->width; }
int VideoFileWriter::encodedHeight() const { return imp_->height; }
int64_t VideoFileWriter::programDateZeroMs() const {
  // A file output has no program date, so this is 0.
  return imp_->live ? imp_->live->programDateZeroMs() : 0;
}
const std::string& VideoFileWriter::path() const { return imp_->finalPath.native(); }
const std::string& VideoFileWriter::subtitlePath() const { return imp_->subtitlePath; }

std::string VideoFileWriter::error() const {
  // Locked because the encoding thread may be setting the error.
  std::lock_guard lock(imp_->errorMutex);
  return imp_->error;
}

}  // namespace ember::record
