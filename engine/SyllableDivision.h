#pragma once

#include <cstddef>
#include <optional>
#include <vector>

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

}  // namespace lexipulse
