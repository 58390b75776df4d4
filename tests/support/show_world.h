// A small data/ folder for a show, in a test's scratch directory: the
// shipped files every show reads besides its parts (effects, word lists,
// voices, lines, generator settings, stroke font and brush), an empty
// studio set, no raster fonts, and one feed whose offline copy holds one
// quiet story. Tests write their own parts.xml (and change the rest) after.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/temp_dir.h"

// `extras` names more shipped files or folders to copy, over what is there
// ("resources.xml" with "fonts" brings the raster fonts).
inline void writeQuietWorld(const TempDir& dir, std::initializer_list<const char*> extras = {}) {
  namespace fs = std::filesystem;
  const auto copyShipped = [&](const char* name) {
    const fs::path to = dir.path() / "data" / name;
    fs::create_directories(to.parent_path());
    fs::copy(fs::path(TAVRIN_DATA_DIR) / name, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  };
  for (const char* name : {"fx", "skipwords.xml", "keywords.xml", "voices.xml", "lines.xml",
                           "gen_cfg.xml", "font.txt", "textures/brush4.tga"})
    copyShipped(name);
  dir.write("data/studio.xml", "<scene/>");
  dir.write("data/resources.xml", "<resources><fonts/></resources>");
  dir.write("data/feeds.xml",
            "<feeds><feed><id>main_0</id><url>http://127.0.0.1:9/feed</url>"
            "<offline>data/offline/main_0.xml</offline></feed></feeds>");
  dir.write("data/offline/main_0.xml",
            "<rss version=\"2.0\"><channel><title>Quiet</title><item><title>Calm</title>"
            "<description>Nothing much happened.</description></item></channel></rss>");
  for (const char* name : extras) copyShipped(name);
}
