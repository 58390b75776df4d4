// Writes a whole local file in binary, through a temporary file beside it
// that replaces the file only once everything was written, so that a failed
// write never destroys what was there. A file that cannot be written is a
// fatal error of the program ("FileWriter::open").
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

  // False after reporting "Error opening file for write.".
  bool open(const std::string& path);
  bool write(const void* bytes, size_t size);
  // Closes the temporary file and moves it over the target.
  bool commit();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporaryPath_;
  bool failed_ = false;
};

// open, write and commit in one call.
bool writeFile(const std::string& path, const void* bytes, size_t size);
