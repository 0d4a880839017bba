/*
 * Defines six of TWordToStress's stress rules. Each hands Apply the id of a fixed pattern, a way
 * to build the stressed form from the match, the rule's name and, for the Cameroon, French and
 * Chinese rules, a list of exceptions. The Greek, first-syllable Greek, Chinese and Descend rules
 * build their form from a replacement template. The Cameroon and French rules build theirs with
 * JoinGroups.
 */
#include <string>
#include <string_view>

#include "engine/Exceptions.h"
#include "engine/FixedPatterns.h"
#include "engine/RuleSteps.h"
#include "engine/uStressRules.h"
#include "pattern/CaseMapping.h"

namespace lexipulse {

namespace {

// A word that begins with a vowel is stressed on its leading vowels, any other on the vowel
// after its first consonants.
constexpr std::u16string_view kFirstSyllableGreekVowelTemplate = uR"re(\u1\2\3\4\5\6\7\8)re";
// Same groups as the vowel template, but the escape moves from group 1 to group 3, past the
// leading consonants.
constexpr std::u16string_view kFirstSyllableGreekTemplate = uR"re(\1\2\u3\4\5\6\7\8)re";
constexpr std::u16string_view kFirstSyllableGreekName = u"1st Greek Rule";

constexpr std::u16string_view kGreekTemplate = uR"re(\1\u2\3\4\5\6)re";
constexpr std::u16string_view kGreekName = u"Greek Rule";

constexpr std::u16string_view kCameroonName = u"Cameroon Rule";

constexpr std::u16string_view kFrenchName = u"French Rule";

constexpr std::u16string_view kChineseTemplate = uR"re(\1\2\U3\4)re";
constexpr std::u16string_view kChineseName = u"Chinese Rule";

constexpr std::u16string_view kDescendTemplate = uR"re(\1\2\u3\4)re";
constexpr std::u16string_view kDescendName = u"Descend Rule";

bool StartsWithVowel(const std::u16string& w) {
  // y counts as a vowel here, so a word like yes takes the vowel template. An empty word returns
  // false and takes the consonant template.
  return !w.empty() && std::u16string_view(u"aeiouy").find(w.front()) != std::u16string_view::npos;
}

}  // namespace

std::u16string TWordToStress::doFirstSyllableGreekRule(const std::u16string& w) {
  // The template is picked for each call from the word's first letter, so both templates share the
  // FirstSyllableGreek pattern.
  return Apply(w, {.Pattern = TFixedPatternId::FirstSyllableGreek,
                   .Form = ByTemplate(StartsWithVowel(w) ? kFirstSyllableGreekVowelTemplate
                                                         : kFirstSyllableGreekTemplate),
                   .Name = kFirstSyllableGreekName});
}

std::u16string TWordToStress::doGreekRule(const std::u16string& w) {
  return Apply(
      w,
      {.Pattern = TFixedPatternId::Greek, .Form = ByTemplate(kGreekTemplate), .Name = kGreekName});
}

std::u16string TWordToStress::doCameroonRule(const std::u16string&) {
  // The argument is ignored and the rule runs on BaseWord(). A word in CameroonExceptions takes
  // the exception branch.
  return Apply(BaseWord(), {.Pattern = TFixedPatternId::Cameroon,
                            .Form = JoinGroups(2, AsciiUpperCase),
                            .Name = kCameroonName,
                            .LabelAfterForm = true,
                            .Exception = InList(CameroonExceptions)});
}

std::u16string TWordToStress::doFrenchRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::French,
                   .Form = JoinGroups(2, UpperFirstLetter),
                   .Name = kFrenchName,
                   .LabelAfterForm = true,
                   .Exception = InList(FrenchExceptions)});
}

std::u16string TWordToStress::doChineseRule(const std::u16string&) {
  // Like the Cameroon rule, this ignores its argument and works on BaseWord().
  return Apply(BaseWord(), {.Pattern = TFixedPatternId::Chinese,
                            .Form = ByTemplate(kChineseTemplate),
                            .Name = kChineseName,
                            .Exception = InList(ChineseExceptions),
                            // The exception branch reports the exception's form without a label.
                            .ExceptionLabelled = false});
}

std::u16string TWordToStress::doDescendRule(const std::u16string& w) {
  return Apply(w, {.Pattern = TFixedPatternId::Descend,
                   .Form = ByTemplate(kDescendTemplate),
                   .Name = kDescendName});
}

}  // namespace lexipulse
