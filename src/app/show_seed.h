// The seed of the show's random choices.
#pragma once

#include <cstdint>
#include <optional>

// The seed asked for, or else one drawn from the system's entropy, within
// the range --seed accepts. Says which on standard error, so that any show
// can be played again.
uint32_t chooseShowSeed(const std::optional<uint32_t>& asked);
