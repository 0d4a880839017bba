/*
 * Tests the stressing pipeline that rewrites a source text paragraph by paragraph through a host.
 * RunPipeline drives a run, and TRecordingHost logs each host call with its arguments along with
 * result-text snapshots and result lines. Expected texts come from Form, which runs the engine on
 * one lowercased run. Expected call logs are built with AppendWordCalls and AppendClosingCalls in
 * the order a run makes them. The tests cover exact call order, in-place paragraph rewriting, word
 * totals, item planning, repeated and nested runs, the loaded-dictionary path, literal mode, and
 * the word-run scan checked against its pattern reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PipelineRun.h"
#include "RecordingHost.h"
#include "engine/Dictionary.h"
#include "engine/uStressRules.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/SampleText.h"
#include "pipeline/StressSourceText.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/WordCorpus.h"

namespace lexipulse {
namespace {

// Caption the fixture host starts with; the closing calls of every run set it back.
constexpr char16_t kCaption[] = u"Lexipulse";
// The extra result line each run appends after the text's own lines.
constexpr char16_t kNoBreakSpace[] = u"\u00A0";

// Form is what the engine makes of one lowercased run with dictionary, the oracle for every
// expected text.
std::u16string Form(const std::u16string& run,
                    const TDictionary& dictionary = BuiltInDictionary()) {
  // Tests that use a tiny dictionary must pass it here too, or the expected form would come from
  // the built-in one.
  TWordToStress word(run, dictionary);
  word.Process();
  return CapitalsToAccents(word.WordStressed());
}

// Widening char by char works because to_string yields only ASCII digits and a minus sign.
std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// WordCalls are the calls a run makes for one word item, in their fixed order.
void AppendWordCalls(std::vector<std::u16string>& calls, int p, int q, int wordCount,
                     const std::u16string& item) {
  // The status shows p and q zero-based, while the progress call shows q+1; for example p=0, q=2,
  // wordCount=3 gives SetWordProgress(3/3) with status "Processing paragraph 0, word #2".
  const std::u16string status = u"Processing paragraph " + Decimal(p) + u", word #" + Decimal(q);
  calls.push_back(u"SetWordProgress(" + Decimal(q + 1) + u"/" + Decimal(wordCount) + u")");
  calls.push_back(u"PumpEvents");
  calls.push_back(u"SetStatus(" + status + u")");
  calls.push_back(u"SetCaption(" + status + u")");
  calls.push_back(u"PumpEvents");
  calls.push_back(u"ShowWord(" + item + u")");
}

// After the last paragraph, a run appends the no-break space line, reports the total, restores the
// caption, clears the callout and resets progress.
void AppendClosingCalls(std::vector<std::u16string>& calls, int total) {
  calls.push_back(u"AppendResultLine(\u00A0)");
  calls.push_back(u"SetStatus(Lexipulse processed a total of " + Decimal(total) + u" words.)");
  calls.push_back(u"SetCaption(" + std::u16string(kCaption) + u")");
  calls.push_back(u"ShowWord()");
  calls.push_back(u"ResetProgress");
}

class StressSourceTextTest : public ::testing::Test {
 protected:
  // TEST_F builds a fresh fixture per test, so each test starts with an empty call log.
  TRecordingHost _Host{kCaption};
};

TEST_F(StressSourceTextTest, EmptyTextMakesOnlyTheClosingCalls) {
  // With no text there is no paragraph progress and no word calls, only the clear, the caption
  // read and the closing calls.
  EXPECT_EQ(RunPipeline(u"", _Host), 0);
  std::vector<std::u16string> expected = {u"ClearResult", u"GetCaption"};
  AppendClosingCalls(expected, 0);
  EXPECT_EQ(_Host.Calls(), expected);
  // The only result line is the appended no-break space.
  EXPECT_EQ(_Host.ResultLines(), std::vector<std::u16string>{kNoBreakSpace});
  EXPECT_EQ(_Host.Status(), u"Lexipulse processed a total of 0 words.");
  EXPECT_EQ(_Host.Caption(), kCaption);
}

TEST_F(StressSourceTextTest, WorkedExampleMakesTheExactCallSequence) {
  const std::u16string source = u"Big  ELEPHANT,\r\n\r\nI am OK";
  const std::u16string result = u"big  " + Form(u"elephant") + u",\r\n\r\nI am OK";

  EXPECT_EQ(RunPipeline(source, _Host), 7);

  std::vector<std::u16string> expected = {u"ClearResult", u"GetCaption",
                                          u"SetParagraphProgress(1/3)"};
  AppendWordCalls(expected, 0, 0, 3, u"Big");
  AppendWordCalls(expected, 0, 1, 3, u"");
  AppendWordCalls(expected, 0, 2, 3, u"ELEPHANT,\r");
  // Each paragraph ends with a snapshot of the whole text. Paragraphs 2 and 3 change nothing, so
  // all three snapshots match.
  expected.push_back(u"SetResultText(1/3)(" + result + u")");
  expected.push_back(u"SetParagraphProgress(2/3)");
  AppendWordCalls(expected, 1, 0, 1, u"\r");
  expected.push_back(u"SetResultText(2/3)(" + result + u")");
  expected.push_back(u"SetParagraphProgress(3/3)");
  AppendWordCalls(expected, 2, 0, 3, u"I");
  AppendWordCalls(expected, 2, 1, 3, u"am");
  AppendWordCalls(expected, 2, 2, 3, u"OK");
  expected.push_back(u"SetResultText(3/3)(" + result + u")");
  AppendClosingCalls(expected, 7);
  EXPECT_EQ(_Host.Calls(), expected);

  // Result lines drop the CR of each break and end with the no-break space line.
  const std::vector<std::u16string> lines = {u"big  " + Form(u"elephant") + u",", u"", u"I am OK",
                                             kNoBreakSpace};
  EXPECT_EQ(_Host.ResultLines(), lines);
}

TEST_F(StressSourceTextTest, EachParagraphChangesInPlaceWhenItsTurnComes) {
  // The final LF leaves an empty third paragraph with no words, hence three snapshots. Each
  // snapshot shows only the paragraphs processed so far rewritten.
  RunPipeline(u"Alpha Be\r\nBravo\r\n", _Host);
  const std::u16string first = Form(u"alpha") + u" Be";
  const std::u16string second = Form(u"bravo") + u"\r";
  const std::vector<std::u16string> expected = {
      first + u"\r\nBravo\r\n",
      first + u"\r\n" + second + u"\n",
      first + u"\r\n" + second + u"\n",
  };
  EXPECT_EQ(_Host.ResultTexts(), expected);
}

struct TTextCase {
  const char* Name;
  std::u16string Source;
  std::u16string Result;
  // Word total that RunPipeline must return for Source.
  std::int32_t Total;
};

TEST_F(StressSourceTextTest, ResultTextAndWordTotal) {
  // As the cases show, length counts code units, so "Word\r" at a line end is processed while
  // "Word" inside a line is not. Short items before the last long one are lowercased; those after
  // it keep their case.
  const std::vector<TTextCase> kCases = {
      {"short words after the last long word keep their case", u"Big ELEPHANT and ME",
       u"big " + Form(u"elephant") + u" and ME", 4},
      {"short words between long words are lowercased", u"THE Elephant AND Giraffe Ran",
       u"the " + Form(u"elephant") + u" and " + Form(u"giraffe") + u" Ran", 5},
      {"all short words stay as typed", u"I am OK", u"I am OK", 3},
      {"four letters at a line end carry the CR", u"Word\r\nWord", Form(u"word") + u"\r\nWord", 2},
      {"four letters inside a line are not processed", u"Word is\r\nx", u"Word is\r\nx", 3},
      {"only the first run of well-known", u"well-known", Form(u"well") + u"-known", 1},
      {"apostrophe ends the run", u"it's,", Form(u"it") + u"'s,", 1},
      {"brackets and comma kept around the form", u"(hello),", u"(" + Form(u"hello") + u"),", 1},
      {"letter above U+007F ends the run", u"fianc\u00E9e", Form(u"fianc") + u"\u00E9e", 1},
      {"digits are word characters", u"1998,", Form(u"1998") + u",", 1},
      {"underscore joins one run", u"Snake_Case", Form(u"snake_case"), 1},
      {"long item without word characters is only lowercased", u"-----", u"-----", 1},
      {"long item without word characters still rebuilds", u"AB ----- CD", u"ab ----- CD", 3},
      {"run of spaces counts its empty items", u"a  b", u"a  b", 3},
      {"leading and trailing spaces survive", u"  Lead trail  ",
       u"  lead " + Form(u"trail") + u"  ", 6},
      {"tab and no-break space stay inside the item", u"Tab\tbed\u00A0x",
       Form(u"tab") + u"\tbed\u00A0x", 1},
      {"empty middle line counts one word", u"Alpha\r\n\r\nBeta", Form(u"alpha") + u"\r\n\r\nBeta",
       3},
      {"empty last line counts none", u"Alpha\r\n", Form(u"alpha") + u"\r\n", 1},
      {"double quotation marks survive", u"He said \"Hello\" to me",
       u"he said \"" + Form(u"hello") + u"\" to me", 5},
      {"a typed double dagger survives", u"\u2021Dagger\u2021 x",
       u"\u2021" + Form(u"dagger") + u"\u2021 x", 2},
      {"typographic quotes survive", u"\u201CQuoted\u201D", u"\u201C" + Form(u"quoted") + u"\u201D",
       1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // A fresh host per case, so back() is this case's final text alone.
    TRecordingHost host;
    EXPECT_EQ(RunPipeline(c.Source, host), c.Total);
    // Guards the back() call below against an empty snapshot list.
    ASSERT_FALSE(host.ResultTexts().empty());
    EXPECT_EQ(host.ResultTexts().back(), c.Result);
  }
}

// A plan shows an item alone as the result shows it: what it is, and only its first run stressed.
TEST_F(StressSourceTextTest, PlanShowsOnlyTheFirstRunStressed) {
  const struct {
    const char* Name;
    std::u16string Item;
    TItemKind Kind;
    std::u16string Shown;
  } kCases[] = {
      {"short item unchanged", u"Word", TItemKind::Short, u"Word"},
      {"no word character", u"-----", TItemKind::NoWordCharacters, u"-----"},
      {"punctuation kept around the run", u"(Hello),", TItemKind::Word,
       u"(" + Form(u"hello") + u"),"},
      {"second run left alone", u"Well-Known", TItemKind::Word, Form(u"well") + u"-known"},
  };
  // Default options, so the expected shown text is the same as in a run with default choices.
  TParagraphPlanner planner(BuiltInDictionary(), TStressOptions{});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // A single item plans to exactly one entry; Next walks the entries and returns nullptr once
    // they are used up.
    TParagraphPlan plan = planner.Plan(c.Item);
    ASSERT_EQ(plan.Count(), 1u);
    const TPlannedItem* item = plan.Next();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Kind, c.Kind);
    std::u16string shown;
    AppendShown(plan.Shown(TNotationStyle::Classic), shown);
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(plan.Next(), nullptr);
  }
}

TEST_F(StressSourceTextTest, CalloutShowsQuotesAsTyped) {
  // The callout gets the item exactly as typed, quotes and daggers included, unlike the result
  // text.
  RunPipeline(u"\"Quoted\" \u2021x\u2021", _Host);
  const auto& calls = _Host.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), u"ShowWord(\"Quoted\")"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), u"ShowWord(\u2021x\u2021)"), calls.end());
}

TEST_F(StressSourceTextTest, SecondRunDoesNotAccumulateNoBreakSpaceLines) {
  const std::u16string source = u"First line\r\nSecond line";
  // The same host is reused, so a second run must replace the result lines, not add a second
  // no-break space line. That leaves 2 text lines plus 1.
  RunPipeline(source, _Host);
  RunPipeline(source, _Host);
  const auto& lines = _Host.ResultLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.back(), kNoBreakSpace);
  EXPECT_NE(lines[1], kNoBreakSpace);
}

TEST_F(StressSourceTextTest, SampleResultHasOneLineMore) {
  const std::int32_t total = RunPipeline(SampleText(), _Host);
  // The one extra line is the appended no-break space.
  EXPECT_EQ(_Host.ResultLines().size(), SplitLines(SampleText()).size() + 1);
  EXPECT_EQ(_Host.Status(), u"Lexipulse processed a total of " + Decimal(total) + u" words.");
}

TEST_F(StressSourceTextTest, FormWithSpaceIsPutBackWhole) {
  // Entries are "word=form" lines. The form here holds a space, which must not split the run into
  // extra items, so the total stays 5.
  const TDictionary dictionary({u"grzzt=gr\u00DD zzt"});
  const std::u16string form = Form(u"grzzt", dictionary);
  ASSERT_NE(form.find(u' '), std::u16string::npos) << "the tiny dictionary did not take effect";

  EXPECT_EQ(RunPipeline(u"Grzzt, then more words Here", _Host, {}, dictionary), 5);
  EXPECT_EQ(_Host.ResultTexts().back(),
            form + u", then more " + Form(u"words", dictionary) + u" Here");
}

TEST_F(StressSourceTextTest, FormWithTemplateCharactersGoesInUnchanged) {
  // Backslash-digit and $0 are group references in regex replacement templates; the form must be
  // inserted as plain text.
  const TDictionary dictionary({u"grzzt=gr\u00DD\\1$0zzt"});
  const std::u16string form = Form(u"grzzt", dictionary);
  ASSERT_NE(form.find(u'$'), std::u16string::npos) << "the tiny dictionary did not take effect";

  RunPipeline(u"(grzzt)", _Host, {}, dictionary);
  EXPECT_EQ(_Host.ResultTexts().back(), u"(" + form + u")");
}

// The program's own run reads the loaded dictionary, with the default choices.
TEST_F(StressSourceTextTest, TheProgramsRunReadsTheLoadedDictionary) {
  const std::vector<std::u16string> lines = {u"grzzt=gr\u00DDzzt"};
  const TDictionary dictionary(lines);
  // StressSourceText reads the globally loaded dictionary. It is freed right after the run so
  // later tests do not see it.
  LoadDictionaryLines(lines);
  TRecordingHost loaded{kCaption};
  const std::int32_t total = StressSourceText(u"The GRZZT, then more", loaded);
  FreeDictionary();
  // An empty options object stands for the program's default choices, so both runs must agree on
  // the total and every call.
  EXPECT_EQ(total, RunPipeline(u"The GRZZT, then more", _Host, {}, dictionary));
  EXPECT_EQ(loaded.Calls(), _Host.Calls());
  EXPECT_EQ(loaded.ResultTexts().back(), u"the gr\u00DDzzt, then more");
}

TEST_F(StressSourceTextTest, NestedRunLeavesTheOuterRunIntact) {
  const std::u16string outerSource = u"Outer paragraph\r\nsecond LINE here";
  const std::u16string innerSource = u"Inner text";

  TRecordingHost plainOuter{kCaption};
  const std::int32_t outerTotal = RunPipeline(outerSource, plainOuter);
  // The nested run starts at the second pump of the first word, when the caption already
  // holds the outer run's first status text.
  const std::u16string innerCaption = u"Processing paragraph 0, word #0";
  TRecordingHost plainInner{innerCaption};
  const std::int32_t innerTotal = RunPipeline(innerSource, plainInner);

  int pumps = 0;
  std::int32_t nestedTotal = -1;
  _Host.SetOnPump([&] {
    if (++pumps == 2) {
      // The nested run shares the outer run's host; its own closing calls restore the caption it
      // found, the outer status.
      nestedTotal = RunPipeline(innerSource, _Host);
    }
  });
  // The nested run must not change the outer run's count.
  EXPECT_EQ(RunPipeline(outerSource, _Host), outerTotal);
  EXPECT_EQ(nestedTotal, innerTotal);

  // The recorded calls are the outer run's with the nested run's spliced in after the pump.
  std::vector<std::u16string> expected = plainOuter.Calls();
  // Searches again from just past the first PumpEvents to reach the second, which the nested run
  // follows.
  const auto secondPump = std::find(std::find(expected.begin(), expected.end(), u"PumpEvents") + 1,
                                    expected.end(), u"PumpEvents");
  ASSERT_NE(secondPump, expected.end());
  expected.insert(secondPump + 1, plainInner.Calls().begin(), plainInner.Calls().end());
  EXPECT_EQ(_Host.Calls(), expected);
  // After both runs, result lines and caption are as if the outer run had been alone.
  EXPECT_EQ(_Host.ResultLines(), plainOuter.ResultLines());
  EXPECT_EQ(_Host.Caption(), kCaption);
}

TEST_F(StressSourceTextTest, LiteralModeMakesTheSameCalls) {
  // Repeated runs of word characters are where a word cache could go wrong.
  const std::u16string source =
      u"photograph Photographer photographical, PHOTOGRAPH\r\n"
      u"All absentees had to produce a medical certificate signed by the physician.\r\n"
      u"The physician's certificate: \"certificate\", certificates; absentee_list";
  TRecordingHost literalHost{kCaption};
  // Literal mode must differ only inside the engine, never in the calls the host sees.
  RunPipeline(source, literalHost, {.Literal = true});
  RunPipeline(source, _Host);
  EXPECT_EQ(literalHost.Calls(), _Host.Calls());
}

// The pipeline finds an item's word run by a scan; the pattern is the reference. Generated
// items mix word characters with punctuation, letters above U+007F, surrogate pairs, lone
// surrogates and breaks.
TEST(WordRunScanTest, ScanFindsWhatThePatternFinds) {
  // Units are drawn independently, so high and low surrogates sometimes form pairs and sometimes
  // stand alone.
  static const char16_t kUnits[] = {u'a',      u'Z',  u'q',   u'7',      u'_',      u'-',
                                    u'\'',     u'.',  u'"',   u'\u00E9', u'\u00C1', u'\u2019',
                                    u'\u00A0', u'\r', 0xD83D, 0xDE00,    0xDC00,    u' '};
  // A fixed seed makes the same 200000 items every run, so a failure repeats.
  TCorpusRandom random(5);
  for (int n = 0; n < 200000; ++n) {
    std::u16string item;
    // Lengths 0 to 23, so the empty item is covered too.
    const std::size_t length = random.Below(24);
    for (std::size_t i = 0; i < length; ++i) item += kUnits[random.Below(std::size(kUnits))];
    const std::optional<TRunBounds> scanned = ScanRunBounds(item);
    // The flag is false for one item in sixteen, so the scan must agree with the pattern under
    // both settings.
    const std::optional<TWordRun> matched = FindWordRun(item, n % 16 != 0);
    ASSERT_EQ(scanned.has_value(), matched.has_value()) << Utf16ToUtf8(item);
    if (scanned) {
      // Left, Run and Right must cut the item exactly where the scan's Start and End do.
      ASSERT_EQ(scanned->Start, matched->Left.size()) << Utf16ToUtf8(item);
      ASSERT_EQ(scanned->End - scanned->Start, matched->Run.size()) << Utf16ToUtf8(item);
      ASSERT_EQ(item.size() - scanned->End, matched->Right.size()) << Utf16ToUtf8(item);
    }
  }
}

}  // namespace
}  // namespace lexipulse
