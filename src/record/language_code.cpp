/*
 * Maps a language tag to a three-letter ISO 639 code.
 */
#include "record/language_code.h"

#include <map>

namespace ember::record {

std::string threeLetterLanguage(const std::string& tag) {
  // The languages espeak-ng speaks that news is commonly written in.
  static const std::map<std::string, std::string> codes = {
      {"af", "afr"}, {"ar", "ara"}, {"bg", "bul"}, {"bn", "ben"}, {"ca", "cat"}, {"cs", "ces"},
      {"cy", "cym"}, {"da", "dan"}, {"de", "deu"}, {"el", "ell"}, {"en", "eng"}, {"es", "spa"},
      {"et", "est"}, {"eu", "eus"}, {"fa", "fas"}, {"fi", "fin"}, {"fr", "fra"}, {"ga", "gle"},
      {"gl", "glg"}, {"he", "heb"}, {"hi", "hin"}, {"hr", "hrv"}, {"hu", "hun"}, {"hy", "hye"},
      {"id", "ind"}, {"is", "isl"}, {"it", "ita"}, {"ja", "jpn"}, {"ka", "kat"}, {"ko", "kor"},
      {"lt", "lit"}, {"lv", "lav"}, {"mk", "mkd"}, {"ms", "msa"}, {"nb", "nob"}, {"nl", "nld"},
      {"no", "nor"}, {"pl", "pol"}, {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"}, {"sk", "slk"},
      {"sl", "slv"}, {"sq", "sqi"}, {"sr", "srp"}, {"sv", "swe"}, {"sw", "swa"}, {"ta", "tam"},
      {"th", "tha"}, {"tr", "tur"}, {"uk", "ukr"}, {"ur", "urd"}, {"vi", "vie"}, {"zh", "zho"},
  };
  // Only the part before the first '-' counts: "pt-br" gives "pt", then "por"; a three-letter
  // primary such as "fil" is returned as it is.
  const std::string primary = tag.substr(0, tag.find('-'));
  if (primary.size() == 3) return primary;
  auto found = codes.find(primary);
  // Tags not in the table get "und", the ISO 639 code for an undetermined language.
  return found == codes.end() ? "und" : found->second;
}

}  // namespace ember::record
