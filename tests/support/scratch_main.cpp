// The main of every test program: the tests run in a scratch working
// directory of their own, removed afterwards, so that nothing a test writes
// (data/, cache/, screenshots) can land in the checkout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tavrin-tests-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("tavrin tests: no scratch directory");
    return 1;
  }
  const fs::path scratch = pattern;
  fs::current_path(scratch);
  const int result = RUN_ALL_TESTS();
  fs::current_path(scratch.parent_path());
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return result;
}
