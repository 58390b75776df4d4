// Writes a whole local file in binary, through a temporary file beside it
// that replaces the file only once everything was written, so that a failed
// write never destroys what was there. The files written this way are the
// show's best-effort ones (offline copies, the picture cache): one that cannot
// be written is reported on standard error, once for its folder, and the show
// goes on.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class FileWriter {
 public:
  FileWriter() = default;
  // Removes the temporary file unless commit() succeeded.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // False when the file cannot be made (reported).
  bool open(const std::string& path);
  bool write(const void* bytes, size_t size);
  // Closes the temporary file and moves it over the target; false when
  // anything failed (reported).
  bool commit();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporaryPath_;
  bool failed_ = false;
};

// open, write and commit in one call.
bool writeFile(const std::string& path, const void* bytes, size_t size);
