// The part definitions file turned into the show: a root layer whose
// children are the top-level parts, played one after another.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "timeline/layer.h"

// Layer types by exact name.
using LayerRegistry = std::map<std::string, std::shared_ptr<LayerBuilderBase>>;

class PartManager {
 public:
  // The registry holds "default_part" and "default", then `moreTypes`
  // (the layer types of the rest of the show). Every layer built gets
  // `context`, which must outlive the manager's layers.
  explicit PartManager(const LayerRegistry& moreTypes = {}, const ShowContext* context = nullptr);

  // Reads a part definitions file (normally "data/parts.xml") and attaches
  // every part under the root. Throws Serializer::Exception for an
  // unreadable file, ember::Exception for a wrong root or layer type; parts
  // built before the failure stay attached.
  void load(const std::string& fileName);
  // Builds the layer of `element` and attaches it under `parent`.
  std::shared_ptr<Layer> buildLayer(Serializer::ElementReader& element, StateGroup& parent);

  // Empties the sequence and fills it with the root's children.
  void fillSequence();
  // One playing frame at show time `now`: start the current part if
  // needed, update and advance it, and stop it and move on when it has
  // finished.
  void step(uint32_t now);
  uint32_t currentIndex() const { return currentIndex_; }
  size_t count() const { return sequence_.size(); }
  // The part playing now, or null after the last.
  State* current() const;

  const LayerRegistry& registry() const { return registry_; }
  Layer& root() { return root_; }

 private:
  void walkParts(Serializer::ElementReader& parts);

  // The layers whose children are being built, outermost first: a shared
  // layer must not end up inside itself.
  std::vector<const Layer*> building_;
  std::vector<std::shared_ptr<State>> sequence_;
  uint32_t currentIndex_ = 0;
  bool running_ = false;
  LayerRegistry registry_;
  const ShowContext* context_;
  NullLayer root_;
};
