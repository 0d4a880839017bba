#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Notation.h"
#include "engine/StressOptions.h"
#include "engine/uStressRules.h"
#include "pattern/CaseMapping.h"
#include "pipeline/Delimited.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/WordContext.h"

namespace lexipulse {

// TItemByItem is a result read item by item: the paragraphs as the result shows them, and the
// stressed letters of each that the accents and highlight styles mark.
struct TItemByItem {
  std::vector<std::u16string> Paragraphs;
  std::vector<std::vector<TStressedLetter>> Letters;
};

// StressItemByItem is the result of source written out the straightforward way, one item at a
// time and nothing remembered: the reference that the plan (items read in place, runs found by
// a scan, forms kept in a cache, the last long item found in one pass) is held to.
//
// The source is cut into paragraphs at LF and each paragraph into items at spaces. In the
// classic style every item up to and including the last one longer than kShortItemLength code
// units is lowercased with AsciiLowerCase, and a long item has its first run of word characters
// (found by the pattern, through the interpreter) replaced by the display form of a fresh word
// record; the other styles keep every item as typed, mark the run's stressed letters (accents)
// or only report them (highlight), and leave a run that a letter above U+007F touches alone.
// Options other than the plain classic ones take the form from NoteRun. In the dictionary-first
// order a long item already carrying a stress mark is left as typed.
inline TItemByItem StressItemByItem(const std::u16string& source, const TDictionary& dictionary,
                                    TStressOptions options) {
  const bool classic = options.Style == TNotationStyle::Classic;
  const bool plain = classic && options.Secondary == TSecondaryStress::None &&
                     options.Variant == TVariant::American;
  TItemByItem result;
  for (const std::u16string& paragraph : SplitDelimited(source, u'\n')) {
    const std::vector<std::u16string> typed = SplitDelimited(paragraph, u' ');
    const std::vector<std::u16string_view> views(typed.begin(), typed.end());
    std::optional<std::size_t> lastLong;
    for (std::size_t q = 0; q < typed.size(); ++q) {
      if (typed[q].size() > kShortItemLength) lastLong = q;
    }
    std::vector<std::u16string> items = typed;
    std::vector<TStressedLetter> letters;
    std::size_t offset = 0;
    for (std::size_t q = 0; q < typed.size(); offset += typed[q].size() + 1, ++q) {
      const std::u16string lowered = AsciiLowerCase(typed[q]);
      if (classic && lastLong && q <= *lastLong) items[q] = lowered;
      if (typed[q].size() <= kShortItemLength) continue;
      const std::optional<TWordRun> found = FindWordRun(lowered, false);
      if (!found) continue;
      if (options.Order == TStressingOrder::DictionaryFirst && AlreadyStressed(typed[q])) {
        items[q] = typed[q];
        continue;
      }
      const TWordContext context = ContextOfItem(std::span<const std::u16string_view>(views), q);
      TRunNotation notation;
      if (plain) {
        TWordToStress word(found->Run, dictionary, options, context);
        word.Process();
        notation.Classic = CapitalsToAccents(word.WordStressed());
      } else {
        notation = NoteRun(dictionary, found->Run, options, context);
      }
      if (classic) {
        items[q] = found->Left + notation.Classic + found->Right;
        continue;
      }
      if (TouchesForeignLetter(found->Left, found->Right)) continue;
      const std::size_t runStart = found->Left.size();
      for (const TStressedLetter& letter : notation.Letters) {
        letters.push_back({offset + runStart + letter.Position, letter.Level});
      }
      if (options.Style == TNotationStyle::Accents) {
        ApplyAccents(items[q], notation.Letters, runStart);
      }
    }
    result.Paragraphs.push_back(JoinDelimited(items, u' '));
    result.Letters.push_back(std::move(letters));
  }
  return result;
}

}  // namespace lexipulse
