// The layer types of the show beyond the two built-in ones.
#pragma once

#include "timeline/part_manager.h"
#include "timeline/show_context.h"

// Builders that publish something of their own (the one ring of arcs) do it
// in `context`.
LayerRegistry showLayerTypes(ShowContext& context);
