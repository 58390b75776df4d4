// Layer type "studio": the painted studio, with its child layers painting
// over it in the same stroke pass, and the ring of arcs on the floor after.
//
//   <part type="studio"><length>4000</length>
//     <disable>all</disable>        (optional: only the orbiting trails)
//     <layer type="camera">...</layer> ...
//   </part>
#pragma once

#include <string>

#include "timeline/layer.h"

class StudioPart : public Layer {
 public:
  // The studio's clocks move on, then the group's.
  bool advance() override;
  // The studio, the children, the end of the stroke pass, the arcs.
  void render() override;
  // The common values, then every "disable" child.
  void read(Serializer::ElementReader& reader) override;

  std::string disable;
};
