#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/StressOptions.h"
#include "engine/Syllables.h"
#include "pipeline/ParagraphPlan.h"

namespace lexipulse {

// TWordListEntry is one distinct word of a text as a vocabulary sheet lists it.
struct TWordListEntry {
  // Word is the word as first typed: the run the planner stressed, widened over the letters,
  // accented letters and combining marks around it and over a hyphen or apostrophe between two
  // letters, so that a hyphenated word (well-attended) or a contraction is listed whole.
  std::u16string Word;
  // Division is the word's written syllables, with the stressed letters of the planner placed
  // in the whole word.
  TSyllableDivision Division;
  // Pattern has one character per syllable: O for the primary stress, ò for a secondary one
  // (only when the options ask for secondary stress) and o for an unstressed syllable. A word of
  // one syllable is O; a longer word whose stress the program does not mark has no pattern.
  std::u16string Pattern;
  // Decided says how the word was stressed: HowDecided's words, or a short phrase for a word
  // that is not stressed.
  std::u16string Decided;

  // Syllables is the word with a middle dot between its syllables (pho·tog·ra·phy), but none
  // after a hyphen, which shows the break already (well-at·tend·ed).
  std::u16string Syllables() const;
};

// TWordList collects the distinct words of a text, once each in order of first appearance.
// Words are the same when they are equal lowercased with their accents folded (Café, cafe);
// the first typed form is kept. The words are stressed with the options as given, but in the
// highlight style, which keeps the text and reports whole stressed syllables, whatever style a
// run shows. Items without a letter (numbers, punctuation) are no words.
class TWordList {
 public:
  // dictionary must outlive the list.
  TWordList(const TDictionary& dictionary, TStressOptions options);
  TWordList(const TWordList&) = delete;
  TWordList& operator=(const TWordList&) = delete;

  // AddLine adds the words of one line (without its break); broken tells that a line break
  // follows it, which the last item's length counts (TParagraphPlanner::Plan).
  void AddLine(std::u16string_view line, bool broken);
  // AddText adds the words of text, cut into lines at CR LF, lone CR and lone LF.
  void AddText(std::u16string_view text);

  const std::vector<TWordListEntry>& Entries() const { return _Entries; }

 private:
  void Add(const TPlannedItem& item);

  TParagraphPlanner _Planner;
  std::vector<TWordListEntry> _Entries;
  // The place in _Entries of each word, by its lowercased and folded form.
  std::unordered_map<std::u16string, std::size_t> _Seen;
};

// WordListTsv writes entries as UTF-8 tab-separated text with LF line ends: a header line
// "word\tsyllables\tpattern\tdecided", then one line per word; tabs, line breaks, backslashes
// and other control characters in a field are escaped as EscapeControls does.
std::string WordListTsv(const std::vector<TWordListEntry>& entries);

// WordListHtml writes entries as a complete UTF-8 HTML document titled title, a table with the
// columns of WordListTsv; the syllable that holds the primary stress is bold and underlined
// (class p), a secondary one underlined (class s). All text is escaped.
std::string WordListHtml(const std::vector<TWordListEntry>& entries,
                         std::u16string_view title = u"Word list");

}  // namespace lexipulse
