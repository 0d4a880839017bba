#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Syllables.h"

namespace lexipulse {

// THandDivision is one word of a hand-divided list: the word as typed and its syllables
// written with middle dots (pho·tog·ra·phy); a hyphen of the word ends a syllable by itself.
struct THandDivision {
  std::u16string Word;
  std::u16string Divided;
};

// ReadHandDivisions reads a list in UTF-8, one divided word per line; empty lines and lines
// that begin with # are skipped. Raises std::runtime_error naming the line of a malformed
// entry (an empty syllable, a dot beside a hyphen).
std::vector<THandDivision> ReadHandDivisions(std::string_view text);

// IsHeldOut tells whether a word of the list belongs to the held-out part, which nothing is
// tuned on: about three words in ten, by an FNV-1a hash of the word in UTF-8.
bool IsHeldOut(std::u16string_view word);

// StressedLettersOf is the stress the program finds for word as typed (dictionary first,
// British or American), as the letters the highlight style marks, positions in word.
std::vector<TStressedLetter> StressedLettersOf(const TDictionary& dictionary,
                                               std::u16string_view word, TVariant variant);

// DividedAsListed writes a division as the list writes it: syllables joined by middle dots,
// with no dot after a hyphen.
std::u16string DividedAsListed(std::u16string_view word, const TSyllableDivision& division);

}  // namespace lexipulse
