#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Heteronyms.h"

namespace lexipulse {

// TDecisionKind is the step that decided how a word is written.
enum class TDecisionKind : std::uint8_t {
  // Rule: a word-shape rule stressed the word.
  Rule,
  // RuleException: a rule matched, but its exception list holds the word, which stays unmarked.
  RuleException,
  // Dictionary: a dictionary lookup found the word or its stem.
  Dictionary,
  // NotFound: no rule stressed the word and no lookup found it; it stays unmarked.
  NotFound,
  // Heteronym: the heteronym table gave the form of the reading the neighbours point to.
  Heteronym,
  // TooLong: the word is longer than any word (kLongestWord) and stays as it is.
  TooLong,
  // Formed: in the dictionary-first order, the dictionary lacks the word but knows the parts
  // it is made of (a British spelling, a prefix, suffixes, the words of a compound).
  Formed,
  // Guessed: in the dictionary-first order, nothing else decided the word and the stress model
  // chose its stressed vowel group from the letters.
  Guessed,
};

// TFormationKind is how a word the dictionary lacks is made of words it knows.
enum class TFormationKind : std::uint8_t {
  // BritishSpelling: Parts holds the American spelling that the dictionary knows (organized).
  BritishSpelling,
  // Prefix: Parts holds the prefix and the stem that keeps its stress (un, following).
  Prefix,
  // Suffixes: Parts holds the stem and each suffix after it (custom, ise, able).
  Suffixes,
  // Compound: Parts holds the words of the compound (fan, base).
  Compound,
  // FinalAcute: the word ends in an e typed with an acute after one other vowel group (rosé,
  // frappé), said as a syllable of its own that takes the stress; Parts holds the word as
  // folded (rose), which the dictionary lacks or holds as another word of one syllable.
  FinalAcute,
};

// TFormation is how the word formation step decided a word: its kind and its parts in order.
struct TFormation {
  TFormationKind Kind = TFormationKind::Compound;
  std::vector<std::u16string> Parts;

  friend bool operator==(const TFormation&, const TFormation&) = default;
};

// TDictionaryLookUp is one dictionary lookup that the engine made: the text looked up, the
// ending that goes after its form, and whether the dictionary held an entry.
struct TDictionaryLookUp {
  std::u16string Radical;
  std::u16string Ending;
  bool Found = false;

  friend bool operator==(const TDictionaryLookUp&, const TDictionaryLookUp&) = default;
};

// TDecision is how the engine decided one word: the step, and that step's details.
struct TDecision {
  TDecisionKind Kind = TDecisionKind::NotFound;
  // Rule is the name of the rule of a Rule or RuleException decision ("Cameroon Rule").
  std::u16string_view Rule;
  // LookUps are the dictionary lookups made, in order; a rule may still decide after them (in
  // the dictionary-first order, where the rules come last).
  std::vector<TDictionaryLookUp> LookUps;
  // Heteronym is the reading chosen for a word of the heteronym table, and why.
  std::optional<THeteronymDecision> Heteronym;
  // British tells that the table of British stress gave the form in place of this decision.
  bool British = false;
  // Formation is how a Formed word is made of known words.
  std::optional<TFormation> Formation;
  // Confidence is the stress model's probability for the vowel group of a Guessed word.
  float Confidence = 0;
  // FoldedAccents tells that the word was typed with accented letters (café, naïve), which were
  // looked up without their accents.
  bool FoldedAccents = false;

  friend bool operator==(const TDecision&, const TDecision&) = default;
};

}  // namespace lexipulse
