// An advisory lock on a file, held by this process until the object goes:
// two programs that take the same lock cannot both hold it. The lock goes
// with the process, however it ends.
#pragma once

#include <string>

namespace platform {

class FileLock {
 public:
  FileLock() = default;
  // Creates `path` when missing and tries to lock it without waiting.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Whether this process holds the lock.
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace platform
