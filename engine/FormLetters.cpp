/*
 * Converts between lowercase words and dictionary forms whose stressed vowels are accented
 * capitals, and finds runs of vowel letters by position. kPlainVowels and kMarkedCapitals are
 * aligned index for index, and that alignment is all that PlainLetters and MarkedCapital use to
 * map one to the other.
 */
#include "engine/FormLetters.h"

namespace lexipulse {
namespace {

constexpr std::u16string_view kPlainVowels = u"aeiouy";
// Must keep the same length and order as kPlainVowels: a↔Á, e↔É, i↔Í, o↔Ó, u↔Ú, y↔Ý.
constexpr std::u16string_view kMarkedCapitals = u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD";

// Leaves out y, whose reading depends on its neighbours and is decided in SpellsVowel.
bool IsPlainVowel(char16_t c) {
  return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

}  // namespace

bool IsMarkedCapital(char16_t c) { return kMarkedCapitals.find(c) != std::u16string_view::npos; }

bool SpellsVowel(std::u16string_view word, std::size_t position) {
  if (position >= word.size()) {
    return false;
  }
  const char16_t c = word[position];
  if (IsPlainVowel(c)) {
    return true;
  }
  // A y at the start of a word (yes, yellow) is never a vowel.
  if (c != u'y' || position == 0) {
    return false;
  }
  // A y between vowels or before one at the start of a syllable is a consonant (layer, beyond);
  // after a consonant or at the end it spells a vowel (myth, happy, day).
  return !IsPlainVowel(word[position - 1]) || position + 1 == word.size();
}

bool HasVowelLetter(std::u16string_view word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (SpellsVowel(word, i)) {
      return true;
    }
  }
  return false;
}

std::vector<std::size_t> MarkedPositions(std::u16string_view form) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (IsMarkedCapital(form[i])) {
      positions.push_back(i);
    }
  }
  return positions;
}

std::u16string PlainLetters(std::u16string_view form) {
  std::u16string letters(form);
  for (char16_t& c : letters) {
    if (const std::size_t at = kMarkedCapitals.find(c); at != std::u16string_view::npos) {
      c = kPlainVowels[at];
    }
  }
  return letters;
}

char16_t MarkedCapital(char16_t letter) {
  const std::size_t at = kPlainVowels.find(letter);
  return at == std::u16string_view::npos ? letter : kMarkedCapitals[at];
}

// MarkedCapital returns a non-vowel unchanged, so a position on a consonant leaves that letter as
// it is.
std::u16string MarkLetters(std::u16string_view word, const std::vector<std::size_t>& positions) {
  std::u16string form(word);
  for (const std::size_t position : positions) {
    if (position < form.size()) {
      form[position] = MarkedCapital(form[position]);
    }
  }
  return form;
}

// For example, "beauty" at position 2 walks back to 1 and forward to 3, giving {1, 2, 3}.
std::vector<std::size_t> VowelGroupAt(std::u16string_view word, std::size_t position) {
  if (!SpellsVowel(word, position)) {
    return {};
  }
  std::size_t first = position;
  while (first > 0 && SpellsVowel(word, first - 1)) {
    --first;
  }
  std::vector<std::size_t> group;
  // SpellsVowel is false past the end of the word, so this loop stops there.
  for (std::size_t i = first; SpellsVowel(word, i); ++i) {
    group.push_back(i);
  }
  return group;
}

std::vector<std::size_t> FirstVowelGroup(std::u16string_view word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (SpellsVowel(word, i)) {
      return VowelGroupAt(word, i);
    }
  }
  return {};
}

// For example, "beauty" gives {5}: the final y follows the consonant t, so it spells a vowel.
std::vector<std::size_t> LastVowelGroup(std::u16string_view word) {
  for (std::size_t i = word.size(); i > 0; --i) {
    if (SpellsVowel(word, i - 1)) {
      return VowelGroupAt(word, i - 1);
    }
  }
  return {};
}

}  // namespace lexipulse
