// The music visualiser of the studio floor (layer type "divezeduz"): a flat
// ring of coloured arc segments that turns slowly while the segments' outer
// edges pulse between two radii, faster when the lowest band of the music
// spectrum is loud. Colours come from the show's palette.
//
//   <layer type="divezeduz"><speed>4</speed><arcs>20</arcs>
//     <specm>1</specm><specp>3</specp></layer>
//
// One instance serves the whole show: every "divezeduz" element yields the
// same layer object, and only the first element that builds segments
// configures it (later elements read nothing, not even startTime and
// length). The studio draws it with drawArcs after its own strokes, and
// finds it in the show context.
// Needs the display: the texture and the vertex buffers are made at
// construction. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/fancy_arc.h"
#include "render/arc.h"
#include "render/vela_texture.h"
#include "timeline/layer.h"

class Divezeduz : public Layer {
 public:
  // Loads the ring texture "data/textures/borders.tga"; without it the
  // arcs are drawn untextured.
  Divezeduz();

  // Once the segments exist, reads nothing. Otherwise the common values,
  // then `speed`, `arcs`, `specm` and `specp`, and builds the segments.
  void read(Serializer::ElementReader& reader) override;

  // One frame, in the show camera's perspective: turns the ring, steps the
  // segments' radii at the rate the spectrum's band 0 gives, draws the
  // ring, the segments and the centre disc in the palette's colours, then
  // renders the children. Clock, camera, spectrum and palette come from the
  // show context.
  void drawArcs();

  const std::vector<std::shared_ptr<FancyArc>>& arcs() const { return arcs_; }
  float rotation() const { return rotation_; }
  float speed() const { return speed_; }
  float specm() const { return specm_; }
  float specp() const { return specp_; }
  int32_t arcCount() const { return arcCount_; }

 private:
  void buildArcs();

  std::shared_ptr<ember::VelaTexture> ringTexture_;
  std::vector<std::shared_ptr<FancyArc>> arcs_;
  // The full ring under the segments, then the centre disc over them.
  ember::graphics::Arc disc_{400};
  float rotation_ = 180.0f;  // degrees added to every segment's span
  float speed_ = 4.0f;       // rate with a quiet spectrum
  float specm_ = 1.0f;       // weight of the spectrum term
  float specp_ = 3.0f;       // exponent of band 0
  int32_t arcCount_ = 20;
};

// Builds the show's one instance on first use, publishes it in the show
// context, and hands out that same object ever after. The instance goes with
// the builder (the part manager's registry) and the layers that hold it.
class DivezeduzBuilder : public LayerBuilderBase {
 public:
  explicit DivezeduzBuilder(ShowContext& context) : context_(context) {}
  ~DivezeduzBuilder() override;
  std::shared_ptr<Layer> build() override;

 private:
  ShowContext& context_;
  std::shared_ptr<Divezeduz> instance_;
};
