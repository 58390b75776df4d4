// A canvas of strokes: a fixed ring of strokes that recycles dead ones,
// decides every frame which strokes the camera sees, and hands those to two
// brush painters in turn, oldest first, so newer strokes cover older ones.
#pragma once

#include <array>
#include <boost/circular_buffer.hpp>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "paint/paint_stroke_painter.h"
#include "paint/stroke_container.h"
#include "serializer/serializable.h"

class StrokeRenderer;

class PaintCanvas : public StrokeContainer, public Serializer::Serializable {
 public:
  PaintCanvas(size_t strokeCapacity, int pointsPerStroke);

  // A dead stroke of the ring brought back to life and emptied, or else a
  // new one of pointsPerStroke points pushed into the ring.
  std::shared_ptr<Stroke> newStroke() override;
  // A full ring forgets its oldest stroke.
  void addStroke(std::shared_ptr<Stroke> stroke) override;
  void clearStrokes();

  // Culls the strokes against the camera, puts the visible ones' centres
  // into view space and paints them; a stroke that comes into view notes the
  // show time `nowMs`. The caller has begun the stroke effect
  // (StrokeRenderer::beginStrokes) and ends it afterwards.
  void paintStrokes(const StrokeRenderer& camera, const glm::mat4& view, double nowMs);

  // One "stroke" child per stroke, oldest first.
  void write(Serializer::ElementWriter& writer) override;
  // Replaces the strokes by one per "stroke" child.
  void read(Serializer::ElementReader& reader) override;

  const boost::circular_buffer<std::shared_ptr<Stroke>>& strokes() const { return strokes_; }
  const std::vector<std::shared_ptr<Stroke>>& visibleStrokes() const { return visible_; }
  // The dabs the last paintStrokes laid down.
  int dabsPainted() const { return dabsPainted_; }
  const PaintStrokePainter& painterA() const { return painterA_; }
  const PaintStrokePainter& painterB() const { return painterB_; }

  // Turns every stroke's dabs by its rotationMul times this; its owner
  // advances it.
  float rotationClock = 0;

 private:
  // The draws one painter has prepared: at most one per buffer of its ring,
  // since a buffer must be drawn before the painter writes it again.
  struct StrokeBatch {
    struct Entry {
      int vertexCount = 0;
      int dabCount = 0;
      ember::VertexBuffer* buffer = nullptr;
      const Stroke* stroke = nullptr;
    };
    std::array<Entry, StrokePainter::bufferCount> entries;
    int count = 0;
  };

  bool isVisible(Stroke& stroke, const StrokeRenderer& camera, const glm::mat4& view) const;
  void paintStroke(PaintStrokePainter& painter, StrokeBatch& batch, const Stroke& stroke,
                   const glm::mat4& view);
  // Draws batch A, then batch B, and empties both.
  void drawBatches();
  static void drawBatch(StrokeBatch& batch);

  boost::circular_buffer<std::shared_ptr<Stroke>> strokes_;
  int pointsPerStroke_;
  PaintStrokePainter painterA_;
  PaintStrokePainter painterB_;
  StrokeBatch batchA_;
  StrokeBatch batchB_;
  std::vector<std::shared_ptr<Stroke>> visible_;
  int dabsPainted_ = 0;
};
