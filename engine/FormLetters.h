#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexipulse {

// The helpers below read and write dictionary forms: a lowercased word whose stressed vowel
// letters are written as accented capitals (cÁmera), one form character per word letter.

// IsMarkedCapital tells whether c is one of the accented capitals of a form (Á É Í Ó Ú Ý).
bool IsMarkedCapital(char16_t c);

// SpellsVowel tells whether the letter at position of a lowercased word spells a vowel: a, e,
// i, o, u, and y after a consonant or at the end of the word.
bool SpellsVowel(std::u16string_view word, std::size_t position);

// HasVowelLetter tells whether any letter of word spells a vowel.
bool HasVowelLetter(std::u16string_view word);

// MarkedPositions lists the positions of the accented capitals of form, in order.
std::vector<std::size_t> MarkedPositions(std::u16string_view form);

// PlainLetters is form with its accented capitals turned back into lowercase ASCII letters.
std::u16string PlainLetters(std::u16string_view form);

// MarkedCapital is the dictionary's accented capital of a lowercase vowel letter (a -> Á, y -> Ý);
// any other character comes back as it is.
char16_t MarkedCapital(char16_t letter);

// MarkLetters writes word as a form whose letters at the given positions are accented capitals;
// positions beyond the word or on letters that are not vowels are skipped.
std::u16string MarkLetters(std::u16string_view word, const std::vector<std::size_t>& positions);

// VowelGroupAt lists the positions of the vowel letters of word in the run of vowel letters
// that holds position; empty when that letter is not a vowel.
std::vector<std::size_t> VowelGroupAt(std::u16string_view word, std::size_t position);

// FirstVowelGroup lists the positions of the first run of vowel letters of word; empty when it
// has none.
std::vector<std::size_t> FirstVowelGroup(std::u16string_view word);

// LastVowelGroup lists the positions of the last run of vowel letters of word; empty when it
// has none.
std::vector<std::size_t> LastVowelGroup(std::u16string_view word);

}  // namespace lexipulse
