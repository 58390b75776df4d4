// The layer types of the show beyond the two built-in ones.
#pragma once

#include "timeline/part_manager.h"

LayerRegistry showLayerTypes();
