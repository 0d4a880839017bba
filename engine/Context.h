#pragma once

#include <string>

namespace lexipulse {

// TWordContext is what a word record knows of the word's neighbours on its line: the words
// right before and after it, lowercased, as letters, digits and apostrophes (john's, don't).
// A neighbour is empty at the start or end of the line and where punctuation that ends a
// phrase (. , ; : ! ? brackets, dashes) stands between; quotation marks do not separate.
struct TWordContext {
  std::u16string Previous;
  std::u16string BeforePrevious;
  std::u16string Next;
  // Capitalized tells that the word itself starts with a capital followed by a small letter
  // although a word stands before it on the line (a name or title: Abstract Expressionism).
  bool Capitalized = false;
  // Accented tells that the word was typed with accented letters (résumé, exposé), the spelling
  // of the noun that English took from French.
  bool Accented = false;
  // AfterNext is the word after Next, under the same rule; PreviousCapitalized tells that the
  // word before starts with a capital followed by a small letter and another word of its phrase
  // stands before it (a name: then Maria records).
  std::u16string AfterNext;
  bool PreviousCapitalized = false;
  // AuxiliaryBefore tells that a form of do or a modal is one of the three words of the phrase
  // before the word before (does the meeting conflict, will the new road impact), as in a
  // question.
  bool AuxiliaryBefore = false;
  // FinalAcute tells that the word ends in an e typed with an acute, before a plural s or not
  // (rosé, purée, cafés): a final e that is said as a syllable of its own.
  bool FinalAcute = false;

  friend bool operator==(const TWordContext&, const TWordContext&) = default;
};

}  // namespace lexipulse
