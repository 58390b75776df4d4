#include <gtest/gtest.h>

#include "serializer/serializer.h"

using Serializer::DocumentMemoryReader;
using Serializer::ElementReader;

namespace {

// The root element of a document parsed from `text`.
struct Parsed {
  explicit Parsed(const char* text) : document(text), root(*document.nextChild()) {}
  DocumentMemoryReader document;
  ElementReader& root;
};

std::string textOf(ElementReader* reader) {
  std::string text;
  if (reader) reader->readText(&text);
  return text;
}

}  // namespace

TEST(ElementReader, EqualNamesAreWalkedInTurnOnlyWhileTheCursorIsOnThem) {
  Parsed bb("<r><b>1</b><b>2</b></r>");
  EXPECT_EQ(textOf(bb.root.getChild("b")), "1");
  EXPECT_EQ(textOf(bb.root.getChild("b")), "2");

  // The skipped a is not handed out, so the cursor stays one place behind.
  Parsed abb("<r><a>0</a><b>1</b><b>2</b></r>");
  EXPECT_EQ(textOf(abb.root.getChild("b")), "1");
  EXPECT_EQ(textOf(abb.root.getChild("b")), "1");
}

TEST(ElementReader, ALookupBehindTheCursorFailsAndRewinds) {
  Parsed ba("<r><b>1</b><a>2</a></r>");
  EXPECT_EQ(textOf(ba.root.getChild("a")), "2");
  EXPECT_EQ(ba.root.getChild("b"), nullptr);
  EXPECT_EQ(textOf(ba.root.getChild("b")), "1");
}

TEST(ElementReader, ACommentOrTextBetweenValuesEndsTheSearch) {
  Parsed commented("<r><a>1</a><!-- note --><b>2</b></r>");
  EXPECT_EQ(commented.root.getChild("b"), nullptr);
  Parsed mixed("<r><a>1</a>loose text<b>2</b></r>");
  EXPECT_EQ(mixed.root.getChild("b"), nullptr);
  // nextChild stops there too, without rewinding.
  EXPECT_EQ(textOf(commented.root.nextChild()), "1");
  EXPECT_EQ(commented.root.nextChild(), nullptr);
  EXPECT_EQ(commented.root.nextChild(), nullptr);
}

TEST(ElementReader, NextChildWalksElementsOfAnyNameAndRewindStartsAgain) {
  Parsed parsed("<r><a>1</a><b>2</b></r>");
  EXPECT_EQ(parsed.root.nextChild()->name(), "a");
  EXPECT_EQ(parsed.root.nextChild()->name(), "b");
  EXPECT_EQ(parsed.root.nextChild(), nullptr);
  parsed.root.rewind();
  EXPECT_EQ(parsed.root.nextChild()->name(), "a");
}

TEST(ElementReader, ValuesAreReadFromText) {
  Parsed parsed(
      "<r><i>  -42abc</i><n>xyz</n><f>2.5e1kg</f><c>#0000001F</c><h>1F</h>"
      "<t>hello</t><e/><big>99999999999</big><cd><![CDATA[a<b]]></cd></r>");
  int32_t i = 7;
  EXPECT_TRUE(parsed.root.getChild("i")->readInt(&i));
  EXPECT_EQ(i, -42);
  EXPECT_TRUE(parsed.root.getChild("n")->readInt(&i));
  EXPECT_EQ(i, 0);
  double f = 0;
  EXPECT_TRUE(parsed.root.getChild("f")->readReal(&f));
  EXPECT_DOUBLE_EQ(f, 25.0);
  uint32_t c = 0;
  EXPECT_TRUE(parsed.root.getChild("c")->readColour(&c));
  EXPECT_EQ(c, 0x1Fu);
  c = 0;
  EXPECT_TRUE(parsed.root.getChild("h")->readColour(&c));
  EXPECT_EQ(c, 0x1Fu);
  EXPECT_EQ(textOf(parsed.root.getChild("t")), "hello");
  // Without text every read says so and leaves the output alone.
  i = 7;
  ElementReader* empty = parsed.root.getChild("e");
  EXPECT_FALSE(empty->readInt(&i));
  EXPECT_FALSE(empty->readText());
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(parsed.root.getChild("big")->readInt(&i));
  EXPECT_EQ(i, INT32_MAX);
  EXPECT_EQ(textOf(parsed.root.getChild("cd")), "a<b");
}

TEST(ElementReader, IdComesFromTheAttributeOrElseTheChildElement) {
  Parsed parsed(R"(<r><x id="fromAttribute"><id>fromElement</id></x><y><id>fromElement</id></y><z/></r>)");
  std::string id;
  EXPECT_TRUE(parsed.root.nextChild()->readId(&id));
  EXPECT_EQ(id, "fromAttribute");
  EXPECT_TRUE(parsed.root.nextChild()->readId(&id));
  EXPECT_EQ(id, "fromElement");
  EXPECT_FALSE(parsed.root.nextChild()->readId(&id));
  std::string type;
  EXPECT_FALSE(parsed.root.readAttribute("type", &type));
}

TEST(ElementReader, AFileOfManyChildrenIsWalkedAndSearchedInOnePass) {
  // Each read steps on from the cursor: counting out from the first child
  // every time would make this a quarter of an hour's work.
  constexpr int count = 400'000;
  std::string text = "<r>";
  for (int i = 0; i < count; ++i) text += "<a/>";
  text += "<b>last</b></r>";
  DocumentMemoryReader document(text);
  ElementReader& root = *document.nextChild();

  EXPECT_EQ(textOf(root.getChild("b")), "last");
  EXPECT_EQ(root.nextChild()->name(), "a");  // the cursor moved on by one only
  root.rewind();
  int walked = 0;
  while (root.nextChild()) ++walked;
  EXPECT_EQ(walked, count + 1);
  EXPECT_EQ(root.getChild("a"), nullptr);  // past the end: fails and rewinds
  EXPECT_EQ(root.nextChild()->name(), "a");
}
