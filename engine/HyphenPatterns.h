#pragma once

#include <string_view>
#include <vector>

#include "engine/StressOptions.h"

namespace lexipulse {

// HyphenBreaks finds where the English hyphenation patterns built into the program (American,
// or British for TVariant::British; the files libhyphen reads, read here by Liang's method as
// libhyphen does) allow breaks in letters, a lowercase ASCII word, with no minimum distance from
// the word's edges. Entry i of the result tells whether a break may come before letter i (entry
// 0 is always false). The patterns are read from the embedded bytes at the first call for each
// variant; any number of threads may call it at once. A word the patterns cannot take (empty,
// or longer than kMaxHyphenWord) gets no breaks.
std::vector<bool> HyphenBreaks(std::string_view letters, TVariant variant);

// kMaxHyphenWord is the longest word the patterns divide; longer runs are divided without them.
inline constexpr std::size_t kMaxHyphenWord = 96;

}  // namespace lexipulse
