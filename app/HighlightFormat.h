#pragma once

#include <QTextCharFormat>
#include <QTextFormat>
#include <span>
#include <vector>

#include "app/TextBox.h"
#include "engine/Notation.h"

class QTextDocument;

namespace lexipulse {

// kStressLevelProperty marks a character of the result box drawn as a stressed letter of the
// highlight style: 1 for primary stress, 2 for secondary. The mark goes with the character, so
// the letters can be read back from the box however it was written or edited.
inline constexpr int kStressLevelProperty = TTextBox::kHighlightedLetter;

// kCircleLevelProperty marks a character of the result box that the pattern style draws a circle
// over (TTextBox paints it): 1 for primary stress, 2 for secondary, 3 for an unstressed syllable.
inline constexpr int kCircleLevelProperty = TTextBox::kCircledLetter;

// TLetterMarks is how a result box draws the letters of a run: not at all, as formats
// (HighlightFormat: the highlight style's stressed letters, the capitals style's secondary
// syllables), or as circles over them (the pattern style's syllables).
enum class TLetterMarks { None, Formats, Circles };

// LetterMarksOf is how the result box draws the letters of style.
constexpr TLetterMarks LetterMarksOf(TNotationStyle style) {
  switch (style) {
    case TNotationStyle::Highlight:
    case TNotationStyle::Capitals:
      return TLetterMarks::Formats;
    case TNotationStyle::Pattern:
      return TLetterMarks::Circles;
    case TNotationStyle::Classic:
    case TNotationStyle::Accents:
    case TNotationStyle::Marks:
      break;
  }
  return TLetterMarks::None;
}

// HighlightFormat is how the highlight style draws a letter of the level: primary bold and
// underlined, secondary underlined only, each carrying kStressLevelProperty.
QTextCharFormat HighlightFormat(TStressLevel level);

// CircleFormat is the format of a letter of the level that the pattern style draws a circle
// over: no formatting of its own, only kCircleLevelProperty.
QTextCharFormat CircleFormat(TStressLevel level);

// HighlightParagraph draws letters over the paragraph of a result box (TTextBox) that takes
// the blocks from firstBlock on, positions counted in the paragraph, each line break of it one
// character; positions beyond it are skipped, and letters must come in ascending order. Only
// formats change, never the text: HighlightFormat or, with Circles, CircleFormat.
void HighlightParagraph(QTextDocument& document, int firstBlock, int blocks,
                        std::span<const TStressedLetter> letters,
                        TLetterMarks marks = TLetterMarks::Formats);

// HighlightedLetters are the letters the document's text box draws, as formats or as circles,
// positions counted in TTextBox::Text of the box (lines joined with one character), in
// ascending order.
std::vector<TStressedLetter> HighlightedLetters(const QTextDocument& document);

}  // namespace lexipulse
