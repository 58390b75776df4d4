/*
 * Builds the layer tree from a part definitions file and plays its top-level parts in order.
 * buildLayer looks up each element's type in the registry, reads the layer, builds its child
 * layers depth first and then attaches it. fillSequence copies the root's children into the play
 * list, which step walks one part at a time.
 */
#include "timeline/part_manager.h"

#include <algorithm>
#include <cstdint>

#include "platform/debug_print.h"
#include "serializer/document.h"
#include "serializer/exception.h"

PartManager::PartManager(const LayerRegistry& moreTypes, const ShowContext* context)
    : context_(context) {
  registry_["default_part"] = std::make_shared<PartBuilder>();
  registry_["default"] = std::make_shared<LayerBuilder<NullLayer>>();
  // Added last, so a name in moreTypes replaces a built-in builder of the same name.
  for (const auto& [name, builder] : moreTypes) registry_[name] = builder;
  root_.name = "root";
  root_.id = "root";
}

std::shared_ptr<Layer> PartManager::buildLayer(Serializer::ElementReader& element,
                                               StateGroup& parent) {
  std::string id;
  element.readId(&id);
  std::string type = "default";
  element.readAttribute("type", &type);
  auto found = registry_.find(type);
  // A registered but null builder counts as unknown.
  if (found == registry_.end() || !found->second)
    throw ember::Exception("Unknown layer type: " + type, "Layers");

  std::shared_ptr<Layer> layer = found->second->build();
  // A builder may hand out one shared layer for every element of its type;
  // inside itself it would make an endless tree.
  if (std::find(building_.begin(), building_.end(), layer.get()) != building_.end())
    throw ember::Exception("Layer nested in itself: " + type, "Layers");
  layer->name = type;
  layer->id = id;
  layer->setContext(context_);
  layer->read(element);

  // Rewound again so the child loop starts at the first child, whatever read left.
  element.rewind();
  building_.push_back(layer.get());
  try {
    while (Serializer::ElementReader* child = element.nextChild())
      if (child->name() == "layer") buildLayer(*child, *layer);
  } catch (...) {
    // Keeps building_ balanced when a child fails.
    building_.pop_back();
    throw;
  }
  building_.pop_back();

  // Attached only after its children, so a layer whose child fails stays out of the tree.
  parent.addChild(layer);
  // Inherits the parent's length when it has none: a parent of 10000 ms gives 10000.
  if (layer->length == 0) layer->length = parent.length;
  return layer;
}

void PartManager::walkParts(Serializer::ElementReader& parts) {
  while (Serializer::ElementReader* child = parts.nextChild()) {
    // Nested parts elements are flattened: their parts also go under the root.
    if (child->name() == "part") buildLayer(*child, root_);
    else if (child->name() == "parts") walkParts(*child);
  }
}

void PartManager::load(const std::string& fileName) {
  Serializer::DocumentFileReader document(fileName);
  Serializer::ElementReader* parts = document.nextChild();
  if (!parts || parts->name() != "parts")
    throw ember::Exception("Invalid XML for part definition.", "PartManager");
  walkParts(*parts);
}

void PartManager::fillSequence() {
  sequence_.clear();
  currentIndex_ = 0;
  running_ = false;
  for (const auto& part : root_.children()) sequence_.push_back(part);
}

State* PartManager::current() const {
  return currentIndex_ < sequence_.size() ? sequence_[currentIndex_].get() : nullptr;
}

void PartManager::step(uint32_t now) {
  State* state = current();
  if (!state) return;
  // The state's identity, cut to 32 bits, names it in the diagnostics.
  const auto identity = static_cast<unsigned>(reinterpret_cast<uintptr_t>(state));
  // start runs only on the first step of each part, while running_ is false.
  if (!running_) {
    debugPrint("Begin state: 0x%x\n", identity);
    state->start(now);
  }
  state->update(now);
  running_ = state->advance();
  if (running_) return;
  debugPrint("End state: 0x%x\n", identity);
  state->stop();
  // The next step starts the next part, since running_ is now false.
  ++currentIndex_;
}
