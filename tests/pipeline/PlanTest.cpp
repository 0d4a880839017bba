#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedText.h"
#include "ItemByItem.h"
#include "pattern/Utf.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "pipeline/SampleText.h"
#include "pipeline/StressSourceText.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/WordCorpus.h"

namespace lexipulse {
namespace {

// Around is a short piece of text around position at, for a failure message.
std::string Around(const std::u16string& text, std::size_t at) {
  const std::size_t from = at > 30 ? at - 30 : 0;
  return "\"" + Utf16ToUtf8(text.substr(from, 60)) + "\"";
}

// ExpectSameResult compares a run's paragraphs and letters with the item-by-item result and
// names the first place where they part.
void ExpectSameResult(const TFinalParagraphsHost& run, const TItemByItem& expected) {
  ASSERT_EQ(run.Paragraphs.size(), expected.Paragraphs.size());
  for (std::size_t p = 0; p < expected.Paragraphs.size(); ++p) {
    const std::u16string& got = run.Paragraphs[p];
    const std::u16string& want = expected.Paragraphs[p];
    if (got != want) {
      const auto at = static_cast<std::size_t>(
          std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin());
      FAIL() << "paragraph " << p << " differs at code unit " << at << ": " << Around(got, at)
             << " against " << Around(want, at);
    }
    ASSERT_EQ(run.Letters[p], expected.Letters[p]) << "letters of paragraph " << p;
  }
}

// The plan reads a paragraph's items in place, finds their runs by a scan, keeps the forms in a
// cache (by run, and by context class for a heteronym) and knows the last long item before it
// starts; the item-by-item reading does none of that. Both must give the same text and letters
// over generated paragraphs, huge items and a long line, in every choice that changes how an
// item is read or written (the long line, which costs most, in the classic style and in the
// accents style with every choice that changes the letters).
TEST(PlanTest, ThePlanGivesTheItemByItemResult) {
  TCorpusRandom random(7);
  std::u16string huge;
  for (int i = 0; i < 3; ++i) {
    huge += u"The " + HugeItem(random, std::size_t{100} << 10) + u" Word\r\n";
  }
  huge += HugeItem(random, std::size_t{200} << 10);
  const std::u16string longLine = LongLine(random, std::size_t{1} << 20) + u"\r\nWord";
  const std::u16string generated = GeneratedParagraphs(8, 300);
  const struct {
    const char* Name;
    TStressOptions Options;
    bool LongLine;
  } kOptions[] = {
      {"rules first", {}, true},
      {"dictionary first", {.Order = TStressingOrder::DictionaryFirst}, false},
      {"dictionary first without heteronyms",
       {.Order = TStressingOrder::DictionaryFirst, .Heteronyms = false},
       false},
      {"accents", {.Style = TNotationStyle::Accents}, false},
      {"highlight, all secondary stress",
       {.Style = TNotationStyle::Highlight, .Secondary = TSecondaryStress::All},
       false},
      {"classic, secondary stress, British",
       {.Secondary = TSecondaryStress::BeforePrimary, .Variant = TVariant::British},
       false},
      {"dictionary first, accents, secondary stress, British",
       {.Order = TStressingOrder::DictionaryFirst,
        .Style = TNotationStyle::Accents,
        .Secondary = TSecondaryStress::BeforePrimary,
        .Variant = TVariant::British},
       true},
  };
  for (const auto& o : kOptions) {
    // One planner for all the texts, as the window keeps its own between runs.
    TParagraphPlanner planner(BuiltInDictionary(), o.Options);
    std::vector<std::pair<const char*, const std::u16string*>> texts = {
        {"sample", &SampleText()}, {"generated paragraphs", &generated}, {"huge items", &huge}};
    if (o.LongLine) texts.emplace_back("a long line", &longLine);
    for (const auto& [name, source] : texts) {
      SCOPED_TRACE(std::string(o.Name) + ", " + name);
      TFinalParagraphsHost host;
      StressSourceText(*source, host, planner);
      ExpectSameResult(host, StressItemByItem(*source, BuiltInDictionary(), o.Options));
    }
  }
}

}  // namespace
}  // namespace lexipulse
