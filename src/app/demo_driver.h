// The object the main loop talks to: it spreads the start-up work over many
// idle turns, then updates and renders one frame of the show per turn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <optional>
#include <vector>

#include "app/demo_world.h"
#include "app/frame_observer.h"
#include "app/input_dispatcher.h"
#include "app/loading_screen.h"
#include "app/show_length.h"
#include "app/speech_timeline.h"
#include "audio/sound_system.h"
#include "platform/show_clock.h"
#include "platform/tablet.h"
#include "studio/pointer.h"
#include "timeline/frame_clock.h"
#include "timeline/part_manager.h"
#include "timeline/show_context.h"

// The start-up, in order; the value is what initStep returns on entering.
enum class StartupPhase : int {
  CreateWorld = 0,
  SetUpWorld = 1,           // one set-up step of the world per call
  CreateLoadingScreen = 2,
  StartFeeds = 3,
  Settle = 4,
  WaitForNews = 5,
  GenerateShow = 6,
  LoadParts = 7,
  WaitForPalette = 8,       // at least a second, and the palette's feed
  Ready = 9,
};

class DemoDriver : private InputHandler {
 public:
  struct Settings {
    // How the world's sound plays.
    ember::audio::SoundSystem::Playback playback = ember::audio::SoundSystem::Playback::Offline;
    // Off, no network is used: every feed comes from its offline copy, and
    // pictures only from data/ and the picture cache.
    bool online = true;
    // Where the news comes from: a feed list, or these addresses instead.
    std::string feedList = "data/feeds.xml";
    std::vector<std::string> feedUrls;
    // The language of the show's own lines; empty: the stories' commonest.
    std::string language;
    // Starts the show's random choices: the same feeds and seed give the
    // same show.
    uint32_t seed = 1;
    // How long the start-up waits for the first news while feeds are still
    // loading, in real seconds.
    int newsWaitSeconds = 60;
    // How long it waits for the other feeds once news has come, in real
    // seconds: the broadcast is written when every feed has answered or
    // this has passed.
    int newsDeadlineSeconds = 10;
    // Whether the start-up shows the loading screen: not in headless runs,
    // which nobody watches while they start.
    bool loadingScreen = true;
    // The share of the canvas's width and height painted each frame, 0.5
    // to 1: fewer pixels to fill where drawing is slow.
    float renderScale = 1.0f;
    // The stories an earlier round of a looping show told (by storyKey):
    // left out while there are others.
    std::set<std::string> toldBefore;
  };

  // Draws on the display (render/display.h), which exists before the driver.
  // Plays on `showClock`, which must outlive it; on virtual time the
  // start-up's pauses move the clock instead of waiting.
  DemoDriver(const Settings& settings, platform::ShowClock& showClock);
  ~DemoDriver() override;
  DemoDriver(const DemoDriver&) = delete;
  DemoDriver& operator=(const DemoDriver&) = delete;

  // One phase of the start-up; returns the next phase number, 1 while
  // waiting, 0 when the show is ready to play, and -1 when it failed
  // (failureText says why; the driver takes no more steps).
  int initStep();
  const std::string& failureText() const { return failureText_; }
  // Called once when initStep has returned 0: the sequence is filled.
  void initFinished();
  // Every idle turn, initialising or playing: task results, the clock, the
  // audio due and the music's spectrum, the canvas grain.
  void frameUpdate();
  bool hasLoadingScreen() const { return loadingScreen_ != nullptr && settings_.loadingScreen; }
  // Presents a loading frame, at most thirty a second: the start-up's polls
  // come faster, and drawing every one of them would slow them down.
  void renderLoadingScreen();
  // Presents the failure screen: "Bad news!" and failureText.
  void renderFailureScreen();
  // One playing frame: the canvas, the current part's render tree, the
  // composite, the present; then every frame observer.
  void frameRender();

  // Observers take each playing frame's audio and picture; they must outlive
  // the driver's last frame.
  void addFrameObserver(FrameObserver* observer) { observers_.push_back(observer); }
  // Called when the start-up has written the broadcast, with the desk that
  // wrote it.
  void onShowWritten(std::function<void(NewsDesk&)> written) { showWritten_ = std::move(written); }
  // Where the window's keys and pointer go.
  InputDispatcher& input() { return input_; }
  // The speech notification: what the voice did since the last one.
  void speechNotification();
  // The canvas's render scale from the next frame on.
  void setRenderScale(float scale) { settings_.renderScale = scale; }
  // While an editor is on, the timeline neither advances nor ends parts.
  bool timelineFrozen();

  PartManager& partManager() { return *partManager_; }
  FrameClock& clock() { return *frameClock_; }
  const ShowContext& context() const { return context_; }
  // The show's subsystems; null before the first start-up step.
  DemoWorld* world() { return world_.get(); }

 private:
  // R reloads the canvas effects from their files, to try changes live.
  void keyDown(int key) override;
  // The mouse drives the show's pointer.
  void pointerMoved(int x, int y) override { pointer_.moved(x, y); }
  void pointerButton(int index, bool pressed) override { pointer_.button(index, pressed); }
  int runPhase();
  // The waits of the start-up: true once they may end. The wait for news
  // throws when no news can come.
  bool newsComplete();
  bool readyToPlay();
  // The canvas grain moves faster with the bass of the music.
  void advanceCanvasGrain();
  // The pause after a start-up phase, and between two polls of a wait.
  void pauseAfterPhase();
  void pollPause();

  Settings settings_;
  platform::ShowClock& showClock_;
  ShowContext context_;
  InputDispatcher input_;
  Pointer pointer_;
  std::unique_ptr<platform::Tablet> tablet_;
  std::vector<FrameObserver*> observers_;
  std::function<void(NewsDesk&)> showWritten_;
  std::unique_ptr<FrameClock> frameClock_;
  std::unique_ptr<PartManager> partManager_;
  std::unique_ptr<DemoWorld> world_;
  std::unique_ptr<LoadingScreen> loadingScreen_;
  std::unique_ptr<ShowLengthEstimate> showLength_;
  StartupPhase phase_ = StartupPhase::CreateWorld;
  int readyPolls_ = 0;
  // When the current phase's next pause ends, on the real clock.
  std::optional<uint32_t> pauseSchedule_;
  std::optional<uint32_t> lastLoadingFrame_;
  uint32_t newsWaitStart_ = 0;
  // When the first news arrived, on the real clock.
  std::optional<uint32_t> firstNews_;
  SpeechTimeline speechTimeline_;
  std::string failureText_;
  bool playing_ = false;
};
