/*
 * Loads parts.xml files, written into a scratch directory, through PartManager and checks the tree
 * it builds under root(). Each element's type picks a registered builder. Ids, start times and
 * lengths come from attributes or child elements. Nested parts and includes flatten into one list,
 * and errors throw with their messages. The later tests turn the loaded parts into a sequence with
 * fillSequence() and drive it with step() at given times.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "serializer/serializer.h"
#include "support/diagnostics_on.h"
#include "support/temp_dir.h"
#include "timeline/part_manager.h"

namespace {

class PartManagerTest : public ::testing::Test {
 protected:
  // Loads `xml` as the part definitions file.
  void load(const std::string& xml) {
    dir.write("data/parts.xml", xml);
    manager.load("data/parts.xml");
  }
  // Children are held as pointers to a base type, so these cast to Layer to reach id, length and
  // children; at() throws on a missing index instead of reading past the end.
  Layer& part(size_t i) { return static_cast<Layer&>(*manager.root().children().at(i)); }
  Layer& child(Layer& parent, size_t i) { return static_cast<Layer&>(*parent.children().at(i)); }

  TempDir dir;
  // Built with no registry argument, so only built-in types such as default_part and default are
  // known.
  PartManager manager;
};

// Something outside the built-in types, to show that more can be registered.
struct Marker : Layer {};

}  // namespace

// The type attribute selects the class: default_part builds a Part, and an element with no type
// gets a NullLayer. A layer with no length of its own takes its parent's.
TEST_F(PartManagerTest, BuildsTheTreeByTypeWithIdsTimesAndOneLevelOfLengthInheritance) {
  load(R"(<parts>
    <part type="default_part" id="first"><length>20000</length>
      <layer><startTime>500</startTime>
        <layer id="grandchild"/>
      </layer>
      <layer type="default"><length>300</length></layer>
    </part>
    <part><id>second</id></part>
  </parts>)");
  ASSERT_EQ(manager.root().children().size(), 2u);
  Layer& first = part(0);
  EXPECT_NE(dynamic_cast<Part*>(&first), nullptr);
  EXPECT_EQ(first.name, "default_part");
  EXPECT_EQ(first.id, "first");
  EXPECT_EQ(first.length, 20000);
  EXPECT_EQ(first.parent, &manager.root());

  Layer& timed = child(first, 0);
  EXPECT_NE(dynamic_cast<NullLayer*>(&timed), nullptr);
  EXPECT_EQ(timed.startTime, 500);
  EXPECT_EQ(timed.length, 20000);  // from its parent
  // Attached before its parent had a length of its own: keeps 0.
  EXPECT_EQ(child(timed, 0).length, 0);
  EXPECT_EQ(child(timed, 0).id, "grandchild");
  EXPECT_EQ(child(first, 1).length, 300);

  // The second part's id comes from a child element rather than an attribute.
  EXPECT_EQ(part(1).id, "second");
  EXPECT_EQ(part(1).name, "default");
  EXPECT_EQ(part(1).length, 0);  // the root's
}

TEST_F(PartManagerTest, AnIdElementAfterTheFirstChildHidesThatChildFromTheLayer) {
  load(R"(<parts>
    <part><length>100</length><id>late</id></part>
    <part><id>early</id><length>100</length></part>
  </parts>)");
  EXPECT_EQ(part(0).id, "late");
  // Its length element comes before the id, so it is never read and the length stays at the root's
  // 0.
  EXPECT_EQ(part(0).length, 0);
  EXPECT_EQ(part(1).length, 100);
}

TEST_F(PartManagerTest, NestedPartsFlattenInDocumentOrderAndIncludesJoinIn) {
  dir.write("data/generated.xml", R"(<parts><part id="g1"/><part id="g2"/></parts>)");
  // href is resolved beside parts.xml in data/, the <other> element is skipped, and the included
  // parts take the include's place in document order.
  load(R"(<parts><part id="a"/><parts><part id="b"/><other/><parts><part id="c"/></parts></parts>
          <xi:include href="generated.xml"/><part id="d"/></parts>)");
  std::string ids;
  for (auto& state : manager.root().children()) ids += state->id + " ";
  EXPECT_EQ(ids, "a b c g1 g2 d ");
}

TEST_F(PartManagerTest, APartsFileThatIncludesItselfDeepDownEndsItsNesting) {
  // Its expansion once nested parts a hundred thousand deep, and walking
  // them overflowed the stack.
  std::string xml;
  for (int i = 0; i < 97; ++i) xml += "<parts>";
  xml += R"(<part id="deep"/><xi:include href="parts.xml"/>)";
  for (int i = 0; i < 97; ++i) xml += "</parts>";
  // The file includes itself from inside 97 levels of nesting; loading stops the nesting with 17
  // parts and posts a quit.
  load(xml);
  EXPECT_EQ(manager.root().children().size(), 17u);  // the file's part and sixteen copies
  EXPECT_TRUE(platform::quitPosted());
}

TEST_F(PartManagerTest, MoreLayerTypesCanBeRegistered) {
  // The extra type is added beside the built-ins, which stay in registry().
  PartManager withMarker({{"marker", std::make_shared<LayerBuilder<Marker>>()}});
  dir.write("data/parts.xml", R"(<parts><part type="marker"/></parts>)");
  withMarker.load("data/parts.xml");
  EXPECT_NE(dynamic_cast<Marker*>(withMarker.root().children().at(0).get()), nullptr);
  EXPECT_EQ(withMarker.registry().count("default_part"), 1u);
}

TEST_F(PartManagerTest, ASharedLayerMayServeManyPartsButNeverItself) {
  // A builder that hands out one layer for every element, as the arcs do.
  struct SharedBuilder : LayerBuilderBase {
    std::shared_ptr<Layer> build() override { return layer; }
    std::shared_ptr<Layer> layer = std::make_shared<Marker>();
  };
  auto builder = std::make_shared<SharedBuilder>();
  PartManager shared({{"shared", builder}});
  dir.write("data/parts.xml", R"(<parts>
    <part><layer type="shared"/></part><part><layer><layer type="shared"/></layer></part></parts>)");
  // One Marker serves two parts, once directly and once inside a null layer, and that is accepted.
  shared.load("data/parts.xml");
  EXPECT_EQ(shared.root().children().size(), 2u);

  // Here the shared layer would be its own grandchild, which load rejects with the message below.
  dir.write("data/parts.xml", R"(<parts><part><layer type="shared">
    <layer><layer type="shared"/></layer></layer></part></parts>)");
  try {
    shared.load("data/parts.xml");
    FAIL();
  } catch (const ember::Exception& error) {
    EXPECT_STREQ(error.what(), "Layers : Layer nested in itself: shared");
  }
}

TEST_F(PartManagerTest, Errors) {
  struct Case {
    const char* xml;
    const char* message;
  } cases[] = {
      {R"(<part/>)", "PartManager : Invalid XML for part definition."},
      {R"(<parts><part id="kept"/><part type="Fade"/></parts>)", "Layers : Unknown layer type: Fade"},
  };
  // The first case fails because the root is not <parts>; the second fails at the unknown type
  // after the kept part is attached. Both load into the same manager, so the tree checked below is
  // the one the second failure left.
  for (const Case& c : cases) {
    try {
      load(c.xml);
      ADD_FAILURE() << c.xml;
    } catch (const ember::Exception& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // The part before the failing one stays attached.
  ASSERT_EQ(manager.root().children().size(), 1u);
  EXPECT_EQ(part(0).id, "kept");
  // An unclosed root is caught by the serializer before PartManager sees any element.
  EXPECT_THROW(load("<parts>"), Serializer::Exception);
}

TEST_F(PartManagerTest, TheSequencePlaysPartsOneAfterAnotherOneFrameApart) {
  load(R"(<parts><part><length>200</length></part><part><length>200</length></part></parts>)");
  manager.fillSequence();
  // While DiagnosticsOn lives, the beginning and end of each part are logged to stderr, which is
  // captured here to count them.
  DiagnosticsOn diagnostics;
  testing::internal::CaptureStderr();
  int frames = 0;
  // The frame cap keeps a sequence that never ends from hanging the test.
  while (manager.currentIndex() < manager.count() && frames < 100) {
    manager.step(1000 + 50 * frames);
    ++frames;
  }
  const std::string log = testing::internal::GetCapturedStderr();
  // Each part: a start frame at 0 ms, then 50, 100, 150 and the end at 200.
  EXPECT_EQ(frames, 10);
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Begin state: 0x"), 2u);
  EXPECT_EQ(count("End state: 0x"), 2u);
  EXPECT_EQ(manager.current(), nullptr);
}

// fillSequence on no parts leaves count 0, and a step keeps the index at 0 with no current part.
TEST_F(PartManagerTest, AnEmptySequenceIsOverAtOnce) {
  load("<parts/>");
  manager.fillSequence();
  manager.step(1000);
  EXPECT_EQ(manager.count(), 0u);
  EXPECT_EQ(manager.currentIndex(), 0u);
  EXPECT_EQ(manager.current(), nullptr);
}
