/*
 * Checks the built-in sample text line by line. SampleLines splits it on LF and checks and strips
 * the CR that each CR LF break leaves behind. The tests compare the first twelve lines with fixed
 * strings, hold the remaining prose lines to a short plain form, and check that the text ends
 * without a break. Each test calls SampleLines on its own, so a missing CR is reported in every
 * test that reads the lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pipeline/Delimited.h"
#include "pipeline/SampleText.h"

namespace lexipulse {
namespace {

// Splitting on LF alone keeps each CR at the end of its line. The strip below leaves the last line
// alone, which has no break after it.
std::vector<std::u16string> SampleLines() {
  std::vector<std::u16string> lines = SplitDelimited(SampleText(), u'\n');
  // Every line but the last ends with the CR of its CR LF break.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].back(), u'\r') << "line " << i + 1;
    lines[i].pop_back();
  }
  return lines;
}

TEST(SampleTextTest, FirstTwelveLinesAreExact) {
  const std::u16string kLines[] = {
      u"Example 0 --- individual words",
      u"Cameroon, kangaroo, Senegalese, Congolese, Japanese, Polish, Bulgarian, Romanian, "
      u"Scottish, laboratory, classified, psicattosis, otitis, senator, senate, confiscate",
      u"--- dynamic stress",
      u"photograph photographer photographical ",
      u"--- non existent words",
      u"*Balaroon, *tarabese, *hibalescent, *puberatory, *galacoxity, *disentity. ",
      u"Example 1 ---",
      u"All absentees had to produce a medical certificate signed by the physician.",
      u"The traditional American physicist never quite agreed with those terrestrial ",
      u"regulations. He started a ferocious demonstration which was ultimately ",
      u"refereed by both the Senate and the Establishment at large.",
      u"Example 2 ---",
  };
  const auto lines = SampleLines();
  // ASSERT rather than EXPECT, so the loop below never indexes past the end if the text has lost
  // lines.
  ASSERT_GE(lines.size(), std::size(kLines));
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    EXPECT_EQ(lines[i], kLines[i]) << "line " << i + 1;
  }
}

TEST(SampleTextTest, ProseLinesAreShortPlainLines) {
  const auto lines = SampleLines();
  ASSERT_EQ(lines.size(), 30u);
  bool typographicQuote = false;
  for (std::size_t i = 12; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_FALSE(lines[i].empty());
    EXPECT_LE(lines[i].size(), 80u);
    // Stripping in SampleLines must leave no CR or LF, and the prose may hold no straight double
    // quote.
    EXPECT_EQ(lines[i].find_first_of(u"\r\n\""), std::u16string::npos);
    EXPECT_NE(lines[i].back(), u' ');
    // Accumulates over the loop, so it is enough for any one prose line to hold a curly quote.
    typographicQuote = typographicQuote ||
                       lines[i].find_first_of(u"\u201C\u201D\u2018\u2019") != std::u16string::npos;
  }
  EXPECT_TRUE(typographicQuote);
}

TEST(SampleTextTest, NoBreakAfterTheLastLine) {
  const std::u16string& text = SampleText();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), u'\n');
  EXPECT_NE(text.back(), u'\r');
}

}  // namespace
}  // namespace lexipulse
