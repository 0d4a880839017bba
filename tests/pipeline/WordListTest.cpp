#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Syllables.h"
#include "pipeline/WordList.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

// A word repeated in other cases and with other punctuation, a hyphenated word, an accented word
// typed three ways, short words, a number and a dash that are no words, and a word the
// dictionary lacks; the first line ends with CR LF, the second with LF.
const std::u16string kText =
    u"Photograph the photographic PHOTOGRAPH, (photograph).\r\n"
    u"A well-attended caf\u00E9; Cafe and CAF\u00C9!\n"
    u"Zorblaxian data, 42 -- it.";

std::vector<TWordListEntry> ListOf(const std::u16string& text, TStressOptions options) {
  TWordList list(BuiltInDictionary(), options);
  list.AddText(text);
  return list.Entries();
}

// The default order stresses the first ASCII run of each long item only: a hyphenated word by
// its first part, a word with an accented letter not at all; short words are not stressed. The
// dictionary-first order stresses every word, the stressed part of a hyphenated one placed in
// the whole word, and here marks the secondary stress it is asked for. The style of the options
// never matters.
TEST(WordListTest, DistinctWordsOnceEachWithSyllablesPatternAndDecision) {
  const struct {
    const char* Name;
    TStressOptions Options;
    std::string Tsv;
  } kCases[] = {
      {"rules first",
       {.Style = TNotationStyle::Accents},
       "word\tsyllables\tpattern\tdecided\n"
       "Photograph\tPho\u00B7to\u00B7graph\tOoo\t1st Greek Rule\n"
       "the\tthe\tO\tshort word, not stressed\n"
       "photographic\tpho\u00B7to\u00B7graph\u00B7ic\tooOo\tPolish Rule\n"
       "A\tA\tO\tshort word, not stressed\n"
       "well-attended\twell-at\u00B7tend\u00B7ed\t\tpart well: dictionary well found\n"
       "caf\u00E9\tca\u00B7f\u00E9\t\tnot stressed: letters beyond ASCII\n"
       "and\tand\tO\tshort word, not stressed\n"
       "Zorblaxian\tZor\u00B7blax\u00B7i\u00B7an\toOoo\tBulgarian Rule\n"
       "data\tda\u00B7ta\tOo\tMemento Rule\n"
       "it\tit\tO\tshort word, not stressed\n"},
      {"dictionary first with secondary stress",
       {.Order = TStressingOrder::DictionaryFirst,
        .Style = TNotationStyle::Classic,
        .Secondary = TSecondaryStress::BeforePrimary},
       "word\tsyllables\tpattern\tdecided\n"
       "Photograph\tPho\u00B7to\u00B7graph\tOoo\tdictionary photograph found\n"
       "the\tthe\tO\tdictionary the found\n"
       "photographic\tpho\u00B7to\u00B7graph\u00B7ic\t\u00F2oOo\tdictionary photographic found\n"
       "A\tA\tO\tdictionary a not found\n"
       "well-attended\twell-at\u00B7tend\u00B7ed\tooOo\tpart attended: dictionary attended found\n"
       "caf\u00E9\tca\u00B7f\u00E9\toO\taccents folded, dictionary cafe found\n"
       "and\tand\tO\tdictionary and found\n"
       "Zorblaxian\tZor\u00B7blax\u00B7i\u00B7an\toOoo\tguessed: stress model, 1.00\n"
       "data\tda\u00B7ta\tOo\tdictionary data found\n"
       "it\tit\tO\tdictionary it found\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(WordListTsv(ListOf(kText, c.Options)), c.Tsv);
  }
}

// A list made line by line is the list made of the whole text, and a word seen in an earlier
// line is not listed again.
TEST(WordListTest, LinesAddUpToTheText) {
  TWordList list(BuiltInDictionary(), {});
  list.AddLine(u"Photograph the photographic PHOTOGRAPH, (photograph).", true);
  list.AddLine(u"A well-attended caf\u00E9; Cafe and CAF\u00C9!", true);
  list.AddLine(u"Zorblaxian data, 42 -- it.", false);
  list.AddLine(u"photographic Zorblaxian", false);
  EXPECT_EQ(WordListTsv(list.Entries()), WordListTsv(ListOf(kText, {})));
}

// The HTML document escapes every text it holds, the title included, and wraps the syllable of
// the primary stress (bold, underlined) and those of secondary stress (underlined).
TEST(WordListTest, HtmlEscapesTheTextAndMarksTheStressedSyllables) {
  TWordListEntry odd;
  odd.Word = u"r&b<x>";
  odd.Division = DivideSyllables(odd.Word);
  odd.Pattern = u"O";
  odd.Decided = u"heteronym \"r&b\": <noun>";
  std::vector<TWordListEntry> entries =
      ListOf(u"photographic", {.Secondary = TSecondaryStress::BeforePrimary});
  entries.push_back(odd);
  const std::string html = WordListHtml(entries, u"Tom & Jerry <3>");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<title>Tom &amp; Jerry &lt;3&gt;</title>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td>photographic</td><td><span class=\"s\">pho</span>\u00B7to\u00B7"
                      "<span class=\"p\">graph</span>\u00B7ic</td><td>\u00F2oOo</td>"
                      "<td>Polish Rule</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td>r&amp;b&lt;x&gt;</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>heteronym &quot;r&amp;b&quot;: &lt;noun&gt;</td>"), std::string::npos)
      << html;
  EXPECT_EQ(html.find("<x>"), std::string::npos);
  EXPECT_EQ(html.find("<noun>"), std::string::npos);
  EXPECT_TRUE(html.ends_with("</html>\n"));
}

}  // namespace
}  // namespace lexipulse
