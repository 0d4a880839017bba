/*
 * Reads a TResultText back for a host: its whole text, and the per-paragraph letters and
 * unknown-word spans, which only paragraphs already done show.
 */
#include "pipeline/StressHost.h"

#include "pipeline/Delimited.h"

namespace lexipulse {

std::u16string TResultText::Text() const { return JoinDelimited(_Paragraphs, u'\n'); }

const std::vector<TStressedLetter>& TResultText::Letters(std::size_t index) const {
  static const std::vector<TStressedLetter> kNone;
  // Empty when no list was set, the index is past it, or that paragraph is not yet done.
  if (_Letters == nullptr || index >= _Letters->size() || index >= _ParagraphsDone) return kNone;
  return (*_Letters)[index];
}

const std::vector<TTextSpan>& TResultText::UnknownWords(std::size_t index) const {
  static const std::vector<TTextSpan> kNone;
  if (_UnknownWords == nullptr || index >= _UnknownWords->size() || index >= _ParagraphsDone) {
    return kNone;
  }
  return (*_UnknownWords)[index];
}

}  // namespace lexipulse
