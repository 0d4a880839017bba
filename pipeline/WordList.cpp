#include "pipeline/WordList.h"

#include <algorithm>
#include <utility>

#include "engine/Notation.h"
#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"
#include "pattern/Utf.h"
#include "pipeline/Escape.h"
#include "pipeline/Explain.h"
#include "pipeline/HtmlText.h"

namespace lexipulse {

namespace {

constexpr char16_t kRightQuotationMark = u'\u2019';

// IsLetter tells whether c is a letter, ASCII or one FoldedLetter folds.
bool IsLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || !FoldedLetter(c).empty();
}

// IsWordPiece tells whether c belongs to a word: a word character, an accented letter or a
// combining mark.
bool IsWordPiece(char16_t c) { return IsAsciiWordChar(c) || IsLetter(c) || IsCombiningMark(c); }

// IsJoiner tells whether c joins two parts of one word when letters stand on both sides of it:
// a hyphen (well-attended) or an apostrophe (don't, O'Sullivan).
bool IsJoiner(char16_t c) { return c == u'-' || c == u'\'' || c == kRightQuotationMark; }

// WholeWord widens [begin, end) of item over the rest of the word it belongs to.
std::pair<std::size_t, std::size_t> WholeWord(std::u16string_view item, std::size_t begin,
                                              std::size_t end) {
  for (;;) {
    if (begin > 0 && IsWordPiece(item[begin - 1])) {
      --begin;
    } else if (begin > 1 && begin < end && IsJoiner(item[begin - 1]) &&
               IsWordPiece(item[begin - 2]) && IsLetter(item[begin])) {
      begin -= 2;
    } else {
      break;
    }
  }
  // A combining mark without a letter before it is no part of the word.
  while (begin < end && IsCombiningMark(item[begin])) ++begin;
  for (;;) {
    if (end < item.size() && IsWordPiece(item[end])) {
      ++end;
    } else if (end + 1 < item.size() && end > begin && IsJoiner(item[end]) &&
               IsLetter(item[end + 1])) {
      end += 2;
    } else {
      break;
    }
  }
  return {begin, end};
}

// SameWordKey is the form by which two typed words are the same word: lowercased, accents
// folded as the planner folds them, combining marks left out, one apostrophe for both.
std::u16string SameWordKey(std::u16string_view word) {
  std::u16string key;
  key.reserve(word.size());
  for (const char16_t c : word) {
    if (IsCombiningMark(c)) continue;
    const std::u16string_view folded = FoldedLetter(c);
    if (!folded.empty()) {
      key += folded;
    } else {
      key += c == kRightQuotationMark ? u'\'' : AsciiLower(c);
    }
  }
  return key;
}

// PatternOf writes the stress of a division one character per syllable.
std::u16string PatternOf(const TSyllableDivision& division) {
  if (!division.Primary) {
    return division.Syllables.size() == 1 ? u"O" : u"";
  }
  std::u16string pattern(division.Syllables.size(), u'o');
  for (const std::size_t s : division.Secondary) pattern[s] = u'\u00F2';
  pattern[*division.Primary] = u'O';
  return pattern;
}

// AccentedCapitals are the stress marks a word already carries, as primary letters.
std::vector<TStressedLetter> AccentedCapitals(std::u16string_view word) {
  std::vector<TStressedLetter> letters;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::u16string_view(u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD").find(word[i]) !=
        std::u16string_view::npos) {
      letters.push_back({i, TStressLevel::Primary});
    }
  }
  return letters;
}

// DottedSyllables is TWordListEntry::Syllables; starts, when given, receives where each
// syllable begins in it.
std::u16string DottedSyllables(std::u16string_view word, const TSyllableDivision& division,
                               std::vector<std::size_t>* starts = nullptr) {
  std::u16string dotted;
  dotted.reserve(word.size() + division.Syllables.size());
  for (const TSyllable& syllable : division.Syllables) {
    if (!dotted.empty() && dotted.back() != u'-') dotted += u'\u00B7';
    if (starts != nullptr) starts->push_back(dotted.size());
    dotted += word.substr(syllable.Begin, syllable.End - syllable.Begin);
  }
  return dotted;
}

std::string Field(std::u16string_view text) { return EscapeControls(Utf16ToUtf8(text)); }

void AppendCell(std::u16string_view text, std::string& out) {
  out += "<td>";
  AppendHtml(text, {}, out);
  out += "</td>";
}

// AppendSyllablesCell writes the dotted syllables of entry with its stressed syllables wrapped.
void AppendSyllablesCell(const TWordListEntry& entry, std::string& out) {
  const TSyllableDivision& division = entry.Division;
  std::vector<std::size_t> starts;
  const std::u16string dotted = DottedSyllables(entry.Word, division, &starts);
  std::vector<TStressedLetter> letters;
  for (std::size_t s = 0; s < division.Syllables.size(); ++s) {
    const bool primary = division.Primary == s;
    const bool secondary = std::find(division.Secondary.begin(), division.Secondary.end(), s) !=
                           division.Secondary.end();
    if (!primary && !secondary) continue;
    const TSyllable& syllable = division.Syllables[s];
    for (std::size_t i = 0; i < syllable.End - syllable.Begin; ++i) {
      letters.push_back({starts[s] + i, primary ? TStressLevel::Primary : TStressLevel::Secondary});
    }
  }
  out += "<td>";
  AppendHtml(dotted, letters, out);
  out += "</td>";
}

}  // namespace

std::u16string TWordListEntry::Syllables() const { return DottedSyllables(Word, Division); }

TWordList::TWordList(const TDictionary& dictionary, TStressOptions options)
    : _Planner(dictionary, [options]() mutable {
        options.Style = TNotationStyle::Highlight;
        return options;
      }()) {}

void TWordList::AddLine(std::u16string_view line, bool broken) {
  TParagraphPlan plan = _Planner.Plan(line, broken);
  while (const TPlannedItem* item = plan.Next()) {
    if (item->Kind != TItemKind::NoWordCharacters) Add(*item);
  }
}

void TWordList::AddText(std::u16string_view text) {
  std::vector<std::u16string> breaks;
  const std::vector<std::u16string> lines = SplitLines(text, &breaks);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddLine(lines[i], i < breaks.size());
  }
}

void TWordList::Add(const TPlannedItem& item) {
  // The last item of a broken line may keep the CR of its break.
  std::u16string_view text = item.Text;
  if (!text.empty() && text.back() == u'\r') text.remove_suffix(1);
  const auto [begin, end] =
      WholeWord(text, std::min(item.RunStart, text.size()), std::min(item.RunEnd, text.size()));
  const std::u16string_view word = text.substr(begin, end - begin);
  if (std::none_of(word.begin(), word.end(), IsLetter)) return;
  const auto [seen, added] = _Seen.try_emplace(SameWordKey(word), _Entries.size());
  if (!added) return;

  TWordListEntry entry;
  entry.Word = word;
  std::vector<TStressedLetter> letters;
  switch (item.Kind) {
    case TItemKind::NoWordCharacters:
    case TItemKind::Short:
      entry.Decided = u"short word, not stressed";
      break;
    case TItemKind::AlreadyStressed:
      letters = AccentedCapitals(word);
      entry.Decided = u"already stressed, as typed";
      break;
    case TItemKind::Word: {
      TExplanation explanation;
      explanation.Kind = TItemKind::Word;
      explanation.Word = AsciiLowerCase(
          std::u16string(item.Text.substr(item.RunStart, item.RunEnd - item.RunStart)));
      explanation.Decision = item.Word->Decision;
      if (!item.Marked) {
        // The run is only a piece of a word whose other letters the order does not take.
        entry.Decided = u"not stressed: letters beyond ASCII";
        break;
      }
      for (const TStressedLetter& letter : item.Word->Letters) {
        letters.push_back({letter.Position + item.RunStart - begin, letter.Level});
      }
      entry.Decided = HowDecided(explanation);
      if (item.RunEnd - item.RunStart != word.size()) {
        entry.Decided = u"part " + explanation.Word + u": " + entry.Decided;
      }
      break;
    }
  }
  entry.Division = DivideSyllables(word, letters, _Planner.Options().Variant);
  entry.Pattern = PatternOf(entry.Division);
  _Entries.push_back(std::move(entry));
}

std::string WordListTsv(const std::vector<TWordListEntry>& entries) {
  std::string out = "word\tsyllables\tpattern\tdecided\n";
  for (const TWordListEntry& entry : entries) {
    out += Field(entry.Word) + '\t' + Field(entry.Syllables()) + '\t' + Field(entry.Pattern) +
           '\t' + Field(entry.Decided) + '\n';
  }
  return out;
}

std::string WordListHtml(const std::vector<TWordListEntry>& entries, std::u16string_view title) {
  std::string out =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<title>";
  AppendHtml(title, {}, out);
  out +=
      "</title>\n"
      "<style>\n"
      "table { border-collapse: collapse; }\n"
      "th, td { border: 1px solid #999; padding: 0.2em 0.6em; text-align: left; }\n"
      ".p { font-weight: bold; text-decoration: underline; }\n"
      ".s { text-decoration: underline; }\n"
      "</style>\n"
      "</head>\n"
      "<body>\n"
      "<h1>";
  AppendHtml(title, {}, out);
  out +=
      "</h1>\n"
      "<table>\n"
      "<thead><tr><th>word</th><th>syllables</th><th>pattern</th><th>decided</th></tr></thead>\n"
      "<tbody>\n";
  for (const TWordListEntry& entry : entries) {
    out += "<tr>";
    AppendCell(entry.Word, out);
    AppendSyllablesCell(entry, out);
    AppendCell(entry.Pattern, out);
    AppendCell(entry.Decided, out);
    out += "</tr>\n";
  }
  out +=
      "</tbody>\n"
      "</table>\n"
      "</body>\n"
      "</html>\n";
  return out;
}

}  // namespace lexipulse
