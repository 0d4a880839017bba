/*
 * Tests ExplainLine, which gives one TExplanation per item of a line through a TParagraphPlanner,
 * and HowDecided, which puts an explanation into words. The first test meets each kind of decision
 * once over a three-entry dictionary. The second runs the whole pipeline over generated paragraphs
 * in every notation style and stressing order and requires the explanations to agree with what the
 * pipeline wrote. The boolean passed to ExplainLine says that a break ended the line; the second
 * test removes the trailing CR from both the line and the pipeline's result and passes that flag
 * instead.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedText.h"
#include "PipelineRun.h"
#include "engine/Decision.h"
#include "engine/Dictionary.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/Explain.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

// Only the stressing order differs from the defaults; the cases that need the dictionary consulted
// before the rules use it.
constexpr TStressOptions kDictionaryFirst{.Order = TStressingOrder::DictionaryFirst};

// Each way an item can be decided, once, read from the explanation's kind and decision and put
// into words by HowDecided. A tiny dictionary keeps the cases independent of the shipped data.
TEST(ExplainLineTest, EachKindOfDecisionInWords) {
  // Each entry pairs a key with its stressed form, separated by '='.
  const TDictionary dictionary(
      {u"develop=dev\u00C9lop", u"cameroon=c\u00C1meroon", u"coffee=c\u00D3ffee"});
  // The run is 65 letters, a capital then 64 lowercase; the TooLong case expects it shown with
  // only that first letter lowercased.
  const std::u16string tooLong = u"X" + std::u16string(64, u'a');
  // The short-word rows show the dependence on context: "Word" alone is left as written, "The"
  // before a long word is lowercased, and the same four letters on a line that a break ends count
  // as a long word, go to the dictionary and come back not found.
  const struct {
    const char* Name;
    std::u16string Line;
    bool Broken;
    TStressOptions Options;
    std::size_t Index;
    TItemKind Kind;
    std::optional<TDecisionKind> Decision;
    std::u16string Shown;
    std::u16string How;
  } kCases[] = {
      {"no word characters",
       u"(...)",
       false,
       {},
       0,
       TItemKind::NoWordCharacters,
       {},
       u"(...)",
       u"no word characters, left as it is"},
      {"short word alone",
       u"Word",
       false,
       {},
       0,
       TItemKind::Short,
       {},
       u"Word",
       u"short word, left as it is"},
      {"short word before a long one",
       u"The Cameroon",
       false,
       {},
       0,
       TItemKind::Short,
       {},
       u"the",
       u"short word, lowercased"},
      {"four letters before a break are long",
       u"Word",
       true,
       {},
       0,
       TItemKind::Word,
       TDecisionKind::NotFound,
       u"word",
       u"dictionary word not found"},
      {"already stressed",
       u"hell\u00D3",
       false,
       kDictionaryFirst,
       0,
       TItemKind::AlreadyStressed,
       {},
       u"hell\u00D3",
       u"already stressed, left as it is"},
      {"too long for a word",
       tooLong + u",",
       false,
       {},
       0,
       TItemKind::Word,
       TDecisionKind::TooLong,
       u"x" + tooLong.substr(1) + u",",
       u"too long for a word, left as it is"},
      {"rule",
       u"Cameroon,",
       false,
       {},
       0,
       TItemKind::Word,
       TDecisionKind::Rule,
       u"camer\u00D3\u00D3n,",
       u"Cameroon Rule"},
      {"rule exception",
       u"coffee",
       false,
       {},
       0,
       TItemKind::Word,
       TDecisionKind::RuleException,
       u"coffee",
       u"Cameroon Rule - exception"},
      {"dictionary, by the stem",
       u"DEVELOPED",
       false,
       {},
       0,
       TItemKind::Word,
       TDecisionKind::Dictionary,
       u"dev\u00C9loped",
       u"dictionary develop+ed found"},
      {"dictionary first, whole word and stem", u"developed", false, kDictionaryFirst, 0,
       TItemKind::Word, TDecisionKind::Dictionary, u"dev\u00C9loped",
       u"dictionary developed not found, develop+ed found"},
      {"not found",
       u"zyxwv",
       false,
       {},
       0,
       TItemKind::Word,
       TDecisionKind::NotFound,
       u"zyxwv",
       u"dictionary zyxwv not found"},
      {"heteronym", u"to record", false, kDictionaryFirst, 1, TItemKind::Word,
       TDecisionKind::Heteronym, u"rec\u00D3rd", u"heteronym record: verb (after \"to\")"},
      {"British form",
       u"laboratory",
       false,
       {.Variant = TVariant::British},
       0,
       TItemKind::Word,
       TDecisionKind::Rule,
       u"lab\u00D3ratory",
       u"British form, in place of Oratory Rule"},
  };
  // Index selects which explanation is checked; only the heteronym row looks past the first, at
  // "record" after "to", and ASSERT_GT keeps that index in range.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // A planner is built for each row because the options differ from row to row.
    TParagraphPlanner planner(dictionary, c.Options);
    const std::vector<TExplanation> explanations = ExplainLine(planner, c.Line, c.Broken);
    ASSERT_GT(explanations.size(), c.Index);
    const TExplanation& explanation = explanations[c.Index];
    EXPECT_EQ(explanation.Kind, c.Kind);
    if (c.Decision) {
      EXPECT_EQ(explanation.Decision.Kind, *c.Decision);
    }
    // Unknown must be true exactly for NotFound; rows with no decision compare an empty optional
    // with NotFound, which is false, so Unknown must be false for them too.
    EXPECT_EQ(explanation.Unknown(), c.Decision == TDecisionKind::NotFound);
    EXPECT_EQ(Utf16ToUtf8(explanation.Shown), Utf16ToUtf8(c.Shown));
    EXPECT_EQ(Utf16ToUtf8(HowDecided(explanation)), Utf16ToUtf8(c.How));
  }
}

// The explanations of a line show its items as the pipeline's result line does, in every style:
// their items joined by spaces give the line back, their Shown fields the result line (a line
// that a break ends without the CR the pipeline kept), and in the highlight style Display is the
// accents style's Shown.
TEST(ExplainLineTest, ExplanationsShowWhatThePipelineWrites) {
  // The text is split on LF only, so lines that ended in CR LF keep their CR, which the loop below
  // treats as a break.
  const std::u16string source = GeneratedParagraphs(9, 200);
  const std::vector<std::u16string> lines = SplitDelimited(source, u'\n');
  for (const TNotationStyle style :
       {TNotationStyle::Classic, TNotationStyle::Accents, TNotationStyle::Highlight}) {
    for (const TStressingOrder order :
         {TStressingOrder::RulesFirst, TStressingOrder::DictionaryFirst}) {
      const TStressOptions options{.Order = order, .Style = style};
      SCOPED_TRACE("style " + std::to_string(int(style)) + ", order " + std::to_string(int(order)));
      TFinalParagraphsHost host;
      RunPipeline(source, host, options);
      // The host holds one result per LF-separated line, so the counts must agree before the
      // results are indexed by line.
      ASSERT_EQ(host.Paragraphs.size(), lines.size());
      TParagraphPlanner planner(BuiltInDictionary(), options);
      // Same order, accents style: this planner gives the Shown values that the highlight style's
      // Display must match.
      TParagraphPlanner accents(BuiltInDictionary(),
                                {.Order = order, .Style = TNotationStyle::Accents});
      for (std::size_t p = 0; p < lines.size(); ++p) {
        std::u16string line = lines[p];
        std::u16string expected = host.Paragraphs[p];
        // The pipeline is expected to keep the CR at the end of its result line as well, so it is
        // removed from both sides and the break is reported through the flag.
        const bool broken = line.ends_with(u'\r');
        if (broken) {
          line.pop_back();
          ASSERT_TRUE(expected.ends_with(u'\r'));
          expected.pop_back();
        }
        const std::vector<TExplanation> explained = ExplainLine(planner, line, broken);
        std::vector<std::u16string> items;
        std::vector<std::u16string> shown;
        for (const TExplanation& explanation : explained) {
          items.push_back(explanation.Item);
          shown.push_back(explanation.Shown);
        }
        ASSERT_EQ(Utf16ToUtf8(JoinDelimited(items, u' ')), Utf16ToUtf8(line)) << "line " << p;
        ASSERT_EQ(Utf16ToUtf8(JoinDelimited(shown, u' ')), Utf16ToUtf8(expected)) << "line " << p;
        // Display is only compared in the highlight style; the other styles stop after the two
        // join checks.
        if (style != TNotationStyle::Highlight) continue;
        const std::vector<TExplanation> accented = ExplainLine(accents, line, broken);
        // Only the notation differs between the two planners, so both must split the line into the
        // same number of items.
        ASSERT_EQ(accented.size(), explained.size());
        for (std::size_t q = 0; q < explained.size(); ++q) {
          ASSERT_EQ(explained[q].Display, accented[q].Shown) << "line " << p << ", item " << q;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lexipulse
