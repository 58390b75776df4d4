// Small word lists for the news targets, written once to the scratch
// directory.
#pragma once

#include "fuzz_scratch.h"
#include "news/word_lists.h"

inline const WordLists& newsWordLists() {
  static const WordLists lists = [] {
    const FuzzScratch& scratch = FuzzScratch::get();
    return WordLists(scratch.write("skip.xml", "<skipwords><w>The</w><w>Monday</w><w>mr</w><w/></skipwords>"),
                     scratch.write("keys.xml", "<keywords><w>crisis</w><w>Zurich</w></keywords>"));
  }();
  return lists;
}
