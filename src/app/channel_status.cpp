/*
 * Keeps a live channel's status.json in step with the show. beginRound stores the round and its
 * titles. framePresented picks up the program date once the recorder has it, and notices each
 * change of story on screen. showing appends each change to a bounded timeline, and every change
 * rewrites the whole file.
 */
#include "app/channel_status.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/show_recorder.h"
#include "news/news_manager.h"
#include "platform/debug_print.h"

namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped; everything else as it is.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

ChannelStatus::ChannelStatus(std::string folder, const ShowRecorder& recorder)
    : path_((std::filesystem::path(folder) / "status.json").string()), recorder_(recorder) {}

void ChannelStatus::beginRound(int round, std::vector<std::string> titles, const NewsManager& news) {
  round_ = round;
  titles_ = std::move(titles);
  news_ = &news;
  // Reset so that the round's first frames compare currentIndex() against -2 rather than against
  // the last round's index.
  shownIndex_ = -2;
  write();
}

void ChannelStatus::endRound() {
  news_ = nullptr;
  showing("");
}

void ChannelStatus::framePresented(double) {
  // Zero means not yet known on both sides: the date is copied from the recorder once, on the
  // first frame it is nonzero, and written at once.
  if (programDateZeroMs_ == 0 && recorder_.programDateZeroMs() != 0) {
    programDateZeroMs_ = recorder_.programDateZeroMs();
    write();
  }
  // Between rounds news_ is null; otherwise only a new index is looked at, and a null current
  // story shows as an empty title.
  if (!news_ || news_->currentIndex() == shownIndex_) return;
  shownIndex_ = news_->currentIndex();
  const std::shared_ptr<NewsEvent> story = news_->current();
  showing(story ? storyTitle(*story) : "");
}

void ChannelStatus::showing(const std::string& title) {
  // Equal titles in a row make one change, so endRound after a round that already ended on no
  // story writes nothing.
  if (!changes_.empty() && changes_.back().title == title) return;
  changes_.push_back({recorder_.recordedMs(), title});
  // The 41st change drops the first, leaving keptChanges entries.
  if (changes_.size() > keptChanges) changes_.erase(changes_.begin());
  write();
}

std::string ChannelStatus::json() const {
  std::string text = "{\n  \"round\": " + std::to_string(round_) +
                     ",\n  \"zero\": " + std::to_string(programDateZeroMs_) + ",\n  \"stories\": [";
  for (size_t i = 0; i < titles_.size(); ++i) text += (i ? ", " : "") + jsonString(titles_[i]);
  text += "],\n  \"timeline\": [";
  for (size_t i = 0; i < changes_.size(); ++i)
    text += std::string(i ? "," : "") + "\n    {\"at\": " + std::to_string(changes_[i].atMs) +
            ", \"title\": " + jsonString(changes_[i].title) + "}";
  return text + "\n  ]\n}\n";
}

void ChannelStatus::write() const {
  const std::string temporary = path_ + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << json();
    // A failed flush returns before the rename, so status.json keeps its last complete content.
    if (!file.flush()) {
      noticePrint("Cannot write %s: the channel's page will not know its stories.\n", temporary.c_str());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path_, error);
  if (error) noticePrint("Cannot write %s: %s\n", path_.c_str(), error.message().c_str());
}

void publishChannelPage(const std::string& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // An error creating the folder is ignored here; only a failed copy throws, and the first failure
  // ends the loop.
  for (const char* name : {"index.html", "hls.min.js"}) {
    const std::filesystem::path from = std::filesystem::path("data/web") / name;
    std::error_code error;
    std::filesystem::copy_file(from, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
      throw std::runtime_error("cannot put the channel's page " + from.string() + " into " + folder + ": " +
                               error.message());
  }
}
