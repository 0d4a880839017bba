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

// TPrefixStress is where a word made of a prefix and a known word takes its stress.
enum class TPrefixStress : std::uint8_t {
  // Stem: the known word keeps its own (unfollowed, reorganise, bioengineering).
  Stem,
  // Prefix: the first syllable of the prefix takes it (mégastore, bíofuel, mícrochip).
  Prefix,
  // Undecided: the dictionary's words go either way; the later steps decide.
  Undecided,
};

// TPrefix is a prefix and where it leaves the stress before a known word of two syllables or
// more (LongStem) and before one of one syllable (ShortStem): the dictionary stresses
// bioengineering and geolocation on the known word, but biotech and geode on the first
// syllable.
struct TPrefix {
  std::u16string_view Letters;
  TPrefixStress LongStem = TPrefixStress::Stem;
  TPrefixStress ShortStem = TPrefixStress::Stem;
};

// Everywhere is a prefix whose words take their stress one way whatever the word after it.
constexpr TPrefix Everywhere(std::u16string_view letters, TPrefixStress stress) {
  return {letters, stress, stress};
}

// The prefixes whose words the dictionary stresses one way nearly always. Many others (over-,
// co-, de-) go either way from word to word, and are left to the later steps.
constexpr std::array kPrefixes{
    Everywhere(u"pseudo", TPrefixStress::Stem),
    Everywhere(u"extra", TPrefixStress::Stem),
    Everywhere(u"trans", TPrefixStress::Stem),
    Everywhere(u"mega", TPrefixStress::Prefix),
    Everywhere(u"semi", TPrefixStress::Stem),
    Everywhere(u"dis", TPrefixStress::Stem),
    Everywhere(u"mis", TPrefixStress::Stem),
    Everywhere(u"re", TPrefixStress::Stem),
    Everywhere(u"un", TPrefixStress::Stem),
    // The verbs of with- keep the verb's stress (withdraw, withhold, withstand: 14 of the
    // dictionary's 15 words of with- and a known word), where a compound would stress with.
    Everywhere(u"with", TPrefixStress::Stem),
    // Measured on the dictionary's words of prefix + a known word (lexipulse-formation-eval,
    // its inflections pretended unknown). Before a word of two or more syllables the known word
    // keeps its stress: geo- 100% and non- 82%, psycho- 89%, bio- 89%, meta- 78%, pre- 82%,
    // multi- 84%, inter- 76%, poly- 85%, ultra- 75%, and where the prefix is a word of its own,
    // which a compound would stress, more often than on the prefix: astro- 100% (0% on the
    // prefix), electro- 74% (0%), eco- 71% (29%), retro- 70% (30%), hyper- 67% (20%), hydro-
    // 67% (8%). Before a word of one syllable the prefix takes it: multi-, micro- 100%, tele-
    // 97%, poly- 90%, bio- 89%, geo- 75% (over- 77%, counter- 96%, euro- 92% are compounds
    // that the compound step stresses so; inter- 36%, pre- 42%, non- 57% go either way).
    TPrefix{u"psycho", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"electro", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"ultra", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"multi", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"inter", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"astro", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"hyper", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"hydro", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"micro", TPrefixStress::Undecided, TPrefixStress::Prefix},
    TPrefix{u"retro", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"meta", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"poly", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"tele", TPrefixStress::Undecided, TPrefixStress::Prefix},
    TPrefix{u"eco", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"geo", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"bio", TPrefixStress::Stem, TPrefixStress::Prefix},
    TPrefix{u"non", TPrefixStress::Stem, TPrefixStress::Undecided},
    TPrefix{u"pre", TPrefixStress::Stem, TPrefixStress::Undecided},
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
      if (!HasVowelLetter(stem)) {
        continue;
      }
      const TPrefixStress stress = LooksMonosyllabic(stem) ? prefix.ShortStem : prefix.LongStem;
      if (stress == TPrefixStress::Undecided) {
        continue;
      }
      if (std::optional<TFormedWord> known = Known(stem, depth)) {
        std::u16string form = letters + known->Form;
        if (stress == TPrefixStress::Prefix) {
          // The i of bio- and the e of geo- are a syllable of their own before the o.
          std::vector<std::size_t> group = FirstVowelGroup(word);
          if (group.size() == 2 && IsHiatus(word[group[0]], word[group[1]])) {
            group.pop_back();
          }
          form = MarkLetters(word, group);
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
