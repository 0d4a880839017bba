/*
 * Builds the tab-separated lines of --explain without writing them anywhere. ExplainText and
 * ExplainWords both go through AppendText, which splits a text into lines and asks ExplainLine for
 * each line's word items. AppendLine then adds one escaped line per item. One planner serves every
 * line and word of a call.
 */
#include "cli/Explain.h"

#include <cstddef>
#include <string>

#include "cli/Input.h"
#include "pattern/Lines.h"
#include "pattern/Utf.h"
#include "pipeline/Escape.h"
#include "pipeline/Explain.h"

namespace lexipulse {

namespace {

// Escaping control characters keeps a tab or line feed inside an item from breaking the
// three-column line.
std::string Field(std::u16string_view text) { return EscapeControls(Utf16ToUtf8(text)); }

void AppendLine(const TExplanation& explanation, std::string& lines) {
  lines += Field(explanation.Item) + '\t' + Field(explanation.Display) + '\t' +
           Field(HowDecided(explanation)) + '\n';
}

void AppendText(std::string_view text, TParagraphPlanner& planner, std::string& lines) {
  std::vector<std::u16string> breaks;
  const std::vector<std::u16string> split = SplitLines(Utf8ToUtf16(text), &breaks);
  for (std::size_t i = 0; i < split.size(); ++i) {
    // A piece at an index past the last entry of breaks has no break after it, so ExplainLine is
    // told false for it.
    for (const TExplanation& explanation : ExplainLine(planner, split[i], i < breaks.size())) {
      AppendLine(explanation, lines);
    }
  }
}

}  // namespace

std::string ExplainText(std::string_view text, TParagraphPlanner& planner) {
  std::string lines;
  AppendText(text, planner, lines);
  return lines;
}

std::string ExplainWords(const std::vector<std::string>& words, TParagraphPlanner& planner) {
  std::string lines;
  for (const auto& word : words) {
    // The check comes before the empty test, so every word is checked, and a bad word throws with
    // none of the lines returned.
    CheckText(word, "word '" + word + "'");
    if (word.empty()) {
      // An empty word is one empty item, which holds no word characters.
      AppendLine(TExplanation{}, lines);
    } else {
      AppendText(word, planner, lines);
    }
  }
  return lines;
}

}  // namespace lexipulse
