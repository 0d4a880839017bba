/*
 * Maps dictionary keys to values through an open-addressing hash table of views into the lines,
 * comparing keys with ASCII case ignored and keeping the first line for a repeated key. Build
 * indexes only when every line has the key=value shape that SplitIndexableLine accepts. A single
 * line that fails leaves the index empty and returns false, so lookups fall back to the scan.
 * LayOutDictionary applies the same line rule to Windows-1252 bytes when the program is built, and
 * records in the table whether the data could be laid out and indexed.
 */
#include "engine/DictionaryIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/DictionaryDecoder.h"
#include "engine/LineTable.h"
#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"

namespace lexipulse {

namespace {

// The characters that end a line for the pattern engine's newline convention, so that '.' of
// the scan never crosses them.
bool IsLineBreakChar(char16_t c) {
  return c == u'\r' || c == u'\n' || c == 0x000B || c == 0x000C || c == 0x0085 || c == 0x2028 ||
         c == 0x2029;
}

std::uint64_t Mix(std::uint64_t x) {
  // Mix spreads every input bit over the whole word, because slots are chosen from the low bits
  // alone through the mask.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// FoldedHash takes four code units at a time. Or-ing 0x20 into every unit maps A-Z onto a-z
// (and joins a few other pairs, which costs only a comparison), so keys equal but for ASCII
// case hash alike.
std::uint64_t FoldedHash(std::u16string_view text) {
  constexpr std::uint64_t kFoldFour = 0x0020002000200020ull;
  // Seeding with the length keeps keys apart whose four-unit blocks and packed tail would
  // otherwise coincide.
  std::uint64_t hash = text.size();
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    std::uint64_t four;
    // memcpy reads four units with no alignment requirement on the text.
    std::memcpy(&four, text.data() + i, sizeof four);
    hash = Mix(hash ^ (four | kFoldFour));
  }
  std::uint64_t rest = 0;
  for (; i < text.size(); ++i) {
    // Up to three trailing units are packed into 16-bit fields of rest: for "abcde", "abcd" forms
    // one block and 'e' forms rest.
    rest = (rest << 16) | (text[i] | 0x20u);
  }
  return Mix(hash ^ rest);
}

bool FoldedEqual(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, AsciiLower<char16_t>, AsciiLower<char16_t>);
}

}  // namespace

void TDictionaryIndex::Reserve(std::size_t count) {
  _Entries.reserve(count);
  // The slot count is a power of two of at least twice the entries and at least 16, e.g. 100 lines
  // give 256 slots. The mask can then wrap, and at least half the slots stay empty, so probing
  // always ends. A slot holds its entry's index plus one, so 0 means empty.
  _Slots.assign(std::bit_ceil(std::max<std::size_t>(2 * count, 16)), 0);
}

void TDictionaryIndex::Insert(std::u16string_view key, std::u16string_view value) {
  // Reserve must have sized the slots for all insertions first, since the mask comes from their
  // count and slots never grow.
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t slot = FoldedHash(key) & mask;; slot = (slot + 1) & mask) {
    if (_Slots[slot] == 0) {
      _Entries.push_back({key, value});
      _Slots[slot] = static_cast<std::uint32_t>(_Entries.size());
      return;
    }
    // A key equal to one already present, ASCII case ignored, is dropped, so the first line with
    // that key answers, as the scan does.
    if (FoldedEqual(_Entries[_Slots[slot] - 1].Key, key)) {
      return;
    }
  }
}

std::optional<std::u16string_view> TDictionaryIndex::Find(std::u16string_view word) const {
  // A default index has no slots, and size() - 1 would then wrap to a mask over nothing.
  if (_Slots.empty()) {
    return std::nullopt;
  }
  const std::size_t mask = _Slots.size() - 1;
  // Linear probing stops at the first empty slot, which ends the search for an absent key because
  // entries are never removed.
  for (std::size_t slot = FoldedHash(word) & mask; _Slots[slot] != 0; slot = (slot + 1) & mask) {
    const TEntry& entry = _Entries[_Slots[slot] - 1];
    if (FoldedEqual(entry.Key, word)) {
      return entry.Value;
    }
  }
  return std::nullopt;
}

bool TDictionaryIndex::Build(const std::vector<std::u16string>& lines) {
  *this = TDictionaryIndex();
  Reserve(lines.size());
  for (const std::u16string_view line : lines) {
    const std::size_t equals = SplitIndexableLine(line);
    if (equals == std::u16string_view::npos) {
      *this = TDictionaryIndex();
      return false;
    }
    Insert(line.substr(0, equals), line.substr(equals + 1));
  }
  return true;
}

std::size_t SplitIndexableLine(std::u16string_view line) {
  std::size_t equals = 0;
  while (equals < line.size() && IsAsciiWordChar(line[equals])) {
    ++equals;
  }
  // A key of one or more word characters must be followed by '=' and at least one value character:
  // "cat=" gives equals 3 and 3 + 1 >= 4, so npos, and "=x" fails on equals == 0.
  if (equals == 0 || equals + 1 >= line.size() || line[equals] != u'=') {
    return std::u16string_view::npos;
  }
  const std::u16string_view value = line.substr(equals + 1);
  if (std::ranges::any_of(value, [](char16_t c) { return c == u'=' || IsLineBreakChar(c); }) ||
      FindUnpairedSurrogate(value) != std::u16string_view::npos) {
    return std::u16string_view::npos;
  }
  return equals;
}

std::string_view LaidOutDictionaryText(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

std::string LayOutDictionary(std::string_view bytes) {
  const std::string_view text = LaidOutDictionaryText(bytes);
  // Data with a byte-order mark is not Windows-1252, so it is left to be decoded at run time.
  if (StartsWithByteOrderMark(bytes)) return LayOutState(text, TLineTableState::NotLaidOut);
  // Every line, empty ones included, must be one the index can answer for, as at run time.
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    const std::string_view line = text.substr(start, found.Position - start);
    // Each line, empty ones too, is decoded as at run time and must pass the rule that Build
    // applies.
    if (SplitIndexableLine(DecodeWindows1252(line)) == std::u16string_view::npos) {
      return LayOutState(text, TLineTableState::NotIndexable);
    }
    start = found.Position + found.Length;
  }
  // A line's key is its text before the first '=', which the check above guarantees exists.
  return LayOutLines(text, [](std::string_view line) -> std::optional<std::string_view> {
    return line.substr(0, line.find('='));
  });
}

}  // namespace lexipulse
