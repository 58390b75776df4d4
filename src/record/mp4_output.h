// The MP4 file being written: its streams, the interleaving muxer, and the
// name the file has until it is complete.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "record/media_output.h"

struct AVFormatContext;

namespace ember::record {

class Mp4Output : public MediaOutput {
 public:
  explicit Mp4Output(std::string path);
  // Closes the file and, unless finish() succeeded, removes it: a file
  // without its index is of no use to anyone.
  ~Mp4Output();
  Mp4Output(const Mp4Output&) = delete;
  Mp4Output& operator=(const Mp4Output&) = delete;

  int addStream(const AVCodecContext* encoder) override;
  // Creates the file; its header is written with the first packet, once
  // the streams' languages are known. Throws std::runtime_error.
  void open();
  void write(int stream, AVPacket* packet) override;
  bool setLanguage(const std::string& tag) override;
  // Writes out every packet the muxer holds back for interleaving. Throws.
  void flushInterleaving();
  // Writes the index (moved to the front of the file) and closes. Throws,
  // having removed the file.
  void finish();

  const std::string& path() const { return path_; }

 private:
  void discard();
  void writeHeader();

  std::string path_;
  AVFormatContext* format_ = nullptr;
  std::vector<std::pair<int, int>> encoderTimeBases_;  // num, den per stream
  bool opened_ = false;
  bool headerWritten_ = false;
  bool finished_ = false;
};

}  // namespace ember::record
