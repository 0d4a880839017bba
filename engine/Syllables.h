#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Notation.h"
#include "engine/StressOptions.h"

namespace lexipulse {

// TSyllable is one written syllable of a word as typed: its characters [Begin, End) and its
// vowel nucleus [NucleusBegin, NucleusEnd), positions in UTF-16 code units. A nucleus is the
// vowel letters of one vowel sound (a, ea, oo, y as a vowel, the e of a final -le); a silent
// final e belongs to its syllable but not to the nucleus. The nucleus is empty only in a word
// without any vowel letter, which is one syllable.
struct TSyllable {
  std::size_t Begin = 0;
  std::size_t End = 0;
  std::size_t NucleusBegin = 0;
  std::size_t NucleusEnd = 0;

  friend bool operator==(const TSyllable&, const TSyllable&) = default;
};

// TSyllableDivision is a word divided into written syllables: they follow one another without
// gap and cover the word; hyphens, apostrophes and other characters that are not letters go
// with the syllable before them (well-·known, O'·Sul·li·van). Primary is the index of the
// syllable that holds the primary stress, Secondary those that hold a secondary one (in order,
// never Primary); both are empty when no stressed letter was given.
struct TSyllableDivision {
  std::vector<TSyllable> Syllables;
  std::optional<std::size_t> Primary;
  std::vector<std::size_t> Secondary;
};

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
