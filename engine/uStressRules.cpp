#include "engine/uStressRules.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/FixedPatterns.h"
#include "engine/NotationTable.h"
#include "engine/RuleSteps.h"
#include "engine/StressModel.h"
#include "engine/WordFormation.h"
#include "pattern/CaseMapping.h"
#include "pattern/Pattern.h"

namespace lexipulse {

namespace {

constexpr std::size_t kSplitWordMinLength = 5;

// The stress model's confidence above which its guess is taken over a compound of two known
// words that stresses the word otherwise: on the hand-marked and sampled words kept for
// development, such compounds only where the model is less sure than this were right more often
// than compounds always or never.
constexpr float kTrustedGuess = 0.9f;
// The shortest run the stress model guesses: as short as the dictionary's shortest key.
constexpr std::size_t kShortestGuess = 2;

bool IsAsciiCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

// VowelGroups counts the runs of vowel letters (a e i o u y) of a lowercased word.
std::size_t VowelGroups(std::u16string_view word) {
  constexpr std::u16string_view kVowels = u"aeiouy";
  std::size_t groups = 0;
  bool inGroup = false;
  for (const char16_t c : word) {
    const bool vowel = kVowels.find(c) != std::u16string_view::npos;
    if (vowel && !inGroup) ++groups;
    inGroup = vowel;
  }
  return groups;
}

char16_t AccentedCapital(char16_t c) {
  switch (c) {
    case u'A':
      return u'\u00C1';
    case u'E':
      return u'\u00C9';
    case u'I':
      return u'\u00CD';
    case u'O':
      return u'\u00D3';
    case u'U':
      return u'\u00DA';
    case u'Y':
      return u'\u00DD';
    default:
      return c;
  }
}

}  // namespace

TWordToStress::TWordToStress(const std::u16string& RawWord)
    : TWordToStress(RawWord, LoadedDictionary()) {}

TWordToStress::TWordToStress(const std::u16string& RawWord, const TDictionary& dictionary,
                             TStressOptions options, TWordContext context)
    : _Dictionary(&dictionary),
      _Options(options),
      _BaseWord(RawWord),
      _WordStressed(RawWord),
      _Context(std::move(context)) {}

std::u16string TWordToStress::Apply(const std::u16string& w, const TRuleShape& shape) {
  TRuleResult result = ApplyRule(w, shape, _WordStressed, !_Options.Literal);
  // The chain stops at the first trace, so the last rule that reported is the deciding one.
  if (!result.Trace.empty()) {
    _DecidingRuleName = shape.Name;
    _DecidingException = result.Exception;
  }
  return std::move(result.Trace);
}

TDecision TWordToStress::Decision() const {
  TDecision decision;
  decision.LookUps = _LookUps;
  if (_BaseWord.size() > kLongestWord) {
    decision.Kind = TDecisionKind::TooLong;
  } else if (_Heteronym) {
    decision.Kind = TDecisionKind::Heteronym;
    decision.Heteronym = _Heteronym;
  } else if (_Formation) {
    decision.Kind = TDecisionKind::Formed;
    decision.Formation = _Formation;
  } else if (_Guess) {
    decision.Kind = TDecisionKind::Guessed;
    decision.Confidence = *_Guess;
  } else if (_DecidingRule != nullptr) {
    decision.Kind = _DecidingException ? TDecisionKind::RuleException : TDecisionKind::Rule;
    decision.Rule = _DecidingRuleName;
  } else if (std::ranges::any_of(_LookUps, &TDictionaryLookUp::Found)) {
    decision.Kind = TDecisionKind::Dictionary;
  } else {
    decision.Kind = TDecisionKind::NotFound;
  }
  return decision;
}

void TWordToStress::Process() {
  if (_BaseWord.size() > kLongestWord) {
    _Radical = _BaseWord;
    return;
  }
  if (_Options.Order == TStressingOrder::DictionaryFirst) {
    ProcessDictionaryFirst();
  } else {
    ProcessRulesFirst();
  }
}

void TWordToStress::RunChains() {
  DoUltimate();
  if (!_DoneStressed) {
    DoPenUltimate();
  }
  if (!_DoneStressed) {
    DoAntePenUltimate();
  }
}

void TWordToStress::ProcessRulesFirst() {
  RunChains();
  if (_DoneStressed) {
    return;
  }
  SplitWord();
  if (!LookUp(_Radical, _Ending)) {
    _WordStressed = _Radical + _Ending;
  }
}

void TWordToStress::ProcessDictionaryFirst() {
  if (const THeteronym* heteronym = _Options.Heteronyms ? FindHeteronym(_BaseWord) : nullptr) {
    _Heteronym = DecideHeteronym(*heteronym, _Context);
    _WordStressed = heteronym->Marked(_Heteronym->Reading);
    return;
  }
  if (_Context.FinalAcute && StressFinalAcute()) {
    return;
  }
  if (LookUp(_BaseWord, u"")) {
    return;
  }
  SplitWord();
  if (!_Ending.empty() && LookUp(_Radical, _Ending)) {
    return;
  }
  // The dictionary lacks the word: it may be made of words it knows, or else the stress model
  // guesses its stressed vowel group; the rules decide only what neither can.
  const TFormLookUp known = [this](const std::u16string& word) { return KnownForm(word); };
  std::optional<TFormedWord> formed = FormWord(_BaseWord, known);
  // A lone letter is no word the model could know (the O of O'Brien, the s of it's).
  std::optional<TStressGuess> guess =
      _BaseWord.size() >= kShortestGuess ? GuessStress(_BaseWord) : std::nullopt;
  // Two known words side by side are often no compound (stay + cations, pou + tine): a split
  // that stresses the word otherwise than the model stands only where the model is unsure.
  const bool doubted = formed && formed->Formation.Kind == TFormationKind::Compound && guess &&
                       guess->Confidence >= kTrustedGuess && guess->Form != formed->Form;
  if (formed && !doubted) {
    _WordStressed = std::move(formed->Form);
    _Formation = std::move(formed->Formation);
    return;
  }
  if (guess) {
    _WordStressed = std::move(guess->Form);
    _Guess = guess->Confidence;
    return;
  }
  RunChains();
}

std::optional<std::u16string> TWordToStress::KnownForm(const std::u16string& word) const {
  if (std::optional<std::u16string> form = _Dictionary->Find(word, _Options.Literal)) {
    return form;
  }
  const auto [radical, ending] = SplitOf(word, !_Options.Literal);
  if (ending.empty()) {
    return std::nullopt;
  }
  std::optional<std::u16string> form = _Dictionary->Find(radical, _Options.Literal);
  if (form) {
    *form += ending;
  }
  return form;
}

bool TWordToStress::StressFinalAcute() {
  const std::u16string_view word = _BaseWord;
  const std::u16string_view singular =
      word.ends_with(u's') ? word.substr(0, word.size() - 1) : word;
  if (!singular.ends_with(u'e')) {
    return false;
  }
  std::size_t e = singular.size() - 1;
  if (e > 0 && singular[e - 1] == u'e') {
    --e;
  }
  // Of the dictionary's words of two syllables whose final e is said and is written é where
  // they come from (café, cliché, José, sauté, purée, soirée; André, Pelé, entrée, mêlée), two
  // in three are stressed on it; with more syllables before it the stress moves back (canapé,
  // macramé, protégé), and the stress model decides.
  if (VowelGroups(singular.substr(0, e)) != 1) {
    return false;
  }
  // A word the dictionary holds with its e said is the same word, and its form stands, also
  // before a plural s that the dictionary may hold as another word (cafes, said as caffs); one
  // it holds as a word of one syllable (the stress levels table lists those unmarked) is
  // another.
  const std::u16string key(singular);
  if (_Dictionary->Find(key, _Options.Literal)) {
    const std::optional<std::u16string> levels = StressLevelsTable().Find(key);
    if (!levels || std::ranges::any_of(*levels, [](char16_t c) { return c > u'z'; })) {
      return key.size() < word.size() && LookUp(key, u"s");
    }
  }
  _WordStressed = _BaseWord;
  for (std::size_t i = e; i < singular.size(); ++i) {
    _WordStressed[i] = u'\u00C9';
  }
  _Formation = TFormation{TFormationKind::FinalAcute, {key}};
  return true;
}

bool TWordToStress::LookUp(const std::u16string& radical, const std::u16string& ending) {
  std::optional<std::u16string> form = _Dictionary->Find(radical, _Options.Literal);
  _LookUps.push_back({radical, ending, form.has_value()});
  if (!form) {
    return false;
  }
  _WordStressed = std::move(*form) + ending;
  return true;
}

void TWordToStress::DoUltimate() { RunChain(UltimateChain()); }
void TWordToStress::DoPenUltimate() { RunChain(PenUltimateChain()); }
void TWordToStress::DoAntePenUltimate() { RunChain(AntePenUltimateChain()); }

void TWordToStress::RunChain(std::span<const TRule> rules) {
  for (const TRule rule : rules) {
    std::u16string trace = (this->*rule)(_BaseWord);
    if (!trace.empty()) {
      _DoneStressed = true;
      _DecidingTrace = std::move(trace);
      _DecidingRule = rule;
      return;
    }
  }
}

void TWordToStress::SplitWord() {
  std::tie(_Radical, _Ending) = SplitOf(_BaseWord, !_Options.Literal);
}

std::pair<std::u16string, std::u16string> SplitOf(const std::u16string& word, bool jit) {
  if (word.size() < kSplitWordMinLength) {
    return {word, u""};
  }
  TPattern pattern;
  pattern.SetRegEx(FixedPatternText(TFixedPatternId::SplitWord));
  pattern.SetOptions(preCaseLess);
  pattern.SetJit(jit);
  pattern.SetSubject(word);
  if (!pattern.Match()) {
    return {word, u""};
  }
  std::u16string radical = pattern.Groups(1);
  std::u16string ending = pattern.Groups(2);
  // Outside a run of word characters the match can leave text outside both groups; such a
  // split would lose that text, so the word stays whole instead.
  if (radical.size() + ending.size() != word.size() ||
      word.compare(0, radical.size(), radical) != 0 || !word.ends_with(ending)) {
    return {word, u""};
  }
  return {std::move(radical), std::move(ending)};
}

std::u16string CapitalsToAccents(const std::u16string& text) {
  std::u16string converted = text;
  std::ranges::transform(converted, converted.begin(), AccentedCapital);
  if (converted.size() >= 2 && IsAsciiCapital(converted[1])) {
    return converted;
  }
  return AsciiLowerCase(converted);
}

}  // namespace lexipulse
