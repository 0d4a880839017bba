#include "engine/WordFormation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/FormLetters.h"
#include "engine/Notation.h"
#include "engine/SpellingVariants.h"

namespace lexipulse {
namespace {

// How deep formations may nest: reorganised is a prefix before a British spelling, and
// customisability a suffix after a suffix after a stem.
constexpr int kFormationDepth = 2;
// The shortest stem a prefix may stand before, and the shortest word of a compound.
constexpr std::size_t kShortestPrefixStem = 4;
constexpr std::size_t kShortestCompoundPart = 3;
// The shortest stem a suffix may follow.
constexpr std::size_t kShortestSuffixStem = 4;

// TPrefix is a prefix and where it leaves the stress of the word it comes before.
struct TPrefix {
  std::u16string_view Letters;
  // Stressed tells that the prefix takes the stress itself (mégastore); otherwise the stem
  // keeps its own (unfollowed, reorganise).
  bool Stressed = false;
  // BeforeLongStem tells that the stem keeps its stress only when it has two syllables or more:
  // the dictionary stresses bioengineering and geolocation on the stem, but biotech and geode
  // on the first syllable.
  bool BeforeLongStem = false;
};

// The prefixes whose words the dictionary stresses one way nearly always. Many others (anti-,
// over-, co-, de-, inter-) go either way from word to word, and are left to the later steps.
constexpr std::array kPrefixes{
    TPrefix{u"pseudo"},
    TPrefix{u"extra"},
    TPrefix{u"trans"},
    TPrefix{u"mega", true},
    TPrefix{u"semi"},
    TPrefix{u"dis"},
    TPrefix{u"mis"},
    TPrefix{u"re"},
    TPrefix{u"un"},
    // Measured on the dictionary's words of prefix + a known word of two or more syllables:
    // geo- and non- 96% on the stem, psycho- 89%, bio- 88%, meta- 86%, pre- 83%, multi- and
    // inter- 79%, poly- 79%, ultra- 75% (over- 48%, micro- 46%, tele- 42% are left out).
    TPrefix{u"psycho", false, true},
    TPrefix{u"ultra", false, true},
    TPrefix{u"multi", false, true},
    TPrefix{u"inter", false, true},
    TPrefix{u"meta", false, true},
    TPrefix{u"poly", false, true},
    TPrefix{u"geo", false, true},
    TPrefix{u"bio", false, true},
    TPrefix{u"non", false, true},
    TPrefix{u"pre", false, true},
};

// TSuffixEffect is what a suffix does to the stress of the stem before it.
enum class TSuffixEffect : std::uint8_t {
  // Neutral: the stem keeps its stress (kindness, customise, followers).
  Neutral,
  // SyllableBefore: the syllable just before the suffix takes the stress (nationality,
  // economic, musician, mysterious).
  SyllableBefore,
  // OwnA: the a of -ation and -arily takes the stress (customisation, necessarily).
  OwnA,
  // Bil: the i of -bil- takes the stress (customisability).
  Bil,
};

struct TSuffix {
  std::u16string_view Letters;
  TSuffixEffect Effect;
  // Restores is what the suffix stands for at the end of its stem (ability for able).
  std::u16string_view Restores = u"";
  // Inflection tells that the suffix only ends a word (s, ed, ing).
  bool Inflection = false;
};

// Longer suffixes come first, so that the longest one that ends the word is tried first.
constexpr std::array kSuffixes{
    TSuffix{u"abilities", TSuffixEffect::Bil, u"able"},
    TSuffix{u"ibilities", TSuffixEffect::Bil, u"ible"},
    TSuffix{u"lessness", TSuffixEffect::Neutral},
    TSuffix{u"ability", TSuffixEffect::Bil, u"able"},
    TSuffix{u"ibility", TSuffixEffect::Bil, u"ible"},
    TSuffix{u"ational", TSuffixEffect::OwnA},
    TSuffix{u"arily", TSuffixEffect::OwnA, u"ary"},
    TSuffix{u"fulness", TSuffixEffect::Neutral},
    TSuffix{u"ically", TSuffixEffect::SyllableBefore},
    TSuffix{u"iously", TSuffixEffect::SyllableBefore},
    TSuffix{u"ations", TSuffixEffect::OwnA},
    TSuffix{u"ation", TSuffixEffect::OwnA},
    TSuffix{u"ities", TSuffixEffect::SyllableBefore},
    TSuffix{u"ially", TSuffixEffect::SyllableBefore},
    TSuffix{u"fully", TSuffixEffect::Neutral},
    TSuffix{u"ships", TSuffixEffect::Neutral},
    TSuffix{u"ments", TSuffixEffect::Neutral},
    TSuffix{u"izing", TSuffixEffect::Neutral},
    TSuffix{u"hoods", TSuffixEffect::Neutral},
    TSuffix{u"ical", TSuffixEffect::SyllableBefore},
    TSuffix{u"ious", TSuffixEffect::SyllableBefore},
    TSuffix{u"ians", TSuffixEffect::SyllableBefore},
    TSuffix{u"ness", TSuffixEffect::Neutral},
    TSuffix{u"less", TSuffixEffect::Neutral},
    TSuffix{u"ment", TSuffixEffect::Neutral},
    TSuffix{u"able", TSuffixEffect::Neutral},
    TSuffix{u"ably", TSuffixEffect::Neutral},
    TSuffix{u"ship", TSuffixEffect::Neutral},
    TSuffix{u"isms", TSuffixEffect::Neutral},
    TSuffix{u"ists", TSuffixEffect::Neutral},
    TSuffix{u"ized", TSuffixEffect::Neutral},
    TSuffix{u"izes", TSuffixEffect::Neutral},
    TSuffix{u"hood", TSuffixEffect::Neutral},
    TSuffix{u"ings", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"ity", TSuffixEffect::SyllableBefore},
    TSuffix{u"ics", TSuffixEffect::SyllableBefore},
    TSuffix{u"ian", TSuffixEffect::SyllableBefore},
    TSuffix{u"ial", TSuffixEffect::SyllableBefore},
    TSuffix{u"ful", TSuffixEffect::Neutral},
    TSuffix{u"ism", TSuffixEffect::Neutral},
    TSuffix{u"ist", TSuffixEffect::Neutral},
    TSuffix{u"ize", TSuffixEffect::Neutral},
    TSuffix{u"ers", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"ing", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"ic", TSuffixEffect::SyllableBefore},
    TSuffix{u"ly", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"er", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"ed", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"es", TSuffixEffect::Neutral, u"", true},
    TSuffix{u"s", TSuffixEffect::Neutral, u"", true},
};

// The endings that the dictionary also holds as words of their own (ion, ate, tic): after a
// word they make a derived word, not a compound (abbreviation is no abbreviat + ion).
constexpr std::array<std::u16string_view, 48> kSuffixWords{
    u"ion",  u"ions", u"ive",  u"ives",  u"ate",   u"ates", u"ated", u"ating", u"ant", u"ants",
    u"ent",  u"ents", u"ance", u"ence",  u"able",  u"ably", u"ible", u"ity",   u"ous", u"ism",
    u"isms", u"ist",  u"ists", u"ment",  u"ments", u"ness", u"less", u"ful",   u"ing", u"ings",
    u"age",  u"ages", u"ure",  u"ures",  u"ery",   u"ory",  u"ian",  u"ians",  u"ize", u"ise",
    u"ted",  u"tic",  u"tics", u"tical", u"ting",  u"ding", u"ally", u"ski"};

// The Latin and Greek prefixes that the dictionary's words stress either way; a word that
// begins with one is no compound of two words (confin is no con + fin).
constexpr std::array<std::u16string_view, 24> kBoundPrefixes{
    u"con",   u"com",   u"pre",   u"pro",  u"per",  u"sub",   u"sur",  u"sup",
    u"imp",   u"dep",   u"des",   u"dec",  u"para", u"inter", u"non",  u"anti",
    u"super", u"multi", u"micro", u"tele", u"bio",  u"petro", u"mono", u"poly"};

// The words after which a compound's second word may begin with a vowel.
constexpr std::array<std::u16string_view, 7> kVowelParticles{u"out",   u"over", u"off", u"up",
                                                             u"about", u"away", u"all"};

bool IsConsonant(char16_t c) {
  return c >= u'a' && c <= u'z' &&
         std::u16string_view(u"aeiou").find(c) == std::u16string_view::npos;
}

// IsDoubling tells whether a suffix doubles the consonant c after a short stressed vowel
// (stopped, forgetting); s, c, k and the like are never doubled so.
bool IsDoubling(char16_t c) {
  return std::u16string_view(u"bdglmnprtz").find(c) != std::u16string_view::npos;
}

// IsHiatus tells whether the vowel letters first, second usually spell two syllables.
bool IsHiatus(char16_t first, char16_t second) {
  return (first == u'i' || first == u'u' || first == u'e') && (second == u'a' || second == u'o');
}

// TFormer forms one word, counting its lookups against the budget.
class TFormer {
 public:
  explicit TFormer(const TFormLookUp& lookUp) : _LookUp(lookUp) {}

  // Form forms word; depth is how many formations may still nest inside it. A word inside
  // another formation is never a compound and never ends in an inflection, so that a stem is
  // not found by chance among short words (abolish is no abo + lish, abused no abu + s + ed).
  std::optional<TFormedWord> Form(const std::u16string& word, int depth, bool inner) {
    if (auto formed = British(word)) {
      return formed;
    }
    if (auto formed = Prefixed(word, depth)) {
      return formed;
    }
    if (auto formed = Suffixed(word, depth, inner)) {
      return formed;
    }
    if (inner) {
      return std::nullopt;
    }
    return Compound(word);
  }

 private:
  // Find looks word up while the budget lasts; a form without a mark counts as unknown.
  std::optional<std::u16string> Find(const std::u16string& word) {
    if (_LookUps >= kFormWordLookUps) {
      return std::nullopt;
    }
    ++_LookUps;
    std::optional<std::u16string> form = _LookUp(word);
    if (!form || form->size() != word.size() || MarkedPositions(*form).empty()) {
      return std::nullopt;
    }
    return form;
  }

  // Known is the form of a word the dictionary knows, or of one formed from known words.
  std::optional<TFormedWord> Known(const std::u16string& word, int depth) {
    if (std::optional<std::u16string> form = Find(word)) {
      return TFormedWord{std::move(*form), {}};
    }
    if (depth <= 0) {
      return std::nullopt;
    }
    return Form(word, depth - 1, true);
  }

  std::optional<TFormedWord> British(const std::u16string& word) {
    for (const TSpellingVariant& variant : AmericanSpellings(word)) {
      if (std::optional<std::u16string> american = Find(variant.American)) {
        if (std::optional<std::u16string> form = BritishForm(word, variant, *american)) {
          return TFormedWord{std::move(*form),
                             {TFormationKind::BritishSpelling, {variant.American}}};
        }
      }
    }
    return std::nullopt;
  }

  std::optional<TFormedWord> Prefixed(const std::u16string& word, int depth) {
    for (const TPrefix& prefix : kPrefixes) {
      const std::u16string letters(prefix.Letters);
      if (word.size() < letters.size() + kShortestPrefixStem || !word.starts_with(letters)) {
        continue;
      }
      const std::u16string stem = word.substr(letters.size());
      if (!HasVowelLetter(stem) || (prefix.BeforeLongStem && LooksMonosyllabic(stem))) {
        continue;
      }
      if (std::optional<TFormedWord> known = Known(stem, depth)) {
        std::u16string form = letters + known->Form;
        if (prefix.Stressed) {
          form = MarkLetters(word, FirstVowelGroup(word));
        }
        return TFormedWord{std::move(form), {TFormationKind::Prefix, {letters, stem}}};
      }
    }
    return std::nullopt;
  }

  // StemsBefore lists the words a stem may be before a suffix took its place: the letters
  // themselves, with the e the suffix dropped, with the y it turned into i (happiness, not
  // happis), without the consonant it doubled, with the y of -ic and -ity, and with what the
  // suffix stands for.
  static std::vector<std::u16string> StemsBefore(const std::u16string& letters,
                                                 const TSuffix& suffix) {
    std::vector<std::u16string> stems;
    if (!suffix.Restores.empty()) {
      stems.push_back(letters + std::u16string(suffix.Restores));
      return stems;
    }
    stems.push_back(letters);
    const char16_t last = letters.back();
    const bool vowelSuffix = !IsConsonant(suffix.Letters.front());
    if (vowelSuffix && IsConsonant(last)) {
      stems.push_back(letters + u"e");
    }
    if (last == u'i' && suffix.Letters != u"s" && suffix.Letters.front() != u'i') {
      stems.push_back(letters.substr(0, letters.size() - 1) + u"y");
    }
    if (vowelSuffix && letters.size() >= 2 && IsDoubling(last) &&
        letters[letters.size() - 2] == last) {
      stems.push_back(letters.substr(0, letters.size() - 1));
    }
    if (suffix.Effect == TSuffixEffect::SyllableBefore && IsConsonant(last)) {
      stems.push_back(letters + u"y");
    }
    return stems;
  }

  // Adjusted writes the form of stem over letters, which share its beginning: the shared
  // letters keep their marks, and so does the first letter that differs (happy, happi-); a
  // dropped letter takes its mark with it.
  static std::u16string Adjusted(const std::u16string& stemForm, const std::u16string& stem,
                                 const std::u16string& letters) {
    std::size_t shared = 0;
    while (shared < stem.size() && shared < letters.size() && stem[shared] == letters[shared]) {
      ++shared;
    }
    std::vector<std::size_t> marks;
    for (const std::size_t mark : MarkedPositions(stemForm)) {
      if (mark < shared || (mark == shared && shared < letters.size())) {
        marks.push_back(mark);
      }
    }
    return MarkLetters(letters, marks);
  }

  std::optional<TFormedWord> Suffixed(const std::u16string& word, int depth, bool inner) {
    for (const TSuffix& suffix : kSuffixes) {
      if ((inner && suffix.Inflection) ||
          word.size() < suffix.Letters.size() + kShortestSuffixStem ||
          !word.ends_with(suffix.Letters)) {
        continue;
      }
      const std::u16string letters = word.substr(0, word.size() - suffix.Letters.size());
      if (!HasVowelLetter(letters)) {
        continue;
      }
      for (const std::u16string& stem : StemsBefore(letters, suffix)) {
        std::optional<TFormedWord> known = Known(stem, depth);
        if (!known) {
          continue;
        }
        std::optional<std::u16string> form = SuffixedForm(word, letters, stem, *known, suffix);
        if (!form) {
          continue;
        }
        std::vector<std::u16string> parts;
        if (known->Formation.Kind == TFormationKind::Suffixes && !known->Formation.Parts.empty()) {
          parts = known->Formation.Parts;
          // The suffix takes the place of the one it stands for (google, able -> ability).
          if (!suffix.Restores.empty() && parts.back() == suffix.Restores) {
            parts.pop_back();
          }
        } else {
          parts.push_back(stem);
        }
        parts.emplace_back(suffix.Letters);
        return TFormedWord{std::move(*form), {TFormationKind::Suffixes, std::move(parts)}};
      }
    }
    return std::nullopt;
  }

  static std::optional<std::u16string> SuffixedForm(const std::u16string& word,
                                                    const std::u16string& letters,
                                                    const std::u16string& stem,
                                                    const TFormedWord& known,
                                                    const TSuffix& suffix) {
    std::vector<std::size_t> marks;
    switch (suffix.Effect) {
      case TSuffixEffect::Neutral: {
        std::u16string form = Adjusted(known.Form, stem, letters) + std::u16string(suffix.Letters);
        std::vector<std::size_t> marks = MarkedPositions(form);
        if (marks.empty()) {
          return std::nullopt;
        }
        // A stressed final y turned into i spells one vowel with the e after it (applied).
        if (stem.ends_with(u'y') && letters.ends_with(u'i') && suffix.Letters.front() == u'e' &&
            IsMarkedCapital(known.Form.back())) {
          marks.push_back(letters.size());
          form = MarkLetters(word, marks);
        }
        return form;
      }
      case TSuffixEffect::SyllableBefore:
        marks = LastVowelGroup(letters);
        // Two vowels that fall in two syllables (actual, ideal) leave the stress on the second.
        if (marks.size() == 2 && IsHiatus(letters[marks[0]], letters[marks[1]])) {
          marks.erase(marks.begin());
        }
        break;
      case TSuffixEffect::OwnA:
        marks = {letters.size()};
        break;
      case TSuffixEffect::Bil:
        marks = {letters.size() + 2};
        break;
    }
    if (marks.empty()) {
      return std::nullopt;
    }
    return MarkLetters(word, marks);
  }

  // Compound splits the word into two known words, the shortest first word first (doom +
  // scrolling, not dooms + crolling), and stresses it as its first word: on the dictionary's
  // own compounds the first word's stress is right about four times as often as the second's.
  std::optional<TFormedWord> Compound(const std::u16string& word) {
    if (word.size() < 2 * kShortestCompoundPart) {
      return std::nullopt;
    }
    for (std::size_t split = kShortestCompoundPart; split + kShortestCompoundPart <= word.size();
         ++split) {
      const std::u16string first = word.substr(0, split);
      const std::u16string second = word.substr(split);
      if (!HasVowelLetter(first) || !HasVowelLetter(second)) {
        continue;
      }
      if (std::find(kSuffixWords.begin(), kSuffixWords.end(), second) != kSuffixWords.end() ||
          std::find(kBoundPrefixes.begin(), kBoundPrefixes.end(), first) != kBoundPrefixes.end()) {
        continue;
      }
      // English compounds seldom end in a, i or o; names cut in two often do (tan + aka).
      if (second.back() == u'a' || second.back() == u'i' || second.back() == u'o') {
        continue;
      }
      // A second word that begins with a vowel is mostly the end of a name cut in two (tan +
      // aka, sin + atra); the particles of phrasal compounds are the exception (lockout).
      if (!IsConsonant(second.front()) &&
          std::find_if(kVowelParticles.begin(), kVowelParticles.end(), [&](auto particle) {
            return second.starts_with(particle);
          }) == kVowelParticles.end()) {
        continue;
      }
      std::optional<std::u16string> firstForm = Find(first);
      if (!firstForm) {
        continue;
      }
      if (!Find(second)) {
        continue;
      }
      return TFormedWord{*firstForm + second, {TFormationKind::Compound, {first, second}}};
    }
    return std::nullopt;
  }

  const TFormLookUp& _LookUp;
  int _LookUps = 0;
};

}  // namespace

std::optional<TFormedWord> FormWord(const std::u16string& word, const TFormLookUp& lookUp) {
  if (word.empty() ||
      !std::all_of(word.begin(), word.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; })) {
    return std::nullopt;
  }
  TFormer former(lookUp);
  return former.Form(word, kFormationDepth, false);
}

}  // namespace lexipulse
