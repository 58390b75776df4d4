/*
 * Holds the requests, sorted by show time, in a queue. Each presented frame takes every request
 * now due, so requests falling on the same frame are all written from the same back buffer.
 */
#include "app/screenshot_taker.h"

#include <algorithm>

#include "platform/platform.h"
#include "render/display.h"

ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests) {
  // The stable sort keeps requests with equal times in the order given.
  std::stable_sort(requests.begin(), requests.end(),
                   [](const auto& a, const auto& b) { return a.showTimeMs < b.showTimeMs; });
  due_.assign(requests.begin(), requests.end());
}

ScreenshotTaker::~ScreenshotTaker() {
  for (const ScreenshotRequest& shot : due_)
    noticePrint("Screenshot %s at %u ms not taken: the show ended first.\n", shot.file.c_str(),
               shot.showTimeMs);
}

void ScreenshotTaker::framePresented(double showTimeMs) {
  while (!due_.empty() && due_.front().showTimeMs <= showTimeMs) {
    const ScreenshotRequest& shot = due_.front();
    // On a failed write the error is reported, and the request is popped either way.
    if (ember::writeScreenshot(shot.file))
      debugPrint("Screenshot %s at %.0f ms.\n", shot.file.c_str(), showTimeMs);
    else
      platform::reportFatalError("Screenshot", "Could not write " + shot.file + ".");
    due_.pop_front();
  }
}
