// A live channel as a viewer meets it: the program plays the shipped show
// into a folder and serves it, and a real browser (headless Chromium, driven
// through ChromeDriver) opens the page and watches.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/free_port.h"
#include "support/show_world.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A program run in the background in a process group of its own, stopped
// with Ctrl-C's signal when it goes, with whatever it started (ChromeDriver's
// browser), so that nothing of it outlives the test.
class Background {
 public:
  explicit Background(std::vector<std::string> arguments, const std::string& log = "/dev/null") {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() { stop(); }
  bool started() const { return pid_ > 0; }
  // Interrupts the program and returns its exit code (-1: killed).
  int stop() {
    if (pid_ <= 0) return exitCode_;
    kill(pid_, SIGINT);
    int status = 0;
    for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    // What it started and left behind goes too.
    kill(-pid_, SIGKILL);
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
  }

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
};

// What the page tells about itself (its body's data attributes) and the
// number of stories it lists.
struct PageState {
  double watched = 0;
  int cues = 0;
  std::string title;
  std::vector<std::string> stories;
};

// The string that `key` has in a JSON reply, unescaped (enough for the
// replies of ChromeDriver); none when there is no such string. By hand: a
// regular expression recurses once per character, and a screenshot is a
// megabyte long.
std::optional<std::string> jsonString(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\"");
  if (at == std::string::npos) return std::nullopt;
  at = json.find_first_not_of(" \t\r\n:", at + key.size() + 2);
  if (at == std::string::npos || json[at] != '"') return std::nullopt;
  std::string out;
  for (size_t i = at + 1; i < json.size(); ++i) {
    if (json[i] == '"') return out;
    if (json[i] == '\\' && i + 1 < json.size()) {
      const char next = json[++i];
      out += next == 'n' ? '\n' : next;
    } else {
      out += json[i];
    }
  }
  return std::nullopt;
}

std::string decodeBase64(const std::string& text) {
  static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0;
  unsigned value = 0;
  for (char c : text) {
    const size_t digit = digits.find(c);
    if (digit == std::string::npos) continue;
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(value >> bits & 0xFF);
    }
  }
  return out;
}

// A browser session through ChromeDriver's WebDriver protocol.
class Browser {
 public:
  explicit Browser(int driverPort) : client_("127.0.0.1", driverPort) {
    client_.set_read_timeout(60, 0);
    for (int i = 0; i < 100 && !client_.Get("/status"); ++i) std::this_thread::sleep_for(100ms);
    const auto session = client_.Post(
        "/session",
        R"({"capabilities":{"alwaysMatch":{"goog:chromeOptions":{"binary":"/usr/bin/chromium","args":)"
        R"(["--headless=new","--no-sandbox","--disable-dev-shm-usage","--autoplay-policy=no-user-gesture-required",)"
        R"("--window-size=1100,1000"]}}}})",
        "application/json");
    if (session)
      if (const auto id = jsonString(session->body, "sessionId")) session_ = "/session/" + *id;
  }
  ~Browser() {
    if (!session_.empty()) client_.Delete(session_);
  }
  bool ready() const { return !session_.empty(); }

  void open(const std::string& url) {
    client_.Post(session_ + "/url", R"({"url":")" + url + R"("})", "application/json");
  }
  PageState state() {
    const auto result = client_.Post(
        session_ + "/execute/sync",
        R"({"script":"const d = document.body.dataset; return [d.watched || '0', d.cues || '0', d.title || '', )"
        R"(...Array.from(document.querySelectorAll('#stories li'), e => e.textContent)].join('\\n');","args":[]})",
        "application/json");
    PageState page;
    const std::optional<std::string> value = result ? jsonString(result->body, "value") : std::nullopt;
    if (!value) return page;
    std::istringstream lines(*value);
    std::string line;
    std::getline(lines, line);
    page.watched = std::atof(line.c_str());
    std::getline(lines, line);
    page.cues = std::atoi(line.c_str());
    std::getline(lines, page.title);
    while (std::getline(lines, line)) page.stories.push_back(line);
    return page;
  }
  void screenshot(const std::string& path) {
    const auto result = client_.Get(session_ + "/screenshot");
    if (const auto value = result ? jsonString(result->body, "value") : std::nullopt)
      std::ofstream(path, std::ios::binary) << decodeBase64(*value);
  }

 private:
  httplib::Client client_;
  std::string session_;
};

// A program built with the sanitizers draws several times slower than real
// time; there the channel is only asked to play, not to keep up.
#ifdef SANITIZED_BUILD
constexpr double leastSecondsPlayedInTen = 1.0;
#else
constexpr double leastSecondsPlayedInTen = 8.0;
#endif

bool installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(LiveChannel, ABrowserPlaysThePictureWithSubtitlesAndTheStoryBeingRead) {
  if (!installed("chromium") || !installed("chromedriver"))
    GTEST_SKIP() << "chromium and chromedriver are not installed (scripts/install-deps installs them)";
  TempDir dir;
  // The shipped show, in a copy: it writes its broadcast into data/.
  std::filesystem::copy(TAVRIN_DATA_DIR, dir.path() / "data", std::filesystem::copy_options::recursive);
  const int port = freeLoopbackPort();
  Background channel({TAVRIN_BINARY, "--offline", "--seed", "3", "--size", "320x180", "--fps", "15", "--live",
                      (dir.path() / "channel").string(), "--serve", std::to_string(port)},
                     (dir.path() / "channel.log").string());
  ASSERT_TRUE(channel.started());

  // The first segment comes once the start-up is done and the packets have
  // waited for their subtitles.
  const auto playlist = dir.path() / "channel" / "live.m3u8";
  for (int i = 0; i < 900 && !std::filesystem::exists(playlist); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(std::filesystem::exists(playlist)) << dir.read("channel.log");

  const int driverPort = freeLoopbackPort();
  Background driver({"chromedriver", "--port=" + std::to_string(driverPort)});
  Browser browser(driverPort);
  ASSERT_TRUE(browser.ready()) << "no browser session";
  browser.open("http://127.0.0.1:" + std::to_string(port) + "/");

  // Playing: ten seconds of waiting show at least eight of the stream.
  std::optional<double> begun;
  PageState page;
  for (int i = 0; i < 300 && !begun; ++i, std::this_thread::sleep_for(100ms))
    if ((page = browser.state()).watched > 0) begun = page.watched;
  ASSERT_TRUE(begun) << "the video never played\n" << dir.read("channel.log");
  std::this_thread::sleep_for(10s);
  page = browser.state();
  EXPECT_GE(page.watched - *begun, leastSecondsPlayedInTen);

  // A subtitle, and a story of this round named while it is read.
  for (int i = 0; i < 60 && (page.cues == 0 || page.title.empty()); ++i, std::this_thread::sleep_for(1s))
    page = browser.state();
  EXPECT_GT(page.cues, 0);
  EXPECT_GE(page.stories.size(), 10u);
  EXPECT_NE(std::find(page.stories.begin(), page.stories.end(), page.title), page.stories.end())
      << "\"" << page.title << "\" is not among this round's stories";
  browser.screenshot(LIVE_PAGE_PNG);

  EXPECT_EQ(channel.stop(), 130) << dir.read("channel.log");
  EXPECT_NE(dir.read("channel/live.m3u8").find("#EXT-X-ENDLIST"), std::string::npos);
}
