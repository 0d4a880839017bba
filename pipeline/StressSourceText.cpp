#include "pipeline/StressSourceText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/Delimited.h"

namespace lexipulse {

namespace {

constexpr char16_t kParagraphDelimiter = u'\n';
constexpr char16_t kWordDelimiter = u' ';
constexpr char16_t kFinalLine[] = u"\u00A0";

std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string StatusText(int paragraph, int word) {
  return u"Processing paragraph " + Decimal(paragraph) + u", word #" + Decimal(word);
}

// ListOf is the list of paragraph p, the lists growing as paragraphs are done, so that a run
// sets up nothing for the whole text before its first word.
template <typename T>
std::vector<T>& ListOf(std::vector<std::vector<T>>& lists, std::size_t p) {
  if (lists.size() <= p) {
    lists.resize(p + 1);
  }
  return lists[p];
}

}  // namespace

std::int32_t StressSourceText(const std::u16string& sourceText, TStressHost& host) {
  TParagraphPlanner planner(LoadedDictionary(), TStressOptions{});
  return StressSourceText(sourceText, host, planner);
}

std::int32_t StressSourceText(const std::u16string& sourceText, TStressHost& host,
                              TParagraphPlanner& planner) {
  TRunText run{SplitDelimited(sourceText, kParagraphDelimiter), {}, {}};
  return StressParagraphs(run, host, planner);
}

std::int32_t StressParagraphs(TRunText& run, TStressHost& host, TParagraphPlanner& planner) {
  host.ClearResult();
  const std::u16string savedCaption = host.GetCaption();

  std::vector<std::u16string>& paragraphs = run.Paragraphs;
  TResultText result(paragraphs);
  const TNotationStyle style = planner.Options().Style;
  // The accents and highlight styles keep every item as typed and note its stressed letters.
  const bool styled = style != TNotationStyle::Classic;
  run.Letters.clear();
  result.SetLetters(styled ? &run.Letters : nullptr);
  const bool notesUnknown = host.NotesUnknownWords();
  run.UnknownWords.clear();
  result.SetUnknownWords(notesUnknown ? &run.UnknownWords : nullptr);
  std::int32_t wordTotal = 0;
  std::u16string written;

  const int paragraphCount = static_cast<int>(paragraphs.size());
  for (int p = 0; p < paragraphCount; ++p) {
    TParagraphPlan plan = planner.Plan(paragraphs[p]);
    host.SetParagraphProgress(p + 1, paragraphCount);
    const int wordCount = static_cast<int>(plan.Count());
    // The highlight style leaves the text as it is; the others write it anew.
    const bool rewrite = style != TNotationStyle::Highlight;
    written.clear();
    while (const TPlannedItem* item = plan.Next()) {
      const int q = static_cast<int>(item->Index);
      host.SetWordProgress(q + 1, wordCount);
      ++wordTotal;
      host.PumpEvents();
      if (host.Interrupted()) {
        return wordTotal;
      }
      const std::u16string status = StatusText(p, q);
      host.SetStatus(status);
      host.SetCaption(status);
      host.PumpEvents();
      if (host.Interrupted()) {
        return wordTotal;
      }
      host.ShowWord(std::u16string(item->Text));
      // Where the item starts in the paragraph as the result shows it.
      std::size_t shownStart = item->Start;
      // Where the item's word lies as the result shows it: the run as typed, or the run that a
      // style wrote in its place (a combining accent may lengthen it).
      std::size_t wordStart = shownStart + item->RunStart;
      std::size_t wordEnd = shownStart + item->RunEnd;
      if (rewrite) {
        if (q > 0) written += kWordDelimiter;
        shownStart = written.size();
        const TShownItem shown = plan.Shown(style);
        AppendShown(shown, written);
        wordStart = shownStart + (shown.Middle.empty() ? item->RunStart : shown.Before.size());
        wordEnd =
            shown.Middle.empty() ? shownStart + item->RunEnd : wordStart + shown.Middle.size();
      }
      if (styled) {
        // Counted in the text the style shows, which a combining accent may lengthen.
        AppendLetters(*item, shownStart, ListOf(run.Letters, static_cast<std::size_t>(p)));
      }
      const TDecisionKind decided =
          item->Kind == TItemKind::Word ? item->Word->Decision.Kind : TDecisionKind::Dictionary;
      if (notesUnknown &&
          (decided == TDecisionKind::NotFound || decided == TDecisionKind::Guessed)) {
        ListOf(run.UnknownWords, static_cast<std::size_t>(p))
            .push_back({wordStart, wordEnd, decided == TDecisionKind::Guessed});
      }
    }
    if (rewrite) {
      paragraphs[p].swap(written);
    }
    result.SetParagraphsDone(static_cast<std::size_t>(p) + 1);
    host.SetResultText(result);
  }

  host.AppendResultLine(kFinalLine);
  if (host.Interrupted()) {
    return wordTotal;
  }
  host.SetStatus(u"Lexipulse processed a total of " + Decimal(wordTotal) + u" words.");
  host.SetCaption(savedCaption);
  host.ShowWord(u"");
  host.ResetProgress();
  return wordTotal;
}

}  // namespace lexipulse
