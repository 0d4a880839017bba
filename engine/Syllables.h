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

// SyllablesWithDots writes the division's syllables of word with separator between them
// (pho·tog·ra·phy).
std::u16string SyllablesWithDots(std::u16string_view word, const TSyllableDivision& division,
                                 std::u16string_view separator = u"\u00B7");

}  // namespace lexipulse
