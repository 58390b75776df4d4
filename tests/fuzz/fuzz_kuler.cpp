// The colour-theme feed: its first item's description is the input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "net/kuler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto channel = std::make_shared<ember::rss::Channel>();
  auto item = std::make_shared<ember::rss::Item>();
  // The raw input bytes, zeros included, become the single item's description.
  item->value("description").assign(reinterpret_cast<const char*>(data), size);
  channel->items.push_back(item);
  ember::Kuler palette;
  palette.onChannel("kuler", channel);
  // Reads entries 0 to 4 after the channel was offered under the feed id "kuler".
  for (int i = 0; i < 5; ++i) palette.colour(i);
  return 0;
}
