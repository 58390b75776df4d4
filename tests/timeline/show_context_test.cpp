/*
 * Checks that ShowContext keeps one pointer per type: set stores or replaces it, set with nullptr
 * removes it, find gives nullptr for a type never set, and other types are left untouched.
 */
#include <gtest/gtest.h>

#include "timeline/show_context.h"

namespace {

// These empty types serve only as distinct keys.
struct Mixer {};
struct Palette {};

}  // namespace

TEST(ShowContext, ASubsystemIsFoundByItsTypeUntilItIsTakenOut) {
  ShowContext context;
  Mixer mixer, other;
  Palette palette;
  EXPECT_EQ(context.find<Mixer>(), nullptr);

  context.set(&mixer);
  context.set(&palette);
  EXPECT_EQ(context.find<Mixer>(), &mixer);
  EXPECT_EQ(context.find<Palette>(), &palette);

  context.set(&other);  // replaces the one before
  EXPECT_EQ(context.find<Mixer>(), &other);

  context.set<Mixer>(nullptr);
  EXPECT_EQ(context.find<Mixer>(), nullptr);
  EXPECT_EQ(context.find<Palette>(), &palette);
}
