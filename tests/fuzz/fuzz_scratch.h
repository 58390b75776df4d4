// The scratch directory of a fuzz target: made on first use, the working
// directory from then on (so that the relative names an input holds, of
// includes or of further files, resolve inside it), removed at exit. Since
// the working directory changes, a target is given absolute paths for its
// corpus and artifacts (scripts/fuzz does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FuzzScratch {
 public:
  static FuzzScratch& get() {
    static FuzzScratch scratch;
    return scratch;
  }

  // Writes the bytes to the file `name` inside the directory; returns its path.
  std::string write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }
  std::string write(const std::string& name, const std::string& text) const {
    return write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

 private:
  FuzzScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz: no scratch directory");
      std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~FuzzScratch() {
    std::error_code ignored;
    std::filesystem::current_path(path_.parent_path(), ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path path_;
};
