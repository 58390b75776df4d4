// The palette of the show: five colours taken from the first item of the
// colour-theme feed ("kuler"), or the built-in five until it arrives.
#pragma once

#include <cstdint>

#include "net/feed_listener.h"
#include "timeline/show_context.h"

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

// The five colours the show starts with.
const Kuler& builtInPalette();
// The palette to draw with: the show's, or the built-in one when the
// context has none.
const Kuler& paletteOf(const ShowContext& context);

}  // namespace ember
