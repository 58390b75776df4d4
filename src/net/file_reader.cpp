/*
 * Reads local files whole into ContentBuffers. FileReader wraps a binary stdio stream and refuses
 * anything but a regular file. loadFile opens, measures, reads and closes a file in that order,
 * and readFile is its unterminated form without the success flag.
 */
#include "net/file_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/debug_print.h"

FileReader::~FileReader() { close(); }

bool FileReader::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "rb");
  // errno is read before fstat or close can change it.
  const char* reason = file_ ? nullptr : std::strerror(errno);
  // A directory opens on Linux but has no bytes to give.
  struct stat info;
  if (file_ && (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode))) {
    close();
    reason = "not a file";
  }
  if (!file_) {
    noticePrint("Could not read %s: %s.\n", path.c_str(), reason);
    return false;
  }
  return true;
}

size_t FileReader::length() {
  if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(file_);
  // length() leaves the position at the start, so the read that follows gets the file from its
  // first byte.
  std::fseek(file_, 0, SEEK_SET);
  return end > 0 ? static_cast<size_t>(end) : 0;
}

void FileReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

size_t FileReader::read(void* buffer, size_t elementSize, size_t count) {
  return file_ ? std::fread(buffer, elementSize, count, file_) : 0;
}

bool loadFile(const std::string& path, bool terminated, ContentBuffer& out) {
  out = ContentBuffer();
  FileReader reader;
  if (!reader.open(path)) return false;
  const size_t length = reader.length();
  // An empty file gives true with no buffer at all, not even the terminator.
  if (length == 0) return true;
  const size_t terminatorBytes = terminated ? 1 : 0;
  out.data = std::shared_ptr<char[]>(new char[length + terminatorBytes]);
  // A file that shrank while being read gives what was there.
  out.size = reader.read(out.data.get(), 1, length);
  // out.size is at most length, so the zero lands inside the length + 1 bytes allocated.
  if (terminated) out.data[out.size] = '\0';
  // A read that gave nothing leaves empty content rather than a buffer of size 0.
  if (out.size == 0) out.data.reset();
  return true;
}

ContentBuffer readFile(const std::string& path) {
  ContentBuffer content;
  loadFile(path, false, content);
  return content;
}
