/*
 * Reads what a feed element says about a picture file and keeps the largest paintable one among an
 * item's offers. offerOf turns an element's attributes into a PictureOffer, with any number it
 * cannot parse set to 0. PictureChoice::consider then drops offers isPicture rejects and ranks the
 * rest by pixels, then bytes.
 */
#include "net/feed_picture.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <tuple>

#include "net/picture_kind.h"

namespace ember::rss {
namespace {

std::string attribute(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

template <typename Number>
Number number(const tinyxml2::XMLElement& element, const char* name) {
  const char* text = element.Attribute(name);
  if (!text) return 0;
  const char* end = text + std::strlen(text);
  Number value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  // The whole attribute must be digits: "640px" stops at 'p' and gives 0, and "-5" fails to parse
  // for an unsigned type, so it gives 0 too.
  return error == std::errc() && stop == end ? value : 0;
}

bool isPicture(const PictureOffer& offer) {
  if (offer.url.empty()) return false;
  if (!offer.type.empty()) return isPictureType(offer.type);
  // A given type decides alone. Without one, the medium must be empty or "image", and namesPicture
  // must accept the address.
  return (offer.medium.empty() || offer.medium == "image") && namesPicture(offer.url);
}

}  // namespace

PictureOffer offerOf(const tinyxml2::XMLElement& element, const char* urlAttribute,
                     const char* lengthAttribute) {
  PictureOffer offer;
  offer.url = attribute(element, urlAttribute);
  offer.type = attribute(element, "type");
  offer.medium = attribute(element, "medium");
  // 32-bit sides: their product cannot overflow.
  offer.pixels = uint64_t{number<uint32_t>(element, "width")} * number<uint32_t>(element, "height");
  offer.bytes = number<uint64_t>(element, lengthAttribute);
  return offer;
}

void PictureChoice::consider(PictureOffer offer) {
  if (!isPicture(offer)) return;
  // Tuples compare pixels first, then bytes: over a kept (100, 500), the offer (100, 600) wins,
  // while an equal (100, 500) loses, so the first one stays.
  if (chosen_ && std::tie(offer.pixels, offer.bytes) <= std::tie(chosen_->pixels, chosen_->bytes))
    return;
  chosen_ = std::move(offer);
}

}  // namespace ember::rss
