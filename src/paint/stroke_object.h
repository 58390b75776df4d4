// A stroke object: strokes kept twice, as pristine sources (what files hold
// and transformers read) and as display copies (what is painted), so that a
// transformer can recompute the display every frame without drift.
#pragma once

#include <memory>
#include <vector>

#include "paint/stroke_container.h"
#include "paint/stroke_transformer.h"
#include "paint/texture_ref.h"
#include "serializer/element.h"

class StrokeObject : public StrokeContainer {
 public:
  // A stroke of 300 points with the object's texture, added.
  std::shared_ptr<Stroke> newStroke() override;
  // Appended to the display strokes and to the sources: the same stroke in
  // both until the next snapshot.
  void addStroke(std::shared_ptr<Stroke> stroke) override;
  virtual void clearStrokes();
  virtual void setTexture(TextureRef texture);
  // Sources become deep copies of the display strokes.
  virtual void snapshot();
  // Display point j of stroke i = transformer(source point j of stroke i).
  // Leaves the bounds flags alone.
  virtual void applyTransformer(StrokeTransformer& transformer);
  virtual void setBoundsDirty(bool dirty);
  // Adds every display stroke to the container, when enabled.
  virtual void emit(StrokeContainer& container);
  // The "stroke" children, with the rotation and scale parameters that
  // precede them.
  virtual void read(Serializer::ElementReader& reader);
  // One "stroke" child per source stroke.
  virtual void write(Serializer::ElementWriter& writer);

  const std::vector<std::shared_ptr<Stroke>>& displayStrokes() const { return display_; }
  const std::vector<std::shared_ptr<Stroke>>& sources() const { return sources_; }

  bool enabled = true;
  TextureRef texture;

 private:
  std::vector<std::shared_ptr<Stroke>> display_;
  std::vector<std::shared_ptr<Stroke>> sources_;
};
