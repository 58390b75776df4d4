// XML namespaces over tinyxml2, which keeps names as written: a feed's
// vocabulary is known by the address its prefix is bound to, whatever the
// prefix.
#pragma once

#include <string_view>
#include <unordered_map>

namespace tinyxml2 {
class XMLElement;
}

namespace ember::rss {

// The declarations in force at one element: its own xmlns and xmlns:p
// attributes over those of its ancestors. The views point into the
// element's document and live as long as it does.
class NamespaceScope {
 public:
  struct Name {
    std::string_view prefix;  // empty for an unprefixed name
    std::string_view uri;     // empty when no declaration binds it
    std::string_view local;
  };

  // `parent` is the scope of the element's parent (null at the root) and
  // must outlive this one.
  NamespaceScope(const tinyxml2::XMLElement& element, const NamespaceScope* parent);

  const tinyxml2::XMLElement& element() const { return element_; }
  // The element's name, split at its prefix and resolved.
  Name name() const;

 private:
  std::string_view uriOf(std::string_view prefix) const;

  const tinyxml2::XMLElement& element_;
  const NamespaceScope* parent_;
  // Looked up, not scanned: a root may declare thousands of prefixes.
  std::unordered_map<std::string_view, std::string_view> declared_;
};

}  // namespace ember::rss
