// The base of drawable shapes.
#pragma once

namespace ember::graphics {

class Shape {
 public:
  virtual ~Shape() = default;
};

}  // namespace ember::graphics
