// The picture of a feed item, chosen among those it offers: enclosures,
// Media RSS contents and thumbnails, Atom enclosure links.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace ember::rss {

struct PictureOffer {
  std::string url;
  std::string type;    // the MIME type, when given
  std::string medium;  // Media RSS's kind: "image", "video", ...
  uint64_t pixels = 0;  // width * height, 0 when either is unknown
  uint64_t bytes = 0;   // 0 when unknown
};

// What the element says of the file it points at: the address in
// `urlAttribute`, the byte count in `lengthAttribute`, and type, medium,
// width and height. Numbers that are not plain decimals count as unknown.
PictureOffer offerOf(const tinyxml2::XMLElement& element, const char* urlAttribute,
                     const char* lengthAttribute);

class PictureChoice {
 public:
  // Keeps the offer when it is a picture the show can paint (by its type,
  // or without one by its name, unless its medium is another) and larger
  // than the one kept: more pixels, or as many and more bytes. Of equals the
  // first stays.
  void consider(PictureOffer offer);
  const std::optional<PictureOffer>& chosen() const { return chosen_; }

 private:
  std::optional<PictureOffer> chosen_;
};

}  // namespace ember::rss
