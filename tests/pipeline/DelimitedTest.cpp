/*
 * Pins down SplitDelimited, JoinDelimited and SplitLines on UTF-16 text with table-driven cases.
 * The split table serves two tests, because joining each expected item list with the same
 * delimiter must give the text back. Join cannot be inverted in general: an empty list and a list
 * with one empty item both join to an empty string, which is why split maps empty text to no
 * items. SplitLines is checked with and without its optional output of the breaks it found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/Delimited.h"

namespace lexipulse {
namespace {

struct TSplitCase {
  const char* Name;
  std::u16string Text;
  char16_t Delimiter;
  std::vector<std::u16string> Items;
};

// The table is built once, on first call, and both the split and the join tests read it.
const std::vector<TSplitCase>& SplitCases() {
  // Each delimiter separates two items, so n delimiters give n + 1 items, possibly empty: "\n\n\n"
  // gives four empty items. Empty text is the one exception and gives none.
  static const std::vector<TSplitCase> kCases = {
      {"empty text gives no items", u"", u' ', {}},
      {"no delimiter gives one item", u"word", u' ', {u"word"}},
      {"lone delimiter gives two empty items", u" ", u' ', {u"", u""}},
      {"delimiter at start", u" a", u' ', {u"", u"a"}},
      {"delimiter at end", u"a ", u' ', {u"a", u""}},
      {"adjacent delimiters", u"a  b", u' ', {u"a", u"", u"b"}},
      {"only delimiters", u"\n\n\n", u'\n', {u"", u"", u"", u""}},
      {"CR stays before LF", u"one\r\ntwo\r\n", u'\n', {u"one\r", u"two\r", u""}},
      {"lone CR is no delimiter", u"a\rb", u'\n', {u"a\rb"}},
      {"tab and no-break space stay inside items", u"a\tb\u00A0c d", u' ', {u"a\tb\u00A0c", u"d"}},
      {"quotes are not interpreted", u"\"a b\" c", u' ', {u"\"a", u"b\"", u"c"}},
      {"other delimiter leaves spaces alone", u"a b\nc", u'\n', {u"a b", u"c"}},
  };
  return kCases;
}

TEST(DelimitedTest, SplitGivesExactPieces) {
  for (const auto& c : SplitCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SplitDelimited(c.Text, c.Delimiter), c.Items);
  }
}

// Join puts exactly one delimiter between neighbouring items, so {"a", "", "b"} comes back as "a
// b".
TEST(DelimitedTest, JoinInvertsSplit) {
  for (const auto& c : SplitCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(JoinDelimited(c.Items, c.Delimiter), c.Text);
  }
}

// Join adds no quoting and no leading or trailing delimiter: two empty items give just "-", and a
// delimiter inside an item stays unmarked.
TEST(DelimitedTest, JoinAddsNothingAroundItems) {
  const struct {
    const char* Name;
    std::vector<std::u16string> Items;
    std::u16string Joined;
  } kCases[] = {
      {"empty list", {}, u""},
      {"one empty item", {u""}, u""},
      {"two empty items", {u"", u""}, u"-"},
      {"items with delimiter inside are not quoted", {u"a-b", u"c"}, u"a-b-c"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(JoinDelimited(c.Items, u'-'), c.Joined);
  }
}

// A CR directly followed by LF is one break, while LF then CR is two. Each break ends a line, so a
// break at the end yields an empty last line. Unicode line and paragraph separators, U+0085, form
// feed and vertical tab are not breaks.
TEST(DelimitedTest, SplitLinesBreaksAtEveryLineEnd) {
  const struct {
    const char* Name;
    std::u16string Text;
    std::vector<std::u16string> Lines;
    std::vector<std::u16string> Breaks;
  } kCases[] = {
      {"empty text gives no lines", u"", {}, {}},
      {"no break gives one line", u"word", {u"word"}, {}},
      {"LF", u"a\nb", {u"a", u"b"}, {u"\n"}},
      {"CR LF is one break", u"a\r\nb", {u"a", u"b"}, {u"\r\n"}},
      {"lone CR", u"a\rb", {u"a", u"b"}, {u"\r"}},
      {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}, {u"\n", u"\r"}},
      {"CR CR LF", u"a\r\r\nb", {u"a", u"", u"b"}, {u"\r", u"\r\n"}},
      {"break at the end gives an empty last line", u"a\r\n", {u"a", u""}, {u"\r\n"}},
      {"CR at the very end", u"a\r", {u"a", u""}, {u"\r"}},
      {"only breaks", u"\n\r\n\r", {u"", u"", u"", u""}, {u"\n", u"\r\n", u"\r"}},
      {"other separators stay inside lines",
       u"a\u2028b\u0085c\fd\ve",
       {u"a\u2028b\u0085c\fd\ve"},
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // The vector starts with a stale entry, so equality with the expected breaks shows SplitLines
    // replaces its contents rather than appending.
    std::vector<std::u16string> breaks{u"left over"};
    EXPECT_EQ(SplitLines(c.Text, &breaks), c.Lines);
    EXPECT_EQ(breaks, c.Breaks);
    // The overload without the breaks output must give the same lines.
    EXPECT_EQ(SplitLines(c.Text), c.Lines);
  }
}

}  // namespace
}  // namespace lexipulse
