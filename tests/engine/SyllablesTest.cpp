#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/FormLetters.h"
#include "engine/Syllables.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "tests/support/BuiltInDictionary.h"
#include "tools/SyllableList.h"

namespace lexipulse {
namespace {

constexpr TStressLevel kPrimary = TStressLevel::Primary;
constexpr TStressLevel kSecondary = TStressLevel::Secondary;

std::string Dotted(std::u16string_view word, const TSyllableDivision& division) {
  return Utf16ToUtf8(SyllablesWithDots(word, division, u"."));
}

bool IsVowelLetter(char16_t c) {
  const char16_t lower = AsciiLower(c);
  return lower == u'a' || lower == u'e' || lower == u'i' || lower == u'o' || lower == u'u' ||
         lower == u'y';
}

TEST(SyllablesTest, HardCasesDivideAsTheDictionaryDoes) {
  const struct {
    std::u16string Word;
    std::vector<TStressedLetter> Stressed;
    std::string Divided;
    std::optional<std::size_t> Primary;
    std::vector<std::size_t> Secondary;
  } kCases[] = {
      {u"photography", {{4, kPrimary}}, "pho.tog.ra.phy", 1, {}},
      {u"photograph", {{2, kPrimary}, {8, kSecondary}}, "pho.to.graph", 0, {2}},
      {u"photographic", {{2, kSecondary}, {8, kPrimary}}, "pho.to.graph.ic", 2, {0}},
      {u"examination", {{2, kSecondary}, {6, kPrimary}}, "ex.am.i.na.tion", 3, {1}},
      {u"table", {{1, kPrimary}}, "ta.ble", 0, {}},
      {u"little", {{1, kPrimary}}, "lit.tle", 0, {}},
      {u"every", {{0, kPrimary}}, "ev.ery", 0, {}},
      {u"fire", {{1, kPrimary}}, "fire", 0, {}},
      {u"create", {{3, kPrimary}}, "cre.ate", 1, {}},
      {u"creature", {{2, kPrimary}, {3, kPrimary}}, "crea.ture", 0, {}},
      {u"idea", {{1, kPrimary}}, "i.de.a", 1, {}},
      {u"nation", {{1, kPrimary}}, "na.tion", 0, {}},
      {u"national", {{1, kPrimary}}, "na.tion.al", 0, {}},
      {u"statement", {{2, kPrimary}}, "state.ment", 0, {}},
      {u"hopes", {{1, kPrimary}}, "hopes", 0, {}},
      {u"wanted", {{1, kPrimary}}, "want.ed", 0, {}},
      // A stop before r or l begins the next syllable after an unstressed vowel only.
      {u"disagree", {{6, kPrimary}, {1, kSecondary}}, "dis.a.gree", 2, {0}},
      {u"decline", {{4, kPrimary}}, "de.cline", 1, {}},
      {u"central", {{1, kPrimary}}, "cen.tral", 0, {}},
      {u"public", {{1, kPrimary}}, "pub.lic", 0, {}},
      {u"vague", {{1, kPrimary}}, "vague", 0, {}},
      {u"argue", {{0, kPrimary}}, "ar.gue", 0, {}},
      // The stress the engine gives keeps a final e sounded; typed with an accent it is
      // sounded anyway.
      {u"cafe", {{3, kPrimary}}, "ca.fe", 1, {}},
      {u"cafe", {}, "cafe", std::nullopt, {}},
      {u"caf\u00E9", {{3, kPrimary}}, "ca.f\u00E9", 1, {}},
      {u"caf\u00E9", {}, "ca.f\u00E9", std::nullopt, {}},
      {u"CAF\u00C9", {{3, kPrimary}}, "CA.F\u00C9", 1, {}},
      {u"re\u0301sume\u0301", {{0, kPrimary}}, "re\u0301.su.me\u0301", 0, {}},
      {u"na\u00EFve", {{2, kPrimary}}, "na.\u00EFve", 1, {}},
      {u"PHOTOGRAPHY", {{4, kPrimary}}, "PHO.TOG.RA.PHY", 1, {}},
      {u"O'Sullivan", {{3, kPrimary}}, "O'.Sul.li.van", 1, {}},
      {u"Priya's", {{2, kPrimary}}, "Pri.ya's", 0, {}},
      {u"don't", {{1, kPrimary}}, "don't", 0, {}},
      {u"well-known", {{7, kPrimary}}, "well-.known", 1, {}},
      {u"mother-in-law", {{1, kPrimary}}, "moth.er-.in-.law", 0, {}},
      // Capitals of a rule on consonants mark the syllable that holds them.
      {u"stable", {{0, kPrimary}, {1, kPrimary}}, "sta.ble", 0, {}},
      // Only the first run of primary letters is the primary stress.
      {u"comfortable", {{1, kPrimary}, {4, kPrimary}}, "com.fort.a.ble", 0, {}},
      {u"hmm", {}, "hmm", std::nullopt, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Word));
    const TSyllableDivision division = DivideSyllables(c.Word, c.Stressed);
    EXPECT_EQ(Dotted(c.Word, division), c.Divided);
    EXPECT_EQ(division.Primary, c.Primary);
    EXPECT_EQ(division.Secondary, c.Secondary);
  }
}

TEST(SyllablesTest, NucleiAreTheVowelSoundsAndSilentLettersStayOutside) {
  const struct {
    std::u16string Word;
    std::vector<std::u16string> Nuclei;
  } kCases[] = {
      {u"beautiful", {u"eau", u"i", u"u"}},
      {u"stroke", {u"o"}},
      {u"table", {u"a", u"e"}},
      {u"queen", {u"ee"}},
      {u"player", {u"ay", u"e"}},
      {u"being", {u"e", u"i"}},
      {u"Zo\u00EB", {u"o", u"\u00EB"}},
      {u"hmm", {u""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Word));
    const TSyllableDivision division = DivideSyllables(c.Word);
    std::vector<std::u16string> nuclei;
    for (const TSyllable& syllable : division.Syllables) {
      nuclei.push_back(
          c.Word.substr(syllable.NucleusBegin, syllable.NucleusEnd - syllable.NucleusBegin));
    }
    EXPECT_EQ(nuclei, c.Nuclei);
  }
}

// SyllableProblem checks the promise of a division of word (as typed) with its stressed
// letters: the syllables cover the word in order; each holds one nucleus of vowel letters and
// no other vowel letter but a silent one (an e, the u of qu or gu, a y before a vowel, a
// final ue); the first run of primary letters lies in the nucleus of the Primary syllable.
// Returns the empty string when it holds, otherwise what is wrong.
std::string SyllableProblem(std::u16string_view word, const std::vector<std::size_t>& primary,
                            const TSyllableDivision& division) {
  const auto& syllables = division.Syllables;
  if (syllables.empty() || syllables.front().Begin != 0 || syllables.back().End != word.size()) {
    return "syllables do not cover the word";
  }
  for (std::size_t k = 0; k < syllables.size(); ++k) {
    const TSyllable& s = syllables[k];
    if (k > 0 && s.Begin != syllables[k - 1].End) return "syllables leave a gap";
    if (s.Begin >= s.End) return "empty syllable";
    if (s.NucleusBegin >= s.NucleusEnd || s.NucleusBegin < s.Begin || s.NucleusEnd > s.End) {
      return "syllable " + std::to_string(k) + " has no nucleus inside it";
    }
    for (std::size_t i = s.NucleusBegin; i < s.NucleusEnd; ++i) {
      if (!IsVowelLetter(word[i]))
        return "nucleus of syllable " + std::to_string(k) + " holds a consonant";
    }
    for (std::size_t i = s.Begin; i < s.End; ++i) {
      if ((i >= s.NucleusBegin && i < s.NucleusEnd) || !IsVowelLetter(word[i])) continue;
      const char16_t c = AsciiLower(word[i]);
      const char16_t before = i > 0 ? AsciiLower(word[i - 1]) : u'\0';
      const bool silent = c == u'e' || (c == u'u' && (before == u'q' || before == u'g')) ||
                          (c == u'y' && i + 1 < word.size() && IsVowelLetter(word[i + 1])) ||
                          (c == u'u' && i + 2 == word.size() && AsciiLower(word[i + 1]) == u'e');
      if (!silent) return "syllable " + std::to_string(k) + " holds a second vowel sound";
    }
  }
  if (primary.empty()) return division.Primary ? "a primary syllable without stress" : "";
  if (!division.Primary) return "no primary syllable";
  const TSyllable& marked = syllables[*division.Primary];
  for (const std::size_t p : primary) {
    if (p < marked.NucleusBegin || p >= marked.NucleusEnd) {
      return "stressed letter " + std::to_string(p) + " outside the marked nucleus";
    }
  }
  return "";
}

// FirstRun keeps the first run of adjacent positions, as the division reads primary letters.
std::vector<std::size_t> FirstRun(std::vector<std::size_t> positions) {
  std::size_t end = positions.empty() ? 0 : 1;
  while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
  positions.resize(end);
  return positions;
}

TEST(SyllablesTest, HostileWordsAreDividedWhole) {
  // Words far longer than any the patterns take, runs of one vowel pair, every letter
  // stressed, characters that are no letters: each still divides into syllables that give
  // the word back, one nucleus each.
  std::u16string longWord;
  for (int i = 0; i < 20000; ++i) longWord += u"photography";
  std::u16string pairs;
  for (int i = 0; i < 20000; ++i) pairs += u"eo";
  std::vector<TStressedLetter> everyLetter;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    everyLetter.push_back({i, i % 3 == 0 ? kPrimary : kSecondary});
  }
  const struct {
    std::u16string Word;
    std::vector<TStressedLetter> Stressed;
  } kCases[] = {{longWord, {}}, {pairs, {}}, {pairs, everyLetter}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Word.substr(0, 20)));
    const TSyllableDivision division = DivideSyllables(c.Word, c.Stressed);
    EXPECT_GT(division.Syllables.size(), c.Word.size() / 4);
    std::vector<std::size_t> primary;
    for (const TStressedLetter& letter : c.Stressed) {
      if (letter.Level == kPrimary) primary.push_back(letter.Position);
    }
    EXPECT_EQ(SyllableProblem(c.Word, FirstRun(primary), division), "");
  }
  // A word of no letters is one syllable without a nucleus; the two letters of a typed
  // ligature stay in one syllable.
  const std::u16string noLetters = u"-'\u0301\u00AD1_-";
  EXPECT_EQ(DivideSyllables(noLetters).Syllables,
            (std::vector<TSyllable>{{0, noLetters.size(), 0, 0}}));
  EXPECT_EQ(Dotted(u"\u00E6on", DivideSyllables(u"\u00E6on")), "\u00E6.on");
}

// The promise holds with the American and with the British patterns.
class SyllablesPropertyTest : public testing::TestWithParam<TVariant> {};

INSTANTIATE_TEST_SUITE_P(Variants, SyllablesPropertyTest,
                         testing::Values(TVariant::American, TVariant::British),
                         [](const testing::TestParamInfo<TVariant>& info) {
                           return info.param == TVariant::American ? "American" : "British";
                         });

TEST_P(SyllablesPropertyTest, EveryDictionaryWordHasOneNucleusPerSyllableAndItsStressInside) {
  std::size_t checked = 0;
  std::vector<std::string> failures;
  for (const std::u16string& line : BuiltInDictionary().Lines()) {
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) continue;
    const std::u16string key = line.substr(0, equals);
    const std::u16string value = line.substr(equals + 1);
    // A value that is not the key letter for letter says nothing about the key's letters.
    if (PlainLetters(value) != key || !HasVowelLetter(key)) continue;
    std::vector<TStressedLetter> stressed;
    for (const std::size_t p : MarkedPositions(value)) stressed.push_back({p, kPrimary});
    const TSyllableDivision division = DivideSyllables(key, stressed, GetParam());
    const std::string problem = SyllableProblem(key, FirstRun(MarkedPositions(value)), division);
    ++checked;
    if (!problem.empty() && failures.size() < 20) {
      failures.push_back(Utf16ToUtf8(key) + " (" + Dotted(key, division) + "): " + problem);
    }
  }
  EXPECT_GT(checked, 100000u);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// Starts lists where the syllables of a division begin.
std::vector<std::size_t> Starts(const TSyllableDivision& division) {
  std::vector<std::size_t> starts;
  for (const TSyllable& s : division.Syllables) starts.push_back(s.Begin);
  return starts;
}

TEST(SyllablesMappingTest, TypedCaseApostrophesAndHyphensMapBackToTheText) {
  // A word typed capitalized or in capitals divides as its lowercase letters; with a
  // possessive as its letters with the s, the apostrophe staying in the syllable before the
  // s; joined to another word by a hyphen as the two words apart. The syllables always give
  // the text back.
  const std::vector<std::u16string>& lines = BuiltInDictionary().Lines();
  std::size_t checked = 0;
  for (std::size_t n = 0; n < lines.size(); n += 7) {
    const std::u16string key = lines[n].substr(0, lines[n].find(u'='));
    // A word without a vowel letter is one syllable that joins the one before it.
    if (key.find_first_not_of(u"abcdefghijklmnopqrstuvwxyz") != key.npos || !HasVowelLetter(key)) {
      continue;
    }
    const std::vector<std::size_t> starts = Starts(DivideSyllables(key));
    std::vector<std::size_t> withS = Starts(DivideSyllables(key + u"s"));
    for (std::size_t& start : withS) start += start >= key.size() ? 1 : 0;
    std::vector<std::size_t> afterWell = {0};
    for (const std::size_t start : starts) afterWell.push_back(start + 5);
    std::vector<std::size_t> beforeLike = starts;
    beforeLike.push_back(key.size() + 1);
    const std::u16string upper = AsciiUpperCase(key);
    const std::u16string capitalized = upper.substr(0, 1) + key.substr(1);
    const struct {
      std::u16string Typed;
      const std::vector<std::size_t>& Starts;
    } kTyped[] = {{capitalized, starts},       {upper, starts},
                  {key + u"'s", withS},        {key + u"\u2019s", withS},
                  {u"well-" + key, afterWell}, {key + u"-like", beforeLike}};
    for (const auto& t : kTyped) {
      SCOPED_TRACE(Utf16ToUtf8(t.Typed));
      const TSyllableDivision division = DivideSyllables(t.Typed);
      std::u16string joined;
      for (const TSyllable& s : division.Syllables)
        joined += t.Typed.substr(s.Begin, s.End - s.Begin);
      ASSERT_EQ(joined, t.Typed);
      ASSERT_EQ(Starts(division), t.Starts);
    }
    ++checked;
  }
  EXPECT_GT(checked, 10000u);
}

TEST(SyllablesMappingTest, ThreadsDivideAsOneThreadDoes) {
  // The patterns are loaded once and read by every thread at once; four threads dividing the
  // dictionary's words, British and American in turn, get what one thread gets.
  std::vector<std::u16string> words;
  const std::vector<std::u16string>& lines = BuiltInDictionary().Lines();
  for (std::size_t n = 0; n < lines.size(); n += 13)
    words.push_back(lines[n].substr(0, lines[n].find(u'=')));
  auto divideAll = [&](std::size_t first, std::size_t step, std::vector<std::u16string>& out) {
    for (std::size_t i = first; i < words.size(); i += step) {
      const TVariant variant = i % 2 == 0 ? TVariant::American : TVariant::British;
      out[i] = SyllablesWithDots(words[i], DivideSyllables(words[i], {}, variant));
    }
  };
  std::vector<std::u16string> serial(words.size());
  divideAll(0, 1, serial);
  std::vector<std::u16string> parallel(words.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 4; ++t) threads.emplace_back(divideAll, t, 4, std::ref(parallel));
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(parallel, serial);
}

TEST(SyllablesMappingTest, RememberedDivisionsAreTheDivisions) {
  // Two threads ask for the divisions of half the dictionary's words with their stress, in both
  // variants, twice over: more than the memory holds, so it starts afresh on the way. Every
  // answer is the division made afresh.
  struct TCase {
    std::u16string Word;
    std::vector<TStressedLetter> Stressed;
    TVariant Variant;
  };
  std::vector<TCase> cases;
  const std::vector<std::u16string>& lines = BuiltInDictionary().Lines();
  for (std::size_t n = 0; n < lines.size(); n += 2) {
    const std::size_t equals = lines[n].find(u'=');
    if (equals == std::u16string::npos) continue;
    const std::u16string key = lines[n].substr(0, equals);
    std::vector<TStressedLetter> stressed;
    for (const std::size_t p : MarkedPositions(lines[n].substr(equals + 1)))
      stressed.push_back({p, kPrimary});
    cases.push_back({key, stressed, n % 4 == 0 ? TVariant::American : TVariant::British});
  }
  auto same = [](const TSyllableDivision& a, const TSyllableDivision& b) {
    return a.Syllables == b.Syllables && a.Primary == b.Primary && a.Secondary == b.Secondary;
  };
  std::vector<std::size_t> wrong(2, 0);
  auto askAll = [&](std::size_t thread) {
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = thread; i < cases.size(); i += thread + 1) {
        const TCase& c = cases[i];
        if (!same(RememberedDivision(c.Word, c.Stressed, c.Variant),
                  DivideSyllables(c.Word, c.Stressed, c.Variant))) {
          ++wrong[thread];
        }
      }
    }
  };
  std::thread other(askAll, 1);
  askAll(0);
  other.join();
  EXPECT_GT(cases.size(), 60000u);
  EXPECT_EQ(wrong[0] + wrong[1], 0u);
}

TEST(HandDivisionsTest, ListReadsDottedWordsAndRejectsEmptySyllables) {
  const std::vector<THandDivision> list =
      ReadHandDivisions("# comment\n\npho\u00B7tog\r\nwell-known\n");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Word, u"photog");
  EXPECT_EQ(list[1].Word, u"well-known");
  EXPECT_EQ(DividedAsListed(u"well-known", DivideSyllables(u"well-known")), u"well-known");
  EXPECT_THROW(ReadHandDivisions("pho\u00B7\u00B7tog\n"), std::runtime_error);
  EXPECT_THROW(ReadHandDivisions("well-\u00B7known\n"), std::runtime_error);
}

}  // namespace
}  // namespace lexipulse
