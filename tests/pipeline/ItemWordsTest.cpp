#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Notation.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/ParagraphPlan.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

// RunOf is the run that FindItemRun gives for item, from its first run of word characters.
TItemRun RunOf(std::u16string_view item, TItemWords words) {
  return FindItemRun(item, ScanRunBounds(item).value(), words);
}

TEST(ItemWordsTest, FindItemRunChoosesTheWordOfTheItem) {
  const TItemWords accents{.Accents = true};
  const TItemWords all{.Accents = true, .Parts = true};
  const struct {
    const char16_t* Item;
    TItemWords Words;
    const char16_t* Run;
    bool Accented;
    bool Part;
  } kCases[] = {
      // Accented letters and combining marks belong to the word, on either side of the run.
      {u"caf\u00E9,", accents, u"caf\u00E9", true, false},
      {u"(\u00E9lan)", accents, u"\u00E9lan", true, false},
      {u"na\u00EFve", accents, u"na\u00EFve", true, false},
      {u"cafe\u0301s.", accents, u"cafe\u0301s", true, false},
      {u"caf\u00E9", {}, u"caf", false, false},
      // Letters of other scripts, signs and marks without a letter stay outside.
      {u"x\u0391\u03B2", accents, u"x", false, false},
      {u"2\u00D73", accents, u"2", false, false},
      {u"\u0301abc", accents, u"abc", false, false},
      // The stressed part of a hyphenated word.
      {u"well-attended.", all, u"attended", false, true},
      {u"up-to-date", all, u"date", false, true},
      {u"make-up", all, u"make", false, true},
      {u"Caf\u00E9-bar", all, u"bar", false, true},
      {u"well-attended", accents, u"well", false, false},
      // A hyphen without a word after it, or with a number, makes no parts.
      {u"well-", all, u"well", false, false},
      {u"covid-19", all, u"covid", false, false},
      {u"--known", all, u"known", false, false},
      // A name after one letter and an apostrophe; not I'm, I'll or a possessive.
      {u"O'Sullivan", all, u"Sullivan", false, true},
      {u"D\u2019Angelo,", all, u"Angelo", false, true},
      {u"O'Sullivan", accents, u"O", false, false},
      {u"I'll", all, u"I", false, false},
      {u"i've", all, u"i", false, false},
      {u"Priya's", all, u"Priya", false, false},
      {u"don't", all, u"don", false, false},
      {u"o'a", all, u"o", false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Item));
    const std::u16string_view item = c.Item;
    const TItemRun run = RunOf(item, c.Words);
    EXPECT_EQ(Utf16ToUtf8(item.substr(run.Start, run.End - run.Start)), Utf16ToUtf8(c.Run));
    EXPECT_EQ(run.Accented, c.Accented);
    EXPECT_EQ(run.Part, c.Part);
  }
}

// The hand list of hyphenated words holds the part of each that carries the main stress. The
// rule must score at least as well as the plain alternatives on it: always the last part or
// always the first.
TEST(ItemWordsTest, StressedPartAgreesWithTheHandListBetterThanEitherEnd) {
  std::ifstream file(std::string(LEXIPULSE_TEST_DATA_DIR) + "/HyphenatedStress.tsv");
  ASSERT_TRUE(file) << "HyphenatedStress.tsv";
  std::size_t rows = 0;
  std::size_t rule = 0;
  std::size_t last = 0;
  std::size_t first = 0;
  std::string misses;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::u16string word = AsciiLowerCase(Utf8ToUtf16(line.substr(0, tab)));
    const std::u16string stressed = AsciiLowerCase(Utf8ToUtf16(line.substr(tab + 1)));
    const std::vector<std::u16string> parts = SplitDelimited(word, u'-');
    ASSERT_GE(parts.size(), 2u) << line;
    const std::vector<std::u16string_view> views(parts.begin(), parts.end());
    ++rows;
    if (parts[StressedPart(views)] == stressed) {
      ++rule;
    } else {
      misses += " " + line.substr(0, tab);
    }
    last += parts.back() == stressed;
    first += parts.front() == stressed;
  }
  ASSERT_GE(rows, 80u);
  std::cout << "stressed part: " << rule << " of " << rows << " (last part " << last
            << ", first part " << first << "); misses:" << misses << "\n";
  EXPECT_GT(rule, last);
  EXPECT_GT(rule, first);
}

// Shown is source planned in the dictionary-first order with options, each item as the style
// shows it.
std::u16string Shown(std::u16string_view source, TStressOptions options) {
  options.Order = TStressingOrder::DictionaryFirst;
  TParagraphPlanner planner(BuiltInDictionary(), options);
  TParagraphPlan plan = planner.Plan(source);
  std::u16string out;
  while (const TPlannedItem* item = plan.Next()) {
    if (item->Index > 0) out += u' ';
    AppendShown(plan.Shown(options.Style), out);
  }
  return out;
}

TEST(ItemWordsTest, TheDictionaryFirstOrderMarksShortWordsPartsAndAccentedWords) {
  const struct {
    const char16_t* Source;
    const char16_t* Accents;
    const char16_t* Classic;
  } kCases[] = {
      // Short words of two syllables, with or without punctuation; the classic style keeps
      // its items of four characters or fewer as they are.
      {u"the data shows the city is very busy",
       u"the d\u00E1ta shows the c\u00EDty is v\u00E9ry b\u00FAsy",
       u"the data sh\u00D3ws the city is very busy"},
      {u"Data, city. (busy) VERY", u"D\u00E1ta, c\u00EDty. (b\u00FAsy) V\u00C9RY",
       u"d\u00C1ta, c\u00CDty. (b\u00DAsy) VERY"},
      // The stressed part of a hyphenated word, marked also where it has one syllable.
      {u"well-attended old-fashioned up-to-date well-known",
       u"well-att\u00E9nded old-f\u00E1shioned up-to-d\u00E1te well-kn\u00F3wn",
       u"w\u00C9ll-attended \u00D3ld-fashioned \u00DAp-to-date w\u00C9ll-known"},
      // Names after O' and D'; possessives and contractions as before.
      {u"O'Sullivan D'Angelo don't we'll", u"O'S\u00FAllivan D'\u00C1ngelo don't we'll",
       u"o'sullivan d'angelo d\u00D3n't w\u00C9'll"},
      // Accented words: a letter typed with an accent takes a combining one after it.
      {u"Tom\u00E1s na\u00EFve Zo\u00EB cafe\u0301s",
       u"Tom\u00E1\u0301s na\u00EF\u0301ve Z\u00F3\u00EB cafe\u0301\u0301s",
       u"tom\u00C1s na\u00CFve zo\u00EB caf\u00C9\u0301s"},
      // Typed with accents, resume is the noun; without, the verb before "the".
      {u"his r\u00E9sum\u00E9; resume the work",
       u"his r\u00E9\u0301sum\u00E9; res\u00FAme the work",
       u"his r\u00C9sum\u00E9; res\u00DAme the work"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Source));
    EXPECT_EQ(Utf16ToUtf8(Shown(c.Source, {.Style = TNotationStyle::Accents})),
              Utf16ToUtf8(c.Accents));
    EXPECT_EQ(Utf16ToUtf8(Shown(c.Source, {})), Utf16ToUtf8(c.Classic));
  }
}

TEST(ItemWordsTest, AFoldedWordSaysSoAndItsLettersAreTheTypedOnes) {
  for (const TNotationStyle style :
       {TNotationStyle::Classic, TNotationStyle::Accents, TNotationStyle::Highlight}) {
    SCOPED_TRACE(static_cast<int>(style));
    TParagraphPlanner planner(BuiltInDictionary(),
                              {.Order = TStressingOrder::DictionaryFirst, .Style = style});
    TParagraphPlan plan = planner.Plan(u"na\u00EFve naive");
    const TPlannedItem* accented = plan.Next();
    ASSERT_NE(accented, nullptr);
    ASSERT_EQ(accented->Kind, TItemKind::Word);
    EXPECT_TRUE(accented->Word->Decision.FoldedAccents);
    if (style == TNotationStyle::Highlight) {
      // The highlight style marks the typed ï itself.
      EXPECT_EQ(accented->Word->Letters,
                (std::vector<TStressedLetter>{{2, TStressLevel::Primary}}));
    }
    const TPlannedItem* plain = plan.Next();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->Word->Decision.FoldedAccents);
  }
  // The rules-first order keeps its runs of ASCII word characters.
  TParagraphPlanner rulesFirst(BuiltInDictionary(), {.Style = TNotationStyle::Accents});
  TParagraphPlan plan = rulesFirst.Plan(u"na\u00EFve");
  const TPlannedItem* item = plan.Next();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->RunEnd - item->RunStart, 2u);
  EXPECT_FALSE(item->Marked);
}

}  // namespace
}  // namespace lexipulse
