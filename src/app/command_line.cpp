/*
 * Turns the argument list into a CommandLine. parseCommandLine walks the arguments once: flags set
 * fields, and options with a value take the next argument through the value lambda and a parser
 * that throws std::invalid_argument naming the option. A repeated option overwrites the earlier
 * one, except --feed and --screenshot, which collect. The one argument without a dash is the
 * configuration file. checkCombinations runs after the whole list, so the order of the options
 * never matters to its checks.
 */
#include "app/command_line.h"

#include <optional>
#include <stdexcept>

#include "net/file_getter.h"
#include "news/language.h"

namespace {

// The number `read` (std::stoi, std::stof) makes of the whole of `text`;
// none when it reads no number or leaves characters over.
template <typename Read>
auto readWhole(const std::string& text, Read read) -> std::optional<decltype(read(text, nullptr))> {
  // used counts the characters read, leading whitespace included, so "12abc" (2 of 5) is refused.
  // Any exception from read, for no digits or out of range, becomes no value.
  size_t used = 0;
  try {
    const auto value = read(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

int parsePositive(const std::string& text, const std::string& what) {
  const std::optional<int> value =
      readWhole(text, [](const std::string& t, size_t* used) { return std::stoi(t, used); });
  // Zero and negatives fail like text that is no number, e.g. "0" or "-3".
  if (!value || *value <= 0)
    throw std::invalid_argument(what + " must be a positive whole number: " + text);
  return *value;
}

std::pair<int, int> parseSize(const std::string& text) {
  // Splits at the first x, so "1280x720" gives 1280 and 720, "1280X720" is refused, and "12x34x5"
  // fails on the height "34x5".
  size_t x = text.find('x');
  if (x == std::string::npos) throw std::invalid_argument("--size takes WIDTHxHEIGHT: " + text);
  return {parsePositive(text.substr(0, x), "--size width"),
          parsePositive(text.substr(x + 1), "--size height")};
}

bool parseOnOff(const std::string& text, const std::string& option) {
  if (text == "on") return true;
  if (text == "off") return false;
  throw std::invalid_argument(option + " takes on or off: " + text);
}

uint32_t parseSeed(const std::string& text) {
  // At most nine digits keeps the value at or below 999999999, well inside uint32_t, so stoul can
  // neither overflow nor see a sign; "" and "+5" are refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument("--seed takes a whole number from 0 to 999999999: " + text);
  return static_cast<uint32_t>(std::stoul(text));
}

ScreenshotRequest parseScreenshot(const std::string& text) {
  size_t colon = text.find(':');
  // The time and the file must both be non-empty, so ":a.png", "100" and "100:" are refused; the
  // file name may hold colons, since only the first one splits.
  if (colon == 0 || colon == std::string::npos || colon + 1 == text.size())
    throw std::invalid_argument("--screenshot takes MS:FILE.png: " + text);
  std::string time = text.substr(0, colon);
  // The same nine-digit bound as --seed: "1500:f.png" asks for 1500 ms, and stoul cannot fail on
  // what passes.
  if (time.find_first_not_of("0123456789") != std::string::npos || time.size() > 9)
    throw std::invalid_argument("--screenshot time must be whole milliseconds: " + text);
  return {static_cast<uint32_t>(std::stoul(time)), text.substr(colon + 1)};
}

std::string parseLanguage(const std::string& text) {
  // An empty tag counts as refusal; otherwise the tag returned, not the text typed, is stored.
  const std::string tag = languageTag(text);
  if (tag.empty()) throw std::invalid_argument("--language takes a language code such as de or pt-br: " + text);
  return tag;
}

// A feed of one's own is fetched from the web: http or https only.
std::string parseFeedUrl(const std::string& text) {
  if (!isWebAddress(text)) throw std::invalid_argument("--feed takes an http:// or https:// address: " + text);
  return text;
}

float parseRenderScale(const std::string& text) {
  const std::optional<float> value =
      readWhole(text, [](const std::string& t, size_t* used) { return std::stof(t, used); });
  // Written as a negated range test so that NaN, which fails every comparison, is refused too;
  // "0.75" passes, "0.4" and "1.5" do not.
  if (!value || !(*value >= 0.5f && *value <= 1.0f))
    throw std::invalid_argument("--scale takes a number from 0.5 to 1: " + text);
  return *value;
}

// [HOST:]PORT; the host defaults to the loopback, so that nothing is
// shared with the network unless asked.
std::pair<std::string, int> parseServe(const std::string& text) {
  const size_t colon = text.rfind(':');
  const std::string host = colon == std::string::npos ? "127.0.0.1" : text.substr(0, colon);
  const std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
  const std::optional<int> number =
      readWhole(port, [](const std::string& t, size_t* used) { return std::stoi(t, used); });
  if (host.empty() || !number || *number < 1 || *number > 65535)
    throw std::invalid_argument("--serve takes PORT or HOST:PORT (a port from 1 to 65535): " + text);
  return {host, *number};
}

// Options that only make sense together, or not at all together.
void checkCombinations(const CommandLine& line) {
  // --serve is refused without --live because the server is given the --live folder.
  if (!line.live.empty() && !line.record.empty())
    throw std::invalid_argument("--live and --record cannot be given together");
  if (line.serve && line.live.empty()) throw std::invalid_argument("--serve needs --live DIR");
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // value() checks that a next argument exists and moves i onto it, so the loop's ++i then goes
    // past the value; an option given last throws "needs a value".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
      return arguments[++i];
    };
    // --help and --version only set flags and parsing goes on, so a bad option after them still
    // throws.
    if (argument == "--help" || argument == "-h") line.help = true;
    else if (argument == "--version") line.version = true;
    else if (argument == "--headless") line.headless = true;
    else if (argument == "--windowed") line.windowed = true;
    else if (argument == "--offline") line.offline = true;
    else if (argument == "--generate-only") line.generateOnly = true;
    else if (argument == "--verbose") line.verbose = true;
    else if (argument == "--seed") line.seed = parseSeed(value());
    else if (argument == "--language") line.language = parseLanguage(value());
    else if (argument == "--feed") line.feedUrls.push_back(parseFeedUrl(value()));
    else if (argument == "--feeds") line.feedList = value();
    else if (argument == "--record") line.record = value();
    else if (argument == "--subtitles") line.subtitles = parseOnOff(value(), argument);
    else if (argument == "--loop") line.loop = true;
    else if (argument == "--rounds") {
      // --rounds implies --loop, so "--rounds 3" alone plays three rounds.
      line.rounds = parsePositive(value(), "--rounds");
      line.loop = true;
    } else if (argument == "--live") line.live = value();
    else if (argument == "--serve") line.serve = parseServe(value());
    else if (argument == "--size") line.size = parseSize(value());
    else if (argument == "--scale") line.renderScale = parseRenderScale(value());
    else if (argument == "--fps") line.fps = parsePositive(value(), "--fps");
    else if (argument == "--screenshot") line.screenshots.push_back(parseScreenshot(value()));
    else if (!argument.empty() && argument[0] == '-')
      throw std::invalid_argument("unknown option " + argument + " (see --help)");
    else if (!line.configFile.empty())
      throw std::invalid_argument("only one configuration file may be given: " + argument);
    else line.configFile = argument;
  }
  checkCombinations(line);
  return line;
}

std::string usageText() {
  // A raw string, printed as written with its line breaks. The defaults it names for --fps and
  // --size are applied by the application; the parser sets those fields only when they are given.
  return R"(Usage: tavrin [options] [CONFIG.xml]

Plays the painted news show once and ends; Escape ends it early.

  CONFIG.xml      configuration file with screen.x, screen.y and screen.windowed;
                  without one the show plays full screen at the largest display mode
  --windowed      play in a window instead of full screen
  --size WxH      window and back-buffer size in pixels (overrides the file)
  --headless      no window: draw off screen with a virtual clock that advances
                  1000/FPS ms per frame, as fast as the machine allows
  --fps N         frames per second of the virtual clock (default 30)
  --scale S       paint the canvas at S times its size (0.5 to 1) and stretch it
                  to the screen: less to draw on a slow machine, a softer
                  picture; without it the canvas gets about as many pixels
                  across as the screen shows (full size from 1024 wide), and a
                  window lowers that (not below 0.6) while frames are slow
  --offline       use no network: no probe, feeds from their offline copies
  --seed N        seed the show's random choices with N: the same feeds and seed
                  give the same show; without it the seed is drawn at random and
                  printed, so that a show can be played again
  --language CODE the language of the show's own lines and their voices ("de",
                  "fr", "es", "ru", "el", "en"); without it the commonest language of
                  the stories
  --feed URL      play this feed (http or https) instead of the feed list; may be
                  repeated
  --feeds FILE    the feed list to play instead of data/feeds.xml
  --generate-only load the feeds, write the broadcast to data/generated.xml,
                  print its path and the number of stories, and exit
  --record FILE.mp4
                  record the show to a video file (H.264 and AAC in MP4, with the
                  speech as subtitles, also in FILE.srt), headless, as fast as
                  the machine draws it (without a GPU about real time at
                  640x360, half that at 1280x720); --size defaults to 1280x720;
                  Ctrl-C ends it early and keeps what was recorded
  --subtitles on|off
                  whether a recording gets subtitles (default on)
  --loop          play round after round: after the goodbye the feeds are read
                  again and a new broadcast is made, telling the stories the
                  last round did not; until Escape, Ctrl-C or --rounds
  --rounds N      loop for N rounds
  --live DIR      broadcast a live channel into DIR while the show plays,
                  headless and at real time: HTTP Live Streaming (H.264 and AAC
                  segments of 4 s, the speech as WebVTT subtitles, the playlist
                  DIR/index.m3u8), with a page to watch it (DIR/index.html) and
                  DIR/status.json; --size defaults to 640x360, --fps to 20
  --serve [HOST:]PORT
                  serve DIR over HTTP while the channel runs, on the loopback
                  unless a HOST is given (0.0.0.0: every interface); open
                  http://HOST:PORT/ in a browser
  --screenshot MS:FILE.png
                  write the frame shown at show time MS (milliseconds since the
                  show began) as a PNG of the back-buffer size; may be repeated
  --verbose       write what the show is doing, step by step, to standard error
                  (also when the environment variable TAVRIN_VERBOSE is set)
  --version       print the version and exit
  --help          print this text and exit

The program reads everything from data/ in the working directory.
)";
}
