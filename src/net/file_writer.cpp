#include "net/file_writer.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/platform.h"

namespace {
std::atomic<unsigned> temporarySerial{0};
}

FileWriter::~FileWriter() {
  if (file_) std::fclose(file_);
  if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
}

bool FileWriter::open(const std::string& path) {
  path_ = path;
  // Unique per process and writer, so that two writers of one file never
  // share a temporary file.
  temporaryPath_ = path + ".part" + std::to_string(getpid()) + "-" +
                   std::to_string(temporarySerial.fetch_add(1));
  file_ = std::fopen(temporaryPath_.c_str(), "wb");
  if (!file_) {
    temporaryPath_.clear();
    platform::reportFatalError("FileWriter::open", "Error opening file for write.");
    return false;
  }
  return true;
}

bool FileWriter::write(const void* bytes, size_t size) {
  if (!file_) return false;
  if (size > 0 && std::fwrite(bytes, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

bool FileWriter::commit() {
  if (!file_) return false;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (failed_ || !closed || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    platform::reportFatalError("FileWriter::open", "Error opening file for write.");
    return false;
  }
  temporaryPath_.clear();
  return true;
}

bool writeFile(const std::string& path, const void* bytes, size_t size) {
  FileWriter writer;
  return writer.open(path) && writer.write(bytes, size) && writer.commit();
}
