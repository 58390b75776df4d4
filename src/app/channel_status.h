// The state of a live channel for its page: which round plays, the titles
// of its stories, and from when on each story is seen in the stream, as
// "status.json" beside the playlists. Times are the stream's milliseconds;
// "zero" is the program date of time 0 (milliseconds since 1970) once the
// playlist has it, so that a player can tell what it shows from the date
// it plays, however far behind the live edge. The file is replaced whole,
// never seen half written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_observer.h"

class NewsManager;
class ShowRecorder;

class ChannelStatus : public FrameObserver {
 public:
  // The story timeline keeps this many changes, well over the playlist's
  // minute.
  static constexpr size_t keptChanges = 40;

  // `recorder` makes the channel's stream.
  ChannelStatus(std::string folder, const ShowRecorder& recorder);

  // A round begins: its number and its stories' titles; `news` says which
  // story is on screen, and must outlive the round.
  void beginRound(int round, std::vector<std::string> titles, const NewsManager& news);
  // Between two rounds: nothing is on screen.
  void endRound();
  void framePresented(double showTimeMs) override;

 private:
  struct Change {
    int64_t atMs;
    std::string title;
  };
  void showing(const std::string& title);
  std::string json() const;
  void write() const;

  std::string path_;
  const ShowRecorder& recorder_;
  int64_t programDateZeroMs_ = 0;
  int round_ = 0;
  std::vector<std::string> titles_;
  const NewsManager* news_ = nullptr;
  int shownIndex_ = -2;
  std::vector<Change> changes_;
};

// Puts the channel's page (data/web/index.html and the player it uses)
// into `folder`, so that the folder alone is the whole channel, for this
// program's server or any other. Throws std::runtime_error.
void publishChannelPage(const std::string& folder);
