#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LineTable.h"

namespace lexipulse {

// TPosClass is a coarse part of speech, one of the classes the lexicon of likely parts of
// speech (data/PARTSOFSPEECH.txt) writes as one character each. The comment of each value
// gives that character and the fine tags of the tagged corpus it stands for.
enum class TPosClass : std::uint8_t {
  Noun,               // N: singular or mass noun (NN)
  PluralNoun,         // S: plural noun (NNS)
  ProperNoun,         // P: proper noun, singular or plural (NNP, NNPS)
  Verb,               // V: verb, base form or present tense not in -s (VB, VBP)
  ThirdPersonVerb,    // Z: verb, third person singular present (VBZ)
  PastTense,          // D: verb, past tense (VBD)
  PastParticiple,     // E: verb, past participle (VBN)
  IngForm,            // G: verb, -ing form (VBG)
  Adjective,          // J: adjective, also comparative and superlative (JJ, JJR, JJS)
  Adverb,             // R: adverb, wh-adverb or particle (RB, RBR, RBS, WRB, RP)
  Determiner,         // T: determiner, predeterminer or wh-determiner (DT, PDT, WDT)
  Pronoun,            // O: personal pronoun, wh-pronoun or existential there (PRP, WP, EX)
  PossessivePronoun,  // $: possessive pronoun (PRP$, WP$)
  Preposition,        // I: preposition or subordinating conjunction (IN)
  Conjunction,        // C: coordinating conjunction (CC)
  Modal,              // M: modal verb (MD)
  Number,             // #: cardinal number (CD)
  To,                 // 2: the word "to" (TO)
  Other,              // X: interjection, foreign word, list marker, symbol (UH, FW, LS, SYM, POS)
};

// kPosClassCount is the number of classes, so that a word can carry all of them.
inline constexpr std::size_t kPosClassCount = 19;

// TPosTags is the list of classes a word may have, most likely first, each at most once. It
// holds them in place, so that a lookup never allocates.
class TPosTags {
 public:
  // Add appends a class that the list does not hold yet and ignores one it holds.
  void Add(TPosClass posClass);

  bool Empty() const { return _Count == 0; }
  std::size_t Size() const { return _Count; }
  bool Contains(TPosClass posClass) const;
  // First is the most likely class; the list must not be empty.
  TPosClass First() const { return _Classes[0]; }
  TPosClass operator[](std::size_t index) const { return _Classes[index]; }
  const TPosClass* begin() const { return _Classes.data(); }
  const TPosClass* end() const { return _Classes.data() + _Count; }

  // Two lists are equal when they hold the same classes in the same order; the places past
  // the count keep their initial value, so the whole arrays compare.
  friend bool operator==(const TPosTags&, const TPosTags&) = default;

 private:
  std::array<TPosClass, kPosClassCount> _Classes{};
  std::uint8_t _Count = 0;
};

// LikelyPartsOfSpeech returns the classes a lowercased word may have, most likely first, from
// the lexicon carried inside the program; empty when the word is unknown. A run of digits,
// also with single commas or points between digits (1,000 or 3.14), is a number. The lexicon
// holds words of letters a-z, apostrophes and hyphens only: a word typed with a possessive
// ending ('s) is not in it, and the caller strips that ending if it wants the word's classes.
// The lexicon is read in place through the table laid out for it when the program was built.
TPosTags LikelyPartsOfSpeech(std::u16string_view lowercaseWord);

// PosClassName names a class as a learner reads it in an explanation ("adjective", "plural
// noun", "past participle").
std::u16string_view PosClassName(TPosClass posClass);

// PosClassLetter is the character that stands for a class in the lexicon file.
char PosClassLetter(TPosClass posClass);

// PosClassFromLetter is the class a character of the lexicon file stands for, or nothing.
std::optional<TPosClass> PosClassFromLetter(char letter);

// TPosEntry is one line of the lexicon: the word, as a view into the text it was read from,
// and its classes.
struct TPosEntry {
  std::string_view Word;
  TPosTags Tags;
};

// ParsePartsOfSpeechTable reads lexicon text: ASCII, one line per word, the word (lowercase
// letters a-z, apostrophes and hyphens, starting with a letter), a tab, then its classes as
// characters separated by commas, each at most once; lines sorted by word in byte order, each
// word once; a line starting with '#' is a comment. Raises std::runtime_error naming the line
// for a malformed one. The entries view the text, which must outlive them.
std::vector<TPosEntry> ParsePartsOfSpeechTable(std::string_view text);

// LayOutPartsOfSpeech checks lexicon text as ParsePartsOfSpeechTable does and lays out its line
// table (see engine/LineTable.h), keyed by the word before each line's tab; comment lines carry
// no key. Raises std::runtime_error naming the first malformed line.
std::string LayOutPartsOfSpeech(std::string_view text);

// TPartsOfSpeechIndex finds the words of a lexicon text through its line table: a lookup
// touches a slot or two and the word's line, and decodes the classes of that line only. The
// text is viewed, and must outlive the index.
class TPartsOfSpeechIndex {
 public:
  // Checks text as ParsePartsOfSpeechTable does and lays out its table at once.
  explicit TPartsOfSpeechIndex(std::string_view text);
  // Reads text in place through the table laid out for it by LayOutPartsOfSpeech, which must
  // outlive the index too. Raises std::runtime_error when table was not laid out for text.
  TPartsOfSpeechIndex(std::string_view text, std::string_view table);

  // Find returns the classes of a word of the text, or an empty list.
  TPosTags Find(std::u16string_view word) const;

  // WordCount is the number of words. It reads the whole line table, so it is for tests and
  // reports.
  std::size_t WordCount() const { return _Table.KeyCount(); }

 private:
  // _OwnedTable is the table laid out at run time, shared by copies; none when read in place.
  std::shared_ptr<const std::string> _OwnedTable;
  TLineTable _Table;
};

}  // namespace lexipulse
