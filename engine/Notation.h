#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Context.h"
#include "engine/Decision.h"
#include "engine/Dictionary.h"
#include "engine/NotationLetters.h"
#include "engine/StressOptions.h"
#include "engine/SyllableDivision.h"

namespace lexipulse {

// TStressedLetter is one stressed letter of a text: its position in UTF-16 code units and the
// level of its stress. Adjacent letters of one vowel group are separate entries.
struct TStressedLetter {
  std::size_t Position = 0;
  TStressLevel Level = TStressLevel::Primary;

  friend bool operator==(const TStressedLetter&, const TStressedLetter&) = default;
};

// TRunNotation is how one lowercased run of word characters is written under the options.
struct TRunNotation {
  // Classic is the display form of the classic style: rule capitals converted by
  // CapitalsToAccents, dictionary accents, and, when secondary stress is asked for, the
  // secondary vowels as lowercase grave letters.
  std::u16string Classic;
  // Letters are the stressed letters of the run that the accents and highlight styles mark,
  // positions counted from the start of the run: the primary letters lie in one syllable, and
  // the accents style keeps the first vowel letter of each stressed syllable only (one acute,
  // one grave per secondary syllable), where the highlight style keeps the syllable's vowel
  // letters (crEAture). Empty for a word of one syllable, and in the classic style, which shows
  // Classic alone.
  std::vector<TStressedLetter> Letters;
  // Division is the run divided into written syllables with its stressed ones, for the styles
  // that mark syllables (MarksSyllables) when Letters are not empty; empty otherwise.
  // SyllableLetters are the letters such a style reports for the run (SyllableLetters of
  // engine/Syllables.h), kept with it so that a repeated word costs nothing more. They follow
  // Letters, which every occurrence of the word reads too.
  TSyllableDivision Division;
  std::vector<TStressedLetter> SyllableLetters;
  // Decision is how the engine decided the run (British set when the table of British stress
  // gave the form in its place).
  TDecision Decision;
};

// NoteRun stresses a run of word characters (lowercased, as the pipeline hands it over) with
// the word record, looking words up in dictionary, once, and writes it as the options ask.
// With the default options Classic is exactly CapitalsToAccents of the word record's
// WordStressed and Letters is empty. context is the word's neighbours, which a word of the
// heteronym table reads in the dictionary-first order.
TRunNotation NoteRun(const TDictionary& dictionary, const std::u16string& run,
                     TStressOptions options, TWordContext context = {});

// NotationOfForm is NoteRun for a run whose classic primary-stress display form is already
// known (the word record's, or the British table's): it adds the secondary stress the options
// ask for and finds the letters the styles mark, and divides the run for the styles that mark
// syllables. The decision is left empty.
TRunNotation NotationOfForm(const TDictionary& dictionary, const std::u16string& run,
                            const std::u16string& display, TStressOptions options);

// StressedLetters lists the letters that a display form marks: accented capitals (Á É Í Ó Ú Ý)
// as primary stress, lowercase grave vowels (à è ì ò ù ỳ) as secondary.
std::vector<TStressedLetter> StressedLetters(std::u16string_view display);

// OnePerSyllable keeps the first letter of each run of adjacent letters of one level (sorted by
// position): the accents style writes one accent per syllable, on the first vowel letter of
// its group (alréady, not alréády), where the highlight style marks the group.
void OnePerSyllable(std::vector<TStressedLetter>& letters);

// ApplyAccents puts the accent of each letter's level on the letters of text at the given
// positions (positions beyond text, or on characters that are not ASCII vowels, are skipped).
void ApplyAccents(std::u16string& text, const std::vector<TStressedLetter>& letters,
                  std::size_t offset = 0);

// LooksMonosyllabic guesses, from its spelling alone, whether a lowercased word has one
// syllable: one group of vowel letters, not counting a silent final e or the e of a final
// -es or -ed that makes no syllable. Used for words the pronunciation tables lack.
bool LooksMonosyllabic(std::u16string_view word);

// FoldedLetter is the lowercase ASCII spelling of a Latin letter with an accent or of a Latin
// ligature (é -> e, Ñ -> n, ï -> i, æ -> ae, ß -> ss), as the dictionary spells the words that
// are typed with them; empty for any other character, ASCII letters included.
std::u16string_view FoldedLetter(char16_t c);

// IsCombiningMark tells whether c is a combining diacritical mark (U+0300-U+036F), which
// belongs to the letter before it.
bool IsCombiningMark(char16_t c);

// TFoldedRun is a run of word characters typed with accented letters, folded for the engine:
// Run is lowercase ASCII, and Typed gives for each of its characters where the letter it comes
// from lies in the typed run (both characters of a ligature come from one letter; combining
// marks are left out).
struct TFoldedRun {
  std::u16string Run;
  std::vector<std::size_t> Typed;
  // FinalAcute tells that Run ends in e, ee, es or ees whose first e was typed with an acute
  // (rosé, purée, sautés): the e is said, where a final e of English is silent.
  bool FinalAcute = false;
};

// FoldAccents folds typed, which holds ASCII word characters, letters that FoldedLetter folds
// and combining marks after a letter.
TFoldedRun FoldAccents(std::u16string_view typed);

// LatinLower and LatinUpper map the case of ASCII letters and of the letters FoldedLetter
// knows (À-Þ, the pairs of U+0100-U+017F); every other character comes back as it is.
char16_t LatinLower(char16_t c);
char16_t LatinUpper(char16_t c);

// TouchesForeignLetter tells whether the character just outside a run is a letter the run
// could not take (one above U+007F, a combining mark included): the run is then only part of a
// word, and the styles leave it unmarked rather than mark a piece of a word.
bool TouchesForeignLetter(std::u16string_view left, std::u16string_view right);

}  // namespace lexipulse
