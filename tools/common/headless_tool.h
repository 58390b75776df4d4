// The frame of the tools and benchmarks that draw off screen: the platform
// layer started, a headless OpenGL display of the given size made, the
// tool's work run, and both released again.
#pragma once

#include <functional>

// Runs `work` on the display and returns its result. A display that cannot
// be made, or an exception out of `work`, is reported on standard error
// after "`name`: " and gives 1.
int runOnHeadlessDisplay(const char* name, int width, int height,
                         const std::function<int()>& work);
