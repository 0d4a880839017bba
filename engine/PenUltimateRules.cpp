#include <string>
#include <string_view>

#include "engine/Exceptions.h"
#include "engine/FixedPatterns.h"
#include "engine/RuleSteps.h"
#include "engine/uStressRules.h"
#include "pattern/Pattern.h"

namespace lexipulse {

namespace {

constexpr std::u16string_view kPriorityTemplate = uR"re(\1\2\U3\4)re";
constexpr std::u16string_view kPriorityName = u"Sorority Rule";

constexpr std::u16string_view kClassifiedTemplate = uR"re(\1\2\u3\4\5\6\7\8)re";
constexpr std::u16string_view kClassifiedName = u"Classified Rule";

constexpr std::u16string_view kBulgarianTemplate = uR"re(\1\U2\3\4\5\6\7\8\9)re";
constexpr std::u16string_view kBulgarianName = u"Bulgarian Rule";

constexpr std::u16string_view kPolishTemplate = uR"re(\1\2\3\u4\5\6)re";
constexpr std::u16string_view kPolishName = u"Polish Rule";

// Group 3 has no place in this template, so whatever it matched is dropped from the result.
constexpr std::u16string_view kSpectatorTemplate = uR"re(\1\u2\4)re";
constexpr std::u16string_view kSpectatorName = u"Spectator Rule";

// The Psittacosis and Memento templates are the same text; the rules differ only in their fixed
// patterns.
constexpr std::u16string_view kPsittacosisTemplate = uR"re(\1\U2\3)re";
constexpr std::u16string_view kPsittacosisName = u"Psittacosis Rule";

constexpr std::u16string_view kAnemiaTemplate = uR"re(\1\2\u3\4)re";
constexpr std::u16string_view kAnemiaName = u"Anemia Rule";

// This template uses all nine groups that OratoryPattern defines, with the marker before group 2.
constexpr std::u16string_view kOratoryTemplate = uR"re(\1\U2\3\4\5\6\7\8\9)re";
constexpr std::u16string_view kOratoryName = u"Oratory Rule";

constexpr std::u16string_view kMementoTemplate = uR"re(\1\U2\3)re";
constexpr std::u16string_view kMementoName = u"Memento Rule";

// SpectatorForm stresses the last vowel of the word's start when it has one (group 1 followed
// by groups 2 and 4), else the vowel run of group 2.
std::u16string SpectatorForm(TPattern& match) {
  const std::u16string start = match.Groups(1);
  // When group 1 has a vowel, the result joins group 1 with its last vowel passed through
  // UpperLastVowel, then groups 2 and 4, leaving out group 3 as the template does.
  if (CountVowels(start) > 0)
    return UpperLastVowel(start, match.Jit()) + match.Groups(2) + match.Groups(4);
  // Without a vowel in group 1, the template is applied to the whole match and the subject is
  // returned after replacement.
  match.SetReplacement(std::u16string(kSpectatorTemplate));
  match.ReplaceAll();
  return match.Subject();
}

}  // namespace

std::u16string OratoryPattern() {
  // Each literal ends by opening a group that ConsonantClass and the "+)" of the next literal
  // close. The groups are: 1 the start, 2 consonants then a vowel, 3 consonants, 4 a vowel, 5
  // consonants, 6 an optional vowel, 7 optional consonants, 8 the ending, and 9 an optional "ly".
  std::u16string pattern = uR"re((\w+)([bcdefghjklmnpqrstvwxz]+?[aeiouy])()re";
  pattern += ConsonantClass;
  pattern += uR"re(+)([aeiouy])()re";
  pattern += ConsonantClass;
  pattern += uR"re(+)([aeiouy])?()re";
  pattern += ConsonantClass;
  // The \z anchor ties the ending and the optional "ly" to the very end of the word.
  pattern += uR"re(+)?(ary|ari|aries|ory|ori|ories)(|ly)\z)re";
  return pattern;
}

std::u16string TWordToStress::doPriorityRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Priority,
                   .Form = ByTemplate(kPriorityTemplate),
                   .Name = kPriorityName});
}

std::u16string TWordToStress::doClassifiedRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Classified,
                   .Form = ByTemplate(kClassifiedTemplate),
                   .Name = kClassifiedName});
}

// The argument is not used; the rule matches BaseWord(), as do the Polish and Anemia rules.
std::u16string TWordToStress::doBulgarianRule(const std::u16string&) {
  return Apply(BaseWord(), {.Pattern = TFixedPatternId::Bulgarian,
                            .Form = ByTemplate(kBulgarianTemplate),
                            .Name = kBulgarianName});
}

std::u16string TWordToStress::doPolishRule(const std::u16string&) {
  return Apply(BaseWord(), {.Pattern = TFixedPatternId::Polish,
                            .Form = ByTemplate(kPolishTemplate),
                            .Name = kPolishName,
                            .Exception = FindPolishException});
}

std::u16string TWordToStress::doSpectatorRule(const std::u16string& w) {
  // The form here is a function, not a template, so that the start of the word can be marked when
  // it holds a vowel.
  return Apply(
      w, {.Pattern = TFixedPatternId::Spectator, .Form = SpectatorForm, .Name = kSpectatorName});
}

std::u16string TWordToStress::doPsittacosisRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Psittacosis,
                   .Form = ByTemplate(kPsittacosisTemplate),
                   .Name = kPsittacosisName});
}

std::u16string TWordToStress::doAnemiaRule(const std::u16string&) {
  return Apply(BaseWord(), {.Pattern = TFixedPatternId::Anemia,
                            .Form = ByTemplate(kAnemiaTemplate),
                            .Name = kAnemiaName});
}

std::u16string TWordToStress::doOratoryRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Oratory,
                   .Form = ByTemplate(kOratoryTemplate),
                   .Name = kOratoryName});
}

std::u16string TWordToStress::doMementoRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Memento,
                   .Form = ByTemplate(kMementoTemplate),
                   .Name = kMementoName});
}

}  // namespace lexipulse
