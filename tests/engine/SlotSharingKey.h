#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/LineTable.h"

namespace lexipulse {

// SlotSharingKey is a word of lowercase letters, starting with stem, whose prefix one letter
// shorter hashes to the same slot of any line table of up to 4096 slots. A lookup of the prefix
// then meets the word's line first, so a table that holds the word and not the prefix shows
// whether a lookup takes a line whose key merely starts with the word it looks for.
inline std::u16string SlotSharingKey(std::u16string_view stem) {
  constexpr std::uint64_t kMask = 4095;
  std::u16string word(stem);
  word += u"aaaa";
  const std::size_t end = word.size();
  for (std::uint32_t n = 0; n < 26 * 26 * 26 * 26; ++n) {
    for (std::uint32_t i = 0, rest = n; i < 4; ++i, rest /= 26) {
      word[end - 1 - i] = static_cast<char16_t>(u'a' + rest % 26);
    }
    const std::u16string_view whole(word);
    if ((FoldedKeyHash(whole) & kMask) == (FoldedKeyHash(whole.substr(0, end - 1)) & kMask)) {
      return word;
    }
  }
  return {};
}

}  // namespace lexipulse
