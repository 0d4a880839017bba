#pragma once

#include <string>

namespace lexipulse {

// LookUpDictionary returns the value of the first line of the loaded dictionary whose key equals
// word, ignoring ASCII case, with double quotation marks turned into grave accents; or word
// itself. A literal lookup scans the joined list even where the index could serve.
std::u16string LookUpDictionary(const std::u16string& word, bool literal = false);

}  // namespace lexipulse
