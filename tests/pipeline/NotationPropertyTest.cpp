#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ItemByItem.h"
#include "PipelineRun.h"
#include "bench/BenchText.h"
#include "engine/Notation.h"
#include "engine/NotationTable.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "pipeline/SampleText.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/WordCorpus.h"

namespace lexipulse {
namespace {

// GeneratedProse is lines of dictionary words and others in every case, with punctuation,
// quotes, digits, accented letters and runs of spaces, the same for every run.
std::u16string GeneratedProse(std::size_t words) {
  const std::vector<std::u16string> keys = DictionaryKeys(BuiltInDictionary().Lines());
  const std::u16string kExtras[] = {u"caf\u00E9",
                                    u"na\u00EFve",
                                    u"\u00E9lan",
                                    u"fianc\u00E9e",
                                    u"cafe\u0301",
                                    u"1998,",
                                    u"well-known",
                                    u"it's,",
                                    u"\"Quoted\"",
                                    u"(hello),",
                                    u"\u2021x\u2021",
                                    u"-----",
                                    u"R\u00E9SUM\u00C9",
                                    u"\u201CPhotograph\u201D",
                                    u"a\tb"};
  TCorpusRandom random(15);
  std::u16string text;
  for (std::size_t n = 0; n < words; ++n) {
    std::u16string word;
    if (random.Below(8) == 0) {
      word = kExtras[random.Below(std::size(kExtras))];
    } else {
      word = keys[random.Below(keys.size())];
      switch (random.Below(4)) {
        case 0:
          word = AsciiUpperCase(word);
          break;
        case 1:
          word[0] = AsciiUpperCase(word.substr(0, 1))[0];
          break;
        default:
          break;
      }
      if (random.Below(5) == 0) word += std::u16string(1, u".,;:!?"[random.Below(6)]);
    }
    text += word;
    const std::size_t gap = random.Below(12);
    text += gap == 0 ? u"\r\n" : gap == 1 ? u"  " : gap == 2 ? u"\r\n\r\n" : u" ";
  }
  return text;
}

// FirstOfEachSyllable is the first of each run of adjacent letters of one level: the letter of
// each highlighted syllable that the accents style marks.
std::vector<TStressedLetter> FirstOfEachSyllable(const std::vector<TStressedLetter>& letters) {
  std::vector<TStressedLetter> first;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i == 0 || letters[i].Position != letters[i - 1].Position + 1 ||
        letters[i].Level != letters[i - 1].Level) {
      first.push_back(letters[i]);
    }
  }
  return first;
}

class NotationPropertyTest : public ::testing::Test {
 protected:
  static std::vector<std::pair<const char*, std::u16string>> Texts() {
    return {
        {"sample", SampleText()},
        {"generated prose", GeneratedProse(6000)},
        {"worked example", u"Big  ELEPHANT,\r\n\r\nI am OK"},
        {"rule capitals and case", u"ACCEPTABLE Acceptable acceptable STABLE Cameroon ELEPHANT"},
        {"short words after the last long one", u"Big ELEPHANT and ME\r\nWord\r\nWord"},
        {"accented letters already there",
         u"Caf\u00E9 na\u00EFve \u00C9LAN fianc\u00E9e cafe\u0301s r\u00E9sum\u00E9s"},
        {"punctuation around runs", u"well-known it's, (hello), 1998, Snake_Case -----"},
    };
  }
};

TEST_F(NotationPropertyTest, ClassicIsTheStepByStepResult) {
  const TStressOptions classic{.Style = TNotationStyle::Classic,
                               .Secondary = TSecondaryStress::None,
                               .Variant = TVariant::American};
  for (const auto& [name, source] : Texts()) {
    SCOPED_TRACE(name);
    TFinalParagraphsHost host;
    RunPipeline(source, host, classic);
    EXPECT_EQ(host.Paragraphs, StressItemByItem(source, BuiltInDictionary(), classic).Paragraphs);
    for (const auto& letters : host.Letters) EXPECT_TRUE(letters.empty());
  }
}

// The accents style changes the text only where it notes a stressed letter, and there only by
// the accent of that letter's level on an ASCII vowel letter, so removing the accents gives
// the input back; the highlight style gives the input back as it is, with the same letters.
TEST_F(NotationPropertyTest, AccentsAndHighlightGiveTheInputBackOnceTheMarksAreRemoved) {
  for (const TSecondaryStress secondary :
       {TSecondaryStress::None, TSecondaryStress::BeforePrimary, TSecondaryStress::All}) {
    for (const TVariant variant : {TVariant::American, TVariant::British}) {
      for (const auto& [name, source] : Texts()) {
        SCOPED_TRACE(std::string(name) + ", secondary " + std::to_string(int(secondary)) +
                     ", variant " + std::to_string(int(variant)));
        const std::vector<std::u16string> input = SplitDelimited(source, u'\n');
        TFinalParagraphsHost accents;
        RunPipeline(source, accents,
                    {.Style = TNotationStyle::Accents, .Secondary = secondary, .Variant = variant});
        TFinalParagraphsHost highlight;
        RunPipeline(
            source, highlight,
            {.Style = TNotationStyle::Highlight, .Secondary = secondary, .Variant = variant});
        ASSERT_EQ(accents.Paragraphs.size(), input.size());
        EXPECT_EQ(highlight.Paragraphs, input);
        ASSERT_EQ(highlight.Letters.size(), accents.Letters.size());
        for (std::size_t p = 0; p < input.size(); ++p) {
          EXPECT_EQ(FirstOfEachSyllable(highlight.Letters[p]), accents.Letters[p])
              << Utf16ToUtf8(input[p]);
        }
        std::size_t marked = 0;
        for (std::size_t p = 0; p < input.size(); ++p) {
          const std::u16string& in = input[p];
          std::u16string out = accents.Paragraphs[p];
          ASSERT_EQ(out.size(), in.size()) << Utf16ToUtf8(in);
          for (const TStressedLetter& letter : accents.Letters[p]) {
            ASSERT_LT(letter.Position, in.size());
            const char16_t typed = in[letter.Position];
            ASSERT_NE(std::u16string_view(u"aeiouyAEIOUY").find(typed), std::u16string_view::npos)
                << Utf16ToUtf8(in) << " at " << letter.Position;
            EXPECT_EQ(out[letter.Position], MarkedLetter(typed, letter.Level));
            out[letter.Position] = UnmarkedLetter(out[letter.Position]);
            ++marked;
          }
          EXPECT_EQ(Utf16ToUtf8(out), Utf16ToUtf8(in));
        }
        if (std::string_view(name) != "punctuation around runs" &&
            std::string_view(name) != "accented letters already there") {
          EXPECT_GT(marked, 0u);
        }
      }
    }
  }
}

// IsLetterAt tells whether text holds a letter (ASCII or one the notation folds) at i.
bool IsLetterAt(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || !FoldedLetter(c).empty();
}

// PrimaryGroups are the first positions of the runs of adjacent primary letters of the
// highlight style: one per marked word.
std::vector<std::size_t> PrimaryGroups(const std::vector<TStressedLetter>& letters) {
  std::vector<std::size_t> starts;
  for (const TStressedLetter& letter : FirstOfEachSyllable(letters)) {
    if (letter.Level == TStressLevel::Primary) starts.push_back(letter.Position);
  }
  return starts;
}

// The three notations of syllables keep the text as typed beneath their marks: the marks style
// only adds a mark before the syllable that holds each word's stressed letters (and a low one
// before secondary syllables), the capitals style only changes the case of letters and writes
// every stressed letter as a capital, and the pattern style gives the text back as it is with
// one letter per syllable, the primary one at the start of the stressed vowel letters.
TEST_F(NotationPropertyTest, SyllableStylesGiveTheInputBackOnceTheMarksAreRemoved) {
  auto texts = Texts();
  std::u16string bench;
  for (const std::u16string& line : BenchLines(std::size_t{120} << 10)) bench += line + u"\r\n";
  texts.emplace_back("bench prose", bench);
  for (const TStressingOrder order :
       {TStressingOrder::RulesFirst, TStressingOrder::DictionaryFirst}) {
    for (const TSecondaryStress secondary : {TSecondaryStress::None, TSecondaryStress::All}) {
      const TVariant variant =
          secondary == TSecondaryStress::All ? TVariant::British : TVariant::American;
      for (const auto& [name, source] : texts) {
        SCOPED_TRACE(std::string(name) + ", order " + std::to_string(int(order)) + ", secondary " +
                     std::to_string(int(secondary)));
        const std::vector<std::u16string> input = SplitDelimited(source, u'\n');
        auto run = [&](TNotationStyle style) {
          TFinalParagraphsHost host;
          RunPipeline(source, host,
                      {.Order = order, .Style = style, .Secondary = secondary, .Variant = variant});
          EXPECT_EQ(host.Paragraphs.size(), input.size());
          host.Letters.resize(input.size());
          return host;
        };
        const TFinalParagraphsHost highlight = run(TNotationStyle::Highlight);
        const TFinalParagraphsHost marks = run(TNotationStyle::Marks);
        const TFinalParagraphsHost capitals = run(TNotationStyle::Capitals);
        const TFinalParagraphsHost pattern = run(TNotationStyle::Pattern);
        ASSERT_EQ(marks.Paragraphs.size(), input.size());
        ASSERT_EQ(capitals.Paragraphs.size(), input.size());
        EXPECT_EQ(pattern.Paragraphs, input);
        std::size_t words = 0;
        for (std::size_t p = 0; p < input.size(); ++p) {
          const std::u16string& in = input[p];
          ASSERT_EQ(in.find_first_of(u"\u02C8\u02CC"), std::u16string::npos);
          const std::vector<std::size_t> groups = PrimaryGroups(highlight.Letters[p]);
          words += groups.size();

          // Marks: taken out, the text comes back; each primary mark stands in the word of one
          // primary group, before it with only letters between.
          std::u16string unmarked;
          std::vector<std::size_t> primaryMarks;
          for (const char16_t c : marks.Paragraphs[p]) {
            if (c == u'\u02C8') primaryMarks.push_back(unmarked.size());
            if (c != u'\u02C8' && c != u'\u02CC') unmarked += c;
          }
          ASSERT_EQ(Utf16ToUtf8(unmarked), Utf16ToUtf8(in));
          ASSERT_EQ(primaryMarks.size(), groups.size()) << Utf16ToUtf8(marks.Paragraphs[p]);
          for (std::size_t k = 0; k < groups.size(); ++k) {
            ASSERT_LE(primaryMarks[k], groups[k]) << Utf16ToUtf8(marks.Paragraphs[p]);
            for (std::size_t i = primaryMarks[k]; i <= groups[k]; ++i) {
              EXPECT_TRUE(IsLetterAt(in, i)) << Utf16ToUtf8(marks.Paragraphs[p]);
            }
          }
          EXPECT_TRUE(marks.Letters[p].empty());

          // Capitals: only the case of letters differs, and every stressed letter is a capital.
          const std::u16string& upper = capitals.Paragraphs[p];
          ASSERT_EQ(upper.size(), in.size()) << Utf16ToUtf8(in);
          for (std::size_t i = 0; i < in.size(); ++i) {
            if (upper[i] != in[i]) {
              EXPECT_EQ(LatinLower(upper[i]), LatinLower(in[i])) << Utf16ToUtf8(upper);
            }
          }
          for (const TStressedLetter& letter : highlight.Letters[p]) {
            if (letter.Level != TStressLevel::Primary) continue;
            EXPECT_EQ(upper[letter.Position], LatinUpper(in[letter.Position]))
                << Utf16ToUtf8(upper);
          }
          for (const TStressedLetter& letter : capitals.Letters[p]) {
            EXPECT_EQ(letter.Level, TStressLevel::Secondary);
            EXPECT_NE(secondary, TSecondaryStress::None);
          }

          // Pattern: one primary letter per marked word, at the start of the vowel letters
          // that hold its stressed ones.
          std::vector<std::size_t> patternPrimary;
          for (const TStressedLetter& letter : pattern.Letters[p]) {
            if (letter.Level == TStressLevel::Primary) patternPrimary.push_back(letter.Position);
          }
          ASSERT_EQ(patternPrimary.size(), groups.size()) << Utf16ToUtf8(in);
          for (std::size_t k = 0; k < groups.size(); ++k) {
            ASSERT_LE(patternPrimary[k], groups[k]) << Utf16ToUtf8(in);
            for (std::size_t i = patternPrimary[k]; i <= groups[k]; ++i) {
              EXPECT_TRUE(IsLetterAt(in, i)) << Utf16ToUtf8(in);
            }
          }
        }
        if (std::string_view(name) == "sample" || std::string_view(name) == "bench prose") {
          EXPECT_GT(words, 0u);
        }
      }
    }
  }
}

// Secondary stress in the classic style only turns plain vowel letters of the classic result
// into their lowercase grave letters.
TEST_F(NotationPropertyTest, ClassicSecondaryStressOnlyAddsGraves) {
  for (const auto& [name, source] : Texts()) {
    SCOPED_TRACE(name);
    TFinalParagraphsHost classic;
    RunPipeline(source, classic);
    TFinalParagraphsHost secondary;
    RunPipeline(source, secondary, {.Secondary = TSecondaryStress::All});
    ASSERT_EQ(secondary.Paragraphs.size(), classic.Paragraphs.size());
    std::size_t graves = 0;
    for (std::size_t p = 0; p < classic.Paragraphs.size(); ++p) {
      const std::u16string& before = classic.Paragraphs[p];
      const std::u16string& after = secondary.Paragraphs[p];
      ASSERT_EQ(after.size(), before.size());
      for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] == before[i]) continue;
        EXPECT_EQ(after[i], MarkedLetter(before[i], TStressLevel::Secondary))
            << Utf16ToUtf8(after) << " at " << i;
        EXPECT_NE(std::u16string_view(u"aeiouy").find(before[i]), std::u16string_view::npos);
        ++graves;
      }
    }
    if (std::string_view(name) == "sample" || std::string_view(name) == "generated prose") {
      EXPECT_GT(graves, 0u);
    }
  }
}

TEST_F(NotationPropertyTest, TheStylesOnWordsThatMatter) {
  const struct {
    const char16_t* Source;
    TStressOptions Options;
    const char16_t* Accents;
  } kCases[] = {
      {u"acceptable aCCEPTABLE", {}, u"acc\u00E9ptable aCC\u00C9PTABLE"},
      {u"ELEPHANT, Elephant elephant", {}, u"\u00C9LEPHANT, \u00C9lephant \u00E9lephant"},
      // Short words keep their case wherever they stand; only the stressed letters change.
      {u"Big ELEPHANT and ME", {}, u"Big \u00C9LEPHANT and ME"},
      // A run that a letter above U+007F cuts from its word is left alone.
      {u"Caf\u00E9s na\u00EFve NA\u00CFVE r\u00E9sum\u00E9s",
       {},
       u"Caf\u00E9s na\u00EFve NA\u00CFVE r\u00E9sum\u00E9s"},
      {u"Photographic", {.Secondary = TSecondaryStress::BeforePrimary}, u"Ph\u00F2togr\u00E1phic"},
      {u"PHOTOGRAPHS", {.Secondary = TSecondaryStress::All}, u"PH\u00D3TOGR\u00C0PHS"},
      {u"Thought strength", {}, u"Thought strength"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Source));
    TStressOptions options = c.Options;
    options.Style = TNotationStyle::Accents;
    TFinalParagraphsHost host;
    RunPipeline(c.Source, host, options);
    EXPECT_EQ(Utf16ToUtf8(JoinDelimited(host.Paragraphs, u'\n')), Utf16ToUtf8(c.Accents));
  }
}

// PatternOf writes the pattern style's letters as a word list does: O for the stressed
// syllable, ò for a secondary one, o for the others.
std::string PatternOf(const std::vector<TStressedLetter>& letters) {
  std::string pattern;
  for (const TStressedLetter& letter : letters) {
    pattern += letter.Level == TStressLevel::Primary     ? "O"
               : letter.Level == TStressLevel::Secondary ? "\u00F2"
                                                         : "o";
  }
  return pattern;
}

TEST_F(NotationPropertyTest, SyllableStylesOnWordsThatMatter) {
  const TStressOptions first{.Order = TStressingOrder::DictionaryFirst};
  const TStressOptions secondary{.Order = TStressingOrder::DictionaryFirst,
                                 .Secondary = TSecondaryStress::BeforePrimary};
  const struct {
    const char16_t* Source;
    TStressOptions Options;
    const char16_t* Capitals;
    const char16_t* Marks;
    const char* Pattern;
  } kCases[] = {
      {u"Photography, photographic PHOTOGRAPH", first, u"PhoTOGraphy, photoGRAPHic PHOtograph",
       u"Pho\u02C8tography, photo\u02C8graphic \u02C8PHOTOGRAPH", "oOooooOoOoo"},
      // Secondary stress: a low mark; in capitals it is left to the formatting.
      {u"photographic", secondary, u"photoGRAPHic", u"\u02CCphoto\u02C8graphic", "\u00F2oOo"},
      // Parts of hyphenated words and names after O' are words of their own.
      {u"well-known O'Sullivan's", first, u"well-KNOWN O'SULlivan's",
       u"well-\u02C8known O'\u02C8Sullivan's", "OOoo"},
      // Accented letters keep their form; the capitals take their accents along.
      {u"caf\u00E9 Tom\u00E1s table", first, u"caF\u00C9 ToM\u00C1S TAble",
       u"ca\u02C8f\u00E9 To\u02C8m\u00E1s \u02C8table", "oOoOOo"},
      // Words of one syllable are left as they are; in the rules-first order short words too.
      {u"The strength of data", first, u"The strength of DAta", u"The strength of \u02C8data",
       "Oo"},
      {u"The strength of data", {}, u"The strength of data", u"The strength of data", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Source));
    auto run = [&](TNotationStyle style) {
      TStressOptions options = c.Options;
      options.Style = style;
      TFinalParagraphsHost host;
      RunPipeline(c.Source, host, options);
      return host;
    };
    EXPECT_EQ(Utf16ToUtf8(JoinDelimited(run(TNotationStyle::Capitals).Paragraphs, u'\n')),
              Utf16ToUtf8(c.Capitals));
    EXPECT_EQ(Utf16ToUtf8(JoinDelimited(run(TNotationStyle::Marks).Paragraphs, u'\n')),
              Utf16ToUtf8(c.Marks));
    const TFinalParagraphsHost pattern = run(TNotationStyle::Pattern);
    EXPECT_EQ(
        PatternOf(pattern.Letters.empty() ? std::vector<TStressedLetter>{} : pattern.Letters[0]),
        c.Pattern);
  }
  // The capitals style reports the secondary syllable for a front end to underline.
  TStressOptions options = secondary;
  options.Style = TNotationStyle::Capitals;
  TFinalParagraphsHost host;
  RunPipeline(u"photographic", host, options);
  ASSERT_EQ(host.Letters.size(), 1u);
  EXPECT_EQ(host.Letters[0], (std::vector<TStressedLetter>{{0, TStressLevel::Secondary},
                                                           {1, TStressLevel::Secondary},
                                                           {2, TStressLevel::Secondary}}));
}

// TwoOrMoreSyllables tells from the pronunciation data whether a folded run has two syllables
// or more and a stress to show: the stress-levels table lists every word of one syllable
// without a mark, so a stressed word of the dictionary that it does not list has more; for
// other words the spelling decides.
bool TwoOrMoreSyllables(const std::u16string& run) {
  if (const auto levels = StressLevelsTable().Find(run)) {
    return !StressedLetters(*levels).empty();
  }
  // A dictionary value without a mark is a word the dictionary gives no stress (in, of).
  if (const auto value = BuiltInDictionary().Find(run)) return !StressedLetters(*value).empty();
  return !LooksMonosyllabic(run);
}

// Unmarked is an item as the accents style shows it with the accents at letters (counted from
// the item's start) taken off: a precomposed accent back to its letter, a combining one added
// after a letter removed.
std::u16string Unmarked(std::u16string shown, const std::vector<TStressedLetter>& letters) {
  for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
    const std::size_t at = letter->Position;
    if (at >= shown.size()) return u"(letter beyond the item)";
    const bool marksFollow =
        at + 1 < shown.size() && shown[at + 1] >= 0x0300 && shown[at + 1] <= 0x036F;
    if (!marksFollow) {
      if (UnmarkedLetter(shown[at]) == shown[at]) return u"(no accent at a letter)";
      shown[at] = UnmarkedLetter(shown[at]);
      continue;
    }
    std::size_t end = at + 1;
    while (end < shown.size() && shown[end] >= 0x0300 && shown[end] <= 0x036F) ++end;
    const char16_t added = letter->Level == TStressLevel::Primary ? u'\u0301' : u'\u0300';
    if (end == at + 1 || shown[end - 1] != added) return u"(no accent at a letter)";
    shown.erase(end - 1, 1);
  }
  return shown;
}

// Over the benchmarks' prose in the dictionary-first order, every word of two syllables or more
// carries exactly one primary accent in the accents style, its highlighted primary letters are
// the vowel letters of one syllable, and removing the accents gives the text back: none is left
// undecided.
TEST_F(NotationPropertyTest, DictionaryFirstMarksEveryWordOfTwoSyllablesOnce) {
  const TStressOptions accentsOptions{.Order = TStressingOrder::DictionaryFirst,
                                      .Style = TNotationStyle::Accents};
  const TStressOptions highlightOptions{.Order = TStressingOrder::DictionaryFirst,
                                        .Style = TNotationStyle::Highlight};
  TParagraphPlanner accents(BuiltInDictionary(), accentsOptions);
  TParagraphPlanner highlight(BuiltInDictionary(), highlightOptions);
  std::vector<std::u16string> lines = BenchLines(std::size_t{400} << 10);
  // The prose is plain English; these lines add what it lacks.
  lines.push_back(u"The data shows the city is very busy, well-attended and up-to-date.");
  lines.push_back(
      u"O'Sullivan's caf\u00E9 is na\u00EFve: a r\u00E9sum\u00E9, Zo\u00EB, Tom\u00E1s.");
  std::size_t checked = 0;
  for (const std::u16string& line : lines) {
    TParagraphPlan accentsPlan = accents.Plan(line);
    TParagraphPlan highlightPlan = highlight.Plan(line);
    while (const TPlannedItem* item = accentsPlan.Next()) {
      const TPlannedItem* highlighted = highlightPlan.Next();
      ASSERT_NE(highlighted, nullptr);
      std::u16string shown;
      AppendShown(accentsPlan.Shown(TNotationStyle::Accents), shown);
      std::vector<TStressedLetter> letters;
      AppendLetters(*item, 0, letters);
      ASSERT_EQ(Utf16ToUtf8(Unmarked(shown, letters)), Utf16ToUtf8(item->Text));
      ASSERT_EQ(item->Kind, highlighted->Kind) << Utf16ToUtf8(item->Text);
      // No item is too short to be a word in this order.
      EXPECT_NE(item->Kind, TItemKind::Short) << Utf16ToUtf8(item->Text);
      if (item->Kind != TItemKind::Word) continue;
      const std::u16string typed(item->Text.substr(item->RunStart, item->RunEnd - item->RunStart));
      if (!TwoOrMoreSyllables(FoldAccents(typed).Run)) continue;
      ++checked;
      // The stress model guesses whatever the dictionary and its parts leave open.
      const TDecisionKind kind = item->Word->Decision.Kind;
      EXPECT_NE(kind, TDecisionKind::NotFound) << Utf16ToUtf8(item->Text);
      EXPECT_NE(kind, TDecisionKind::RuleException) << Utf16ToUtf8(item->Text);
      std::size_t primary = 0;
      for (const TStressedLetter& letter : letters)
        primary += letter.Level == TStressLevel::Primary;
      EXPECT_EQ(primary, 1u) << Utf16ToUtf8(item->Text) << " shown " << Utf16ToUtf8(shown);
      std::vector<std::size_t> marked;
      for (const TStressedLetter& letter : highlighted->Word->Letters) {
        if (letter.Level == TStressLevel::Primary) marked.push_back(letter.Position);
      }
      ASSERT_FALSE(marked.empty()) << Utf16ToUtf8(item->Text);
      for (std::size_t at = marked.front(); at <= marked.back(); ++at) {
        const char16_t c = FoldAccents(typed.substr(at, 1)).Run.front();
        EXPECT_NE(std::u16string_view(u"aeiouy").find(c), std::u16string_view::npos)
            << Utf16ToUtf8(item->Text) << ": the primary letters span a consonant";
      }
    }
    EXPECT_EQ(highlightPlan.Next(), nullptr);
  }
  EXPECT_GT(checked, std::size_t{10000});
}

}  // namespace
}  // namespace lexipulse
