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
// order a long item already carrying a stress mark is left as typed, the word is the run that
// FindItemRun gives (accented letters folded for the engine and written back as typed by
// ClassicTyped and AccentTyped), and the accents and highlight styles stress short items too.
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
    const bool dictionaryFirst = options.Order == TStressingOrder::DictionaryFirst;
    const bool everyWord = dictionaryFirst && !classic;
    std::vector<std::u16string> items = typed;
    std::vector<TStressedLetter> letters;
    std::size_t offset = 0;
    for (std::size_t q = 0; q < typed.size(); offset += items[q].size() + 1, ++q) {
      const std::u16string lowered = AsciiLowerCase(typed[q]);
      if (classic && lastLong && q <= *lastLong) items[q] = lowered;
      if (typed[q].size() <= kShortItemLength && !everyWord) continue;
      const std::optional<TWordRun> found = FindWordRun(lowered, false);
      if (!found) continue;
      if (dictionaryFirst && AlreadyStressed(typed[q])) {
        items[q] = typed[q];
        continue;
      }
      TItemRun itemRun{found->Left.size(), found->Left.size() + found->Run.size()};
      if (dictionaryFirst) {
        itemRun = FindItemRun(typed[q], {itemRun.Start, itemRun.End},
                              {.Accents = true, .Parts = everyWord});
      }
      const std::u16string typedRun = typed[q].substr(itemRun.Start, itemRun.End - itemRun.Start);
      const TFoldedRun folded = FoldAccents(typedRun);
      const std::u16string left = typed[q].substr(0, itemRun.Start);
      const std::u16string right = typed[q].substr(itemRun.End);
      TWordContext context = ContextOfItem(std::span<const std::u16string_view>(views), q);
      context.Accented = itemRun.Accented;
      context.FinalAcute = folded.FinalAcute;
      TRunNotation notation;
      if (plain) {
        TWordToStress word(folded.Run, dictionary, options, context);
        word.Process();
        notation.Classic = CapitalsToAccents(word.WordStressed());
      } else {
        notation = NoteRun(dictionary, folded.Run, options, context);
      }
      if (classic) {
        const std::u16string form =
            itemRun.Accented ? ClassicTyped(typedRun, folded, notation.Classic) : notation.Classic;
        items[q] = AsciiLowerCase(left) + form + AsciiLowerCase(right);
        continue;
      }
      if (TouchesForeignLetter(left, right)) continue;
      if (itemRun.Part && notation.Letters.empty()) {
        notation.Letters = PartLetters(notation, options.Style == TNotationStyle::Accents);
      }
      std::vector<TStressedLetter> typedLetters;
      for (const TStressedLetter& letter : notation.Letters) {
        if (letter.Position >= folded.Typed.size()) break;
        const TStressedLetter at{folded.Typed[letter.Position], letter.Level};
        if (typedLetters.empty() || typedLetters.back().Position != at.Position) {
          typedLetters.push_back(at);
        }
      }
      if (options.Style == TNotationStyle::Accents) {
        std::u16string accented;
        std::vector<TStressedLetter> placed;
        AccentTyped(typedRun, typedLetters, accented, placed);
        typedLetters = std::move(placed);
        items[q] = left + accented + right;
      }
      for (const TStressedLetter& letter : typedLetters) {
        letters.push_back({offset + left.size() + letter.Position, letter.Level});
      }
    }
    result.Paragraphs.push_back(JoinDelimited(items, u' '));
    result.Letters.push_back(std::move(letters));
  }
  return result;
}

}  // namespace lexipulse
