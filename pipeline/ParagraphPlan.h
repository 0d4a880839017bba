#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Notation.h"
#include "engine/StressOptions.h"

namespace lexipulse {

// TRunBounds is where the first run of word characters of an item lies.
struct TRunBounds {
  std::size_t Start = 0;
  std::size_t End = 0;
};

// kShortItemLength is the length in UTF-16 code units up to which a word item is never
// stressed.
inline constexpr std::size_t kShortItemLength = 4;

// TStressCache remembers how the word runs that were stressed are written, with their
// decisions. The engine is a pure function of the run, the dictionary and the options, so
// planners with the same dictionary and options may share one; it starts afresh when it holds
// kStressCacheEntries forms at the start of a paragraph, so memory stays bounded on text of
// ever new words.
using TStressCache = std::unordered_map<std::u16string, TRunNotation>;
inline constexpr std::size_t kStressCacheEntries = std::size_t{1} << 16;

// TItemKind is how a word item is treated before any word of it reaches the engine.
enum class TItemKind : std::uint8_t {
  // NoWordCharacters: the item holds no ASCII letter, digit or underscore.
  NoWordCharacters,
  // Short: four code units or fewer, not stressed in the classic style and in the rules-first
  // order. The accents and highlight styles of the dictionary-first order stress every word
  // (data, city), so no item is Short there.
  Short,
  // AlreadyStressed: in the dictionary-first order, a long item whose word already carries a
  // stress mark (Á É Í Ó Ú Ý) is left as it is, so that stressing twice changes nothing.
  AlreadyStressed,
  // Word: an item whose word went to the engine: its first run of word characters, or the run
  // that FindItemRun chooses in the dictionary-first order.
  Word,
};

// TItemRun is the run of an item that goes to the engine, with what the planner must do with
// it beyond the first run of ASCII word characters.
struct TItemRun {
  std::size_t Start = 0;
  std::size_t End = 0;
  // Accented tells that the run holds letters beyond ASCII (café, naïve), which are folded for
  // the engine.
  bool Accented = false;
  // Part tells that the run is one part of a word of several (the attended of well-attended,
  // the Sullivan of O'Sullivan): the styles mark its stressed syllable also when the part has
  // only one (well-knówn).
  bool Part = false;
};

// TItemWords is what of an item beyond its first run of ASCII word characters is a word: in
// the dictionary-first order accented Latin letters belong to the run, and in the styles that
// keep the text the parts of a hyphenated word and the name after O' or D' are words.
struct TItemWords {
  bool Accents = false;
  bool Parts = false;
};

// FindItemRun finds the run of item that carries its stress: its first run of word characters
// (bounds), widened over accented letters and combining marks, or, when words allow parts,
// the part of a hyphenated word that StressedPart chooses or the name after a one-letter
// prefix and an apostrophe (O'Brien; not I'm or I'll).
TItemRun FindItemRun(std::u16string_view item, TRunBounds bounds, TItemWords words);

// StressedPart chooses the part of a hyphenated word (lowercased parts, two or more) that
// carries its main stress: the last part (well-attended, up-to-date, self-esteem), unless it is
// a particle after a verb or noun (make-up, check-in), which leaves the stress on the first.
std::size_t StressedPart(std::span<const std::u16string_view> parts);

// PartLetters marks the stressed syllable of a part of a word that has one syllable (the known
// of well-known), which the notation leaves unmarked: the first group of primary letters of
// its classic form, its first letter only for the accents style.
std::vector<TStressedLetter> PartLetters(const TRunNotation& notation, bool accents);

// AccentTyped writes typed with the accents of letters (positions in typed) into out and lists
// in placed where they ended up: an ASCII vowel takes the precomposed accent, any other letter,
// or a vowel with combining marks of its own, keeps its form and takes a combining accent
// (U+0301, U+0300 for secondary stress) after it and its marks (naḯve), so the text stays as
// typed beneath the marks and taking them off is never ambiguous.
void AccentTyped(std::u16string_view typed, const std::vector<TStressedLetter>& letters,
                 std::u16string& out, std::vector<TStressedLetter>& placed);

// ClassicTyped is the classic form of a run typed with accents: the typed letters in lower
// case, with the marks of display, the classic form of the folded run, on the letters they
// come from: a stressed vowel as its accented capital (an é as É, an ï as Ï), a rule's capital
// consonant in capitals, a secondary vowel with a lowercase grave where it is ASCII.
std::u16string ClassicTyped(std::u16string_view typed, const TFoldedRun& folded,
                            std::u16string_view display);

// TPlannedItem is what the pipeline makes of one word item of a paragraph.
struct TPlannedItem {
  // Index is the item's place among the paragraph's items, from 0.
  std::size_t Index = 0;
  // Start is where the item starts in the paragraph.
  std::size_t Start = 0;
  // Text is the item as typed; the last item of a paragraph that a CR LF ended keeps the CR.
  std::u16string_view Text;
  // Long tells that the item is longer than kShortItemLength code units (a CR that the
  // paragraph leaves out but its break implies counting).
  bool Long = false;
  TItemKind Kind = TItemKind::Short;
  // Lowercased tells that the classic style writes the item's text (outside its stressed run)
  // lowercased: a long item always, a short one when a long item follows it in the paragraph.
  bool Lowercased = false;
  // RunStart and RunEnd bound the item's first run of word characters, or a Word item's word.
  std::size_t RunStart = 0;
  std::size_t RunEnd = 0;
  // Word is how the engine wrote and decided the run of a Word item; null for other kinds. Its
  // Classic is the run as the classic style writes it, and its Letters are counted from
  // RunStart in the text the style shows (the accents style may add a combining accent after a
  // letter typed with an accent of its own).
  const TRunNotation* Word = nullptr;
  // Marked tells that the accents and highlight styles mark the run's letters: false when a
  // letter above U+007F touches the run, which is then only part of a word.
  bool Marked = false;
  // Letters are the letters the style reports for a Word item, counted as Word's are: Word's
  // letters, or for the styles that mark syllables those they draw (the capitals style's
  // secondary syllables, one letter per syllable in the pattern style, none for marks).
  std::span<const TStressedLetter> Letters;
};

// TShownItem is an item as a result shows it, in three pieces, so that a long item is written
// without a copy of its own: Before, Middle and After in this order, the first and the last
// lowercased when Lowercased says so.
struct TShownItem {
  std::u16string_view Before;
  std::u16string_view Middle;
  std::u16string_view After;
  bool Lowercased = false;
};

class TParagraphPlanner;

// TParagraphPlan walks the items of one paragraph in order. It holds views into the paragraph,
// which must stay unchanged until the walk is over.
class TParagraphPlan {
 public:
  // Count is the number of word items: the paragraph cut at every space, none for the empty
  // paragraph.
  std::size_t Count() const { return _Count; }
  // Next plans the next item and returns it, or null after the last one. The item, and the
  // notation it points to, stay valid until the next call of Next on any plan of the planner.
  const TPlannedItem* Next();
  // Shown is the item Next returned last as a result in style shows it: in the classic style
  // lowercased as its Lowercased says with the run's display form in place, in the accents
  // style as typed with accents on the stressed letters, in the highlight and pattern styles as
  // typed, in the capitals and marks styles as the planner's style wrote it (those two only
  // when they are the planner's style). The pieces stay valid as the item does.
  TShownItem Shown(TNotationStyle style);

 private:
  friend class TParagraphPlanner;
  TParagraphPlan(TParagraphPlanner& planner, std::u16string_view paragraph, bool broken);
  // ItemLength is the length of an item as the rules count it: the last item of a broken
  // paragraph counts its CR.
  std::size_t ItemLength(std::size_t size, bool last) const { return size + (last && _Broken); }

  TParagraphPlanner& _Planner;
  std::u16string_view _Paragraph;
  std::size_t _Count = 0;
  // One past the index of the last long item, 0 when there is none: the classic style
  // lowercases the items before it.
  std::size_t _LowercasedUntil = 0;
  bool _Broken = false;
  std::size_t _Next = 0;
  std::size_t _NextStart = 0;
  TPlannedItem _Item;
  // The accented run of the item, for Shown, and the letters it was accented at.
  std::u16string _Accented;
  std::vector<TStressedLetter> _Letters;
  // The notation of an item whose word was folded or is a part, made for the item alone.
  TRunNotation _Own;
  // Whether _Accented already holds the item's accented run.
  bool _AccentedReady = false;
  // MarkSyllables writes a Word item in the style that marks syllables: the letters it reports
  // and, for capitals and marks, its run in _Accented. typed is the run as typed; divide tells
  // that the word's division must be made for it (a folded word, a part given its letters).
  // Its run as the capitals or marks style writes it goes in _SyllableText.
  void MarkSyllables(TPlannedItem& item, std::u16string_view typed, bool divide);
  // For an item written by MarkSyllables: its division and the letters the style reports when
  // made for the item.
  bool _Syllabled = false;
  TSyllableDivision _Division;
  std::vector<TStressedLetter> _StyleLetters;
  std::u16string _SyllableText;
  // The paragraph's items, cut when a word of the heteronym table first needs its neighbours.
  std::optional<std::vector<std::u16string_view>> _Items;
};

// TParagraphPlanner cuts paragraphs into word items and stresses them, one decision per word:
// the one place where the rules of items are written. Every front end stresses text through
// it: the window's run, the console, the explanations and the window's tooltips.
//
// A paragraph is cut at every space (U+0020) only. An item longer than kShortItemLength code
// units (a trailing CR counts) has its first run of word characters (ASCII letters, digits,
// underscore) stressed by the engine, once per distinct run and context when a cache serves.
// In the classic style the stressed run is written in its display form and the rest of the
// item lowercased, as is every short item before the paragraph's last long item; the other
// styles keep the text as typed and report the stressed letters.
class TParagraphPlanner {
 public:
  // dictionary must outlive the planner; so must cache, which when given is used and kept for
  // later planners of the same dictionary and options. Without one the planner keeps its own;
  // a literal planner remembers nothing.
  TParagraphPlanner(const TDictionary& dictionary, TStressOptions options,
                    TStressCache* cache = nullptr);
  TParagraphPlanner(const TParagraphPlanner&) = delete;
  TParagraphPlanner& operator=(const TParagraphPlanner&) = delete;

  const TStressOptions& Options() const { return _Options; }

  // Plan starts the walk over the items of paragraph. broken tells that a line break follows
  // a paragraph cut off without its CR: the window's text joins lines with CR LF and so every
  // line but the last ends with a CR, which counts in the length of its last item; a caller
  // that holds the lines without breaks says so here instead of adding the CR.
  TParagraphPlan Plan(std::u16string_view paragraph, bool broken = false) {
    return TParagraphPlan(*this, paragraph, broken);
  }

 private:
  friend class TParagraphPlan;

  // Noted is how the lowercased run of item q is written, its context read from the items of
  // plan for a word of the heteronym table in the dictionary-first order. finalAcute tells that
  // the run's final e was typed é (rosé), which is kept apart from the run typed without it.
  const TRunNotation& Noted(const std::u16string& run, TParagraphPlan& plan, std::size_t q,
                            bool accented, bool finalAcute);

  const TDictionary& _Dictionary;
  TStressOptions _Options;
  TStressCache _OwnCache;
  TStressCache* _Cache;
  TRunNotation _Scratch;
  std::u16string _Run;
};

// AppendShown appends the pieces of a shown item to out, lowercased as they say.
void AppendShown(const TShownItem& shown, std::u16string& out);

// AppendLetters appends the letters the item's style reports (TPlannedItem::Letters), positions
// counted from offset at the start of the item; none in the classic style.
void AppendLetters(const TPlannedItem& item, std::size_t offset, std::vector<TStressedLetter>& out);

// TWordRun is the first run of word characters of an item, with the text on either side.
struct TWordRun {
  std::u16string Left;
  std::u16string Run;
  std::u16string Right;
};

// FindWordRun finds the first run of word characters of an item with the pattern "\b(\w+)\b",
// or nothing when it has none: the reference that the planner's scan is held to, and the
// literal planner's finder. jit chooses the matcher (TPattern::SetJit).
std::optional<TWordRun> FindWordRun(const std::u16string& item, bool jit = true);

// ScanRunBounds finds the first maximal run of word characters of item without the pattern
// engine, as \b\w+\b does.
std::optional<TRunBounds> ScanRunBounds(std::u16string_view item);

}  // namespace lexipulse
