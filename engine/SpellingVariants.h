#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexipulse {

// TSpellingEdit is one change from a British spelling to an American one: at Position of the
// text before the change, the British letters are replaced by AmericanLength letters.
struct TSpellingEdit {
  std::size_t Position = 0;
  std::u16string British;
  std::size_t AmericanLength = 0;

  friend bool operator==(const TSpellingEdit&, const TSpellingEdit&) = default;
};

// TSpellingVariant is an American spelling to look up for a British word, and the edits, in the
// order they were made, that turn the British word into it.
struct TSpellingVariant {
  std::u16string American;
  std::vector<TSpellingEdit> Edits;
};

// AmericanSpellings lists the American spellings that the table of British spellings gives for
// a lowercased word (a-z only; anything else gives none): one change first, then two (as in
// manoeuvre, maneuver), without repeats. A candidate is only a candidate: the dictionary decides
// whether it is a word.
std::vector<TSpellingVariant> AmericanSpellings(std::u16string_view british);

// BritishForm moves the marks of americanForm (the dictionary form of variant.American) onto the
// letters of british: unchanged letters keep their marks, a marked letter that a change
// replaced marks the first British vowel group in its place, and a vowel letter that a change
// dropped beside a marked vowel is marked with it (anaemia, anÁÉmia). Nothing when americanForm
// does not spell variant.American or no mark is left.
std::optional<std::u16string> BritishForm(std::u16string_view british,
                                          const TSpellingVariant& variant,
                                          std::u16string_view americanForm);

}  // namespace lexipulse
