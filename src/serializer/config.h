// A configuration document looked up by dotted paths ("screen.x") below its
// root element, whatever the root's name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "serializer/document.h"

class Config {
 public:
  class LoadListener {
   public:
    virtual ~LoadListener() = default;
    virtual void onConfigLoaded(Config& config) = 0;
  };

  void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
  const std::string& fileName() const { return fileName_; }
  // Reads the file anew (Serializer::Exception when it cannot), finds the
  // root (ember::Exception "Config.xml has no root." when there is none),
  // then tells every listener in the order they were added.
  void load();
  void addLoadListener(LoadListener* listener) { listeners_.push_back(listener); }

  // The element at the path; ember::Exception "Node not found: <component>"
  // when a component is missing. The empty path is the root.
  Serializer::ElementReader& find(const std::string& path);
  // Its text read as an integer; 0 when the element has no text.
  int32_t getInt(const std::string& path);
  // Its text; empty when the element has none.
  std::string getString(const std::string& path);
  // Whether the path exists; never throws.
  bool has(const std::string& path);

 private:
  std::string fileName_;
  std::unique_ptr<Serializer::DocumentFileReader> document_;
  Serializer::ElementReader* root_ = nullptr;
  std::vector<LoadListener*> listeners_;
};
