/*
 * Builds the end credits as a list of styled lines, with the news sources taken from an XML feed
 * list. newsHosts reads each feed's id and url, keeps the feeds whose id begins with "main_" and
 * have a url, and cuts each url down to its host. creditLines joins the distinct hosts, in
 * first-seen order, into one line between fixed headings.
 */
#include "credits_text.h"

#include <set>

#include "serializer/document.h"

namespace {

constexpr uint32_t ink = 0xFF23252B;
constexpr uint32_t accent = 0xFFB83A2E;
constexpr uint32_t wine = 0xFF7E2A30;

// "https://www.theguardian.com/world/rss" -> "theguardian.com".
std::string host(const std::string& url) {
  const size_t start = url.find("://");
  std::string name = url.substr(start == std::string::npos ? 0 : start + 3);
  name = name.substr(0, name.find('/'));
  if (name.rfind("www.", 0) == 0) name.erase(0, 4);
  return name;
}

std::vector<std::string> newsHosts(const std::string& feedList) {
  std::vector<std::string> hosts;
  std::set<std::string> seen;
  Serializer::DocumentFileReader document(feedList);
  // The document's first child is taken as the list of feeds; with none, the loop never runs and
  // no hosts are returned.
  Serializer::ElementReader* feeds = document.nextChild();
  while (Serializer::ElementReader* feed = feeds ? feeds->nextChild() : nullptr) {
    std::string id, url;
    if (Serializer::ElementReader* child = feed->getChild("id")) child->readText(&id);
    feed->rewind();
    if (Serializer::ElementReader* child = feed->getChild("url")) child->readText(&url);
    // Feeds with another id prefix, or with no url, add nothing.
    if (id.rfind("main_", 0) != 0 || url.empty()) continue;
    // A host seen before is skipped, so two feeds from one site credit it once.
    if (seen.insert(host(url)).second) hosts.push_back(host(url));
  }
  return hosts;
}

}  // namespace

std::vector<CreditLine> creditLines(const std::string& feedList) {
  std::vector<CreditLine> lines = {
      {"TAVRIN NEWS", 3.2f, accent, 0},
      {"a news show painted as it is read", 1.3f, ink, 0.2f},
      {"THE NEWS CAME FROM", 1.2f, wine, 1.2f},
  };
  std::string sources;
  // Hosts are joined with two spaces. With no hosts the sources line is empty but still keeps its
  // place.
  for (const std::string& name : newsHosts(feedList)) sources += (sources.empty() ? "" : "  ") + name;
  lines.push_back({sources, 1.0f, ink, 0});
  lines.push_back({"or, offline, from the stories of the Tavrin desks", 1.0f, ink, 0});
  lines.push_back({"MUSIC", 1.2f, wine, 0.7f});
  lines.push_back({"the Tavrin theme, synthesised for the show", 1.0f, ink, 0});
  lines.push_back({"VOICES", 1.2f, wine, 0.7f});
  lines.push_back({"espeak-ng", 1.0f, ink, 0});
  lines.push_back({"MADE WITH", 1.2f, wine, 0.7f});
  lines.push_back({"SDL2  Mesa  libcurl  tinyxml2  stb  libsndfile  libvorbis", 1.0f, ink, 0});
  lines.push_back({"KISS FFT  cairo  FFmpeg  GLM  Boost", 1.0f, ink, 0});
  lines.push_back({"the Hershey fonts and DejaVu Sans", 1.0f, ink, 0});
  lines.push_back({"Thank you for watching", 1.4f, accent, 1.0f});
  return lines;
}
