/*
 * Five of TWordToStress's rules, each a single Apply call with a fixed pattern id, a template that
 * rebuilds the word from the match's groups, and the rule's name. PestiferousPattern joins literal
 * pieces with the shared ConsonantClass and VowelClass into one pattern text.
 */
#include <string>
#include <string_view>

#include "engine/FixedPatterns.h"
#include "engine/RuleSteps.h"
#include "engine/uStressRules.h"

namespace lexipulse {

namespace {

constexpr std::u16string_view kTranscendentalTemplate = uR"re(\1\u2\3)re";
constexpr std::u16string_view kTranscendentalName = u"Transcendental Rule";

// The references past group 4 expand to nothing; group 2 goes wholly into capitals.
constexpr std::u16string_view kVolubleTemplate = uR"re(\1\U2\3\4\5\6\7\8\9)re";
constexpr std::u16string_view kVolubleName = u"Voluble Rule";

constexpr std::u16string_view kPestiferousTemplate = uR"re(\1\U2\3\4\5\6\7\8\9)re";
constexpr std::u16string_view kPestiferousName = u"Pestiferous Rule";

constexpr std::u16string_view kSenescenceTemplate = uR"re(\1\2\u3\4)re";
constexpr std::u16string_view kSenescenceName = u"Senescence Rule";

constexpr std::u16string_view kDistributiveTemplate = uR"re(\1\U2\3\4\5\6\7\8\9)re";
constexpr std::u16string_view kDistributiveName = u"Distributive Rule";

}  // namespace

std::u16string PestiferousPattern() {
  // Groups: 1 is an optional leading run of word characters; 2 is optional letters from the listed
  // set followed by one of aeiuoy, with 3 the letter run inside it; 4 is an optional consonant
  // run; 5 is a consonant, a vowel, an optional second vowel and consonants; 6 is iz or ous; 7 and
  // 8 are endings that may be empty. The \z anchor ties the match to the end of the word.
  std::u16string pattern = uR"re((\w+)?(([bcdefghjklmnpqrstvwxz]+)?[aeiuoy])()re";
  pattern += ConsonantClass;
  pattern += uR"re(+)?()re";
  pattern += ConsonantClass;
  pattern += VowelClass;
  pattern += VowelClass;
  pattern += u"?";
  pattern += ConsonantClass;
  pattern += uR"re(+)(iz|ous)(|d|ed|e|ing|ly)(|ly)\z)re";
  return pattern;
}

// Each rule method hands the word to Apply unchanged and returns Apply's result.
std::u16string TWordToStress::doTranscendentalRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Transcendental,
                   .Form = ByTemplate(kTranscendentalTemplate),
                   .Name = kTranscendentalName});
}

std::u16string TWordToStress::doVolubleRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Voluble,
                   .Form = ByTemplate(kVolubleTemplate),
                   .Name = kVolubleName});
}

std::u16string TWordToStress::doPestiferousRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Pestiferous,
                   .Form = ByTemplate(kPestiferousTemplate),
                   .Name = kPestiferousName});
}

std::u16string TWordToStress::doSenescenceRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Senescence,
                   .Form = ByTemplate(kSenescenceTemplate),
                   .Name = kSenescenceName});
}

std::u16string TWordToStress::doDistributiveRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Distributive,
                   .Form = ByTemplate(kDistributiveTemplate),
                   .Name = kDistributiveName});
}

}  // namespace lexipulse
