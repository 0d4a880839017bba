/*
 * Tests the console front end's --explain mode by running it in process and comparing exact
 * output. Each explained item becomes one line with three tab-separated fields: the item as given,
 * the item as written, and how it was decided. The first tests use a small dictionary and fixed
 * expected text, and also cover invalid UTF-8. The later tests use the built-in dictionary and
 * check that explain agrees with the normal pipeline. Under each option set, every line explained
 * alone must give back the line's items and the pipeline's output line, and explaining the whole
 * text must equal those per-line results joined together.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ConsoleFrontEnd.h"
#include "engine/Dictionary.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/Escape.h"
#include "pipeline/SampleText.h"
#include "tests/cli/ConsoleRun.h"

namespace lexipulse {
namespace {

// A tiny dictionary keeps the cases independent of the shipped data.
const TDictionary& Tiny() {
  // Each entry is a word, then '=', then its marked spelling. The function-local static is built
  // on the first call and shared by every case, so the returned reference outlives each run that
  // borrows it.
  static const TDictionary dictionary({u"develop=dev\u00C9lop", u"cameroon=c\u00C1meroon",
                                       u"coffee=c\u00D3ffee", u"priorities=pri\u00D3rities",
                                       u"organize=\u00D3rganize", u"follow=f\u00D3llow",
                                       u"fan=f\u00C1n", u"base=b\u00C1se", u"fuel=f\u00DAel"});
  return dictionary;
}

// RunTiny runs the console front end with the tiny dictionary.
TRun RunTiny(const std::vector<std::string>& args, const std::string& input = "") {
  // The small dictionary replaces RunCli's default, so a word's result depends only on these nine
  // entries and the rules.
  return RunCli(args, input, Tiny());
}

// All cases share one standard input. Only the case that gives no words after --explain reads it;
// words given as arguments take the place of standard input.
TEST(ExplainTest, OneLinePerWordTellsHowItWasDecided) {
  // Each case holds a name for the failure trace, the arguments, and the exact expected stdout.
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Out;
  } kCases[] = {
      {"rule word", {"--explain", "Cameroon"}, "Cameroon\tcamer\xC3\x93\xC3\x93n\tCameroon Rule\n"},
      {"punctuation stays in place",
       {"--explain", "\"Cameroon,\""},
       "\"Cameroon,\"\t\"camer\xC3\x93\xC3\x93n,\"\tCameroon Rule\n"},
      {"exception word, left unmarked though the dictionary has it",
       {"--explain", "coffee"},
       "coffee\tcoffee\tCameroon Rule - exception\n"},
      {"another chain's exception",
       {"--explain", "politics"},
       "politics\tpolitics\tPolish Rule - exception\n"},
      {"penultimate rule named as it reports",
       {"--explain", "priority"},
       "priority\tpri\xC3\x93rity\tSorority Rule\n"},
      {"dictionary word by its stem",
       {"--explain", "DEVELOPED"},
       "DEVELOPED\tdev\xC3\x89loped\tdictionary develop+ed found\n"},
      {"unknown word", {"--explain", "zyxwvs"}, "zyxwvs\tzyxwvs\tdictionary zyxwv+s not found\n"},
      {"unknown word without an ending",
       {"--explain", "zyxwv"},
       "zyxwv\tzyxwv\tdictionary zyxwv not found\n"},
      {"short word keeps its case",
       {"--explain", "Word"},
       "Word\tWord\tshort word, left as it is\n"},
      {"no word characters",
       {"--explain", "(...)"},
       "(...)\t(...)\tno word characters, left as it is\n"},
      {"run longer than any word",
       {"--explain", "X" + std::string(64, 'a') + ","},
       "X" + std::string(64, 'a') + ",\tx" + std::string(64, 'a') +
           ",\ttoo long for a word, left as it is\n"},
      {"words after -- may look like options",
       {"--explain", "--", "--help"},
       "--help\t--help\tdictionary help not found\n"},
      {"each line of standard input, CR LF or LF; a break counts for the last word of its line",
       {"--explain"},
       "coffee\tcoffee\tCameroon Rule - exception\nWord\tword\tdictionary word not found\n"},
      {"dictionary first: whole word",
       {"--prefer-dictionary", "--explain", "Cameroon", "coffee"},
       "Cameroon\tc\xC3\x81meroon\tdictionary cameroon found\ncoffee\tc\xC3\x93"
       "ffee\tdictionary coffee found\n"},
      {"dictionary first: then the stem",
       {"--prefer-dictionary", "--explain", "developed"},
       "developed\tdev\xC3\x89loped\tdictionary developed not found, develop+ed found\n"},
      {"dictionary first: a split word found whole",
       {"--prefer-dictionary", "--explain", "priorities"},
       "priorities\tpri\xC3\x93rities\tdictionary priorities found\n"},
      {"dictionary first: the stress model guesses what it lacks",
       {"--prefer-dictionary", "--explain", "kangaroo"},
       "kangaroo\tkangar\xC3\x93\xC3\x93\tguessed: stress model, 1.00\n"},
      {"dictionary first: a British spelling",
       {"--prefer-dictionary", "--explain", "Organise"},
       "Organise\t\xC3\x93rganise\tBritish spelling of organize\n"},
      {"dictionary first: a prefix",
       {"--prefer-dictionary", "--explain", "unfollowed"},
       "unfollowed\tunf\xC3\x93llowed\tprefix un + followed\n"},
      {"dictionary first: a combining form before a word of one syllable",
       {"--prefer-dictionary", "--explain", "biofuel"},
       "biofuel\tb\xC3\x8D"
       "ofuel\tprefix bio + fuel\n"},
      {"dictionary first: a compound",
       {"--prefer-dictionary", "--explain", "fanbase"},
       "fanbase\tf\xC3\x81nbase\tcompound fan + base\n"},
      {"dictionary first: a final \xC3\xA9 said and stressed",
       {"--prefer-dictionary", "--explain", "Ros\xC3\xA9s"},
       "Ros\xC3\xA9s\tros\xC3\x89s\taccents folded, final \xC3\xA9 said as a syllable of its own "
       "and stressed, as in caf\xC3\xA9\n"},
      {"dictionary first: no letter spells a vowel",
       {"--prefer-dictionary", "--explain", "bcdfgs"},
       "bcdfgs\tbcdfgs\tdictionary bcdfgs not found, bcdfg+s not found\n"},
      {"the default order is back after a dictionary-first run",
       {"--explain", "Cameroon"},
       "Cameroon\tcamer\xC3\x93\xC3\x93n\tCameroon Rule\n"},
  };
  // The cases run in order in one process. The last case repeats the first after several
  // --prefer-dictionary runs, which shows that no setting carries over from one RunConsole call to
  // the next.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // "coffee\r\nWord\n" gives two lines. Because "Word" has a break after it, it is treated as a
    // full word and lowercased, unlike the bare "Word" argument, which is left as it is.
    const TRun run = RunTiny(c.Args, "coffee\r\nWord\n");
    // The captured stderr is printed on failure, so a nonzero status shows its reason.
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, "");
  }
}

// Items are cut on single spaces, and lines end at CR LF, LF or a lone CR. A tab is not a
// separator: it stays in the item and is escaped as \t. Two spaces in a row give an empty item.
TEST(ExplainTest, LinesAreCutIntoItemsAsThePipelineCutsThem) {
  // This is the marked form that the Cameroon Rule gives "Cameroon", shared by the cases below.
  const std::string cameroon = "camer\xC3\x93\xC3\x93n";
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Input;
    std::string Out;
  } kCases[] = {
      {"a short word lowercased before a long one",
       {"--explain"},
       "The Cameroon\n",
       "The\tthe\tshort word, lowercased\nCameroon\t" + cameroon + "\tCameroon Rule\n"},
      {"short words alone keep their case and get no mark",
       {"--explain"},
       "Foo bar\n",
       "Foo\tFoo\tshort word, left as it is\nbar\tbar\tshort word, left as it is\n"},
      {"four letters before a break count it, at the end of the text they do not",
       {"--explain"},
       "Word\nWord",
       "Word\tword\tdictionary word not found\nWord\tWord\tshort word, left as it is\n"},
      {"a lone CR is a break too",
       {"--explain"},
       "The\rCameroon",
       "The\tThe\tshort word, left as it is\nCameroon\t" + cameroon + "\tCameroon Rule\n"},
      {"an empty line has no word characters",
       {"--explain"},
       "a\n\nb\n",
       "a\ta\tshort word, left as it is\n\t\tno word characters, left as it is\n"
       "b\tb\tshort word, left as it is\n"},
      {"two spaces hold an empty item",
       {"--explain"},
       "a  b",
       "a\ta\tshort word, left as it is\n\t\tno word characters, left as it is\n"
       "b\tb\tshort word, left as it is\n"},
      {"an empty input has no items", {"--explain"}, "", ""},
      {"a tab stays inside its item and is escaped",
       {"--explain"},
       "coffee\tCameroon\n",
       "coffee\\tCameroon\tcoffee\\tcameroon\tCameroon Rule - exception\n"},
      {"control characters are escaped",
       {"--explain"},
       "\x1B[2JCameroon\n",
       "\\x1B[2JCameroon\t\\x1B[2j" + cameroon + "\tCameroon Rule\n"},
      {"a word with a space is cut the same way",
       {"--explain", "The Cameroon"},
       "",
       "The\tthe\tshort word, lowercased\nCameroon\t" + cameroon + "\tCameroon Rule\n"},
      {"an empty word", {"--explain", ""}, "", "\t\tno word characters, left as it is\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Here each case supplies its own standard input. For the argument cases the input is empty,
    // so only the arguments are explained.
    const TRun run = RunTiny(c.Args, c.Input);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Out);
  }
}

// Without --explain, the same sentence differs between the two orders. Under the rules, "coffee"
// is an exception and stays unmarked; dictionary first marks it. "Cameroon" gets the rule's
// marking in one order and the dictionary's in the other.
TEST(ExplainTest, TheTwoOrdersDifferInRunningText) {
  const std::string text = "Coffee in Cameroon, developed.\n";
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Out;
  } kCases[] = {
      {"rules first", {}, "coffee in camer\xC3\x93\xC3\x93n, dev\xC3\x89loped.\n"},
      {"dictionary first",
       {"--prefer-dictionary"},
       "c\xC3\x93"
       "ffee in c\xC3\x81meroon, dev\xC3\x89loped.\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // The text ends with a break, so the output ends with one too.
    const TRun run = RunTiny(c.Args, text);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Out);
  }
}

TEST(ExplainTest, BadWordsAreRefused) {
  // "caf" followed by a lone 0xC3 lead byte is a truncated two-byte sequence, so the argument is
  // not valid UTF-8.
  const TRun word = RunTiny({"--explain", "caf\xC3"});
  EXPECT_EQ(word.Status, 1);
  EXPECT_EQ(word.Out, "");
  // Only a substring is matched, so other wording in the message does not affect the test.
  EXPECT_NE(word.Err.find("invalid UTF-8"), std::string::npos) << word.Err;

  const TRun input = RunTiny({"--explain"}, "coffee\n\xFF\n");
  EXPECT_EQ(input.Status, 1);
  EXPECT_EQ(input.Out, "");
  EXPECT_NE(input.Err.find("standard input: invalid UTF-8 at line 2"), std::string::npos)
      << input.Err;
}

// The property runs on the shipped dictionary, so that every way of deciding a word occurs.
// Prose with what makes items hard to cut: tabs, runs of spaces, trailing spaces, capitals
// and short words before long ones, four letters at line ends, empty lines, every kind of
// break, punctuation, digits, non-ASCII letters and a run too long for a word.
const char kProse[] =
    "The PHOTOGRAPHER developed\tthe photographs  of Cameroon, \"Senegalese\" coffee.\r\n"
    "\r\n"
    "It is what it is: a word\rWORD\n"
    "   leading spaces, trailing ones   \n"
    "Fianc\xC3\xA9"
    "e d\xC3\xA9j\xC3\xA0 vu -- naïve co-operation, 1990s, rock'n'roll\n"
    "Antidisestablishmentarianismantidisestablishmentarianismantidisestablishmentarianism\n"
    "\n"
    "Ok. Sing; The last line ends without a break: Word";

// Heteronyms in every kind of place, and words the text marks already.
const char kHeteronymProse[] =
    "They record the record; \"Record it,\" we said. The Record Office\n"
    "is not present at present -- to present (present) presents. Records recorded\n"
    "h\xC3\x89ll\xC3\x93 \xC3\x81gain, rec\xC3\x93rd";

// Heteronyms need the built-in dictionary and --prefer-dictionary. A reading is chosen from the
// word before it ("to" gives a verb, the determiner "the" gives a noun), from an -ed ending, or
// else the more frequent reading is used. A word that already carries a mark is left unchanged.
TEST(ExplainAgreesWithThePipelineTest, HeteronymLinesNameTheReadingAndWhy) {
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Out;
  } kCases[] = {
      {"after to",
       {"--prefer-dictionary", "--explain", "to record"},
       "to\tto\tshort word, left as it is\n"
       "record\trec\xC3\x93rd\theteronym record: verb (after \"to\")\n"},
      {"after the, with its punctuation",
       {"--prefer-dictionary", "--explain", "The \"record\","},
       "The\tthe\tshort word, lowercased\n"
       "\"record\",\t\"r\xC3\x89"
       "cord\",\theteronym record: noun (after the determiner \"the\")\n"},
      {"no cue",
       {"--prefer-dictionary", "--explain", "refuse"},
       "refuse\tref\xC3\x9Ase\theteronym refuse: verb (more frequent reading)\n"},
      {"an -ed form",
       {"--prefer-dictionary", "--explain", "presented"},
       "presented\tpres\xC3\x89nted\theteronym presented: verb (-ed form)\n"},
      {"a word marked already",
       {"--prefer-dictionary", "--explain", "hell\xC3\x93"},
       "hell\xC3\x93\thell\xC3\x93\talready stressed, left as it is\n"},
  };
  for (const auto& c : kCases) {
    // RunCli uses the built-in dictionary here, because the small one has no heteronyms. The case
    // name is streamed into each check instead of using SCOPED_TRACE.
    const TRun run = RunCli(c.Args);
    EXPECT_EQ(run.Status, 0) << c.Name;
    EXPECT_EQ(run.Out, c.Out) << c.Name;
  }
  // The default order knows no heteronyms.
  const TRun plain = RunCli({"--explain", "to record"});
  // Without --prefer-dictionary, "record" falls to the ordinary rules, so no output line mentions
  // a heteronym.
  EXPECT_EQ(plain.Out.find("heteronym"), std::string::npos) << plain.Out;
}

TEST(ExplainAgreesWithThePipelineTest, EveryItemIsWrittenAsThePipelineWritesIt) {
  // The sample text gets a final newline so that its last line ends with a break. kHeteronymProse
  // ends without one, and kProse ends with a four-letter word and no break.
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"sample text", Utf16ToUtf8(SampleText()) + "\n"},
      {"prose", kProse},
      {"heteronyms", kHeteronymProse}};
  for (const auto& [textName, text] : texts) {
    // There are four option sets: the default order, dictionary first, and two that combine
    // secondary-stress, variant and style options. Explain must agree with the pipeline under each
    // of them.
    for (const std::vector<std::string>& order :
         {std::vector<std::string>{}, std::vector<std::string>{"--prefer-dictionary"},
          std::vector<std::string>{"--secondary=all", "--variant=british"},
          std::vector<std::string>{"--style=accents", "--secondary", "--variant=british"}}) {
      std::string options;
      for (const std::string& option : order) options += " " + option;
      // The trace names the text and its options, for example "prose --prefer-dictionary".
      SCOPED_TRACE(std::string(textName) + options);
      // This is the reference: the pipeline's output for the whole text under these options.
      const TRun stressed = RunCli(order, text);
      ASSERT_EQ(stressed.Status, 0) << stressed.Err;
      std::vector<std::u16string> breaks;
      // breaks[i] is the break that ended line i. The last line may have none, so breaks can be
      // shorter than the lines, which is why the index is checked below.
      const std::vector<std::u16string> inLines = SplitLines(Utf8ToUtf16(text), &breaks);
      const std::vector<std::u16string> outLines = SplitLines(Utf8ToUtf16(stressed.Out));
      // The pipeline keeps one output line per input line, so line i of the output is compared
      // with line i of the input.
      ASSERT_EQ(inLines.size(), outLines.size());
      std::string wholeByLines;
      for (std::size_t i = 0; i < inLines.size(); ++i) {
        const std::u16string lineBreak = i < breaks.size() ? breaks[i] : u"";
        // Explaining an empty input yields no items at all, so a line with neither text nor a
        // break has nothing to compare and adds nothing to wholeByLines.
        if (inLines[i].empty() && lineBreak.empty()) {
          continue;
        }
        SCOPED_TRACE("line " + std::to_string(i + 1));
        std::vector<std::string> explainArgs = order;
        explainArgs.push_back("--explain");
        // The line is explained together with its own break, because a break changes the result. A
        // four-letter word before a break is lowercased and looked up, while at the end of the
        // text it is left as it is.
        const TRun explained = RunCli(explainArgs, Utf16ToUtf8(inLines[i] + lineBreak));
        ASSERT_EQ(explained.Status, 0) << explained.Err;
        // These per-line results are collected to compare with one explain run over the whole text
        // after the loop.
        wholeByLines += explained.Out;
        // Each explain line is item, display and how; the items joined by spaces give the
        // line back, and the displays joined by spaces give the pipeline's line.
        std::string given;
        std::string written;
        const char* separator = "";
        // The output ends with '\n', which leaves an empty final row; it is skipped.
        for (const std::u16string& row : SplitDelimited(Utf8ToUtf16(explained.Out), u'\n')) {
          if (row.empty()) {
            continue;
          }
          const std::vector<std::u16string> fields = SplitDelimited(row, u'\t');
          // Tabs inside an item are escaped, so a raw tab can only separate fields, and every row
          // must have exactly three.
          ASSERT_EQ(fields.size(), 3u) << Utf16ToUtf8(row);
          // The separator is empty before the first item and a space after that. This undoes the
          // cutting on single spaces, and empty items bring back runs of spaces.
          given += separator + Utf16ToUtf8(fields[0]);
          written += separator + Utf16ToUtf8(fields[1]);
          separator = " ";
        }
        // Explain escapes control characters such as tab and ESC, so the raw lines are escaped the
        // same way before comparing.
        EXPECT_EQ(given, EscapeControls(Utf16ToUtf8(inLines[i])));
        EXPECT_EQ(written, EscapeControls(Utf16ToUtf8(outLines[i])));
      }
      std::vector<std::string> explainArgs = order;
      explainArgs.push_back("--explain");
      // Explaining the whole text must equal the per-line explanations joined together, so no
      // explain result depends on anything outside its own line and break.
      EXPECT_EQ(RunCli(explainArgs, text).Out, wholeByLines) << "the whole text as its lines";
    }
  }
}

}  // namespace
}  // namespace lexipulse
