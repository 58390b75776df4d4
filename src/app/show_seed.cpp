#include "app/show_seed.h"

#include <random>

#include "platform/debug_print.h"

namespace {

// What --seed takes: up to nine digits.
constexpr uint32_t seedRange = 1000000000;

}  // namespace

uint32_t chooseShowSeed(const std::optional<uint32_t>& asked) {
  const uint32_t seed = asked ? *asked : static_cast<uint32_t>(std::random_device{}() % seedRange);
  noticePrint("Seed %u (--seed %u plays this show again).\n", seed, seed);
  return seed;
}
