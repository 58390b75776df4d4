// Layer type "camera": moves the show camera along a recorded path while it
// runs. Of two camera layers running at once, the later one in the part
// definitions has the last word each frame.
#pragma once

#include "timeline/camera_path.h"
#include "timeline/layer.h"

class CameraLayer : public Layer {
 public:
  // Rewinds the path, then starts the layer.
  void start(uint32_t now) override;
  // Writes the path's pose at the layer's elapsed time into the show camera.
  bool advance() override;
  // The common layer elements, then every "path" child: a camera file whose
  // waypoints are appended to the path. Serializer::Exception when a file
  // cannot be read.
  void read(Serializer::ElementReader& reader) override;

  CameraPath path;
};
