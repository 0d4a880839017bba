#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/Lines.h"

namespace lexipulse {

// SplitDelimited cuts text at every delimiter: an empty text gives no items, k delimiters
// give k + 1 items. Nothing is trimmed or quoted.
std::vector<std::u16string> SplitDelimited(std::u16string_view text, char16_t delimiter);
// JoinDelimited is the exact inverse of SplitDelimited.
std::u16string JoinDelimited(const std::vector<std::u16string>& items, char16_t delimiter);

// TWordItemCounter counts the word items a run visits in a text handed over in pieces, cut
// anywhere: one per space and one per line, where lines break at CR LF, a lone CR or a lone LF
// and an empty last line (after a final break, or the empty text) counts none.
template <typename TChar>
class TWordItemCounter {
 public:
  // Add counts the next piece of the text.
  void Add(std::basic_string_view<TChar> piece) {
    if (piece.empty()) {
      return;
    }
    // A CR that ended the piece before is a break of its own unless this piece goes on with LF.
    if (_PendingCr && piece.front() != TChar('\n')) {
      ++_Items;
    }
    const std::size_t last = piece.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
      const TChar c = piece[i];
      if (c == TChar(' ') || c == TChar('\n') ||
          (c == TChar('\r') && piece[i + 1] != TChar('\n'))) {
        ++_Items;
      }
    }
    const TChar end = piece[last];
    if (end == TChar(' ') || end == TChar('\n')) {
      ++_Items;
    }
    _PendingCr = end == TChar('\r');
    _EndsInLine = end != TChar('\n') && end != TChar('\r');
  }

  // Total is the count of the text handed over so far.
  std::int64_t Total() const { return _Items + (_PendingCr ? 1 : 0) + (_EndsInLine ? 1 : 0); }

 private:
  std::int64_t _Items = 0;
  bool _PendingCr = false;
  bool _EndsInLine = false;
};

// CountWordItems is the number of word items a run visits in text (UTF-16 or UTF-8), as
// TWordItemCounter counts them. Counts of texts cut after line breaks add up to the count of
// the whole.
template <typename TChar>
std::int64_t CountWordItems(std::basic_string_view<TChar> text) {
  TWordItemCounter<TChar> counter;
  counter.Add(text);
  return counter.Total();
}

}  // namespace lexipulse
