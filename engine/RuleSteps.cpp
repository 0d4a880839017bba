/*
 * Provides the steps that every stress rule shares. ApplyRule first rejects the word through
 * MayMatch, then runs the calling thread's fixed matcher. If the rule has an exception finder, it
 * is asked about the whole match before anything else; otherwise the rule's TFormBuilder builds
 * the stressed form. Form builders come from ByTemplate, which expands a replacement template, or
 * JoinGroups, which concatenates groups. The remaining helpers change letter case and count
 * vowels.
 */
#include "engine/RuleSteps.h"

#include <algorithm>
#include <utility>

#include "engine/FixedPatterns.h"
#include "pattern/CaseMapping.h"

namespace lexipulse {

namespace {

constexpr std::u16string_view kUpperLastVowelTemplate = uR"re(\1\u2\3)re";

// ExpandTemplate replaces every match of the pattern already matched by the template and
// returns the edited subject.
std::u16string ExpandTemplate(TPattern& match, std::u16string_view replacementTemplate) {
  // ReplaceAll edits the matcher's own subject, so the matcher holds the edited word afterwards
  // and Subject returns that result.
  match.SetReplacement(std::u16string(replacementTemplate));
  match.ReplaceAll();
  return match.Subject();
}

// Label is the name of a rule in braces, as its trace ends.
std::u16string Label(std::u16string_view name, std::u16string_view suffix = {}) {
  // The three leading spaces separate the label from a form placed before it: Label(u"Cameroon
  // Rule", u" - exception") gives "   {Cameroon Rule - exception}".
  std::u16string label = u"   {";
  label += name;
  label += suffix;
  label += u'}';
  return label;
}

}  // namespace

TRuleResult ApplyRule(const std::u16string& word, const TRuleShape& shape,
                      std::u16string& wordStressed, bool jit) {
  // A false MayMatch ends the rule before any matcher is fetched.
  if (!MayMatch(FixedPattern(shape.Pattern), word)) return {};
  TPattern& match = FixedMatcher(shape.Pattern, word, jit);
  if (!match.Match()) return {};
  if (shape.Exception) {
    // The finder receives group 0, the matched text, rather than the whole word.
    if (TExceptionResult exception = shape.Exception(match.Groups(0), jit); exception.Found) {
      std::u16string trace = std::move(exception.Form);
      if (shape.ExceptionLabelled) trace += Label(shape.Name, u" - exception");
      // This path leaves wordStressed untouched and sets Exception so the caller knows the word
      // stays unmarked.
      return {std::move(trace), true};
    }
  }
  std::u16string form = shape.Form(match);
  // wordStressed is written whichever trace shape follows.
  wordStressed = form;
  if (shape.LabelAfterForm) return {form + Label(shape.Name)};
  return {Label(shape.Name)};
}

TFormBuilder ByTemplate(std::u16string_view replacementTemplate) {
  return
      [replacementTemplate](TPattern& match) { return ExpandTemplate(match, replacementTemplate); };
}

TFormBuilder JoinGroups(int markedGroup, std::u16string (*mark)(const std::u16string&)) {
  return [markedGroup, mark](TPattern& match) {
    std::u16string joined;
    for (int group = 1; group <= match.GroupCount(); ++group) {
      // Group 0 is never appended, so letters that fall outside every capture group are dropped
      // from the form. With groups "c", "o" and "nf" and markedGroup 2, the result is "c" +
      // mark("o") + "nf".
      joined += group == markedGroup ? mark(match.Groups(group)) : match.Groups(group);
    }
    return joined;
  };
}

TExceptionFinder InList(std::span<const std::u16string_view> list) {
  // The span is captured by value, not its elements, so the list's storage must outlive the
  // finder; ByTemplate's string_view capture has the same requirement.
  return [list](const std::u16string& match, bool jit) { return FindException(match, list, jit); };
}

std::u16string UpperFirstLetter(const std::u16string& text) {
  if (text.empty()) return text;
  // Only the first UTF-16 code unit is passed to the case mapping.
  return AsciiUpperCase(text.substr(0, 1)) + text.substr(1);
}

std::u16string UpperLastVowel(const std::u16string& text, bool jit) {
  return ExpandTemplate(FixedMatcher(TFixedPatternId::UpperLastVowel, text, jit),
                        kUpperLastVowelTemplate);
}

std::size_t CountVowels(const std::u16string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t c) {
    // Upper-case vowels and accented capitals are not counted.
    return std::u16string_view(u"aeiouy").find(c) != std::u16string_view::npos;
  }));
}

}  // namespace lexipulse
