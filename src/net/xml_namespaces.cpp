/*
 * Resolves element prefixes through a chain of scopes, one per element. Each scope holds the xmlns
 * declarations of its own attributes and points to its parent's scope. name splits the written
 * name and asks the chain for the address bound to its prefix.
 */
#include "net/xml_namespaces.h"

#include <tinyxml2.h>

namespace ember::rss {

NamespaceScope::NamespaceScope(const tinyxml2::XMLElement& element, const NamespaceScope* parent)
    : element_(element), parent_(parent) {
  constexpr std::string_view xmlns = "xmlns";
  for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
    const std::string_view name = a->Name();
    // A plain xmlns binds the empty prefix, the default namespace; an attribute such as xmlnsfoo,
    // with no colon, binds nothing.
    if (name == xmlns)
      declared_.emplace(std::string_view(), a->Value());
    else if (name.size() > xmlns.size() && name.substr(0, xmlns.size()) == xmlns &&
             name[xmlns.size()] == ':')
      declared_.emplace(name.substr(xmlns.size() + 1), a->Value());
  }
}

NamespaceScope::Name NamespaceScope::name() const {
  const std::string_view written = element_.Name();
  const size_t colon = written.find(':');
  Name name;
  if (colon != std::string_view::npos) {
    name.prefix = written.substr(0, colon);
    name.local = written.substr(colon + 1);
  } else {
    name.local = written;
  }
  name.uri = uriOf(name.prefix);
  return name;
}

std::string_view NamespaceScope::uriOf(std::string_view prefix) const {
  // Searches the nearest scope first, so an inner declaration hides an outer one of the same
  // prefix.
  for (const NamespaceScope* scope = this; scope; scope = scope->parent_) {
    const auto found = scope->declared_.find(prefix);
    if (found != scope->declared_.end()) return found->second;
  }
  return {};
}

}  // namespace ember::rss
