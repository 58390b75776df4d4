/*
 * Owns the texture manager, window registry, configuration and font table, and fills the table
 * from the resource file at construction. The destructor releases the window registry first and
 * the textures last.
 */
#include "render/resource_list.h"

#include "render/font_writer.h"
#include "render/texture_manager.h"
#include "render/window_manager.h"
#include "serializer/document.h"

namespace ember {

ResourceList::ResourceList(const std::string& resourceFile)
    : textureManager_(std::make_unique<TextureManager>()),
      windowManager_(std::make_shared<ui::WindowManager>()) {
  readResources(resourceFile);
}

ResourceList::~ResourceList() {
  windowManager_.reset();
  config_ = Config();
  fonts_.clear();
  textureManager_.reset();
}

// operator[] inserts an empty entry for an unknown id, which then shows in fonts() with a null
// writer.
std::shared_ptr<FontWriter> ResourceList::font(const std::string& id) { return fonts_[id]; }

void ResourceList::readResources(const std::string& resourceFile) {
  Serializer::DocumentFileReader document(resourceFile);
  Serializer::ElementReader* root = document.nextChild();
  Serializer::ElementReader* fonts = root ? root->getChild("fonts") : nullptr;
  // A missing root or fonts element leaves the table empty, with no error.
  if (!fonts) return;
  // Every child named exactly "font", once each, whatever stands between.
  while (Serializer::ElementReader* entry = fonts->nextChild()) {
    if (entry->name() != "font") continue;
    std::string id, file;
    entry->readAttribute("id", &id);
    entry->readAttribute("file", &file);
    auto font = std::make_shared<FontWriter>();
    font->load(file);
    // A repeated id replaces the earlier font in the table.
    fonts_[id] = font;
  }
}

}  // namespace ember
