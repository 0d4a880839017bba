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

// CountWordItems is the number of word items a run visits in text (UTF-16 or UTF-8) whose
// lines break at CR LF, a lone CR or a lone LF: one per space and one per line, where an
// empty last line (after a final break, or the empty text) counts none. Counts of texts cut
// after line breaks add up to the count of the whole.
template <typename TChar>
std::int64_t CountWordItems(std::basic_string_view<TChar> text) {
  std::int64_t items = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TChar c = text[i];
    if (c == TChar(' ') || c == TChar('\n') ||
        (c == TChar('\r') && (i + 1 == text.size() || text[i + 1] != TChar('\n')))) {
      ++items;
    }
  }
  if (!text.empty() && text.back() != TChar('\n') && text.back() != TChar('\r')) {
    ++items;
  }
  return items;
}

}  // namespace lexipulse
