/*
 * Builds and reads a hash index over the lines of a text. LayOutLines takes a key from each
 * nonempty line through keyOf and writes a header (magic, version, text size, state, slot count)
 * followed by one little-endian word per slot. TLineTable reads those bytes in place, beside the
 * same text. An empty slot holds zero; a filled slot holds a tag from the key's hash joined with
 * the line's offset plus one. FindKeyed hashes a key, lets FindLine probe the slots, and confirms
 * each candidate line against the key.
 */
#include "engine/LineTable.h"

#include <algorithm>
#include <vector>

#include "engine/LittleEndian.h"
#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"

namespace lexipulse {

namespace {

constexpr std::string_view kMagic = "LPLT";
constexpr std::uint32_t kVersion = 2;
// The header's five words are the magic, version, text size, state and slot count.
constexpr std::size_t kHeaderWords = 5;

// Throws for a text whose size cannot be stored in one 32-bit word.
std::string Header(std::size_t textSize, TLineTableState state, std::uint32_t slotCount) {
  if (textSize >= UINT32_MAX) throw std::runtime_error("text too large for a line table");
  std::string out(kMagic);
  AppendLittleU32(out, kVersion);
  AppendLittleU32(out, static_cast<std::uint32_t>(textSize));
  AppendLittleU32(out, static_cast<std::uint32_t>(state));
  AppendLittleU32(out, slotCount);
  return out;
}

// Keys that differ only in ASCII letter case count as equal here.
bool FoldedEqual(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::uint32_t TLineTable::LaidOutTextSize(std::string_view table) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(table.data());
  if (table.size() < kHeaderWords * 4 || table.substr(0, 4) != kMagic ||
      ReadLittleU32(bytes + 4) != kVersion) {
    throw std::runtime_error("not a line table");
  }
  return ReadLittleU32(bytes + 8);
}

TLineTable::TLineTable(std::string_view table, std::string_view text) : _Text(text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(table.data());
  // The only link checked between the table and its text is the text's size.
  if (LaidOutTextSize(table) != text.size()) {
    throw std::runtime_error("line table laid out for another text");
  }
  const std::uint32_t state = ReadLittleU32(bytes + 12);
  if (state > static_cast<std::uint32_t>(TLineTableState::NotLaidOut)) {
    throw std::runtime_error("line table in an unknown state");
  }
  _State = static_cast<TLineTableState>(state);
  _SlotCount = ReadLittleU32(bytes + 16);
  // A table of slotCount slots is exactly 20 + 4 × slotCount bytes, so a header-only table from
  // LayOutState has zero slots.
  if (table.size() != (kHeaderWords + std::size_t{_SlotCount}) * 4) {
    throw std::runtime_error("line table of a wrong size");
  }
  _Slots = bytes + kHeaderWords * 4;
}

std::uint32_t TLineTable::Slot(std::uint32_t index) const {
  return ReadLittleU32(_Slots + std::size_t{index} * 4);
}

std::string_view TLineTable::LineAt(std::uint32_t offset) const {
  return _Text.substr(offset, FindLineBreak(_Text, offset).Position - offset);
}

std::optional<TKeyedLine> TLineTable::FindKeyed(std::u16string_view key, char separator) const {
  // An empty key is never looked up. A candidate matches when its line starts with the key,
  // compared unit by byte with no case folding, directly followed by separator. The result is the
  // line's offset and the text after the separator.
  if (key.empty()) return std::nullopt;
  const std::optional<std::uint32_t> line = FindLine(FoldedKeyHash(key), [&](std::uint32_t offset) {
    const std::string_view start = _Text.substr(offset, key.size() + 1);
    return start.size() == key.size() + 1 && start.back() == separator &&
           std::equal(key.begin(), key.end(), start.begin(), [](char16_t unit, char byte) {
             return unit == static_cast<unsigned char>(byte);
           });
  });
  if (!line) return std::nullopt;
  return TKeyedLine{*line, LineAt(*line).substr(key.size() + 1)};
}

// Counts occupied slots, one per distinct folded key, since duplicates are never inserted.
std::size_t TLineTable::KeyCount() const {
  std::size_t count = 0;
  for (std::uint32_t slot = 0; slot < _SlotCount; ++slot) count += Slot(slot) != 0 ? 1 : 0;
  return count;
}

std::string LayOutLines(
    std::string_view text,
    const std::function<std::optional<std::string_view>(std::string_view)>& keyOf) {
  struct TKeyed {
    std::uint32_t Offset;
    std::string_view Key;
  };
  std::vector<TKeyed> lines;
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    const std::string_view line = text.substr(start, found.Position - start);
    if (!line.empty()) {
      if (const std::optional<std::string_view> key = keyOf(line)) {
        lines.push_back({static_cast<std::uint32_t>(start), *key});
      }
    }
    start = found.Position + found.Length;
  }
  if (text.size() >= TLineTable::kOffsetMask) {
    throw std::runtime_error("text too large for a line table");
  }
  // Leaves about a quarter of the slots plus sixteen free, so probing always finds an empty slot.
  // For example, 30 keyed lines get 30 + 10 + 16 = 56 slots.
  const auto slotCount = static_cast<std::uint32_t>(lines.size() + lines.size() / 3 + 16);
  std::vector<std::uint32_t> slots(slotCount, 0);
  std::vector<std::string_view> keys(slotCount);
  for (const TKeyed& line : lines) {
    const std::uint64_t hash = FoldedKeyHash(line.Key);
    // Linear probing starts at the home slot and wraps from the last slot to slot 0.
    for (std::uint32_t slot = TLineTable::HomeSlot(hash, slotCount);;
         slot = slot + 1 == slotCount ? 0 : slot + 1) {
      if (slots[slot] == 0) {
        // Adding one keeps a filled slot nonzero even for the line at offset 0. The size check
        // above keeps offset + 1 within kOffsetMask.
        slots[slot] = TLineTable::TagOf(hash) | (line.Offset + 1);
        keys[slot] = line.Key;
        break;
      }
      // A key already placed keeps its first line, so later lines with the same folded key are
      // dropped.
      if (FoldedEqual(keys[slot], line.Key)) break;
    }
  }
  std::string out = Header(text.size(), TLineTableState::LaidOut, slotCount);
  out.reserve(out.size() + std::size_t{slotCount} * 4);
  for (const std::uint32_t slot : slots) AppendLittleU32(out, slot);
  return out;
}

// Writes a header with no slots, which records only the state and the text's size.
std::string LayOutState(std::string_view text, TLineTableState state) {
  return Header(text.size(), state, 0);
}

}  // namespace lexipulse
