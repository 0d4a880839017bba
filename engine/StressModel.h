#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexipulse {

class TStressModelView;

// TStressGuess is the stress model's choice for a word: the word with the letters of the
// chosen vowel group written as accented capitals, as dictionary values are (cÁmera), and
// the model's probability for that group.
struct TStressGuess {
  std::u16string Form;
  float Confidence = 0;
};

// GuessStress ranks the vowel groups of a lowercased word of letters a-z; nothing for a word
// with no vowel group or with any other character.
std::optional<TStressGuess> GuessStress(std::u16string_view word);

// GuessStressWith is GuessStress with the model given, for tools and tests that hold another
// model than the one carried inside the program.
std::optional<TStressGuess> GuessStressWith(const TStressModelView& model,
                                            std::u16string_view word);

// MarkVowelGroup writes the letters [begin, end) of a word of letters a-z as accented capitals.
std::u16string MarkVowelGroup(std::u16string_view word, std::size_t begin, std::size_t end);

}  // namespace lexipulse
