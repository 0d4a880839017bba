#include "engine/Notation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/NotationTable.h"
#include "engine/Syllables.h"
#include "engine/uStressRules.h"
#include "pattern/CaseMapping.h"

namespace lexipulse {

namespace {

constexpr std::u16string_view kVowels = u"aeiouy";

constexpr std::size_t kSplitMinLength = 5;
constexpr std::array<std::u16string_view, 6> kEndings = {u"s", u"ly", u"ed", u"al", u"ing", u"ary"};

bool IsVowel(char16_t c) { return kVowels.find(c) != kVowels.npos; }

// Fits tells whether display spells run letter for letter, marks and case aside, so that its
// positions are the run's.
bool Fits(std::u16string_view run, std::u16string_view display) {
  if (run.size() != display.size()) return false;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (AsciiLower(UnmarkedLetter(display[i])) != run[i]) return false;
  }
  return true;
}

// TPositions are letter positions of one form; NotationOfForm keeps them in a buffer on its
// stack, as a cache miss would otherwise cost several small allocations.
using TPositions = std::pmr::vector<std::size_t>;

// MarksOf adds the positions of the primary-stress letters and of the secondary-stress letters
// of display to primary and secondary.
void MarksOf(std::u16string_view display, TPositions& primary, TPositions& secondary) {
  for (std::size_t i = 0; i < display.size(); ++i) {
    if (const std::optional<TStressLevel> level = LevelOf(display[i])) {
      (*level == TStressLevel::Primary ? primary : secondary).push_back(i);
    }
  }
}

bool HasMarks(std::u16string_view display) {
  return std::ranges::any_of(display, [](char16_t c) { return LevelOf(c).has_value(); });
}

// SameSyllables tells whether the nucleus letters in nuclei mark the syllables that the
// letters of marked mark: each is one of them, and each group of adjacent marked letters
// holds one.
bool SameSyllables(std::span<const std::size_t> marked, std::span<const std::size_t> nuclei) {
  if (marked.empty() || nuclei.empty()) return false;
  for (const std::size_t n : nuclei) {
    if (!std::ranges::binary_search(marked, n)) return false;
  }
  for (std::size_t begin = 0; begin < marked.size();) {
    std::size_t end = begin + 1;
    while (end < marked.size() && marked[end] == marked[end - 1] + 1) ++end;
    const bool held = std::any_of(nuclei.begin(), nuclei.end(), [&](std::size_t n) {
      return n >= marked[begin] && n <= marked[end - 1];
    });
    if (!held) return false;
    begin = end;
  }
  return true;
}

// StressLevelsOf puts into levels the stress-levels line for run: its own, or, for a word the
// dictionary does not hold, that of the radical of its suffix split with the ending after it;
// false when there is none. A radical of one syllable says nothing about the word, whose
// ending may add one.
bool StressLevelsOf(const TDictionary& dictionary, const std::u16string& run, bool literal,
                    std::pmr::u16string& levels) {
  const TNotationTable& table = StressLevelsTable();
  if (const auto whole = table.Find(run)) {
    levels.assign(*whole);
    return true;
  }
  if (run.size() < kSplitMinLength || dictionary.Find(run, literal)) return false;
  for (const std::u16string_view ending : kEndings) {
    if (!run.ends_with(ending)) continue;
    const auto found = table.Find(std::u16string_view(run).substr(0, run.size() - ending.size()));
    if (!found || !HasMarks(*found)) return false;
    levels.assign(*found);
    levels.append(ending);
    return true;
  }
  return false;
}

// KeepFirstGroup keeps the first run of adjacent positions only. A rule form can mark several
// vowel groups (the Voluble Rule capitalises the whole stem after the prefix, COMFORTable), and
// the rule means the syllable that begins that stem, the first group it marks.
void KeepFirstGroup(TPositions& positions) {
  std::size_t end = positions.empty() ? 0 : 1;
  while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
  positions.resize(end);
}

// Choose builds the notation from the primary and secondary letters found for the run.
TRunNotation Choose(std::u16string_view display, std::span<const std::size_t> primary,
                    TPositions secondary, TStressOptions options) {
  TRunNotation notation{std::u16string(display), {}, {}, {}, {}};
  if (primary.empty() || options.Secondary == TSecondaryStress::None) {
    secondary.clear();
  } else if (options.Secondary == TSecondaryStress::BeforePrimary) {
    std::erase_if(secondary, [&](std::size_t s) { return s > primary.front(); });
  }
  for (const std::size_t s : secondary) {
    char16_t& letter = notation.Classic[s];
    if (IsVowel(letter)) letter = MarkedLetter(letter, TStressLevel::Secondary);
  }
  // The classic style shows its form alone and needs no letters.
  if (options.Style == TNotationStyle::Classic) return notation;
  notation.Letters.reserve(primary.size() + secondary.size());
  // The styles mark one syllable; the classic form above keeps every capital of the rule.
  TPositions first(primary.begin(), primary.end(), secondary.get_allocator());
  KeepFirstGroup(first);
  for (const std::size_t p : first) notation.Letters.push_back({p, TStressLevel::Primary});
  for (const std::size_t s : secondary) notation.Letters.push_back({s, TStressLevel::Secondary});
  std::ranges::sort(notation.Letters, {}, &TStressedLetter::Position);
  if (options.Style == TNotationStyle::Accents) OnePerSyllable(notation.Letters);
  return notation;
}

// VowelsAfterCapitals finds the stressed vowel of a rule form whose capitals are consonants
// only (STable): the vowel letters that follow the first group of capitals.
void VowelsAfterCapitals(std::u16string_view display, TPositions& vowels) {
  std::size_t at = 0;
  while (at < display.size() && !(display[at] >= u'A' && display[at] <= u'Z')) ++at;
  while (at < display.size() && !IsVowel(AsciiLower(display[at]))) ++at;
  for (; at < display.size() && IsVowel(AsciiLower(display[at])); ++at) vowels.push_back(at);
}

bool IsPlain(TStressOptions options) {
  return options.Style == TNotationStyle::Classic && options.Secondary == TSecondaryStress::None;
}

}  // namespace

void OnePerSyllable(std::vector<TStressedLetter>& letters) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const bool continues = kept > 0 && letters[kept - 1].Level == letters[i].Level &&
                           letters[i].Position == letters[i - 1].Position + 1;
    if (!continues) letters[kept++] = letters[i];
  }
  letters.resize(kept);
}

std::vector<TStressedLetter> StressedLetters(std::u16string_view display) {
  std::vector<TStressedLetter> letters;
  for (std::size_t i = 0; i < display.size(); ++i) {
    if (const std::optional<TStressLevel> level = LevelOf(display[i])) {
      letters.push_back({i, *level});
    }
  }
  return letters;
}

void ApplyAccents(std::u16string& text, const std::vector<TStressedLetter>& letters,
                  std::size_t offset) {
  for (const TStressedLetter& letter : letters) {
    const std::size_t at = offset + letter.Position;
    if (at < text.size()) text[at] = MarkedLetter(text[at], letter.Level);
  }
}

bool LooksMonosyllabic(std::u16string_view word) {
  // A y is a consonant at the start and between two vowels (layer, Priya); a u after q is part
  // of the consonant.
  auto spellsVowel = [&](std::size_t i) {
    if (!IsVowel(word[i])) return false;
    if (word[i] == u'y') {
      return i > 0 && !(IsVowel(word[i - 1]) && i + 1 < word.size() && IsVowel(word[i + 1]));
    }
    return !(word[i] == u'u' && i > 0 && word[i - 1] == u'q');
  };
  std::size_t groups = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (spellsVowel(i) && !(i > 0 && spellsVowel(i - 1))) ++groups;
  }
  if (groups <= 1) return true;
  if (groups > 2) return false;
  const std::size_t n = word.size();
  auto consonantAt = [&](std::size_t i) { return i < n && !spellsVowel(i); };
  // A final e after a consonant is silent (stroke), unless it ends a syllabic -le (table).
  if (word.ends_with(u'e') && n >= 2 && consonantAt(n - 2)) {
    return !(word[n - 2] == u'l' && n >= 3 && consonantAt(n - 3));
  }
  // The e of -es is silent unless a hissing sound comes before it (hopes, not horses).
  if (word.ends_with(u"es") && n >= 3 && consonantAt(n - 3)) {
    return std::u16string_view(u"sxzcgh").find(word[n - 3]) == std::u16string_view::npos;
  }
  // The e of -ed is silent unless t or d comes before it (jumped, not needed or agreed).
  if (word.ends_with(u"ed") && n >= 3) {
    return word[n - 3] != u't' && word[n - 3] != u'd' && word[n - 3] != u'e';
  }
  return false;
}

std::u16string_view FoldedLetter(char16_t c) {
  // One letter per code point from U+00C0 and from U+0100; '*' marks a ligature spelled with
  // two letters, '-' a character that is not a letter.
  constexpr std::u16string_view kLatin1 =
      u"aaaaaa*ceeeeiiiidnooooo-ouuuuy**aaaaaa*ceeeeiiiidnooooo-ouuuuy*y";
  constexpr std::u16string_view kExtendedA =
      u"aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo**"
      u"rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
  static_assert(kLatin1.size() == 64 && kExtendedA.size() == 128);
  std::u16string_view table;
  std::size_t at = 0;
  if (c >= 0x00C0 && c <= 0x00FF) {
    table = kLatin1;
    at = c - 0x00C0u;
  } else if (c >= 0x0100 && c <= 0x017F) {
    table = kExtendedA;
    at = c - 0x0100u;
  } else {
    return {};
  }
  if (table[at] == u'-') return {};
  if (table[at] != u'*') return table.substr(at, 1);
  switch (c) {
    case 0x00C6:
    case 0x00E6:
      return u"ae";
    case 0x00DE:
    case 0x00FE:
      return u"th";
    case 0x00DF:
      return u"ss";
    case 0x0132:
    case 0x0133:
      return u"ij";
    default:
      return u"oe";
  }
}

bool IsCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }

TFoldedRun FoldAccents(std::u16string_view typed) {
  TFoldedRun folded;
  folded.Run.reserve(typed.size());
  folded.Typed.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char16_t c = typed[i];
    if (IsCombiningMark(c)) continue;
    const std::u16string_view letters = FoldedLetter(c);
    if (letters.empty()) {
      folded.Run += AsciiLower(c);
      folded.Typed.push_back(i);
      continue;
    }
    for (const char16_t letter : letters) {
      folded.Run += letter;
      folded.Typed.push_back(i);
    }
  }
  // The final e is the one before a plural s, and the first of a final ee (purée).
  std::size_t end = folded.Run.size();
  if (end > 0 && folded.Run[end - 1] == u's') --end;
  if (end > 0 && folded.Run[end - 1] == u'e') {
    std::size_t e = end - 1;
    if (e > 0 && folded.Run[e - 1] == u'e') --e;
    const std::size_t at = folded.Typed[e];
    bool acute = typed[at] == u'\u00E9' || typed[at] == u'\u00C9';
    for (std::size_t k = at + 1; !acute && k < typed.size() && IsCombiningMark(typed[k]); ++k) {
      acute = typed[k] == u'\u0301';
    }
    folded.FinalAcute = acute;
  }
  return folded;
}

namespace {

// LatinCase maps c to the other case in the direction asked, or gives it back.
char16_t LatinCase(char16_t c, bool upper) {
  if (c < 0x0080) return upper ? (c >= u'a' && c <= u'z' ? c - 32 : c) : AsciiLower(c);
  if (c >= 0x00C0 && c <= 0x00FE && c != 0x00D7 && c != 0x00F7 && c != 0x00DF) {
    const bool isUpper = c < 0x00E0;
    if (isUpper == upper) return c;
    return upper ? c - 0x20 : c + 0x20;
  }
  if (c == 0x00FF && upper) return 0x0178;
  if (c == 0x0178 && !upper) return 0x00FF;
  // In U+0100-U+0137 and U+014A-U+0177 the capital comes first in each pair; in
  // U+0139-U+0148 and U+0179-U+017E the small letter does.
  const bool evenFirst =
      (c >= 0x0100 && c <= 0x0137 && c != 0x0130 && c != 0x0131) || (c >= 0x014A && c <= 0x0177);
  const bool oddFirst = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
  if (!evenFirst && !oddFirst) return c;
  const bool isUpper = evenFirst ? c % 2 == 0 : c % 2 == 1;
  if (isUpper == upper) return c;
  return upper ? c - 1 : c + 1;
}

}  // namespace

char16_t LatinLower(char16_t c) { return LatinCase(c, false); }
char16_t LatinUpper(char16_t c) { return LatinCase(c, true); }

bool TouchesForeignLetter(std::u16string_view left, std::u16string_view right) {
  auto isForeignLetter = [](char16_t c) {
    return (c >= 0x00C0 && c <= 0x036F && c != 0x00D7 && c != 0x00F7) ||
           (c >= 0x0370 && c <= 0x052F) || (c >= 0x1DC0 && c <= 0x1EFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x00AA ||
           c == 0x00B5 || c == 0x00BA;
  };
  return (!left.empty() && isForeignLetter(left.back())) ||
         (!right.empty() && isForeignLetter(right.front()));
}

namespace {

// LettersOfForm finds the letters the styles mark in display. The stress levels of the run's
// dictionary word refine them unless ownSyllables says that the form counts syllables the
// dictionary's word lacks (rosé, whose e rose leaves silent).
TRunNotation LettersOfForm(const TDictionary& dictionary, const std::u16string& run,
                           const std::u16string& display, TStressOptions options,
                           bool ownSyllables) {
  if (!Fits(run, display)) return {display, {}, {}, {}, {}};
  std::array<std::byte, 1024> buffer;
  std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
  TPositions primary(&memory);
  TPositions secondary(&memory);
  MarksOf(display, primary, secondary);
  if (primary.empty()) VowelsAfterCapitals(display, primary);
  // A form that carries its own secondary stress (the British table's) is taken as it is.
  if (!secondary.empty()) {
    std::pmr::u16string plain(display, &memory);
    for (const std::size_t s : secondary) plain[s] = UnmarkedLetter(plain[s]);
    return Choose(plain, primary, std::move(secondary), options);
  }
  if (ownSyllables) return Choose(display, primary, TPositions(&memory), options);
  std::pmr::u16string levels(&memory);
  const bool found = StressLevelsOf(dictionary, run, options.Literal, levels);
  if (found && Fits(run, levels)) {
    TPositions nuclei(&memory);
    TPositions levelSecondary(&memory);
    MarksOf(levels, nuclei, levelSecondary);
    if (nuclei.empty() && levelSecondary.empty())
      return Choose(display, {}, TPositions(&memory), options);
    if (SameSyllables(primary, nuclei)) {
      return Choose(display, nuclei, std::move(levelSecondary), options);
    }
  } else if (!found && LooksMonosyllabic(run) && !dictionary.Find(run, options.Literal)) {
    primary.clear();
  }
  return Choose(display, primary, TPositions(&memory), options);
}

TRunNotation NotationOfForm(const TDictionary& dictionary, const std::u16string& run,
                            const std::u16string& display, TStressOptions options,
                            bool ownSyllables) {
  if (IsPlain(options)) return {display, {}, {}, {}, {}};
  TRunNotation notation = LettersOfForm(dictionary, run, display, options, ownSyllables);
  // The run is lowercase ASCII, so its division holds for the word as typed in any case.
  if (MarksSyllables(options.Style) && !notation.Letters.empty()) {
    // The reference paths divide every word afresh.
    notation.Division = options.Literal
                            ? DivideSyllables(run, notation.Letters, options.Variant)
                            : RememberedDivision(run, notation.Letters, options.Variant);
    notation.SyllableLetters = SyllableLetters(notation.Division, options.Style);
  }
  return notation;
}

}  // namespace

TRunNotation NotationOfForm(const TDictionary& dictionary, const std::u16string& run,
                            const std::u16string& display, TStressOptions options) {
  return NotationOfForm(dictionary, run, display, options, false);
}

TRunNotation NoteRun(const TDictionary& dictionary, const std::u16string& run,
                     TStressOptions options, TWordContext context) {
  TWordToStress word(run, dictionary, options, std::move(context));
  word.Process();
  // A word stressed on its said final e is not the dictionary's word of that spelling, whose
  // stress levels and British stress belong to another word (rose for rosé).
  TDecision decision = word.Decision();
  const bool ownSyllables =
      decision.Formation && decision.Formation->Kind == TFormationKind::FinalAcute;
  if (options.Variant == TVariant::British && !ownSyllables) {
    if (std::optional<std::u16string> form = LookUpWithEnding(BritishTable(), run)) {
      // The classic form shows the British primary stress in capitals, as the dictionary does.
      std::u16string display = *form;
      if (IsPlain(options)) {
        for (char16_t& c : display) {
          if (LevelOf(c) == TStressLevel::Secondary) c = UnmarkedLetter(c);
        }
      }
      TRunNotation notation = NotationOfForm(dictionary, run, display, options);
      notation.Decision = std::move(decision);
      notation.Decision.British = true;
      return notation;
    }
  }
  TRunNotation notation = NotationOfForm(dictionary, run, CapitalsToAccents(word.WordStressed()),
                                         options, ownSyllables);
  notation.Decision = std::move(decision);
  return notation;
}

}  // namespace lexipulse
