#include "net/file_writer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/debug_print.h"

namespace {

std::atomic<unsigned> temporarySerial{0};

// A folder that cannot be written fails every file in it: the first failure
// in it is told, the rest would only repeat it. Writers run on worker
// threads too.
void reportFailure(const std::string& path, const char* reason) {
  static std::mutex mutex;
  static std::set<std::string> folders;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  std::lock_guard<std::mutex> hold(mutex);
  if (!folders.insert(folder).second) return;
  noticePrint("Could not write %s: %s; the show goes on without it.\n", path.c_str(), reason);
}

}  // namespace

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
    reportFailure(path, std::strerror(errno));
    temporaryPath_.clear();
    return false;
  }
  return true;
}

bool FileWriter::write(const void* bytes, size_t size) {
  if (!file_) return false;
  if (size > 0 && std::fwrite(bytes, 1, size, file_) != size && !failed_) {
    failed_ = true;
    reportFailure(path_, std::strerror(errno));
  }
  return !failed_;
}

bool FileWriter::commit() {
  if (!file_) return false;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (failed_) return false;
  if (!closed || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    reportFailure(path_, std::strerror(errno));
    return false;
  }
  temporaryPath_.clear();
  return true;
}

bool writeFile(const std::string& path, const void* bytes, size_t size) {
  FileWriter writer;
  return writer.open(path) && writer.write(bytes, size) && writer.commit();
}
