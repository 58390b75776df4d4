// The long-lived resources layers reach: textures, raster fonts, a
// configuration and the window registry. Built once at the start of
// initialisation from data/resources.xml:
//
//   <resources>
//     <fonts>
//       <font id="default" file="data/fonts/default.tab"/>
//     </fonts>
//   </resources>
#pragma once

#include <map>
#include <memory>
#include <string>

#include "serializer/config.h"

namespace ember {

namespace ui {
class WindowManager;
}
class FontWriter;
class TextureManager;

using FontTable = std::map<std::string, std::shared_ptr<FontWriter>>;

class ResourceList {
 public:
  // Builds the members, then reads the font list (Serializer::Exception when
  // the file is missing or malformed).
  explicit ResourceList(const std::string& resourceFile = "data/resources.xml");
  // Releases in reverse: window registry, configuration, fonts, textures.
  ~ResourceList();
  ResourceList(const ResourceList&) = delete;
  ResourceList& operator=(const ResourceList&) = delete;

  TextureManager& textureManager() { return *textureManager_; }
  // The font of an id; empty for an id never loaded.
  std::shared_ptr<FontWriter> font(const std::string& id);
  const FontTable& fonts() const { return fonts_; }
  Config& config() { return config_; }
  ui::WindowManager& windowManager() { return *windowManager_; }

 private:
  void readResources(const std::string& resourceFile);

  std::unique_ptr<TextureManager> textureManager_;
  FontTable fonts_;
  Config config_;
  std::shared_ptr<ui::WindowManager> windowManager_;
};

}  // namespace ember
