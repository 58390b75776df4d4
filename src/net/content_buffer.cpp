/*
 * Copies bytes into a new shared array ending in a zero; size zero gives a null buffer.
 */
#include "net/content_buffer.h"

#include <cstring>

ContentBuffer ContentBuffer::copyOf(const char* bytes, size_t size) {
  ContentBuffer buffer;
  if (size == 0) return buffer;
  buffer.data = std::shared_ptr<char[]>(new char[size + 1]);
  std::memcpy(buffer.data.get(), bytes, size);
  buffer.data[size] = '\0';
  buffer.size = size;
  return buffer;
}
