/*
 * Turns SIGINT and SIGTERM into a flag that the handler sets and interrupted() later reads,
 * instead of ending the process.
 */
#include <csignal>

#include "platform/platform.h"

namespace platform {
namespace {

volatile std::sig_atomic_t interruptSeen = 0;

void onInterrupt(int) { interruptSeen = 1; }

}  // namespace

void catchInterrupts() {
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
}

bool interrupted() { return interruptSeen != 0; }

}  // namespace platform
