#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pipeline/ParagraphPlan.h"

namespace lexipulse {

// ExplainText is the output of --explain for a text (valid UTF-8): one line per word item of
// every line, as the console stresses the text (the last item of a line that a break ends
// carries the CR the pipeline sees there, which the fields leave out): the item, the item as
// written back and how it was decided (HowDecided), each field escaped with EscapeControls and
// the three joined by tabs.
std::string ExplainText(std::string_view text, TParagraphPlanner& planner);

// ExplainWords is the output of --explain for words given one by one; each word is a text of
// its own, and an empty word is one empty item. A word that is not UTF-8 raises TInputError.
std::string ExplainWords(const std::vector<std::string>& words, TParagraphPlanner& planner);

}  // namespace lexipulse
