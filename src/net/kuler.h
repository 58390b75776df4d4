// The palette of the show: five colours taken from the first item of the
// colour-theme feed ("kuler"), or the built-in five until it arrives.
#pragma once

#include <cstdint>

#include "net/feed_listener.h"

namespace ember {

class Kuler : public rss::FeedListener {
 public:
  Kuler();
  void onChannel(const std::string& feedId, const std::shared_ptr<rss::Channel>& channel) override;

  // Colour number i modulo 5, opaque ARGB.
  uint32_t colour(int i) const;
  // Whether the theme feed has arrived (even one without colours).
  int received() const { return received_; }

 private:
  uint32_t colours_[5];
  int received_ = 0;
};

// The palette of the running show, for drawing code that has no other way
// to it; null until set. Main thread only.
Kuler* kuler();
void setKuler(Kuler* current);
// The palette to draw with: the running show's, or the built-in one before
// there is a show.
const Kuler& currentPalette();

}  // namespace ember
