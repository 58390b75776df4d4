/*
 * Builds the design of every letter the stroke font needs from three Hershey fonts. The shaped
 * letters come first: Hershey glyphs taken as they are or combined, moved, mirrored, turned,
 * shrunk or widened, together with strokes written here as text. Composed letters then copy either
 * an ASCII glyph of the Latin font or a shaped letter, and add their marks. Every code from
 * letterCodes must end up with a design, and the result is sorted by code.
 */
#include "letters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string_view>

#include "letter_ranges.h"

namespace {

// Holds the three fonts, each indexed by printable ASCII key minus a space, so ' ' is glyph 0 and
// '~' is glyph 94.
class HersheyFonts {
 public:
  explicit HersheyFonts(const std::string& directory)
      : latin_(read(directory, "futural.jhf")),
        greek_(read(directory, "greeks.jhf")),
        symbols_(read(directory, "greek.jhf")) {}

  // Glyphs by the printable ASCII key they sit on in their font.
  const HersheyGlyph& latin(char key) const { return latin_[key - ' ']; }
  const HersheyGlyph& greek(char key) const { return greek_[key - ' ']; }
  const HersheyGlyph& symbol(char key) const { return symbols_[key - ' ']; }

 private:
  static std::vector<HersheyGlyph> read(const std::string& directory, const char* name) {
    std::vector<HersheyGlyph> glyphs = readHersheyFont(directory + "/" + name);
    // Fewer than 95 glyphs would let a key past the end of the font index out of range.
    if (glyphs.size() < 95)
      throw std::runtime_error(directory + "/" + name + " does not hold the 95 printable keys");
    return glyphs;
  }

  std::vector<HersheyGlyph> latin_, greek_, symbols_;
};

// Strokes drawn here, in Hershey units: "x,y" points apart by spaces,
// strokes apart by "|".
HersheyGlyph lines(std::string_view text) {
  HersheyGlyph glyph;
  // Starts with one empty stroke so that the first point has a stroke to go into. Each "|" opens
  // the next one.
  glyph.strokes.emplace_back();
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    if (*at == ' ') {
      ++at;
    } else if (*at == '|') {
      glyph.strokes.emplace_back();
      ++at;
    } else {
      HersheyPoint point;
      // from_chars reads a signed integer and returns where it stopped. The +1 skips the single
      // character after x, which the format has as a comma.
      at = std::from_chars(at, end, point.x).ptr + 1;  // past the comma
      at = std::from_chars(at, end, point.y).ptr;
      glyph.strokes.back().push_back(point);
    }
  }
  return glyph;
}

// A dot as the Hershey fonts draw one: a tiny diamond.
HersheyGlyph dotAt(int x, int y) {
  HersheyGlyph dot;
  // A closed diamond one unit each way, ending where it starts. Its 2 x 2 box is what the layout
  // treats as a dot.
  dot.strokes.push_back({{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}, {x - 1, y}});
  return dot;
}

HersheyGlyph operator+(HersheyGlyph a, const HersheyGlyph& b) {
  // Only the strokes are joined. The left and right bounds stay those of `a`.
  a.strokes.insert(a.strokes.end(), b.strokes.begin(), b.strokes.end());
  return a;
}

HersheyGlyph only(const HersheyGlyph& glyph, std::initializer_list<size_t> strokes) {
  HersheyGlyph kept;
  // Picks strokes by index in the order given. at() throws std::out_of_range for an index the
  // glyph lacks, and the bounds stay 0.
  for (const size_t stroke : strokes) kept.strokes.push_back(glyph.strokes.at(stroke));
  return kept;
}

template <typename Move>
HersheyGlyph transformed(HersheyGlyph glyph, Move move) {
  for (auto& stroke : glyph.strokes)
    for (HersheyPoint& point : stroke) point = move(point);
  return glyph;
}

HersheyGlyph mirrored(const HersheyGlyph& glyph) {
  return transformed(glyph, [](HersheyPoint p) { return HersheyPoint{-p.x, p.y}; });
}

// Half a turn about the middle of the capitals (-12 to 9).
HersheyGlyph turned(const HersheyGlyph& glyph) {
  // y becomes -3 - y, which swaps -12 and 9, and x is negated. Together this is a half turn about
  // x 0, y -1.5.
  return transformed(glyph, [](HersheyPoint p) { return HersheyPoint{-p.x, -3 - p.y}; });
}

HersheyGlyph moved(const HersheyGlyph& glyph, int dx, int dy) {
  return transformed(glyph, [=](HersheyPoint p) { return HersheyPoint{p.x + dx, p.y + dy}; });
}

HersheyGlyph widened(const HersheyGlyph& glyph, float factor) {
  return transformed(glyph, [=](HersheyPoint p) {
    // Scales x only, rounding each point to the nearest unit.
    return HersheyPoint{static_cast<int>(std::lround(p.x * factor)), p.y};
  });
}

// A capital as a small letter: its height shrunk from the capitals' (-12
// to 9) to the small letters' (-5 to 9), a little narrower, and what hangs
// below the baseline as deep as before.
HersheyGlyph small(const HersheyGlyph& glyph) {
  return transformed(glyph, [](HersheyPoint p) {
    // Points above the descender line are remapped: y -12 becomes -5, y 0 becomes 3 and y 9 stays
    // 9. Points below 9 keep their y, and x is scaled by 0.8, so 10 becomes 8.
    const int y = p.y > 9 ? p.y : static_cast<int>(std::lround(-5 + (p.y + 12) * 2.0f / 3.0f));
    return HersheyPoint{static_cast<int>(std::lround(p.x * 0.8f)), y};
  });
}

int leftmost(const HersheyGlyph& glyph) {
  int x = 1000;
  for (const auto& stroke : glyph.strokes)
    for (const HersheyPoint& p : stroke) x = std::min(x, p.x);
  // A glyph with no points returns 1000.
  return x;
}

// The rightmost x is the negated leftmost x of the mirror image.
int rightmost(const HersheyGlyph& glyph) { return -leftmost(mirrored(glyph)); }

// `b` put right of `a`, `gap` units apart.
HersheyGlyph beside(const HersheyGlyph& a, const HersheyGlyph& b, int gap) {
  // Example: `a` reaches x 6 and `b` starts at -5 with gap 0. `b` then moves 11 units right, so
  // its left edge lands at 6. The result keeps the bounds of `a`.
  return a + moved(b, rightmost(a) + gap - leftmost(b), 0);
}

// Letters that are a letter the font has with marks on it; the base is an
// ASCII letter or one of the shapes.
struct Composed {
  char32_t code;
  // A code below 0x80 names a key of the Latin font. Any other code must be one of the shaped
  // letters.
  char32_t base;
  // Marks are added on top of any the base design already has.
  std::vector<Mark> marks;
};

using enum Mark;

const std::vector<Composed>& composedLetters() {
  // Built once on first use. Each non-ASCII base named here is a key of shapedLetters, which
  // designLetters looks up with at().
  static const std::vector<Composed> letters = {
      // Latin-1
      {U'À', 'A', {Grave}}, {U'Á', 'A', {Acute}}, {U'Â', 'A', {Circumflex}},
      {U'Ã', 'A', {Tilde}}, {U'Ä', 'A', {Diaeresis}}, {U'Å', 'A', {Ring}},
      {U'Ç', 'C', {Cedilla}}, {U'È', 'E', {Grave}}, {U'É', 'E', {Acute}},
      {U'Ê', 'E', {Circumflex}}, {U'Ë', 'E', {Diaeresis}}, {U'Ì', 'I', {Grave}},
      {U'Í', 'I', {Acute}}, {U'Î', 'I', {Circumflex}}, {U'Ï', 'I', {Diaeresis}},
      {U'Ñ', 'N', {Tilde}}, {U'Ò', 'O', {Grave}}, {U'Ó', 'O', {Acute}},
      {U'Ô', 'O', {Circumflex}}, {U'Õ', 'O', {Tilde}}, {U'Ö', 'O', {Diaeresis}},
      {U'Ù', 'U', {Grave}}, {U'Ú', 'U', {Acute}}, {U'Û', 'U', {Circumflex}},
      {U'Ü', 'U', {Diaeresis}}, {U'Ý', 'Y', {Acute}},
      {U'à', 'a', {Grave}}, {U'á', 'a', {Acute}}, {U'â', 'a', {Circumflex}},
      {U'ã', 'a', {Tilde}}, {U'ä', 'a', {Diaeresis}}, {U'å', 'a', {Ring}},
      {U'ç', 'c', {Cedilla}}, {U'è', 'e', {Grave}}, {U'é', 'e', {Acute}},
      {U'ê', 'e', {Circumflex}}, {U'ë', 'e', {Diaeresis}}, {U'ì', U'ı', {Grave}},
      {U'í', U'ı', {Acute}}, {U'î', U'ı', {Circumflex}}, {U'ï', U'ı', {Diaeresis}},
      {U'ñ', 'n', {Tilde}}, {U'ò', 'o', {Grave}}, {U'ó', 'o', {Acute}},
      {U'ô', 'o', {Circumflex}}, {U'õ', 'o', {Tilde}}, {U'ö', 'o', {Diaeresis}},
      {U'ù', 'u', {Grave}}, {U'ú', 'u', {Acute}}, {U'û', 'u', {Circumflex}},
      {U'ü', 'u', {Diaeresis}}, {U'ý', 'y', {Acute}}, {U'ÿ', 'y', {Diaeresis}},
      // Latin Extended-A
      {U'Ā', 'A', {Macron}}, {U'ā', 'a', {Macron}}, {U'Ă', 'A', {Breve}}, {U'ă', 'a', {Breve}},
      {U'Ą', 'A', {Ogonek}}, {U'ą', 'a', {Ogonek}}, {U'Ć', 'C', {Acute}}, {U'ć', 'c', {Acute}},
      {U'Ĉ', 'C', {Circumflex}}, {U'ĉ', 'c', {Circumflex}}, {U'Ċ', 'C', {DotAbove}},
      {U'ċ', 'c', {DotAbove}}, {U'Č', 'C', {Caron}}, {U'č', 'c', {Caron}},
      {U'Ď', 'D', {Caron}}, {U'ď', 'd', {CaronBeside}}, {U'Ē', 'E', {Macron}},
      {U'ē', 'e', {Macron}}, {U'Ĕ', 'E', {Breve}}, {U'ĕ', 'e', {Breve}},
      {U'Ė', 'E', {DotAbove}}, {U'ė', 'e', {DotAbove}}, {U'Ę', 'E', {Ogonek}},
      {U'ę', 'e', {Ogonek}}, {U'Ě', 'E', {Caron}}, {U'ě', 'e', {Caron}},
      {U'Ĝ', 'G', {Circumflex}}, {U'ĝ', 'g', {Circumflex}}, {U'Ğ', 'G', {Breve}},
      {U'ğ', 'g', {Breve}}, {U'Ġ', 'G', {DotAbove}}, {U'ġ', 'g', {DotAbove}},
      {U'Ģ', 'G', {CommaBelow}}, {U'ģ', 'g', {CommaAbove}}, {U'Ĥ', 'H', {Circumflex}},
      {U'ĥ', 'h', {Circumflex}}, {U'Ĩ', 'I', {Tilde}}, {U'ĩ', U'ı', {Tilde}},
      {U'Ī', 'I', {Macron}}, {U'ī', U'ı', {Macron}}, {U'Ĭ', 'I', {Breve}},
      {U'ĭ', U'ı', {Breve}}, {U'Į', 'I', {Ogonek}}, {U'į', 'i', {Ogonek}},
      {U'İ', 'I', {DotAbove}}, {U'Ĵ', 'J', {Circumflex}}, {U'ĵ', U'ȷ', {Circumflex}},
      {U'Ķ', 'K', {CommaBelow}}, {U'ķ', 'k', {CommaBelow}}, {U'Ĺ', 'L', {Acute}},
      {U'ĺ', 'l', {Acute}}, {U'Ļ', 'L', {CommaBelow}}, {U'ļ', 'l', {CommaBelow}},
      {U'Ľ', 'L', {CaronBeside}}, {U'ľ', 'l', {CaronBeside}}, {U'Ń', 'N', {Acute}},
      {U'ń', 'n', {Acute}}, {U'Ņ', 'N', {CommaBelow}}, {U'ņ', 'n', {CommaBelow}},
      {U'Ň', 'N', {Caron}}, {U'ň', 'n', {Caron}}, {U'Ō', 'O', {Macron}},
      {U'ō', 'o', {Macron}}, {U'Ŏ', 'O', {Breve}}, {U'ŏ', 'o', {Breve}},
      {U'Ő', 'O', {DoubleAcute}}, {U'ő', 'o', {DoubleAcute}}, {U'Ŕ', 'R', {Acute}},
      {U'ŕ', 'r', {Acute}}, {U'Ŗ', 'R', {CommaBelow}}, {U'ŗ', 'r', {CommaBelow}},
      {U'Ř', 'R', {Caron}}, {U'ř', 'r', {Caron}}, {U'Ś', 'S', {Acute}},
      {U'ś', 's', {Acute}}, {U'Ŝ', 'S', {Circumflex}}, {U'ŝ', 's', {Circumflex}},
      {U'Ş', 'S', {Cedilla}}, {U'ş', 's', {Cedilla}}, {U'Š', 'S', {Caron}},
      {U'š', 's', {Caron}}, {U'Ţ', 'T', {Cedilla}}, {U'ţ', 't', {Cedilla}},
      {U'Ť', 'T', {Caron}}, {U'ť', 't', {CaronBeside}}, {U'Ũ', 'U', {Tilde}},
      {U'ũ', 'u', {Tilde}}, {U'Ū', 'U', {Macron}}, {U'ū', 'u', {Macron}},
      {U'Ŭ', 'U', {Breve}}, {U'ŭ', 'u', {Breve}}, {U'Ů', 'U', {Ring}}, {U'ů', 'u', {Ring}},
      {U'Ű', 'U', {DoubleAcute}}, {U'ű', 'u', {DoubleAcute}}, {U'Ų', 'U', {Ogonek}},
      {U'ų', 'u', {Ogonek}}, {U'Ŵ', 'W', {Circumflex}}, {U'ŵ', 'w', {Circumflex}},
      {U'Ŷ', 'Y', {Circumflex}}, {U'ŷ', 'y', {Circumflex}}, {U'Ÿ', 'Y', {Diaeresis}},
      {U'Ź', 'Z', {Acute}}, {U'ź', 'z', {Acute}}, {U'Ż', 'Z', {DotAbove}},
      {U'ż', 'z', {DotAbove}}, {U'Ž', 'Z', {Caron}}, {U'ž', 'z', {Caron}},
      // Romanian
      {U'Ș', 'S', {CommaBelow}}, {U'ș', 's', {CommaBelow}}, {U'Ț', 'T', {CommaBelow}},
      {U'ț', 't', {CommaBelow}},
      // Greek
      {U'Ά', U'Α', {TonosBeside}}, {U'Έ', U'Ε', {TonosBeside}}, {U'Ή', U'Η', {TonosBeside}},
      {U'Ί', U'Ι', {TonosBeside}}, {U'Ό', U'Ο', {TonosBeside}}, {U'Ύ', U'Υ', {TonosBeside}},
      {U'Ώ', U'Ω', {TonosBeside}}, {U'ΐ', U'ι', {DialytikaTonos}}, {U'Ϊ', U'Ι', {Diaeresis}},
      {U'Ϋ', U'Υ', {Diaeresis}}, {U'ά', U'α', {Acute}}, {U'έ', U'ε', {Acute}},
      {U'ή', U'η', {Acute}}, {U'ί', U'ι', {Acute}}, {U'ΰ', U'υ', {DialytikaTonos}},
      {U'ϊ', U'ι', {Diaeresis}}, {U'ϋ', U'υ', {Diaeresis}}, {U'ό', U'ο', {Acute}},
      {U'ύ', U'υ', {Acute}}, {U'ώ', U'ω', {Acute}},
      // Cyrillic
      {U'Ѐ', 'E', {Grave}}, {U'Ё', 'E', {Diaeresis}}, {U'Ѓ', U'Г', {Acute}},
      {U'Ї', 'I', {Diaeresis}}, {U'Ќ', U'К', {Acute}}, {U'Ѝ', U'И', {Grave}},
      {U'Ў', U'У', {Breve}}, {U'Й', U'И', {Breve}}, {U'й', U'и', {Breve}},
      {U'ѐ', 'e', {Grave}}, {U'ё', 'e', {Diaeresis}}, {U'ѓ', U'г', {Acute}},
      {U'ї', U'ı', {Diaeresis}}, {U'ќ', U'к', {Acute}}, {U'ѝ', U'и', {Grave}},
      {U'ў', 'y', {Breve}},
  };
  return letters;
}

// Letters made of strokes: the Hershey glyphs themselves, or built from
// them and from lines drawn here.
std::map<char32_t, HersheyGlyph> shapedLetters(const HersheyFonts& fonts) {
  // A map, so a later assignment to the same code replaces an earlier one.
  std::map<char32_t, HersheyGlyph> shapes;
  // Returns a copy of the glyph, so the combinators below never change the font.
  auto latin = [&](char key) { return fonts.latin(key); };

  // Latin
  const HersheyGlyph barredD = latin('D') + lines("-10,-2 -3,-2");
  shapes[U'Æ'] = lines("-10,9 1,-12 11,-12 | 1,-12 1,9 11,9 | 1,-2 9,-2 | -6,2 1,2");
  // Ð and Đ share the same barred D.
  shapes[U'Ð'] = barredD;
  shapes[U'×'] = fonts.symbol('j');
  shapes[U'Ø'] = latin('O') + lines("-8,10 8,-12");
  shapes[U'Þ'] = latin('I') + moved(only(latin('P'), {1}), 0, 4);
  shapes[U'ß'] = lines(
      "-6,9 -6,-6 -5,-10 -3,-12 0,-12 2,-11 3,-10 4,-8 4,-6 3,-4 1,-3 3,-2 5,0 6,3 6,5 5,7 3,9 "
      "1,9");
  shapes[U'æ'] = beside(latin('a'), latin('e'), 0);
  shapes[U'ð'] = latin('o') + lines("6,-2 5,-6 3,-9 -1,-12 | -2,-7 6,-11");
  shapes[U'÷'] = fonts.symbol('v');
  shapes[U'ø'] = latin('o') + lines("-6,10 7,-6");
  // A stem from the capitals' top (-12) to 16, below the baseline, plus the p's stroke at index 1.
  shapes[U'þ'] = lines("-6,-12 -6,16") + only(latin('p'), {1});
  shapes[U'Đ'] = barredD;
  shapes[U'đ'] = latin('d') + lines("1,-8 11,-8");
  shapes[U'Ħ'] = latin('H') + lines("-10,-7 10,-7");
  shapes[U'ħ'] = latin('h') + lines("-8,-9 -1,-9");
  // The i without its stroke at index 0.
  shapes[U'ı'] = only(latin('i'), {1});
  shapes[U'Ĳ'] = beside(latin('I'), latin('J'), 3);
  shapes[U'ĳ'] = beside(latin('i'), latin('j'), 2);
  shapes[U'ĸ'] = small(latin('K'));
  shapes[U'Ŀ'] = latin('L') + dotAt(0, -3);
  shapes[U'ŀ'] = latin('l') + dotAt(4, -3);
  shapes[U'Ł'] = latin('L') + lines("-10,1 -2,-5");
  shapes[U'ł'] = latin('l') + lines("-4,0 4,-6");
  // The apostrophe with the n one unit to its right.
  shapes[U'ŉ'] = beside(latin('\''), latin('n'), 1);
  shapes[U'Ŋ'] = lines("-7,9 -7,-12 | -7,-7 -4,-11 -1,-12 2,-12 5,-11 6,-9 7,-6 7,10 6,13 4,15 2,16 0,16");
  shapes[U'ŋ'] = only(latin('n'), {0}) + lines("-5,-1 -2,-4 0,-5 3,-5 5,-4 6,-1 6,12 5,15 3,16 1,16");
  shapes[U'Œ'] = lines(
      "4,-12 -1,-12 -3,-11 -5,-9 -6,-7 -7,-4 -7,1 -6,4 -5,6 -3,8 -1,9 4,9 | 4,-12 4,9 | 4,-12 "
      "12,-12 | 4,-2 10,-2 | 4,9 12,9");
  shapes[U'œ'] = beside(latin('o'), latin('e'), 0);
  shapes[U'Ŧ'] = latin('T') + lines("-4,-2 4,-2");
  shapes[U'ŧ'] = latin('t') + lines("-3,1 4,1");
  shapes[U'ſ'] = only(latin('f'), {0});
  shapes[U'ȷ'] = only(latin('j'), {1});

  // Greek, from the simplex Greek font by the Latin key each letter sits
  // on; the upsilon is the Latin Y (the font's hooked one is U+03D2).
  const std::u32string_view capitals = U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΦΧΨΩ";
  // Keys pair with the capitals by index, so both strings must keep the same length (23 each).
  // There is no T key here, and Υ is set just below.
  const std::string_view capitalKeys = "ABCDEFGHIJKLMNOPQRSUVWX";
  for (size_t i = 0; i < capitals.size(); ++i) shapes[capitals[i]] = fonts.greek(capitalKeys[i]);
  shapes[U'Υ'] = latin('Y');
  const std::u32string_view smalls = U"αβγδεζηιλμνξοπρστυφχψω";
  // The same pairing holds for the small letters (22 each). The keys skip h and j, and κ and θ are
  // set below.
  const std::string_view smallKeys = "abcdefgiklmnopqrstuvwx";
  for (size_t i = 0; i < smalls.size(); ++i) shapes[smalls[i]] = fonts.greek(smallKeys[i]);
  // The font's kappa is a slanted hand's; the upright one is the small
  // capital K, as in the Latin kra.
  shapes[U'κ'] = small(latin('K'));
  // The font's small theta is the open one (U+03D1): the closed theta is
  // its capital, narrower.
  shapes[U'θ'] = widened(fonts.greek('H'), 0.7f);
  // Final sigma, drawn from points.
  shapes[U'ς'] = lines("5,-5 1,-5 -2,-4 -4,-2 -5,1 -5,4 -4,7 -2,8 1,9 3,10 4,12 3,14 1,15");

  // Cyrillic: the letters Latin has too, and the others built in the same
  // hand.
  const std::u32string_view sameAsLatin = U"АВЕКМНОРСТХаеорсухЅІЈѕіј";
  // Paired by index with the Cyrillic letters that share a Latin shape (24 each).
  const std::string_view latinKeys = "ABEKMHOPCTXaeopcyxSIJsij";
  for (size_t i = 0; i < sameAsLatin.size(); ++i) shapes[sameAsLatin[i]] = latin(latinKeys[i]);
  // One bowl and stem shared by Б, Ъ and Ь.
  const HersheyGlyph softSign = lines("-6,-12 -6,9 3,9 6,8 7,7 8,5 8,2 7,0 6,-1 3,-2 -6,-2");
  shapes[U'Б'] = lines("6,-12 -6,-12") + softSign;
  shapes[U'Г'] = fonts.greek('C');
  shapes[U'Д'] = lines("-4,-12 6,-12 6,9 | -4,-12 -4,-1 -5,4 -7,9 | -9,14 -9,9 9,9 9,14");
  shapes[U'Ж'] = lines("0,-12 0,9 | 8,-12 0,-1 | 3,-5 9,9 | -8,-12 0,-1 | -3,-5 -9,9");
  shapes[U'З'] = lines(
      "-6,-9 -4,-11 -1,-12 2,-12 5,-11 6,-9 6,-6 5,-4 2,-2 -1,-2 | 2,-2 5,-1 6,0 7,2 7,5 6,7 4,8 "
      "1,9 -2,9 -5,8 -7,6");
  shapes[U'И'] = mirrored(latin('N'));
  shapes[U'Л'] = lines("-8,9 -6,8 -5,5 -4,0 -4,-12 7,-12 7,9");
  shapes[U'П'] = fonts.greek('P');
  // The small y raised 7 units and widened by 1.2.
  shapes[U'У'] = widened(moved(latin('y'), 0, -7), 1.2f);
  shapes[U'Ф'] = fonts.greek('U');
  shapes[U'Ц'] = lines("-7,-12 -7,9 9,9 9,14 | 7,-12 7,9");
  // The h given a half turn.
  shapes[U'Ч'] = turned(latin('h'));
  shapes[U'Ш'] = lines("-9,-12 -9,9 9,9 9,-12 | 0,-12 0,9");
  shapes[U'Щ'] = lines("-9,-12 -9,9 11,9 11,14 | 0,-12 0,9 | 9,-12 9,9");
  shapes[U'Ъ'] = lines("-10,-12 -6,-12") + softSign;
  shapes[U'Ы'] = lines("-9,-12 -9,9 -1,9 2,8 3,7 4,5 4,2 3,0 2,-1 -1,-2 -9,-2 | 9,-12 9,9");
  shapes[U'Ь'] = softSign;
  shapes[U'Э'] = mirrored(latin('C')) + lines("-3,-2 7,-2");
  // A stem with a bar, and the O narrowed to 0.75 placed right against it.
  shapes[U'Ю'] = beside(lines("-10,-12 -10,9 | -10,-2 -5,-2"), widened(latin('O'), 0.75f), 0);
  shapes[U'Я'] = mirrored(latin('R'));
  shapes[U'Ђ'] = lines("-8,-12 4,-12 | -4,-12 -4,9 | -4,-3 -1,-5 2,-5 5,-4 6,-2 7,1 7,9 6,12 4,14 1,14");
  shapes[U'Є'] = latin('C') + lines("-7,-2 4,-2");
  shapes[U'Љ'] = lines("-12,9 -10,8 -9,5 -8,0 -8,-12 1,-12 1,9 8,9 11,8 12,7 13,5 13,2 12,0 11,-1 8,-2 1,-2");
  shapes[U'Њ'] = lines("-10,-12 -10,9 | -10,-2 8,-2 11,-1 12,0 13,2 13,5 12,7 11,8 8,9 1,9 1,-12");
  shapes[U'Ћ'] = lines("-8,-12 4,-12 | -4,-12 -4,9 | -4,-3 -1,-5 2,-5 5,-4 6,-2 6,9");
  shapes[U'Џ'] = lines("-7,-12 -7,9 7,9 7,-12 | 0,9 0,14");
  shapes[U'Ґ'] = lines("-6,9 -6,-12 6,-12 6,-16");
  // The small letters: most are their capitals, small.
  const std::u32string_view capitalsMadeSmall = U"ГДЖЗИКЛМНПТЦЧШЩЫЬЮЯЉЊЏҐ";
  // Paired by index (23 each). Each capital must already be in the map above, or at() throws.
  const std::u32string_view madeSmall = U"гджзиклмнптцчшщыьюяљњџґ";
  for (size_t i = 0; i < madeSmall.size(); ++i)
    shapes[madeSmall[i]] = small(shapes.at(capitalsMadeSmall[i]));
  // Shrunk, the bowls of в and the bar of ъ would run into their stem and
  // round it away: they keep clear of it.
  shapes[U'в'] = lines("-5,-5 -5,9 | -3,-5 2,-5 4,-4 5,-2 4,0 2,1 -3,1 | 2,1 5,2 6,4 6,6 5,8 2,9 -3,9");
  shapes[U'ъ'] = lines("-9,-5 -4,-5 | -4,-5 -4,9 3,9 5,8 6,6 6,4 5,2 3,1 -4,1");
  shapes[U'б'] = latin('o') + lines("-6,2 -6,-4 -5,-8 -3,-10 0,-11 6,-12");
  shapes[U'ф'] = latin('o') + lines("0,-12 0,16");
  shapes[U'э'] = mirrored(latin('c')) + lines("-3,2 6,2");
  shapes[U'ђ'] = only(latin('h'), {0}) + lines("-8,-9 -1,-9 | -5,-1 -2,-4 0,-5 3,-5 5,-4 6,-1 6,12 5,15 3,16 1,16");
  shapes[U'є'] = latin('c') + lines("-6,2 3,2");
  // Copies ħ, so it must come after ħ is set.
  shapes[U'ћ'] = shapes.at(U'ħ');
  return shapes;
}

}  // namespace

std::vector<LetterDesign> designLetters(const std::string& directory) {
  const HersheyFonts fonts(directory);
  std::map<char32_t, LetterDesign> designs;
  // Shaped letters go in first so that composed letters can find their non-ASCII bases.
  for (auto& [code, glyph] : shapedLetters(fonts)) designs[code] = {code, std::move(glyph), {}};
  for (const Composed& letter : composedLetters()) {
    // Example: À takes the Latin 'A' with a Grave mark, while ì copies the design of ı and adds a
    // Grave. Copying leaves the base's own entry without the mark.
    LetterDesign design = letter.base < 0x80
                              ? LetterDesign{letter.code, fonts.latin(static_cast<char>(letter.base)), {}}
                              : designs.at(letter.base);
    design.code = letter.code;
    design.marks.insert(design.marks.end(), letter.marks.begin(), letter.marks.end());
    designs[letter.code] = std::move(design);
  }
  // Only the first code without a design is reported, as U+XXXX. Designs for codes outside
  // letterCodes are still returned.
  for (const char32_t code : letterCodes()) {
    if (designs.contains(code)) continue;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    throw std::runtime_error(std::string("no design for ") + name);
  }
  std::vector<LetterDesign> letters;
  // The map yields the designs in ascending code order.
  for (auto& [code, design] : designs) letters.push_back(std::move(design));
  return letters;
}
