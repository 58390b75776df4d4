// Downloaded or loaded file contents: a shared byte array and its size.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct ContentBuffer {
  // Null when empty. Buffers made by a download or an offline copy hold one
  // more byte than `size`, a zero, so that the bytes read as a C string.
  std::shared_ptr<char[]> data;
  size_t size = 0;

  bool empty() const { return size == 0; }
  const char* bytes() const { return data.get(); }
  std::string_view view() const { return data ? std::string_view(data.get(), size) : std::string_view(); }

  // A buffer holding a copy of `size` bytes followed by a zero byte.
  static ContentBuffer copyOf(const char* bytes, size_t size);
};
