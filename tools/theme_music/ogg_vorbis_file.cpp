/*
 * Encodes a StereoBuffer to an Ogg Vorbis file and decodes one back. VorbisEncoder holds the
 * libvorbis and libogg state; writeHeaders must run first, then encode takes successive chunks and
 * finally an empty span that flushes the stream, each finished Ogg page going straight to the
 * output. VorbisDecoder owns an open OggVorbis_File. readOggVorbis pulls float chunks from it,
 * checks every link's rate, and appends the samples to both channels.
 */
#include "ogg_vorbis_file.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

constexpr int streamSerial = 0x54415652;
// This is the number of frames handed to the encoder per call, and the most frames asked of the
// decoder per read.
constexpr size_t chunkFrames = 4096;

// The libvorbis and libogg encoder state, released in reverse order of
// setting up.
class VorbisEncoder {
 public:
  VorbisEncoder(float quality, const std::string& title) {
    vorbis_info_init(&info_);
    // This sets up two channels at the theme's rate, with quality on the libvorbis VBR scale.
    if (vorbis_encode_init_vbr(&info_, 2, sampleRate, quality) != 0) {
      // Only info_ has been initialised at this point, and a destructor does not run when its
      // constructor throws, so info_ is cleared here by hand.
      vorbis_info_clear(&info_);
      throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, streamSerial);
  }

  // Members are cleared in the reverse order of their initialisation in the constructor.
  ~VorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }

  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  void writeHeaders(std::ostream& out) {
    ogg_packet identification, comments, codebooks;
    // The library yields the three header packets Vorbis requires at the start of a stream, in
    // this order; the comment packet carries the title tag.
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // Audio starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
  }

  // An empty span marks the end of the stream.
  void encode(std::ostream& out, const StereoBuffer& audio, size_t first, size_t count) {
    if (count > 0) {
      // The library returns one buffer per channel with room for count frames; buffer[0] receives
      // left and buffer[1] receives right.
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      std::copy_n(audio.left.begin() + first, count, buffer[0]);
      std::copy_n(audio.right.begin() + first, count, buffer[1]);
    }
    // This runs even when count is 0: a zero-length write tells the encoder the input has ended,
    // so it finishes the remaining blocks and marks the last packet as end of stream.
    vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
    // Each complete block is analysed and passed to the bitrate manager, which may release any
    // number of packets. Each packet enters the Ogg stream, and every page that fills is written
    // at once.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) writePage(out, page);
      }
    }
  }

 private:
  static void writePage(std::ostream& out, const ogg_page& page) {
    // A page on disk is its header bytes followed immediately by its body bytes.
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

class VorbisDecoder {
 public:
  explicit VorbisDecoder(const std::string& path) {
    if (ov_fopen(path.c_str(), &file_) != 0) {
      throw std::runtime_error("cannot open " + path + " as Ogg Vorbis");
    }
  }
  // ov_clear releases the decoder state and closes the file opened by ov_fopen.
  ~VorbisDecoder() { ov_clear(&file_); }

  VorbisDecoder(const VorbisDecoder&) = delete;
  VorbisDecoder& operator=(const VorbisDecoder&) = delete;

  // This returns the raw handle for libvorbisfile calls; it stays owned by this object.
  OggVorbis_File* get() { return &file_; }

 private:
  OggVorbis_File file_;
};

}  // namespace

void writeOggVorbis(const std::string& path, const StereoBuffer& audio, float quality,
                    const std::string& title) {
  // Any existing file at the path is truncated.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + path);
  VorbisEncoder encoder(quality, title);
  encoder.writeHeaders(out);
  // The audio is cut into chunks of at most 4096 frames; 10000 frames give spans of 4096, 4096 and
  // 1808.
  for (size_t first = 0; first < audio.frames(); first += chunkFrames) {
    encoder.encode(out, audio, first, std::min(chunkFrames, audio.frames() - first));
  }
  // The empty span ends the stream, flushing the last packets and pages.
  encoder.encode(out, audio, audio.frames(), 0);
  out.close();
  // close flushes buffered bytes, so checking the stream afterwards also catches errors raised
  // during that flush.
  if (!out) throw std::runtime_error("cannot write " + path);
}

StereoBuffer readOggVorbis(const std::string& path) {
  VorbisDecoder decoder(path);
  // Passing -1 asks for the current link's info, which at this point is the first link.
  const vorbis_info* info = ov_info(decoder.get(), -1);
  if (info == nullptr || info->rate != sampleRate || info->channels < 1) {
    throw std::runtime_error(path + " is not " + std::to_string(sampleRate) + " Hz audio");
  }
  StereoBuffer audio;
  int section = 0;
  for (;;) {
    float** samples = nullptr;
    // ov_read_float returns frames per channel, 0 at end of file or a negative error code. It also
    // sets section to the link the frames came from.
    long frames = ov_read_float(decoder.get(), &samples, static_cast<int>(chunkFrames), &section);
    if (frames == 0) break;
    if (frames < 0) {
      if (frames == OV_HOLE) continue;  // a gap in the stream; decoding goes on
      throw std::runtime_error("damaged Vorbis data in " + path);
    }
    // A chained file may change its layout from one link to the next.
    const vorbis_info* link = ov_info(decoder.get(), section);
    // Only the sample rate must stay the same across links; the channel count is read again per
    // link below.
    if (link == nullptr || link->rate != sampleRate) {
      throw std::runtime_error(path + " changes its sample rate");
    }
    // Channel 1 is taken when present and any channels beyond two are dropped.
    const float* right = samples[link->channels > 1 ? 1 : 0];
    audio.left.insert(audio.left.end(), samples[0], samples[0] + frames);
    audio.right.insert(audio.right.end(), right, right + frames);
  }
  return audio;
}
