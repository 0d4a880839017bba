/*
 * Maps the six vowel letters to their precomposed acute or grave forms and back, by position in
 * parallel constant strings: index k of each marked set is the marked form of index k of kVowels
 * or kCapitalVowels. MarkedLetter works out that index and picks a set by level and case,
 * UnmarkedLetter searches the marked sets for it, and LevelOf only classifies a character.
 */
#include "engine/NotationLetters.h"

#include <cstddef>
#include <string_view>

namespace lexipulse {

namespace {

// The vowel letters and their marked forms, position for position.
constexpr std::u16string_view kVowels = u"aeiouy";
constexpr std::u16string_view kCapitalVowels = u"AEIOUY";
constexpr std::u16string_view kSmallAcute = u"\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD";
constexpr std::u16string_view kCapitalAcute = u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD";
constexpr std::u16string_view kSmallGrave = u"\u00E0\u00E8\u00EC\u00F2\u00F9\u1EF3";
constexpr std::u16string_view kCapitalGrave = u"\u00C0\u00C8\u00CC\u00D2\u00D9\u1EF2";

}  // namespace

char16_t MarkedLetter(char16_t letter, TStressLevel level) {
  std::size_t at = 0;
  bool capital = false;
  // Each lowercase case from y down to e adds one and falls through to the next lower vowel, so
  // the count equals the letter's index in aeiouy: 'o' adds at o, i and e, giving 3.
  switch (letter) {
    case u'y':
      ++at;
      [[fallthrough]];
    case u'u':
      ++at;
      [[fallthrough]];
    case u'o':
      ++at;
      [[fallthrough]];
    case u'i':
      ++at;
      [[fallthrough]];
    case u'e':
      ++at;
      [[fallthrough]];
    case u'a':
      break;
    case u'A':
    case u'E':
    case u'I':
    case u'O':
    case u'U':
    case u'Y':
      // The capital is found by search, and always found, since the cases list exactly
      // kCapitalVowels.
      at = kCapitalVowels.find(letter);
      capital = true;
      break;
    default:
      return letter;
  }
  // The level is tested only after the switch, so a non-vowel has already come back unchanged
  // whatever the level.
  if (level == TStressLevel::Unstressed) return letter;
  if (level == TStressLevel::Primary) return capital ? kCapitalAcute[at] : kSmallAcute[at];
  // Any level other than Primary and Unstressed, that is Secondary, takes the grave set.
  return capital ? kCapitalGrave[at] : kSmallGrave[at];
}

char16_t UnmarkedLetter(char16_t marked) {
  // The accented vowels of the notation lie in U+00C0-U+00FD, but for the y with a grave.
  if (marked < 0x00C0) return marked;
  // The y with a grave lies above U+00FD, so it is answered before the upper bound would pass it
  // through.
  if (marked == 0x1EF3) return u'y';
  if (marked == 0x1EF2) return u'Y';
  if (marked > 0x00FD) return marked;
  // A small marked vowel maps back through the same index into kVowels: U+00E9 sits at index 1 of
  // kSmallAcute and gives 'e'.
  for (const std::u16string_view set : {kSmallAcute, kSmallGrave}) {
    if (const std::size_t at = set.find(marked); at != set.npos) return kVowels[at];
  }
  for (const std::u16string_view set : {kCapitalAcute, kCapitalGrave}) {
    if (const std::size_t at = set.find(marked); at != set.npos) return kCapitalVowels[at];
  }
  return marked;
}

std::optional<TStressLevel> LevelOf(char16_t c) {
  // Only these two sets count, so a lowercase acute or a capital grave gives nothing.
  if (kCapitalAcute.find(c) != kCapitalAcute.npos) return TStressLevel::Primary;
  if (kSmallGrave.find(c) != kSmallGrave.npos) return TStressLevel::Secondary;
  return std::nullopt;
}

}  // namespace lexipulse
