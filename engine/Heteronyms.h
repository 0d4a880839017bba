#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Context.h"

namespace lexipulse {

// THeteronymReading is a part of speech whose stress the heteronym table gives.
enum class THeteronymReading : std::uint8_t { Noun, Verb, Adjective };

// THeteronymDecided tells how a form's reading is chosen: by its neighbours, always the
// default (readings that differ as names rather than parts of speech), or by the form itself
// (an -ed or -ing form takes the verb's stress).
enum class THeteronymDecided : std::uint8_t { Context, Fixed, Form };

// THeteronym is one form of the heteronym table: its marked form (dictionary notation) for
// each reading it has, empty for a reading it lacks, and the reading taken without a cue.
struct THeteronym {
  std::u16string Form;
  std::u16string Noun;
  std::u16string Verb;
  std::u16string Adjective;
  THeteronymReading Default = THeteronymReading::Noun;
  THeteronymDecided Decided = THeteronymDecided::Context;

  // Has tells whether the form has that reading (its marked form is not empty).
  bool Has(THeteronymReading reading) const;

  // Marked is the marked form of a reading, falling back to the one the reading shares its
  // stress with when the form lacks it (an adjective to the noun, a noun to the adjective).
  const std::u16string& Marked(THeteronymReading reading) const;
};

// FindHeteronym returns the table's entry for a lowercased run of word characters, or null.
// The embedded HETERONYMS resource is read in place through the line table laid out for it when
// the program was built; an entry is decoded at its first lookup and stays for the life of the
// process.
const THeteronym* FindHeteronym(std::u16string_view form);

// THeteronymDecision is the reading chosen for one occurrence and why: the reason names the
// neighbour that decided ("after \"to\"", "before \"the\"") or reads "-ed form", "-ing form"
// or "more frequent reading".
struct THeteronymDecision {
  THeteronymReading Reading = THeteronymReading::Noun;
  std::u16string Reason;

  friend bool operator==(const THeteronymDecision&, const THeteronymDecision&) = default;
};

// DecideHeteronym chooses a reading from the neighbours: the -ed and -ing forms, fixed entries
// and words typed with accents as DecideByCues does, otherwise by an everyday frame
// (DecideByFrame), then by the heteronym model carried inside the program, and by
// DecideByCues where the model knows none of the neighbours.
THeteronymDecision DecideHeteronym(const THeteronym& entry, const TWordContext& context);

// DecideHeteronymWith is DecideHeteronym with the model given (none: the cues alone), for
// tools and tests that hold another model than the one carried inside the program.
class THeteronymModelView;
THeteronymDecision DecideHeteronymWith(const THeteronymModelView* model, const THeteronym& entry,
                                       const TWordContext& context);

// DecideByFrame recognises the everyday frames that the labelled sentences hardly hold and that
// decide alone: a linking verb or a form of be before an adjective stressed apart from the noun
// (felt content, was minute), a subject before its verb
// (students protest, the camera records in colour), a subject and an object around the verb
// (police subject every bag), and or or joining verbs (compare and contrast), an order at the
// start of a phrase (insert the coin), a verb's past or -s form before its object (removes
// refuse), a form of be before a noun (are rejects), an -s form before a verb (records show),
// the head of a compound after a or each (a colour insert), and a determiner or an adjective
// before the noun (the protest, local produce); nothing for any other context.
std::optional<THeteronymDecision> DecideByFrame(const THeteronym& entry,
                                                const TWordContext& context);

// DecideByCues chooses a reading from hand-written cues. A word typed with accents is the noun
// where the entry has one (résumé, exposé). A word capitalized inside a line is a
// noun (a name or title). Otherwise the previous word decides: the noun after a determiner,
// possessive, quantifier or number, preposition, or a word with an adjective's or participle's
// ending (-al, -ous, -ful, -ive, -ic, -able, -ible, -ant, -ent, -ary, -less, -ish, -ing), but
// the adjective where one stressed apart exists and a word of no cue follows (a minute change),
// except after a quantifier; the verb after to, a modal or auxiliary, not, a subject pronoun, a
// frequency adverb or which/who/that; the adjective after a form of be, also with not or an
// adverb between. Failing that the next word: the verb before an object (a determiner or
// object pronoun), the noun before "of"; else the default. The choice depends only on the
// entry, the previous and next words, the one before the previous and the two flags.
THeteronymDecision DecideByCues(const THeteronym& entry, const TWordContext& context);

// ReadingName is "noun", "verb" or "adjective".
std::u16string ReadingName(THeteronymReading reading);

// ParseHeteronymTable reads table text (UTF-8, one tab-separated line per form: form, noun,
// verb, adjective, default, decided; '#' starts a comment). Raises std::runtime_error naming
// the line for a malformed one.
std::vector<THeteronym> ParseHeteronymTable(std::string_view text);

}  // namespace lexipulse
