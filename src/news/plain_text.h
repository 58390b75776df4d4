// Feeds put HTML in their descriptions: paragraphs, links, pictures,
// entities, sometimes a CDATA section. Read out as it stands, a link's dots
// would cut sentences and tag text would be spoken, so the news text is made
// plain first.
#pragma once

#include <string>

// Drops tags, comments and the content of script and style elements, keeps
// the text of CDATA sections, decodes character references (named, decimal
// and hexadecimal) and folds every run of white space (and control
// characters) into one blank, with none at either end. UTF-8 in and out; an unknown or broken reference
// stays as it was written.
std::string plainText(const std::string& html);
