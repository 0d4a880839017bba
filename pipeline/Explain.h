#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Decision.h"
#include "pipeline/ParagraphPlan.h"

namespace lexipulse {

// TExplanation is what the pipeline made of one word item of a line and how it was decided,
// as the explanations of the console and the window's tooltips and marks read it.
struct TExplanation {
  // Item is the item as cut from its line; the CR a line break leaves on the last item is not
  // part of it.
  std::u16string Item;
  // Shown is the item as the result shows it in the style of the run.
  std::u16string Shown;
  // Display is the item as written back with its stress marks: Shown, but with accents on the
  // stressed letters in the highlight style, which only draws them.
  std::u16string Display;
  TItemKind Kind = TItemKind::NoWordCharacters;
  // Word is the lowercased run of word characters that went to the engine (Word items only),
  // and Decision how the engine decided it.
  std::u16string Word;
  TDecision Decision;

  // Unknown tells whether the item's word went to the engine and was decided by neither a
  // rule nor the dictionary.
  bool Unknown() const {
    return Kind == TItemKind::Word && Decision.Kind == TDecisionKind::NotFound;
  }
  // Guessed tells whether the item's word was stressed by the stress model's guess.
  bool Guessed() const {
    return Kind == TItemKind::Word && Decision.Kind == TDecisionKind::Guessed;
  }
};

// ExplainLine plans line with planner and explains each of its items; broken tells that a line
// break follows it (TParagraphPlanner::Plan). An empty line has no items, unless a break
// follows it: it is then one empty item.
std::vector<TExplanation> ExplainLine(TParagraphPlanner& planner, std::u16string_view line,
                                      bool broken);

// HowDecided says in words how an item was decided: "no word characters, left as it is";
// "short word, left as it is"; "short word, lowercased"; "already stressed, left as it is";
// "too long for a word, left as it is"; the name of the rule ("Cameroon Rule") or of its
// exception ("Cameroon Rule - exception"); "dictionary " followed by each lookup made, in order
// and joined by ", ", as "<radical>+<ending> found", "<radical>+<ending> not found" or, without
// an ending, "<word> found" / "<word> not found"; "heteronym <word>: <reading> (<reason>)";
// each of the engine's steps preceded by "British form, in place of " where the table of
// British stress gave the form.
std::u16string HowDecided(const TExplanation& explanation);

}  // namespace lexipulse
