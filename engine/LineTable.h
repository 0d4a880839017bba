#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace lexipulse {

// A line table is a hash table over the lines of a text resource, laid out when the program is
// built so that a start does no work per line: the program reads it in place beside the text,
// and a lookup touches a few neighbouring slots and the line it finds. Layout (little-endian
// 32-bit words): "LPLT", version, the size of the text it was laid out for, a state, the slot
// count, then the slots. A slot is 0 when free, else a tag of eight bits of the key's hash
// over the line's first byte offset + 1 (24 bits), so that most slots of other keys are passed
// over without reading their line. Slots are probed linearly from the key's hash, wrapping
// round; about three in four are taken, which keeps the table small and a probe short.

// TLineTableState says what the layout found in the text.
enum class TLineTableState : std::uint32_t {
  // Every line's key is in the slots, the first line of a key winning.
  LaidOut = 0,
  // The text breaks a property the table relies on (a line the scan could match elsewhere than
  // at its start, say); the reader falls back to the scan.
  NotIndexable = 1,
  // The text is not in the single-byte form the table reads (it starts with a byte-order mark):
  // the reader decodes it at first use instead.
  NotLaidOut = 2,
};

// MixKeyHash scrambles a 64-bit value so that every bit of it moves every bit of the result.
inline std::uint64_t MixKeyHash(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// FoldedKeyHash hashes a key's code units with ASCII case folded (or-ing 0x20 folds A-Z onto
// a-z and joins a few other pairs, which costs only a comparison), four units at a time. Bytes
// and UTF-16 units of the same ASCII key hash alike, so a table laid out over bytes is probed
// with UTF-16 words.
template <typename TChar>
std::uint64_t FoldedKeyHash(std::basic_string_view<TChar> key) {
  const auto unit = [&](std::size_t i) {
    return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<TChar>>(key[i])) | 0x20u;
  };
  std::uint64_t hash = key.size();
  std::size_t i = 0;
  for (; i + 4 <= key.size(); i += 4) {
    hash = MixKeyHash(hash ^ (unit(i) | unit(i + 1) << 16 | unit(i + 2) << 32 | unit(i + 3) << 48));
  }
  std::uint64_t rest = 0;
  for (; i < key.size(); ++i) rest = rest << 16 | unit(i);
  return MixKeyHash(hash ^ rest);
}

// TKeyedLine is a line found by its key: where it starts, and the rest of it after the key and
// the separator that follows the key.
struct TKeyedLine {
  std::uint32_t Offset;
  std::string_view Rest;
};

// TLineTable reads a laid-out table in place beside the text it was laid out for.
class TLineTable {
 public:
  // An empty table, as for an empty text.
  TLineTable() = default;
  // Reads table, laid out for text. Raises std::runtime_error when table is not a line table or
  // was laid out for a text of another size.
  TLineTable(std::string_view table, std::string_view text);

  // LaidOutTextSize is the size of the text that table was laid out for; raises
  // std::runtime_error when table is not a line table.
  static std::uint32_t LaidOutTextSize(std::string_view table);

  TLineTableState State() const { return _State; }
  std::string_view Text() const { return _Text; }

  // FindLine probes the slots of hash and returns the offset of the first line for which
  // matches(offset) holds, or nothing at the first free slot.
  template <typename TMatches>
  std::optional<std::uint32_t> FindLine(std::uint64_t hash, TMatches matches) const {
    if (_SlotCount == 0) return std::nullopt;
    const std::uint32_t tag = TagOf(hash);
    for (std::uint32_t slot = HomeSlot(hash, _SlotCount);;
         slot = slot + 1 == _SlotCount ? 0 : slot + 1) {
      const std::uint32_t entry = Slot(slot);
      if (entry == 0) return std::nullopt;
      if ((entry & ~kOffsetMask) != tag) continue;
      const std::uint32_t offset = (entry & kOffsetMask) - 1;
      // A slot past the text would be a damaged table; it matches nothing.
      if (offset < _Text.size() && matches(offset)) return offset;
    }
  }

  // HomeSlot is the first slot probed for hash in a table of count slots.
  static std::uint32_t HomeSlot(std::uint64_t hash, std::uint32_t count) {
    return static_cast<std::uint32_t>(((hash & 0xFFFFFFFFu) * count) >> 32);
  }
  // TagOf is the tag that slots of keys with this hash carry.
  static std::uint32_t TagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 56) << 24;
  }
  static constexpr std::uint32_t kOffsetMask = 0x00FFFFFF;

  // FindKeyed finds the first line that starts with key and then separator, each code unit of
  // key equal to a byte of the line; nothing for an empty key. In a table whose every line
  // starts with its key and separator, and whose keys hold no separator, that line is the line
  // of key.
  std::optional<TKeyedLine> FindKeyed(std::u16string_view key, char separator) const;

  // LineAt is the line that starts at offset, without its line break.
  std::string_view LineAt(std::uint32_t offset) const;

  // KeyCount is the number of keys the table holds, one taken slot each. It reads every slot,
  // so it is for tests and reports, not for a lookup.
  std::size_t KeyCount() const;

 private:
  std::uint32_t Slot(std::uint32_t index) const;

  std::string_view _Text;
  const unsigned char* _Slots = nullptr;
  std::uint32_t _SlotCount = 0;
  TLineTableState _State = TLineTableState::LaidOut;
};

// LayOutLines lays out a table over the lines of text (cut at CR LF, lone CR and lone LF; empty
// lines skipped): keyOf gives each line's key, or nothing for a line that carries none. The
// first line of a key (ASCII case folded) wins.
std::string LayOutLines(
    std::string_view text,
    const std::function<std::optional<std::string_view>(std::string_view)>& keyOf);

// LayOutState is a table with no slots that records why the text was not laid out.
std::string LayOutState(std::string_view text, TLineTableState state);

}  // namespace lexipulse
