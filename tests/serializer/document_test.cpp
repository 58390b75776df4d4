/*
 * Tests the XML document readers: xi:include expansion, the limits on includes, parse error texts,
 * finding the root, and the file writer. An include element is replaced in the tree by the
 * included file's root element. href is resolved relative to the outermost file's directory. An
 * include that fails or exceeds a limit is dropped from its place and posts a quit request rather
 * than throwing, while a parse error or a missing top-level file throws a Serializer::Exception.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "serializer/serializer.h"
#include "support/temp_dir.h"

using Serializer::DocumentFileReader;
using Serializer::ElementReader;

namespace {

// Names of the root's children, in order.
std::string childNames(ElementReader& element) {
  std::string names;
  // rewind is needed because nextChild walks forward from wherever the element was left.
  element.rewind();
  while (ElementReader* child = element.nextChild()) names += child->name() + " ";
  return names;
}

}  // namespace

TEST(Document, IncludesAreReplacedByTheIncludedRootRelativeToTheOutermostFile) {
  TempDir dir;
  dir.write("data/parts.xml",
            R"(<?xml version="1.0"?><parts><part id="a"/><xi:include href="more.xml"/><part id="z"/></parts>)");
  // The nested include names its file relative to data/, not to sub/.
  dir.write("data/more.xml", R"(<parts><part id="b"/><xi:include href="sub/last.xml"/></parts>)");
  dir.write("data/sub/last.xml", R"(<part id="c"/>)");

  DocumentFileReader document("data/parts.xml");
  ElementReader& root = *document.nextChild();
  // The include's place holds more.xml's root, named parts, between the two part elements.
  EXPECT_EQ(childNames(root), "part parts part ");
  root.rewind();
  root.nextChild();
  ElementReader& included = *root.nextChild();
  EXPECT_EQ(childNames(included), "part part ");
  included.rewind();
  std::string id;
  included.nextChild();
  // The second child of the included root is last.xml's part, with id c, which shows the nested
  // include was resolved from data/.
  included.nextChild()->readId(&id);
  EXPECT_EQ(id, "c");
  // No quit request is posted when every include resolves.
  EXPECT_FALSE(platform::quitPosted());
}

TEST(Document, AFileNameWithoutDirectoryResolvesIncludesInTheWorkingDirectory) {
  TempDir dir;
  dir.write("top.xml", R"(<r><xi:include href="inner.xml"/></r>)");
  dir.write("inner.xml", R"(<inner/>)");
  DocumentFileReader document("top.xml");
  EXPECT_EQ(childNames(*document.nextChild()), "inner ");
}

TEST(Document, AFailingIncludeIsReportedAndLeavesNothingInItsPlace) {
  TempDir dir;
  dir.write("top.xml", R"(<r><a/><xi:include href="missing.xml"/><b/></r>)");
  DocumentFileReader document("top.xml");
  EXPECT_EQ(childNames(*document.nextChild()), "a b ");
  EXPECT_TRUE(platform::quitPosted());
}

TEST(Document, AFileThatIncludesItselfStopsExpanding) {
  TempDir dir;
  dir.write("loop.xml", R"(<r><xi:include href="loop.xml"/></r>)");
  DocumentFileReader document("loop.xml");
  // A self-include cannot expand forever. It stops and posts a quit request.
  EXPECT_TRUE(platform::quitPosted());
}

TEST(Document, IncludesNestSixteenDeepAtMost) {
  // A file as deep as the parser allows, including itself at the bottom:
  // every level would add 98 more, to a depth no recursive reader survives.
  TempDir dir;
  std::string text;
  for (int i = 0; i < 98; ++i) text += "<a>";
  text += R"(<xi:include href="deep.xml"/>)";
  for (int i = 0; i < 98; ++i) text += "</a>";
  dir.write("deep.xml", text);

  DocumentFileReader document("deep.xml");
  int depth = 0;
  // Each a has exactly one child, so following the first child walks the whole depth.
  for (ElementReader* element = document.nextChild(); element; element = element->nextChild()) {
    EXPECT_EQ(element->name(), "a");
    ++depth;
  }
  // 98 * 17 = 1666 levels, after which the seventeenth file's include is dropped.
  EXPECT_EQ(depth, 98 * 17);  // the file and sixteen nested copies
  EXPECT_TRUE(platform::quitPosted());
}

TEST(Document, IncludesPastTheLimitAreDroppedWithoutWalkingTheDocumentAgain) {
  TempDir dir;
  dir.write("leaf.xml", "<leaf/>");
  // Each include used to send the walk back over every sibling before it.
  constexpr int siblings = 200'000;
  std::string text = "<r>";
  for (int i = 0; i < siblings; ++i) text += "<a/>";
  for (int i = 0; i < 5000; ++i) text += R"(<xi:include href="leaf.xml"/>)";
  dir.write("many.xml", text + "</r>");

  DocumentFileReader document("many.xml");
  ElementReader& root = *document.nextChild();
  int a = 0, leaves = 0, others = 0;
  while (ElementReader* child = root.nextChild())
    ++(child->name() == "a" ? a : child->name() == "leaf" ? leaves : others);
  EXPECT_EQ(a, siblings);
  // 1000 of the 5000 includes are expanded. The rest are dropped, and the 200,000 siblings stay in
  // place.
  EXPECT_EQ(leaves, 1000);
  EXPECT_EQ(others, 0);
  EXPECT_TRUE(platform::quitPosted());
}

TEST(Document, ParseErrorsNameTheFileTheProblemAndTheLine) {
  TempDir dir;
  // The parser names the line of the element left open.
  dir.write("bad.xml", "<parts>\n  <part>\n</parts>\n");
  try {
    DocumentFileReader document("bad.xml");
    FAIL() << "no exception";
  } catch (const Serializer::Exception& error) {
    EXPECT_STREQ(error.what(), "File:bad.xml\n\"Error reading end tag.\" on line: 2");
  }
  try {
    DocumentFileReader document("absent.xml");
    FAIL() << "no exception";
  } catch (const Serializer::Exception& error) {
    EXPECT_STREQ(error.what(), "File:absent.xml\n\"Failed to open file\" on line: 0");
  }
  try {
    Serializer::DocumentMemoryReader document("<a>\n<b></a>");
    FAIL() << "no exception";
  } catch (const Serializer::Exception& error) {
    // A memory reader has no file name, so its text begins with the quoted message.
    EXPECT_STREQ(error.what(), "\"Error reading end tag.\" on line: 2");
  }
}

TEST(Document, TheDocumentsRootIsItsFirstElementPastTheDeclarationAndComments) {
  Serializer::DocumentMemoryReader document(
      "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<parts><part/></parts>");
  ElementReader* root = document.nextChild();
  ASSERT_NE(root, nullptr);
  // The XML declaration and the comment are skipped, so the first child is the first element.
  EXPECT_EQ(root->name(), "parts");
}

TEST(Document, AFileWriterSavesOnceWhenDestroyed) {
  TempDir dir;
  {
    Serializer::DocumentFileWriter writer("out.xml");
    writer.createChild("camera")->createChild("wp")->writeReal(2);
    // Nothing is written until the writer is destroyed. Reals are saved with four decimals and
    // children are indented by four spaces.
    EXPECT_FALSE(std::filesystem::exists("out.xml"));
  }
  EXPECT_EQ(dir.read("out.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<camera>\n    <wp>2.0000</wp>\n</camera>\n");
}
