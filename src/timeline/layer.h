// Layers: the states of the part definitions, built by type name and read
// from their XML element.
#pragma once

#include <memory>

#include "serializer/serializable.h"
#include "timeline/show_context.h"
#include "timeline/state.h"

class Layer : public StateGroup, public Serializer::Serializable {
 public:
  void write(Serializer::ElementWriter&) override {}
  // Reads "startTime" and "length" among the element's children, then
  // rewinds the element so that the concrete layer can walk it again.
  void read(Serializer::ElementReader& reader) override;

  // The show the layer plays in: set by the part manager before the layer
  // reads its element; an empty context for a layer built on its own.
  const ShowContext& context() const;
  void setContext(const ShowContext* context) { context_ = context; }

 private:
  const ShowContext* context_ = nullptr;
};

// The plain layer of the top-level parts ("default_part").
class Part : public Layer {};

// The layer of elements without a type ("default").
class NullLayer : public Layer {};

class LayerBuilderBase {
 public:
  virtual ~LayerBuilderBase() = default;
  virtual std::shared_ptr<Layer> build() = 0;
};

template <typename T>
class LayerBuilder : public LayerBuilderBase {
 public:
  std::shared_ptr<Layer> build() override { return std::make_shared<T>(); }
};

using PartBuilder = LayerBuilder<Part>;
