// Pen pressure from a graphics tablet, read through X11's XInput2 (its
// library loaded at run time). Without an X display, without the library or
// without a device that has a pressure axis there is no tablet, and the
// mouse alone is used. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class Tablet {
 public:
  // Null when there is no tablet.
  static std::unique_ptr<Tablet> open();
  virtual ~Tablet() = default;
  // Takes what the tablet reported since the last call: true, with the
  // pressure 0-255 of the last report made with the pen down, when there
  // was one.
  virtual bool poll(uint32_t& pressure) = 0;
};

// A reading of a pressure axis from `low` to `high` as 0-255.
uint32_t normalisedPressure(double value, double low, double high);

}  // namespace platform
