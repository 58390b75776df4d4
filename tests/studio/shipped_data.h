// The shipped data/ in the test's scratch directory, read where it lies,
// for as long as the object lives: declared before the members that read
// it when they are made.
#pragma once

#include <filesystem>

struct ShippedData {
  ShippedData() { std::filesystem::create_directory_symlink(TAVRIN_DATA_DIR, "data"); }
  ~ShippedData() { std::filesystem::remove("data"); }
};
