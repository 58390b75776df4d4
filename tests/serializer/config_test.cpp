/*
 * Tests Config loading an XML file set by setFileName. After load it calls each registered
 * listener, then answers dotted-path lookups below the root element, whatever that element is
 * named. Also checks Config's error messages and the "source : message" text of ember::Exception.
 */
#include <gtest/gtest.h>

#include "serializer/serializer.h"
#include "support/temp_dir.h"

namespace {

// Reads a value inside the callback, which shows the document is ready when listeners are
// notified.
struct CountingListener : Config::LoadListener {
  void onConfigLoaded(Config& config) override {
    ++loads;
    width = config.getInt("screen.x");
  }
  int loads = 0;
  int width = 0;
};

}  // namespace

TEST(Config, DottedPathsLookBelowTheRootWhateverItsName) {
  TempDir dir;
  dir.write("c.xml",
            "<anything><screen><x>1024</x><y>576</y><windowed>true</windowed><t/></screen></anything>");
  Config config;
  CountingListener listener;
  config.addLoadListener(&listener);
  config.setFileName("c.xml");
  config.load();
  EXPECT_EQ(listener.loads, 1);
  EXPECT_EQ(listener.width, 1024);
  // In any order: each lookup starts again from the root.
  EXPECT_EQ(config.getInt("screen.y"), 576);
  EXPECT_EQ(config.getInt("screen.x"), 1024);
  EXPECT_EQ(config.getString("screen.windowed"), "true");
  // An empty element reads as an empty string.
  EXPECT_EQ(config.getString("screen.t"), "");
  // The empty path names the root element itself.
  EXPECT_EQ(config.find("").name(), "anything");
}

TEST(Config, Errors) {
  TempDir dir;
  dir.write("c.xml", "<c><screen><x>1</x></screen></c>");
  dir.write("empty.xml", "<!-- nothing -->");
  Config config;
  config.setFileName("c.xml");
  config.load();
  try {
    config.getInt("screen.y");
    FAIL();
  } catch (const ember::Exception& error) {
    // The message names only the missing last part of the path, not the whole path.
    EXPECT_STREQ(error.what(), "Node not found: y");
  }
  // has returns false for a missing path, where getInt throws.
  EXPECT_FALSE(config.has("window.x"));

  config.setFileName("empty.xml");
  try {
    config.load();
    FAIL();
  } catch (const ember::Exception& error) {
    // A file with only a comment has no root element, and the message says Config.xml whatever
    // file name was set.
    EXPECT_STREQ(error.what(), "Config.xml has no root.");
  }
  config.setFileName("missing.xml");
  // A missing file fails in the reader with a Serializer::Exception.
  EXPECT_THROW(config.load(), Serializer::Exception);
}

// With a source, the text is the source, " : ", then the message. Without one, it is the message
// alone.
TEST(Exception, TextIsSourceThenMessage) {
  EXPECT_STREQ(ember::Exception("Invalid XML for part definition.", "PartManager").what(),
               "PartManager : Invalid XML for part definition.");
  EXPECT_STREQ(ember::Exception("Node not found: x").what(), "Node not found: x");
}
