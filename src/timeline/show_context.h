// What every layer of the show reaches: the frame timer, the show camera and
// the long-lived subsystems of the running show. The show's world registers
// each subsystem when it makes it and takes it out when it goes; the part
// manager hands the context to every layer it builds. A layer asks for a
// subsystem by its type, context().find<SoundSystem>(), and gets null while
// there is none (before the world, or in a test that builds a layer on its
// own), so it checks before it uses one.
//
// The subsystems live in folders above the timeline: the context keeps them
// by type without knowing them, and a layer includes the header of the one
// it asks for.
#pragma once

#include <typeindex>
#include <unordered_map>

class FrameClock;
struct Waypoint;

class ShowContext {
 public:
  // The subsystem registered as a T, or null.
  template <typename T>
  T* find() const {
    const auto found = subsystems_.find(typeid(T));
    return found == subsystems_.end() ? nullptr : static_cast<T*>(found->second);
  }
  // Registers `subsystem` as the T of the show, in place of any before it;
  // null takes the T out.
  template <typename T>
  void set(T* subsystem) {
    if (subsystem)
      subsystems_[typeid(T)] = subsystem;
    else
      subsystems_.erase(typeid(T));
  }

  // The frame timer every animation scales with.
  FrameClock* clock = nullptr;
  // The pose that camera layers write and renderers read.
  Waypoint* camera = nullptr;

 private:
  std::unordered_map<std::type_index, void*> subsystems_;
};
