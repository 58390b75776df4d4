/*
 * Resolves dotted paths below the root of a loaded document and notifies listeners after each
 * load.
 */
#include "serializer/config.h"

#include "serializer/exception.h"

void Config::load() {
  // The root points into the old document, so it is cleared before that document goes; if the new
  // file then fails to load, root_ stays null and lookups throw.
  root_ = nullptr;
  document_.reset();
  document_ = std::make_unique<Serializer::DocumentFileReader>(fileName_);
  document_->rewind();
  root_ = document_->nextChild();
  if (!root_) throw ember::Exception("Config.xml has no root.");
  for (LoadListener* listener : listeners_) listener->onConfigLoaded(*this);
}

Serializer::ElementReader& Config::find(const std::string& path) {
  if (!root_) throw ember::Exception("Config.xml has no root.");
  // Rewinding the root drops every reader handed out by earlier lookups, so a reference from find
  // stays valid only until the next lookup.
  root_->rewind();
  Serializer::ElementReader* current = root_;
  size_t start = 0;
  // "screen.x" takes "screen" then "x"; a trailing dot yields an empty component, which is not
  // found.
  while (!path.empty() && start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string component = path.substr(start, dot == std::string::npos ? std::string::npos
                                                                         : dot - start);
    Serializer::ElementReader* child = current->getChild(component);
    if (!child) throw ember::Exception("Node not found: " + component);
    current = child;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return *current;
}

int32_t Config::getInt(const std::string& path) {
  int32_t value = 0;
  find(path).readInt(&value);
  return value;
}

std::string Config::getString(const std::string& path) {
  std::string value;
  find(path).readText(&value);
  return value;
}

bool Config::has(const std::string& path) {
  try {
    find(path);
    return true;
  } catch (const ember::Exception&) {
    return false;
  }
}
