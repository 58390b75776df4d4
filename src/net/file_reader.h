// Whole local files, read in binary. The files read this way are the show's
// best-effort ones (offline copies, pictures, the cache): one that cannot be
// opened is reported on standard error and the show goes on without it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "net/content_buffer.h"

class Reader {
 public:
  virtual ~Reader() = default;
  virtual void close() = 0;
  // Reads up to `count` elements; returns the number read.
  virtual size_t read(void* buffer, size_t elementSize, size_t count) = 0;
};

class FileReader : public Reader {
 public:
  FileReader() = default;
  ~FileReader() override;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // False after reporting "Could not read <path>: <reason>.".
  bool open(const std::string& path);
  // Length of the open file in bytes (the position returns to the start).
  size_t length();
  void close() override;
  size_t read(void* buffer, size_t elementSize, size_t count) override;

 private:
  std::FILE* file_ = nullptr;
};

// Reads the whole file into `out`: exactly its bytes, followed by one zero
// byte (not counted in the size) when `terminated`. False when the file
// cannot be opened, which is reported; `out` is then empty.
bool loadFile(const std::string& path, bool terminated, ContentBuffer& out);
// The whole file as exactly its bytes; empty when it is empty or cannot be
// opened.
ContentBuffer readFile(const std::string& path);
