// Timed objects of the show. A State is started, advanced, updated,
// rendered and stopped; it has a start time relative to its parent and an
// optional length (0 = unbounded). Times are milliseconds of the show clock,
// handed down from the root of the tree: the tree itself reads no clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StateGroup;

class State {
 public:
  State() = default;
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  virtual void start(uint32_t now);
  virtual void stop() {}
  // Whether the state is still running.
  virtual bool advance();
  virtual bool update(uint32_t now);
  virtual void render() {}

  // Length reached: a length, a measured elapsed time, and elapsed >= length.
  bool timedOut() const { return length != 0 && elapsed != 0 && elapsed >= length; }
  bool started() const { return startTick != 0; }

  std::string name = "default";
  std::string id;
  uint32_t startTick = 0;  // 0: never started
  int32_t startTime = 0;   // offset from the parent's start
  int32_t elapsed = 0;     // since start, as of the last update
  int32_t length = 0;      // 0: unbounded
  StateGroup* parent = nullptr;
};

// A State with ordered children, started when their time comes.
class StateGroup : public State {
 public:
  void start(uint32_t now) override;
  void stop() override;
  // Starts the children whose time has come at the time of the last update.
  bool advance() override;
  bool update(uint32_t now) override;
  void render() override;

  // Appends a child and makes this its parent.
  void addChild(std::shared_ptr<State> child);
  const std::vector<std::shared_ptr<State>>& children() const { return children_; }

 private:
  std::vector<std::shared_ptr<State>> children_;
};
