/*
 * Writes values into child elements and checks the text that comes out: elements indented by four
 * spaces, colours as a hash and eight hex digits, reals with four decimals, and markup characters
 * escaped. It then parses written text back to check that colour and real values survive.
 */
#include <gtest/gtest.h>

#include "serializer/serializer.h"

TEST(ElementWriter, WritesValuesAsTextOfChildElements) {
  Serializer::DocumentWriter document;
  Serializer::ElementWriter* root = document.createChild("layer");
  root->createChild("colour")->writeColour(0x1F);
  root->createChild("white")->writeColour(0xFFFFFFFF);
  root->createChild("real")->writeReal(1.5);
  root->createChild("negative")->writeReal(-0.25);
  root->createChild("length")->writeInt(-20000);
  root->createChild("name")->writeText("a < b & c");

  EXPECT_EQ(document.text(),
            "<layer>\n"
            "    <colour>#0000001F</colour>\n"
            "    <white>#FFFFFFFF</white>\n"
            "    <real>1.5000</real>\n"
            "    <negative>-0.2500</negative>\n"
            "    <length>-20000</length>\n"
            "    <name>a &lt; b &amp; c</name>\n"
            "</layer>\n");
}

TEST(ElementWriter, WhatIsWrittenReadsBack) {
  Serializer::DocumentWriter writer;
  Serializer::ElementWriter* root = writer.createChild("r");
  root->createChild("c")->writeColour(0x80FF0102);
  root->createChild("f")->writeReal(3.14159);

  Serializer::DocumentMemoryReader reader(writer.text());
  Serializer::ElementReader* r = reader.nextChild();
  uint32_t colour = 0;
  r->getChild("c")->readColour(&colour);
  EXPECT_EQ(colour, 0x80FF0102u);
  double real = 0;
  r->getChild("f")->readReal(&real);
  // The real is written with four decimals, so 3.14159 reads back as 3.1416, not as the value
  // written.
  EXPECT_DOUBLE_EQ(real, 3.1416);
}
