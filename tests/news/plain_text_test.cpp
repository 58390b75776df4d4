/*
 * Checks plainText, which turns feed HTML into the plain text that sentence rules later read.
 * Tags, comments and the bodies of script and style are dropped, and references are decoded once.
 * Runs of blanks collapse to one, and CDATA content is kept as text. Markup that does not parse
 * stays as text. The second test bounds the running time on input with millions of unclosed tags.
 */
#include "news/plain_text.h"

#include <gtest/gtest.h>

TEST(PlainText, FeedMarkupBecomesTheTextARuleWouldRead) {
  struct Case {
    const char* html;
    const char* plain;
  };
  // The image's alt text is dropped, so its full stops cannot split sentences. Decimal and hex
  // references both decode, with "x" or "X". "&nbsp;" and runs of blanks become one blank. Script
  // and style are removed in any letter case, each leaving a blank.
  const Case cases[] = {
      {"Plain words stay.", "Plain words stay."},
      {"<p>First paragraph.</p><p>Second one.</p>", "First paragraph. Second one."},
      {"Read <a href=\"https://example.com/a.b.c\">the report</a> now.", "Read the report now."},
      {"<img src=\"x.jpg\" alt=\"A. B. C.\"/>Text after.", "Text after."},
      {"Tom &amp; Jerry &lt;3 &quot;you&quot;", "Tom & Jerry <3 \"you\""},
      {"It&#8217;s &#x2019;here&#X2019; &rsquo;now&ldquo;", "It\u2019s \u2019here\u2019 \u2019now\u201c"},
      {"a&nbsp;b \t\n c", "a b c"},
      {"<![CDATA[<b>Bold</b> claims]]> stay", "<b>Bold</b> claims stay"},
      {"Before<!-- hidden. note -->after", "Beforeafter"},
      {"x<script>var a = 1.5;</script>y<STYLE>p{}</STYLE>z", "x y z"},
      // A lone "<" and unknown or broken references are text.
      {"a < b and c<d", "a < b and c<d"},
      {"&bogus; &#; &#xZZ; &", "&bogus; &#; &#xZZ; &"},
      // Nothing a feed can send leaves control characters or surrogates.
      {"&#0;&#xD800;&#1114112;", "\uFFFD\uFFFD\uFFFD"},
      {"<p>  </p>", ""},
      {"bell\x07" "and\x01" "null&#1;", "bell and null"},
      {"<unclosed tag", "<unclosed tag"},
  };
  for (const Case& c : cases) EXPECT_EQ(plainText(c.html), c.plain) << c.html;
}

TEST(PlainText, AFeedOfUnclosedTagsIsTextReadInOnePass) {
  // Looking for the '>' anew at every '<' took minutes on this.
  std::string opens;
  // Two million "<a" make four million characters without a "&gt;". The text must come back
  // unchanged, and a closed "<p>" before them must still be dropped.
  for (int i = 0; i < 2'000'000; ++i) opens += "<a";
  EXPECT_EQ(plainText(opens), opens);
  EXPECT_EQ(plainText("<p>x " + opens), "x " + opens);
}
