#include <gtest/gtest.h>

#include "timeline/state.h"

namespace {

// A state that counts what is done to it.
struct Probe : State {
  void start(uint32_t now) override {
    State::start(now);
    ++starts;
  }
  void render() override { ++renders; }
  int starts = 0;
  int renders = 0;
};

std::shared_ptr<Probe> probe(int32_t startTime, int32_t length) {
  auto p = std::make_shared<Probe>();
  p->startTime = startTime;
  p->length = length;
  return p;
}

class StateGroupTest : public ::testing::Test {
 protected:
  // Runs one frame `ms` later the way the show sequence does: update, then
  // advance.
  bool frame(State& state, uint32_t ms) {
    now += ms;
    state.update(now);
    return state.advance();
  }

  uint32_t now = 5000;  // show time
};

}  // namespace

TEST_F(StateGroupTest, ChildrenStartWhenTheirTimeHasComeNotExactlyAtIt) {
  StateGroup group;
  group.length = 1000;
  auto first = probe(0, 0);
  auto later = probe(250, 0);
  auto never = probe(1500, 0);  // starts after the group's end
  group.addChild(first);
  group.addChild(later);
  group.addChild(never);

  group.start(now);
  EXPECT_EQ(first->starts, 1);  // in the group's start, before any advance
  EXPECT_EQ(later->starts, 0);

  EXPECT_TRUE(frame(group, 200));
  EXPECT_EQ(later->starts, 0);
  EXPECT_TRUE(frame(group, 100));  // at 300 ms: the first advance past 250
  EXPECT_EQ(later->starts, 1);
  EXPECT_EQ(later->startTick, now);  // its own clock starts now

  while (frame(group, 100)) {
  }
  EXPECT_EQ(group.elapsed, 1000);
  EXPECT_EQ(never->starts, 0);
}

TEST_F(StateGroupTest, AnUnboundedGroupEndsWhenOneRunningChildHasFinished) {
  // An unbounded child that decides itself when it is done, as speech does.
  struct Finisher : State {
    bool advance() override { return !done; }
    bool done = false;
  };
  StateGroup part;  // length 0
  auto endless = probe(0, 0);
  auto timed = probe(0, 100);  // times out, and is then left alone
  auto finisher = std::make_shared<Finisher>();
  part.addChild(endless);
  part.addChild(timed);
  part.addChild(finisher);
  part.start(now);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(frame(part, 200));
  finisher->done = true;
  EXPECT_FALSE(frame(part, 200));
}

TEST_F(StateGroupTest, ATimedOutChildIsNeitherRenderedNorRestarted) {
  StateGroup group;
  group.length = 5000;
  auto brief = probe(0, 100);
  group.addChild(brief);
  group.start(now);
  frame(group, 50);
  group.render();
  EXPECT_EQ(brief->renders, 1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(frame(group, 100));
  group.render();
  EXPECT_EQ(brief->renders, 1);
  EXPECT_EQ(brief->starts, 1);
}

TEST_F(StateGroupTest, AStateNotYetUpdatedSinceItsStartIsNotTimedOut) {
  State state;
  state.length = 100;
  state.start(now);
  EXPECT_TRUE(state.advance());  // elapsed is still 0
  EXPECT_FALSE(state.update(now + 100));
  EXPECT_FALSE(state.advance());
  EXPECT_TRUE(state.timedOut());
}
