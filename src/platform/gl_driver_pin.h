// Under AddressSanitizer, the OpenGL driver stays loaded to the end of the
// process: what the driver keeps until exit is reported by LeakSanitizer,
// and once the driver has been unloaded those reports have no names that a
// suppression can match. Does nothing in other builds.
#pragma once

namespace platform {

// Call once a GL context exists (the driver is loaded then).
void keepGlDriverLoaded();

}  // namespace platform
