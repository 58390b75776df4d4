/*
 * States keep their timing in startTick and elapsed. update measures elapsed from the recorded
 * start tick, and advance judges from that last measure. A group passes both to its children,
 * starting each once its startTime is reached.
 */
#include "timeline/state.h"

void State::start(uint32_t now) { startTick = now; }

bool State::advance() {
  if (length != 0 && elapsed != 0) return elapsed < length;
  return true;
}

bool State::update(uint32_t now) {
  // startTick 1000, now 1250 and length 200 give elapsed 250 and false.
  elapsed = static_cast<int32_t>(now - startTick);
  if (length != 0 && now != startTick) return elapsed < length;
  return true;
}

void StateGroup::start(uint32_t now) {
  startTick = now;
  // Later children wait for advance to start them.
  for (auto& child : children_)
    if (child->startTime == 0) child->start(now);
}

void StateGroup::stop() {
  for (auto& child : children_) child->stop();
}

bool StateGroup::advance() {
  const uint32_t lastUpdate = startTick + static_cast<uint32_t>(elapsed);
  bool running = !timedOut();
  for (auto& child : children_) {
    if (child->started()) {
      // A child that has timed out stays finished: it is neither advanced
      // nor started again.
      if (!child->timedOut() && !child->advance() && length == 0) running = false;
    } else if (!timedOut() && child->startTime <= elapsed) {
      child->start(lastUpdate);
      child->advance();
    }
  }
  return running;
}

bool StateGroup::update(uint32_t now) {
  elapsed = static_cast<int32_t>(now - startTick);
  bool result = !(length != 0 && now != startTick && elapsed >= length);
  for (auto& child : children_)
    if (child->started() && !child->timedOut()) result = child->update(now) || result;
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
