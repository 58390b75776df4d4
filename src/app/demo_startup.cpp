// The driver's start-up: its phases one call at a time, the pauses between
// them, and the waits for the news and for the palette.
#include <stdexcept>

#include "app/demo_driver.h"
#include "net/feed_manager.h"
#include "net/kuler.h"
#include "platform/platform.h"
#include "render/font_writer.h"
#include "render/resource_list.h"

namespace {

constexpr const char* partsFile = "data/parts.xml";
constexpr uint32_t phasePauseMs = 10;
// The last wait lasts at least this many polls, so that the first
// downloads have a moment to arrive.
constexpr int minimumReadyPolls = 100;

int number(StartupPhase phase) { return static_cast<int>(phase); }

}  // namespace

void DemoDriver::pauseAfterPhase() {
  // On the virtual clock of a headless run the clock moves on instead: such
  // runs need not pay a second of start-up.
  if (showClock_.isVirtual()) {
    showClock_.advance(phasePauseMs);
    return;
  }
  // The pauses of one phase keep to a schedule from its first pause, so
  // the loading frames drawn between its polls count towards them.
  const uint32_t now = platform::realTickCount();
  if (!pauseSchedule_) pauseSchedule_ = now;
  *pauseSchedule_ += phasePauseMs;
  const auto ahead = static_cast<int32_t>(*pauseSchedule_ - now);
  if (ahead > 0) platform::sleepMs(static_cast<uint32_t>(ahead));
}

void DemoDriver::pollPause() {
  pauseAfterPhase();
  // A wait polls for work of other threads: give them the processor.
  if (showClock_.isVirtual() && world_ && world_->tasksInFlight()) platform::sleepMs(1);
}

int DemoDriver::initStep() {
  if (!failureText_.empty()) return -1;
  // What goes wrong while the show starts (a broken data file, no voice, no
  // news) ends the start-up, with the reason on the failure screen.
  try {
    return runPhase();
  } catch (const std::exception& error) {
    failureText_ = error.what();
    debugPrint("Initialization failed: %s\n", failureText_.c_str());
    return -1;
  }
}

int DemoDriver::runPhase() {
  switch (phase_) {
    case StartupPhase::CreateWorld:
      world_.reset();
      world_ = std::make_unique<DemoWorld>(context_, showClock_, settings_.playback,
                                           settings_.online, settings_.seed, pointer_);
      world_->desk().setShowLanguage(settings_.language);
      world_->desk().setFeedList(settings_.feedList);
      world_->desk().setFeedUrls(settings_.feedUrls);
      world_->desk().setToldBefore(settings_.toldBefore);
      frameClock_->reset();
      break;
    case StartupPhase::SetUpWorld:
      // One set-up step per call, without the phase's pause.
      if (world_->setupStep()) return number(StartupPhase::SetUpWorld);
      break;
    case StartupPhase::CreateLoadingScreen:
      loadingScreen_ = std::make_unique<LoadingScreen>(world_->resources().font("big"));
      break;
    case StartupPhase::StartFeeds:
      world_->feeds().loader().startDownloads();
      newsWaitStart_ = platform::realTickCount();
      firstNews_.reset();
      pauseAfterPhase();
      break;
    case StartupPhase::Settle:
      pauseAfterPhase();
      break;
    case StartupPhase::WaitForNews:
      if (!newsComplete()) {
        pollPause();
        return 1;
      }
      break;
    case StartupPhase::GenerateShow:
      if (world_->desk().writeShow() < 0)
        platform::reportFatalError("Generator", "Could not write data/generated.xml.");
      if (showWritten_) showWritten_(world_->desk());
      break;
    case StartupPhase::LoadParts:
      partManager_->load(partsFile);
      break;
    case StartupPhase::WaitForPalette:
      if (!readyToPlay()) {
        pollPause();
        ++readyPolls_;
        return 1;
      }
      break;
    case StartupPhase::Ready:
      debugPrint("Initialization ready.\n");
      return 0;
  }
  pauseAfterPhase();
  pauseSchedule_.reset();
  phase_ = static_cast<StartupPhase>(number(phase_) + 1);
  return number(phase_);
}

bool DemoDriver::newsComplete() {
  NewsDesk& desk = world_->desk();
  if (loadingScreen_) loadingScreen_->setProgress(desk.feedsAnswered(), desk.feedsListed());
  const uint32_t now = platform::realTickCount();
  const bool allAnswered = desk.downloadsDone();
  if (!desk.news().events().empty()) {
    // The broadcast holds every feed's stories, unless a slow feed keeps
    // the show waiting too long after the first ones came.
    if (!firstNews_) firstNews_ = now;
    return allAnswered ||
           now - *firstNews_ >= static_cast<uint32_t>(settings_.newsDeadlineSeconds) * 1000u;
  }
  // No story, and none coming: every feed has answered without one (no
  // network and no offline copy holding stories), or the feeds still
  // loading have taken too long. Nobody may be there to press Escape.
  const bool waitedTooLong =
      now - newsWaitStart_ > static_cast<uint32_t>(settings_.newsWaitSeconds) * 1000u;
  if (allAnswered || waitedTooLong)
    throw std::runtime_error("No news: no feed could be loaded and no offline copy has stories.");
  return false;
}

bool DemoDriver::readyToPlay() {
  if (readyPolls_ < minimumReadyPolls) return false;
  // With a palette feed, the show waits for its colours, but not for ever:
  // a feed that brought none (and no offline copy that did) leaves the
  // built-in palette.
  const ember::rss::FeedManager& feeds = world_->feeds();
  return !feeds.hasFeed("kuler") || world_->palette().received() || feeds.reported("kuler");
}
