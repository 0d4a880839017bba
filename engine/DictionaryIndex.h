#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexipulse {

// TDictionaryIndex maps keys to the value of their first line: views into the dictionary's
// lines, in an open-addressing table of entry numbers at most half full. Building it copies no
// text and allocates two arrays, not a node per key. Keys are hashed and compared with ASCII
// case folded, so a lookup needs no lowercased copy of the word.
class TDictionaryIndex {
 public:
  // Build indexes lines, which must outlive the index, and tells whether the index answers
  // every lookup as the scan would (see SplitIndexableLine); when not, the index stays empty.
  bool Build(const std::vector<std::u16string>& lines);
  std::optional<std::u16string_view> Find(std::u16string_view word) const;

 private:
  void Reserve(std::size_t count);
  // Insert keeps the value already there for a key that occurs more than once.
  void Insert(std::u16string_view key, std::u16string_view value);

  struct TEntry {
    std::u16string_view Key;
    std::u16string_view Value;
  };
  std::vector<TEntry> _Entries;
  std::vector<std::uint32_t> _Slots;  // entry number + 1; 0 is an empty slot
};

// SplitIndexableLine returns the position of the "=" of a line that the scan can only find
// from its start, through its whole key: exactly one "=", a non-empty key of ASCII word
// characters, and a non-empty value with no line break and no unpaired surrogate (which would
// make the subject invalid for the pattern engine). Any other line returns npos.
std::size_t SplitIndexableLine(std::u16string_view line);

// LaidOutDictionaryText is the part of raw dictionary data that a laid-out table covers: the
// bytes up to the first NUL, which ends the text.
std::string_view LaidOutDictionaryText(std::string_view bytes);

// LayOutDictionary lays out the line table of raw dictionary data (see engine/LineTable.h),
// keyed by the part of each line before its "=". Data in Windows-1252 whose every line is
// indexable is laid out; data that breaks the index's properties is marked for the scan, and
// data with a byte-order mark for decoding at first use.
std::string LayOutDictionary(std::string_view bytes);

}  // namespace lexipulse
