#include "engine/Heteronyms.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/HeteronymModel.h"
#include "engine/PartsOfSpeech.h"

namespace lexipulse {

namespace {

// TCue is the kind of a neighbouring word that points to a reading.
enum class TCue : std::uint8_t {
  None,
  Determiner,
  Possessive,
  Quantifier,
  Preposition,
  To,
  Modal,
  Auxiliary,
  Not,
  SubjectPronoun,
  FrequencyAdverb,
  Be,
  Relative,
  Modifier,
  Count
};

// TNextCue is the kind of the word after: the start of an object, "of", or neither.
enum class TNextCue : std::uint8_t { None, Object, Of, Count };

struct TCueWords {
  TCue Cue;
  std::u16string_view Words;
};

// The words of each kind, separated by spaces. A word stands in one kind only.
constexpr TCueWords kCueWords[] = {
    {TCue::Determiner,
     u"the a an this these those every each no another any some either neither whose what"},
    {TCue::Possessive, u"my your his her its our their"},
    {TCue::Quantifier,
     u"many few several much more most all both less least enough two three four five six seven "
     u"eight nine ten first second third last"},
    {TCue::Preposition,
     u"of in on for with at by from into onto about without under over after before between "
     u"against during through throughout within upon among across toward towards via per like "
     u"than around behind beyond near off out"},
    {TCue::To, u"to"},
    {TCue::Modal, u"will would can could shall should may might must cannot"},
    {TCue::Auxiliary, u"do does did don't doesn't didn't won't can't wouldn't couldn't shouldn't"},
    {TCue::Not, u"not never"},
    {TCue::SubjectPronoun, u"i you he she we they"},
    {TCue::FrequencyAdverb,
     u"always often usually sometimes rarely seldom also frequently generally typically "
     u"eventually then later still just"},
    {TCue::Be, u"is are was were be been being am"},
    {TCue::Relative, u"which who that"},
};

// An object right after the word: a determiner, possessive or object pronoun.
constexpr std::u16string_view kObjectWords =
    u"the a an it them him her me us this these those his their its my your our some";

struct TViewHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view text) const {
    return std::hash<std::u16string_view>{}(text);
  }
};

template <typename TValue>
using TWordMap = std::unordered_map<std::u16string, TValue, TViewHash, std::equal_to<>>;

template <typename TValue>
void AddWords(std::u16string_view words, TValue value, TWordMap<TValue>& map) {
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(u' ', start);
    if (end == std::u16string_view::npos) end = words.size();
    map.emplace(std::u16string(words.substr(start, end - start)), value);
    start = end + 1;
  }
}

const TWordMap<TCue>& CueMap() {
  static const TWordMap<TCue> map = [] {
    TWordMap<TCue> built;
    for (const TCueWords& entry : kCueWords) AddWords(entry.Words, entry.Cue, built);
    return built;
  }();
  return map;
}

const TWordMap<TNextCue>& NextCueMap() {
  static const TWordMap<TNextCue> map = [] {
    TWordMap<TNextCue> built;
    AddWords(kObjectWords, TNextCue::Object, built);
    built.emplace(u"of", TNextCue::Of);
    return built;
  }();
  return map;
}

TCue CueOf(const std::u16string& word) {
  if (word.empty()) return TCue::None;
  if (word.ends_with(u"'s") || word.ends_with(u"s'")) return TCue::Possessive;
  if (std::ranges::all_of(word, [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    return TCue::Quantifier;
  }
  const auto found = CueMap().find(word);
  if (found != CueMap().end()) return found->second;
  // A word whose ending marks an adjective or participle describes a noun.
  for (const std::u16string_view ending : {u"al", u"ous", u"ful", u"ive", u"ic", u"able", u"ible",
                                           u"ant", u"ent", u"ary", u"less", u"ish", u"ing"}) {
    if (word.size() > ending.size() + 2 && word.ends_with(ending)) return TCue::Modifier;
  }
  return TCue::None;
}

TNextCue NextCueOf(const std::u16string& word) {
  const auto found = NextCueMap().find(word);
  return found == NextCueMap().end() ? TNextCue::None : found->second;
}

// PlainWord tells whether a neighbour is a word that is no cue of either kind.
bool PlainWord(const std::u16string& word) {
  return !word.empty() && CueOf(word) == TCue::None && NextCueOf(word) == TNextCue::None;
}

bool Has(const THeteronym& entry, THeteronymReading reading) { return entry.Has(reading); }

// Available turns a reading the form lacks into the one it shares its stress with: an
// adjective is stressed as the noun and the other way round; a verb the form lacks gives way
// to the default.
THeteronymReading Available(const THeteronym& entry, THeteronymReading reading) {
  if (Has(entry, reading)) return reading;
  if (reading == THeteronymReading::Adjective && Has(entry, THeteronymReading::Noun)) {
    return THeteronymReading::Noun;
  }
  if (reading == THeteronymReading::Noun && Has(entry, THeteronymReading::Adjective)) {
    return THeteronymReading::Adjective;
  }
  return entry.Default;
}

std::u16string Quoted(const std::u16string& word) { return u"\"" + word + u"\""; }

}  // namespace

namespace {

bool AnyOf(const std::u16string& word, std::u16string_view words) {
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(u' ', start);
    if (end == std::u16string_view::npos) end = words.size();
    if (words.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

std::optional<TPosClass> FirstClass(const std::u16string& word) {
  if (word.empty()) return std::nullopt;
  const TPosTags tags = LikelyPartsOfSpeech(word);
  if (tags.Empty()) return std::nullopt;
  return tags.First();
}

bool IsNounClass(std::optional<TPosClass> c) {
  return c == TPosClass::Noun || c == TPosClass::PluralNoun || c == TPosClass::ProperNoun;
}

bool IsVerbClass(std::optional<TPosClass> c) {
  return c == TPosClass::Verb || c == TPosClass::ThirdPersonVerb || c == TPosClass::PastTense ||
         c == TPosClass::PastParticiple || c == TPosClass::Modal;
}

// Verbs that link a subject to an adjective (he felt content), besides the forms of be.
constexpr std::u16string_view kLinkingVerbs =
    u"feel feels felt seem seems seemed look looks looked become becomes became remain remains "
    u"remained stay stays stayed appear appears appeared sound sounds sounded";

// Verbs of the same forms that take no noun object of their own, or take a bare verb after
// them (helped construct, made them).
constexpr std::u16string_view kAuxiliaryForms =
    u"is was are were has had does did gets got goes went says said helps helped makes made "
    u"lets sees saw hears heard watches watched";

// Words the lexicon calls adjectives that as often stand as adverbs before a verb (to further
// increase, may first discard).
constexpr std::u16string_view kAdverbLikeAdjectives =
    u"further farther early late long well first last only even still";

// Adverbs of degree, which stand before an adjective (more complex, very content).
constexpr std::u16string_view kDegreeAdverbs =
    u"more most very too so quite rather less least really extremely fairly pretty completely "
    u"totally perfectly";

// Pronouns that stand as the subject of a verb's -s form or of a question (nobody objects,
// did anyone object).
constexpr std::u16string_view kSubjectPronouns =
    u"nobody everyone everybody someone somebody anyone anybody it he she i you we they";

// Words after which a clause starts, so that a subject may follow (if nobody objects).
constexpr std::u16string_view kClauseStarts =
    u"if when whenever because unless until while although though since once and but or so";

// Adverbs of frequency, which stand before a verb (often conflict).
constexpr std::u16string_view kVerbBeforeAdverbs =
    u"always often usually sometimes rarely seldom never frequently generally typically";

// Words that start an object: determiners, possessives and object pronouns.
constexpr std::u16string_view kObjectStarts =
    u"the a an its their his my your our every each this these those him them us me it";

// Words of time, which after this, every or next make no object (this year, every winter).
constexpr std::u16string_view kTimeWords =
    u"year week month day morning evening night time weekend summer winter spring autumn monday "
    u"tuesday wednesday thursday friday saturday sunday";

// Determiners of a plural subject; after "the" or "a" a plural noun is as often a modifier (the
// games console, a futures contract).
constexpr std::u16string_view kPluralDeterminers =
    u"these those many some all most both several few other such";

}  // namespace

std::optional<THeteronymDecision> DecideByFrame(const THeteronym& entry,
                                                const TWordContext& context) {
  // A word capitalized inside a line is a name or a title, which the frames do not read.
  if (context.Capitalized) return std::nullopt;
  const std::u16string quoted = u"\"" + context.Previous + u"\"";
  const bool adjectiveApart =
      Has(entry, THeteronymReading::Adjective) && entry.Adjective != entry.Noun;
  const TCue cue = CueOf(context.Previous);
  // A linking verb, a form of be or a degree adverb before: the adjective, where it is stressed
  // apart from the noun (felt content, was minute, is not content, more complex).
  // After a form of be the adjective also where it shares the noun's stress (was upset about),
  // but not in the passive (were upset by).
  if (cue == TCue::Be && Has(entry, THeteronymReading::Adjective) && !adjectiveApart &&
      context.Next != u"by") {
    return THeteronymDecision{THeteronymReading::Adjective, u"after " + quoted};
  }
  if (adjectiveApart) {
    if (AnyOf(context.Previous, kLinkingVerbs)) {
      return THeteronymDecision{THeteronymReading::Adjective, u"after the linking verb " + quoted};
    }
    if (cue == TCue::Be || AnyOf(context.Previous, kDegreeAdverbs)) {
      return THeteronymDecision{THeteronymReading::Adjective, u"after " + quoted};
    }
  }
  const std::optional<TPosClass> previous = FirstClass(context.Previous);
  const std::optional<TPosClass> next = FirstClass(context.Next);
  const std::optional<TPosClass> before = FirstClass(context.BeforePrevious);
  // Before a plural noun after a verb or "the", or between a or an and a noun, the adjective
  // (contained minute traces, the minute details, a complex issue); a noun before a plural noun
  // is as often a compound (content guidelines).
  const bool afterVerb = previous == TPosClass::Verb || previous == TPosClass::ThirdPersonVerb ||
                         previous == TPosClass::PastTense || previous == TPosClass::PastParticiple;
  if (adjectiveApart &&
      ((next == TPosClass::PluralNoun && (afterVerb || AnyOf(context.Previous, u"the such"))) ||
       (AnyOf(context.Previous, u"a an") && next == TPosClass::Noun))) {
    return THeteronymDecision{THeteronymReading::Adjective,
                              u"before the noun \"" + context.Next + u"\""};
  }
  // The word before may be a subject: a noun, a pronoun such as nobody, or a word the lexicon
  // does not know (most are nouns: email, lorry).
  const bool pronoun = AnyOf(context.Previous, kSubjectPronouns);
  const bool unknown =
      !previous && cue == TCue::None && !context.Previous.empty() &&
      std::ranges::all_of(context.Previous, [](char16_t c) { return c >= u'a' && c <= u'z'; });
  const bool subject = IsNounClass(previous) || pronoun || unknown;
  const bool sForm = entry.Form.ends_with(u's') && !entry.Form.ends_with(u"ss");
  // After a form of be a word that is no adjective is the noun (they are rejects).
  if (cue == TCue::Be && !Has(entry, THeteronymReading::Adjective) &&
      Has(entry, THeteronymReading::Noun)) {
    return THeteronymDecision{THeteronymReading::Noun, u"after " + quoted};
  }
  // Be, then a pronoun: a question whose adjective follows (were you absent).
  if (CueOf(context.BeforePrevious) == TCue::Be &&
      AnyOf(context.Previous, u"i you he she it we they") &&
      Has(entry, THeteronymReading::Adjective)) {
    return THeteronymDecision{THeteronymReading::Adjective,
                              u"after " + Quoted(context.BeforePrevious + u" " + context.Previous)};
  }
  // An -s form with a verb after it, or a frequency adverb and a verb, is the plural noun that
  // is the verb's subject (hospital records show, phone contracts often hide).
  if (sForm && Has(entry, THeteronymReading::Noun)) {
    std::u16string verb;
    if (next == TPosClass::Verb || next == TPosClass::Modal ||
        AnyOf(context.Next, u"are were have")) {
      verb = context.Next;
    } else if (AnyOf(context.Next, kVerbBeforeAdverbs) &&
               FirstClass(context.AfterNext) == TPosClass::Verb) {
      verb = context.AfterNext;
    }
    if (!verb.empty()) {
      return THeteronymDecision{THeteronymReading::Noun, u"before the verb " + Quoted(verb)};
    }
  }
  // A, an, another, each or every and a noun before the bare form: the head of a compound noun,
  // since a verb after a singular subject takes the -s form (a colour insert, a parking permit).
  // Not in a question, where the auxiliary carries the -s (would a soldier desert), nor after
  // a few or a lot, which are plural.
  if (!sForm && Has(entry, THeteronymReading::Noun) && !context.AuxiliaryBefore &&
      AnyOf(context.BeforePrevious, u"a an another each every") &&
      (IsNounClass(previous) || unknown) &&
      !AnyOf(context.Previous, u"few lot couple little number")) {
    return THeteronymDecision{THeteronymReading::Noun,
                              u"after " + Quoted(context.BeforePrevious + u" " + context.Previous)};
  }
  // And or or after a verb joins another verb (compare and contrast); and or but after an
  // adjective joins another adjective (tired but content).
  if (AnyOf(context.Previous, u"and or but")) {
    const std::u16string joined =
        u"after " + Quoted(context.BeforePrevious + u" " + context.Previous);
    if (!sForm && Has(entry, THeteronymReading::Verb) && before == TPosClass::Verb &&
        context.Previous != u"but") {
      return THeteronymDecision{THeteronymReading::Verb, joined};
    }
    if (adjectiveApart && before == TPosClass::Adjective) {
      return THeteronymDecision{THeteronymReading::Adjective, joined};
    }
  }
  // The bare form at the start of a phrase before its object gives an order (insert the coin).
  if (context.Previous.empty() && !sForm && Has(entry, THeteronymReading::Verb) &&
      AnyOf(context.Next, kObjectStarts)) {
    return THeteronymDecision{THeteronymReading::Verb,
                              u"at the start of a phrase, before " + Quoted(context.Next)};
  }
  // A noun before and the start of an object after: the noun is the subject and the word its
  // verb (police subject every bag, cameras record the speed). This, every or next before a
  // word of time is no object (three poetry contests this year).
  if (Has(entry, THeteronymReading::Verb) && (IsNounClass(previous) || unknown) &&
      AnyOf(context.Next, kObjectStarts) &&
      !(AnyOf(context.Next, u"this that every each next last") &&
        AnyOf(context.AfterNext, kTimeWords))) {
    return THeteronymDecision{THeteronymReading::Verb,
                              u"between the subject " + quoted + u" and " + Quoted(context.Next)};
  }
  // An -s form before an adverb in -ly and no verb after it, where no verb stands before: the
  // verb, whose subject comes before (the warm south contrasts sharply).
  if (sForm && Has(entry, THeteronymReading::Verb) && context.Next.ends_with(u"ly") &&
      next == TPosClass::Adverb && !IsVerbClass(previous) && previous != TPosClass::IngForm &&
      !IsVerbClass(FirstClass(context.AfterNext))) {
    return THeteronymDecision{THeteronymReading::Verb,
                              u"before the adverb " + Quoted(context.Next)};
  }
  // A modal, an auxiliary, not or a frequency adverb before, or help (helps combat): the verb.
  // Not after a form of be is left to the adjective (is not present).
  if (Has(entry, THeteronymReading::Verb) &&
      (cue == TCue::Modal || cue == TCue::Auxiliary ||
       (cue == TCue::Not && CueOf(context.BeforePrevious) != TCue::Be) ||
       AnyOf(context.Previous, kVerbBeforeAdverbs) ||
       AnyOf(context.Previous, u"help helps helped"))) {
    return THeteronymDecision{THeteronymReading::Verb, u"after " + quoted};
  }
  // Who or which after a noun starts a relative clause whose verb follows (a machine which
  // projects stars).
  if (Has(entry, THeteronymReading::Verb) && AnyOf(context.Previous, u"who which") &&
      IsNounClass(before)) {
    return THeteronymDecision{THeteronymReading::Verb, u"after " + quoted};
  }
  // An adverb in -ly between a subject and the verb (I strongly object).
  if (Has(entry, THeteronymReading::Verb) && previous == TPosClass::Adverb &&
      context.Previous.ends_with(u"ly") &&
      (AnyOf(context.BeforePrevious, u"i we they he she") || IsNounClass(before))) {
    return THeteronymDecision{THeteronymReading::Verb, u"after " + quoted};
  }
  if (Has(entry, THeteronymReading::Verb) && subject) {
    // A question or a negation: an auxiliary or modal, the subject, the verb (did nobody
    // protest, do students rebel).
    const TCue beforeCue = CueOf(context.BeforePrevious);
    if (beforeCue == TCue::Auxiliary || beforeCue == TCue::Modal ||
        (context.AuxiliaryBefore &&
         (before == TPosClass::Determiner || before == TPosClass::PossessivePronoun ||
          before == TPosClass::Adjective))) {
      return THeteronymDecision{THeteronymReading::Verb, u"after the subject " + quoted};
    }
    // A subject heading its phrase and no verb or noun after: a plural noun before the bare
    // form, a singular one before the -s form (students protest, the camera records).
    // The verb may take a noun object right away (pipelines transport oil). A singular noun
    // that starts its phrase before the -s form is as often part of a compound (hospital
    // records), so there it needs a determiner, possessive or adjective before it.
    if (!IsVerbClass(next) && context.Next != u"of") {
      const bool clauseStart =
          context.BeforePrevious.empty() || AnyOf(context.BeforePrevious, kClauseStarts);
      const bool agrees =
          sForm ? (pronoun && (clauseStart || before == TPosClass::Pronoun)) ||
                      ((previous == TPosClass::Noun || previous == TPosClass::ProperNoun ||
                        context.PreviousCapitalized || unknown) &&
                       !context.Next.empty() &&
                       (before == TPosClass::Determiner || before == TPosClass::PossessivePronoun ||
                        before == TPosClass::Adjective ||
                        AnyOf(context.BeforePrevious, u"this that") ||
                        // A name, or a noun with an adverb after the -s form, may start the
                        // clause (Japan exports electronics, cabbage ferments slowly).
                        (clauseStart &&
                         (previous == TPosClass::ProperNoun || next == TPosClass::Adverb))))
                : previous == TPosClass::PluralNoun &&
                      (clauseStart || before == TPosClass::Number ||
                       before == TPosClass::PossessivePronoun ||
                       context.BeforePrevious.ends_with(u"'s") ||
                       context.BeforePrevious.ends_with(u"s'") ||
                       AnyOf(context.BeforePrevious, kPluralDeterminers) ||
                       // A noun before a plural noun makes a compound subject (taxi drivers
                       // protest); a word that may be an adjective may stand after the plural
                       // noun instead (the tail vertebrae present).
                       (before == TPosClass::Noun && !Has(entry, THeteronymReading::Adjective)));
      if (agrees) {
        return THeteronymDecision{THeteronymReading::Verb, u"after the subject " + quoted};
      }
    }
  }
  if (Has(entry, THeteronymReading::Noun) && !adjectiveApart) {
    // A determiner before and "of" after, an adjective, a number or quantifier, or a
    // preposition before: the noun (a repeat of, local produce, two suspects, piles of refuse),
    // unless an adjective stressed apart may stand there (a minute crack).
    if (previous == TPosClass::Determiner && context.Next == u"of") {
      return THeteronymDecision{THeteronymReading::Noun, u"between " + quoted + u" and \"of\""};
    }
    // A determiner or possessive before: the noun. Each is a determiner after a verb or a
    // preposition; after a subject it is a pronoun (they each combine).
    if (AnyOf(context.Previous, u"the a an every another my your his its our their whose no") ||
        (context.Previous == u"each" && (IsVerbClass(before) || before == TPosClass::IngForm ||
                                         before == TPosClass::Preposition))) {
      const std::u16string_view kind = AnyOf(context.Previous, u"my your his its our their whose")
                                           ? u"after the possessive pronoun "
                                           : u"after the determiner ";
      return THeteronymDecision{THeteronymReading::Noun, std::u16string(kind) + quoted};
    }
    if (previous == TPosClass::Adjective && (cue == TCue::None || cue == TCue::Modifier) &&
        !AnyOf(context.Previous, kAdverbLikeAdjectives)) {
      return THeteronymDecision{THeteronymReading::Noun, u"after the adjective " + quoted};
    }
    if (cue == TCue::Quantifier && !AnyOf(context.Previous, u"more most less least")) {
      return THeteronymDecision{THeteronymReading::Noun, u"after " + quoted};
    }
    if (cue == TCue::Preposition && !AnyOf(context.Previous, u"than before after like")) {
      return THeteronymDecision{THeteronymReading::Noun, u"after the preposition " + quoted};
    }
    // A verb's past or -s form before: its object (the council removes refuse).
    if ((previous == TPosClass::ThirdPersonVerb || previous == TPosClass::PastTense) &&
        !AnyOf(context.Previous, kAuxiliaryForms) && !IsVerbClass(next)) {
      return THeteronymDecision{THeteronymReading::Noun, u"as the object of " + quoted};
    }
  }
  return std::nullopt;
}

const std::u16string& THeteronym::Marked(THeteronymReading reading) const {
  switch (Available(*this, reading)) {
    case THeteronymReading::Noun:
      return Noun;
    case THeteronymReading::Verb:
      return Verb;
    case THeteronymReading::Adjective:
      return Adjective;
  }
  return Form;
}

THeteronymDecision DecideByCues(const THeteronym& entry, const TWordContext& context) {
  const auto decided = [&entry](THeteronymReading reading, std::u16string reason) {
    return THeteronymDecision{Available(entry, reading), std::move(reason)};
  };
  if (entry.Decided == THeteronymDecided::Form) {
    return decided(THeteronymReading::Verb,
                   entry.Form.ends_with(u"ing") ? u"-ing form" : u"-ed form");
  }
  if (context.Accented && Has(entry, THeteronymReading::Noun)) {
    return decided(THeteronymReading::Noun, u"typed with accents");
  }
  if (entry.Decided == THeteronymDecided::Context) {
    if (context.Capitalized && Has(entry, THeteronymReading::Noun)) {
      return decided(THeteronymReading::Noun, u"capitalized inside a line");
    }
    const std::u16string after = u"after " + Quoted(context.Previous);
    const TCue previous = CueOf(context.Previous);
    // A form of be before not or an adverb still asks for the adjective (is not present).
    if ((previous == TCue::Not || previous == TCue::FrequencyAdverb) &&
        CueOf(context.BeforePrevious) == TCue::Be) {
      return decided(THeteronymReading::Adjective,
                     u"after " + Quoted(context.BeforePrevious + u" " + context.Previous));
    }
    switch (previous) {
      case TCue::Determiner:
      case TCue::Possessive:
      case TCue::Quantifier:
      case TCue::Preposition:
      case TCue::Modifier:
        // An adjective stressed apart from the noun stands before the noun it describes; after
        // a number or quantifier the word is a noun used as one (a ten minute walk).
        if (previous != TCue::Quantifier && Has(entry, THeteronymReading::Adjective) &&
            entry.Adjective != entry.Noun && PlainWord(context.Next)) {
          return decided(THeteronymReading::Adjective, u"before " + Quoted(context.Next));
        }
        return decided(THeteronymReading::Noun, after);
      case TCue::To:
      case TCue::Modal:
      case TCue::Auxiliary:
      case TCue::Not:
      case TCue::SubjectPronoun:
      case TCue::FrequencyAdverb:
      case TCue::Relative:
        return decided(THeteronymReading::Verb, after);
      case TCue::Be:
        return decided(THeteronymReading::Adjective, after);
      case TCue::None:
      case TCue::Count:
        break;
    }
    const std::u16string before = u"before " + Quoted(context.Next);
    switch (NextCueOf(context.Next)) {
      case TNextCue::Object:
        return decided(THeteronymReading::Verb, before);
      case TNextCue::Of:
        return decided(THeteronymReading::Noun, before);
      case TNextCue::None:
      case TNextCue::Count:
        break;
    }
  }
  return decided(entry.Default, u"more frequent reading");
}

THeteronymDecision DecideHeteronym(const THeteronym& entry, const TWordContext& context) {
  return DecideHeteronymWith(BuiltInHeteronymModel(), entry, context);
}

THeteronymDecision DecideHeteronymWith(const THeteronymModelView* model, const THeteronym& entry,
                                       const TWordContext& context) {
  if (entry.Decided == THeteronymDecided::Context &&
      !(context.Accented && Has(entry, THeteronymReading::Noun))) {
    if (auto decision = DecideByFrame(entry, context)) {
      decision->Reading = Available(entry, decision->Reading);
      return *std::move(decision);
    }
    if (model != nullptr) {
      if (auto decision = DecideByModel(*model, entry, context)) {
        decision->Reading = Available(entry, decision->Reading);
        return *std::move(decision);
      }
    }
  }
  return DecideByCues(entry, context);
}

std::u16string ReadingName(THeteronymReading reading) {
  switch (reading) {
    case THeteronymReading::Noun:
      return u"noun";
    case THeteronymReading::Verb:
      return u"verb";
    case THeteronymReading::Adjective:
      return u"adjective";
  }
  return u"";
}

}  // namespace lexipulse
