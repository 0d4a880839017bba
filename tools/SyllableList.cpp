/*
 * Supports the syllable evaluation. It reads a hand-divided list into words and their dotted
 * forms, and splits words into a held-out part by a hash. It also finds a word's stressed letters
 * with the engine and prints a division in the list's notation. The reader and DividedAsListed
 * follow the same rule, a hyphen ending a syllable without a dot, so a correct division compares
 * equal to the listed text.
 */
#include "tools/SyllableList.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Notation.h"
#include "pattern/Utf.h"

namespace lexipulse {

namespace {

// MIDDLE DOT, the syllable separator in the list.
constexpr char16_t kDot = u'\u00B7';

}  // namespace

std::vector<THandDivision> ReadHandDivisions(std::string_view text) {
  std::vector<THandDivision> list;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A final line without a newline is still read; the loop ends once text is consumed.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    THandDivision entry;
    entry.Divided = Utf8ToUtf16(line);
    // Starts true so a leading dot fails. It turns false after any character other than a hyphen;
    // after a dot or a hyphen it is true again. So "self-·made", a doubled dot and a trailing
    // hyphen or dot all raise, while "self-made" keeps its hyphen in Word as a syllable end.
    bool syllableEmpty = true;
    for (const char16_t c : entry.Divided) {
      if (c == kDot) {
        if (syllableEmpty) {
          throw std::runtime_error("line " + std::to_string(lineNumber) + ": empty syllable");
        }
        syllableEmpty = true;
        continue;
      }
      entry.Word += c;
      syllableEmpty = c == u'-';
    }
    if (syllableEmpty) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": empty syllable");
    }
    list.push_back(std::move(entry));
  }
  return list;
}

// 32-bit FNV-1a over the UTF-8 bytes, with unsigned wraparound doing the modulo 2^32; residues 0,
// 1 and 2 of ten select about three words in ten.
bool IsHeldOut(std::u16string_view word) {
  std::uint32_t hash = 2166136261u;
  for (const char c : Utf16ToUtf8(word)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash % 10 < 3;
}

std::vector<TStressedLetter> StressedLettersOf(const TDictionary& dictionary,
                                               std::u16string_view word, TVariant variant) {
  TStressOptions options;
  options.Order = TStressingOrder::DictionaryFirst;
  options.Style = TNotationStyle::Highlight;
  options.Secondary = TSecondaryStress::All;
  options.Variant = variant;
  // The engine reads the word's letters folded to lowercase ASCII; apostrophes and hyphens
  // are left out, and the letters found are mapped back to the word.
  std::u16string letters;
  std::vector<std::size_t> typed;
  // Typed maps each folded position back to its index in word, so the positions the engine reports
  // can be returned in word's terms.
  const TFoldedRun folded = FoldAccents(word);
  for (std::size_t i = 0; i < folded.Run.size(); ++i) {
    const char16_t c = folded.Run[i];
    if (c < u'a' || c > u'z') continue;
    letters += c;
    typed.push_back(folded.Typed[i]);
  }
  std::vector<TStressedLetter> stressed;
  // A word with no letters a-z gets no stress, and the engine is not called.
  if (letters.empty()) return stressed;
  for (const TStressedLetter& letter : NoteRun(dictionary, letters, options).Letters) {
    // Positions beyond the collected letters are dropped rather than indexing past typed.
    if (letter.Position < typed.size()) stressed.push_back({typed[letter.Position], letter.Level});
  }
  return stressed;
}

std::u16string DividedAsListed(std::u16string_view word, const TSyllableDivision& division) {
  std::u16string text;
  for (std::size_t k = 0; k < division.Syllables.size(); ++k) {
    const TSyllable& syllable = division.Syllables[k];
    // A syllable ending in a hyphen is followed directly by the next, so syllables "self-" and
    // "made" give "self-made", matching how ReadHandDivisions reads it.
    if (k > 0 && !text.ends_with(u'-')) text += kDot;
    text += word.substr(syllable.Begin, syllable.End - syllable.Begin);
  }
  return text;
}

}  // namespace lexipulse
