#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Notation.h"
#include "engine/StressOptions.h"
#include "engine/SyllableDivision.h"

namespace lexipulse {

// DivideSyllables divides word, as typed (any case, accented Latin letters, combining marks,
// apostrophes and hyphens), into written syllables, dictionary style (pho·tog·ra·phy, ta·ble,
// ev·ery, fire, cre·ate). The breaks come from libhyphen with the English patterns of the
// variant, adjusted so that every syllable holds exactly one nucleus. stressed are the word's
// stressed letters as the engine's notation gives them (positions in word): a stressed vowel
// letter is always part of a nucleus (the é of café, the e of cafe), the adjacent stressed
// letters of one level are one nucleus (crEAture), and the syllable that holds the first run of
// primary letters is Primary. Positions beyond the word are ignored.
TSyllableDivision DivideSyllables(std::u16string_view word,
                                  const std::vector<TStressedLetter>& stressed = {},
                                  TVariant variant = TVariant::American);

// RememberedDivision is DivideSyllables of a lowercase ASCII run, kept for the whole process:
// every run of the program divides a word the same way, so a word is divided once however many
// runs and threads meet it. The memory is bounded (it starts afresh when full) and may be used
// from any thread.
TSyllableDivision RememberedDivision(std::u16string_view run,
                                     const std::vector<TStressedLetter>& stressed,
                                     TVariant variant);

// SyllableLetters are the letters a style that marks syllables reports for a word so divided
// (positions in the word): for the capitals style every character of each secondary syllable,
// for the pattern style one letter per syllable, the first of its nucleus (or its first
// character), at the syllable's level (Unstressed for the others); none for the other styles.
std::vector<TStressedLetter> SyllableLetters(const TSyllableDivision& division,
                                             TNotationStyle style);

// LevelOfSyllable is the stress level of syllable k of division.
TStressLevel LevelOfSyllable(const TSyllableDivision& division, std::size_t k);

// SyllablesWithDots writes the division's syllables of word with separator between them
// (pho·tog·ra·phy).
std::u16string SyllablesWithDots(std::u16string_view word, const TSyllableDivision& division,
                                 std::u16string_view separator = u"\u00B7");

}  // namespace lexipulse
