/*
 * ExplainLine plans a line and, for each item the plan yields, records its text and its shown
 * forms in the run's style and in a style that writes marks. For items that reached the engine it
 * also records the lowercased run and the decision. HowDecided turns one explanation into words.
 * Item kinds settled before the engine get fixed phrases. Word items go to EngineStep, which words
 * the decision by its kind, and then get the British and folded-accent prefixes put in front.
 */
#include "pipeline/Explain.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/CaseMapping.h"

namespace lexipulse {

namespace {

std::u16string LookUps(const TDecision& decision) {
  std::u16string how = u"dictionary";
  // The first lookup follows "dictionary" after a space and later ones after ", ": walk+ed not
  // found, then walk found, gives "dictionary walk+ed not found, walk found".
  const char16_t* separator = u" ";
  for (const TDictionaryLookUp& lookUp : decision.LookUps) {
    how += separator + lookUp.Radical;
    if (!lookUp.Ending.empty()) {
      how += u"+" + lookUp.Ending;
    }
    how += lookUp.Found ? u" found" : u" not found";
    separator = u", ";
  }
  return how;
}

// Joined is parts with separator between each two.
std::u16string Joined(const std::vector<std::u16string>& parts, std::u16string_view separator) {
  // The separator goes only after text already joined: ["air", "port"] with " + " gives "air +
  // port".
  std::u16string joined;
  for (const std::u16string& part : parts) {
    if (!joined.empty()) {
      joined += separator;
    }
    joined += part;
  }
  return joined;
}

// Formation names the known words a formed word was stressed from.
std::u16string Formation(const TFormation& formation) {
  switch (formation.Kind) {
    case TFormationKind::BritishSpelling:
      return u"British spelling of " + Joined(formation.Parts, u" + ");
    case TFormationKind::Prefix:
      return u"prefix " + Joined(formation.Parts, u" + ");
    case TFormationKind::Suffixes:
      return u"suffixes " + Joined(formation.Parts, u" + ");
    case TFormationKind::FinalAcute:
      return u"final \u00E9 said as a syllable of its own and stressed, as in caf\u00E9";
    case TFormationKind::Compound:
      break;
  }
  // Compound, and any kind the switch does not list, are worded here, so every value returns a
  // string.
  return u"compound " + Joined(formation.Parts, u" + ");
}

// Probability writes a probability with two decimals (0.82).
std::u16string Probability(float p) {
  // The probability is rounded to the nearest hundredth: 0.817 gives 82 and "0.82". A value of 1
  // or more gives "1.00", and a negative one gives "0.00".
  const int hundredths = static_cast<int>(p * 100 + 0.5f);
  std::u16string text = hundredths >= 100 ? u"1." : u"0.";
  const int rest = hundredths >= 100 ? 0 : std::max(hundredths, 0);
  text += static_cast<char16_t>(u'0' + rest / 10);
  text += static_cast<char16_t>(u'0' + rest % 10);
  return text;
}

// EngineStep says how the engine decided word.
std::u16string EngineStep(const TDecision& decision, const std::u16string& word) {
  switch (decision.Kind) {
    case TDecisionKind::TooLong:
      return u"too long for a word, left as it is";
    case TDecisionKind::Rule:
      return std::u16string(decision.Rule);
    case TDecisionKind::RuleException:
      return std::u16string(decision.Rule) + u" - exception";
    case TDecisionKind::Heteronym:
      return u"heteronym " + word + u": " + ReadingName(decision.Heteronym->Reading) + u" (" +
             decision.Heteronym->Reason + u")";
    case TDecisionKind::Formed:
      return Formation(*decision.Formation);
    case TDecisionKind::Guessed:
      return u"guessed: stress model, " + Probability(decision.Confidence);
    case TDecisionKind::Dictionary:
    case TDecisionKind::NotFound:
      break;
  }
  // Dictionary and NotFound decisions are both told by the lookups they made.
  return LookUps(decision);
}

}  // namespace

std::vector<TExplanation> ExplainLine(TParagraphPlanner& planner, std::u16string_view line,
                                      bool broken) {
  const TNotationStyle style = planner.Options().Style;
  // The styles that only draw their marks are written back with accents.
  const TNotationStyle marked = DrawsMarks(style) ? TNotationStyle::Accents : style;
  TParagraphPlan plan = planner.Plan(line, broken);
  std::vector<TExplanation> explanations;
  explanations.reserve(plan.Count());
  while (const TPlannedItem* item = plan.Next()) {
    TExplanation explanation;
    explanation.Item = item->Text;
    // Shown reads the plan's current item, so both forms are taken before the next call to Next.
    AppendShown(plan.Shown(style), explanation.Shown);
    AppendShown(plan.Shown(marked), explanation.Display);
    explanation.Kind = item->Kind;
    if (item->Word != nullptr) {
      // The run lies between RunStart and RunEnd of the item. Only A to Z are lowercased; other
      // letters are kept as typed.
      explanation.Word =
          std::u16string(item->Text.substr(item->RunStart, item->RunEnd - item->RunStart));
      for (char16_t& c : explanation.Word) {
        if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
      }
      explanation.Decision = item->Word->Decision;
    }
    explanations.push_back(std::move(explanation));
  }
  return explanations;
}

std::u16string HowDecided(const TExplanation& explanation) {
  switch (explanation.Kind) {
    case TItemKind::NoWordCharacters:
      return u"no word characters, left as it is";
    case TItemKind::Short:
      // A short item counts as lowercased when its shown form differs from the text as cut.
      return explanation.Shown != explanation.Item ? u"short word, lowercased"
                                                   : u"short word, left as it is";
    case TItemKind::AlreadyStressed:
      return u"already stressed, left as it is";
    case TItemKind::Word:
      break;
  }
  std::u16string how = EngineStep(explanation.Decision, explanation.Word);
  if (explanation.Decision.British) {
    // This prefix goes on before the accents one, so a word with both reads "accents folded,
    // British form, in place of ...".
    how = u"British form, in place of " + how;
  }
  if (explanation.Decision.FoldedAccents) {
    how = u"accents folded, " + how;
  }
  return how;
}

}  // namespace lexipulse
