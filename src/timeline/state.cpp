#include "timeline/state.h"

#include "platform/clock.h"

void State::start() { startTick = platform::tickCount(); }

bool State::advance() {
  if (length != 0 && elapsed != 0) return elapsed < length;
  return true;
}

bool State::update() {
  uint32_t now = platform::tickCount();
  elapsed = static_cast<int32_t>(now - startTick);
  if (length != 0 && now != startTick) return elapsed < length;
  return true;
}

void StateGroup::start() {
  startTick = platform::tickCount();
  for (auto& child : children_)
    if (child->startTime == 0) child->start();
}

void StateGroup::stop() {
  for (auto& child : children_) child->stop();
}

bool StateGroup::advance() {
  bool running = !timedOut();
  for (auto& child : children_) {
    if (child->started()) {
      // A child that has timed out stays finished: it is neither advanced
      // nor started again.
      if (!child->timedOut() && !child->advance() && length == 0) running = false;
    } else if (!timedOut() && child->startTime <= elapsed) {
      child->start();
      child->advance();
    }
  }
  return running;
}

bool StateGroup::update() {
  uint32_t now = platform::tickCount();
  elapsed = static_cast<int32_t>(now - startTick);
  bool result = !(length != 0 && now != startTick && elapsed >= length);
  for (auto& child : children_)
    if (child->started() && !child->timedOut()) result = child->update() || result;
  return result;
}

void StateGroup::render() {
  for (auto& child : children_)
    if (child->started() && !child->timedOut()) child->render();
}

void StateGroup::addChild(std::shared_ptr<State> child) {
  child->parent = this;
  children_.push_back(std::move(child));
}
