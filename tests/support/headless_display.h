// A headless display of a given size, made once for a whole test program:
//   [[maybe_unused]] auto* const display = addHeadlessDisplay(512, 256);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "render/display.h"

class HeadlessDisplay : public ::testing::Environment {
 public:
  HeadlessDisplay(int width, int height) : width_(width), height_(height) {}
  void SetUp() override {
    ASSERT_TRUE(platform::initialise(true));
    std::string error;
    output_ = platform::createHeadlessOutput(width_, height_, error);
    ASSERT_NE(output_, nullptr) << error;
    ASSERT_EQ(ember::createDisplay(*output_, width_, height_, 60), 0);
  }
  void TearDown() override {
    ember::releaseDisplay();
    output_.reset();
    platform::shutdown();
  }

 private:
  int width_;
  int height_;
  std::unique_ptr<platform::GlOutput> output_;
};

inline ::testing::Environment* addHeadlessDisplay(int width, int height) {
  return ::testing::AddGlobalTestEnvironment(new HeadlessDisplay(width, height));
}
