#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Decision.h"

namespace lexipulse {

// TFormLookUp gives the dictionary form (vowel letters of the stressed group as accented
// capitals, cÁmera) of a lowercased word the dictionary knows, or nothing.
using TFormLookUp = std::function<std::optional<std::u16string>(const std::u16string& word)>;

// TFormedWord is the form of a word made of known words, in the word's own letters, and how.
struct TFormedWord {
  std::u16string Form;
  TFormation Formation;
};

// FormWord stresses a lowercased word (a-z) that the dictionary lacks from words it knows:
// a British spelling of a known word, a prefix before a known stem, a known stem with
// suffixes, or a compound of known words; nothing when no formation applies.
std::optional<TFormedWord> FormWord(const std::u16string& word, const TFormLookUp& lookUp);

// kFormWordLookUps is the most lookups FormWord makes for one word, however it is built.
inline constexpr int kFormWordLookUps = 64;

}  // namespace lexipulse
