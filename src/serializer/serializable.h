#pragma once

#include "serializer/element.h"

namespace Serializer {

// Every object that is read from and written to the data files.
class Serializable {
 public:
  virtual ~Serializable() = default;
  virtual void write(ElementWriter& writer) = 0;
  virtual void read(ElementReader& reader) = 0;
};

}  // namespace Serializer
