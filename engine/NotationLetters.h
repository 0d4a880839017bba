#pragma once

#include <optional>

namespace lexipulse {

// The marked letters of the notation: the vowel letters a e i o u y with an acute for primary
// stress or a grave for secondary, in either case. They live apart from the rest of the
// notation so that the check of a notation table can run where the tables are laid out, while
// the program is built.

// TStressLevel is the level of a stressed letter. Unstressed is used only by the pattern style,
// whose letters stand for every syllable of a word.
enum class TStressLevel { Primary, Secondary, Unstressed };

// MarkedLetter is letter (an ASCII vowel letter) with the precomposed accent of its level, in
// its own case: acute for primary (a -> á, Y -> Ý), grave for secondary (e -> è, y -> ỳ),
// none for an unstressed letter.
// Any other character comes back as it is.
char16_t MarkedLetter(char16_t letter, TStressLevel level);

// UnmarkedLetter undoes MarkedLetter: a precomposed acute or grave vowel of the notation back
// to its ASCII letter; any other character comes back as it is.
char16_t UnmarkedLetter(char16_t marked);

// LevelOf is the stress a letter of a display form marks: an accented capital the primary, a
// lowercase grave vowel the secondary; nothing for any other character.
std::optional<TStressLevel> LevelOf(char16_t c);

}  // namespace lexipulse
