#include "pipeline/ParagraphPlan.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/FixedPatterns.h"
#include "engine/Heteronyms.h"
#include "engine/Syllables.h"
#include "pattern/CaseMapping.h"
#include "pattern/Pattern.h"
#include "pipeline/WordContext.h"

namespace lexipulse {

namespace {

constexpr char16_t kSpace = u' ';

void AppendLowered(std::u16string_view text, std::u16string& out) {
  const std::size_t at = out.size();
  out += text;
  std::transform(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(),
                 out.begin() + static_cast<std::ptrdiff_t>(at), AsciiLower<char16_t>);
}

// IsWordLetter tells whether c belongs to a word run when accented letters do.
bool IsWordLetter(char16_t c) { return IsAsciiWordChar(c) || !FoldedLetter(c).empty(); }

// StartsWord tells whether c can start a part of a word: a letter, ASCII or accented.
bool StartsWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || !FoldedLetter(c).empty();
}

// RunFrom is the run of item that starts at start, over word characters, and with accents also
// over accented letters and combining marks.
TItemRun RunFrom(std::u16string_view item, std::size_t start, bool accents) {
  TItemRun run{start, start};
  while (run.End < item.size() &&
         (IsAsciiWordChar(item[run.End]) ||
          (accents && (IsWordLetter(item[run.End]) || IsCombiningMark(item[run.End]))))) {
    run.Accented = run.Accented || item[run.End] > 0x7F;
    ++run.End;
  }
  return run;
}

constexpr char16_t kRightQuotationMark = u'\u2019';
constexpr char16_t kCombiningAcute = u'\u0301';
constexpr char16_t kCombiningGrave = u'\u0300';

bool IsAsciiVowel(char16_t c) {
  return std::u16string_view(u"aeiouyAEIOUY").find(c) != std::u16string_view::npos;
}

// Remember keeps a notation in the cache.
TStressCache::iterator Remember(TStressCache& cache, const std::u16string& key,
                                TRunNotation notation) {
  return cache.emplace(key, std::move(notation)).first;
}

}  // namespace

std::vector<TStressedLetter> PartLetters(const TRunNotation& notation, bool accents) {
  std::vector<TStressedLetter> letters;
  for (const TStressedLetter& letter : StressedLetters(notation.Classic)) {
    if (letter.Level != TStressLevel::Primary) continue;
    if (!letters.empty() && letter.Position != letters.back().Position + 1) break;
    letters.push_back(letter);
  }
  if (accents) OnePerSyllable(letters);
  return letters;
}

void AccentTyped(std::u16string_view typed, const std::vector<TStressedLetter>& letters,
                 std::u16string& out, std::vector<TStressedLetter>& placed) {
  out.clear();
  placed.clear();
  std::size_t from = 0;
  for (const TStressedLetter& letter : letters) {
    if (letter.Position >= typed.size() || letter.Position < from) continue;
    out.append(typed.substr(from, letter.Position - from));
    const char16_t c = typed[letter.Position];
    placed.push_back({out.size(), letter.Level});
    const bool marksFollow =
        letter.Position + 1 < typed.size() && IsCombiningMark(typed[letter.Position + 1]);
    if (IsAsciiVowel(c) && !marksFollow) {
      out += MarkedLetter(c, letter.Level);
      from = letter.Position + 1;
      continue;
    }
    std::size_t end = letter.Position + 1;
    while (end < typed.size() && IsCombiningMark(typed[end])) ++end;
    out.append(typed.substr(letter.Position, end - letter.Position));
    out += letter.Level == TStressLevel::Primary ? kCombiningAcute : kCombiningGrave;
    from = end;
  }
  out.append(typed.substr(from));
}

std::u16string ClassicTyped(std::u16string_view typed, const TFoldedRun& folded,
                            std::u16string_view display) {
  std::u16string out;
  out.reserve(typed.size());
  const bool fits = display.size() == folded.Run.size();
  std::size_t f = 0;
  for (std::size_t t = 0; t < typed.size(); ++t) {
    const char16_t lower = LatinLower(typed[t]);
    char16_t mark = 0;
    for (; f < folded.Typed.size() && folded.Typed[f] == t; ++f) {
      if (fits && mark == 0 && display[f] != folded.Run[f]) mark = display[f];
    }
    if (mark == 0 || IsCombiningMark(typed[t])) {
      out += lower;
      continue;
    }
    const std::vector<TStressedLetter> marks = StressedLetters(std::u16string_view(&mark, 1));
    if (!marks.empty() && marks.front().Level == TStressLevel::Secondary) {
      out += IsAsciiVowel(lower) ? MarkedLetter(lower, TStressLevel::Secondary) : lower;
    } else {
      out += IsAsciiVowel(lower) ? MarkedLetter(LatinUpper(lower), TStressLevel::Primary)
                                 : LatinUpper(lower);
    }
  }
  return out;
}

std::size_t StressedPart(std::span<const std::u16string_view> parts) {
  // Particles that make a noun of a verb (a make-up, a check-in) leave the stress on the verb.
  constexpr std::u16string_view kParticles[] = {u"up",    u"down",    u"in",    u"out",  u"on",
                                                u"off",   u"by",      u"over",  u"back", u"away",
                                                u"about", u"through", u"around"};
  if (parts.empty()) return 0;
  const std::u16string_view last = parts.back();
  if (std::find(std::begin(kParticles), std::end(kParticles), last) != std::end(kParticles)) {
    return 0;
  }
  return parts.size() - 1;
}

TItemRun FindItemRun(std::u16string_view item, TRunBounds bounds, TItemWords words) {
  TItemRun run{bounds.Start, bounds.End};
  // An ASCII run with no character above U+007F beside it is already the whole word.
  const bool widens = (run.Start > 0 && item[run.Start - 1] > 0x7F) ||
                      (run.End < item.size() && item[run.End] > 0x7F);
  if (words.Accents && widens) {
    while (run.Start > 0 &&
           (IsWordLetter(item[run.Start - 1]) || IsCombiningMark(item[run.Start - 1]))) {
      --run.Start;
    }
    // A combining mark without a letter before it is no part of the word.
    while (IsCombiningMark(item[run.Start])) ++run.Start;
    run = RunFrom(item, run.Start, true);
  }
  if (!words.Parts) return run;
  // A name after a one-letter prefix and an apostrophe (O'Brien, D'Angelo); I is a word of its
  // own (I'm, I'll), and a possessive or contraction has more than one letter before it.
  const bool nameAfterPrefix = run.End == run.Start + 1 && StartsWord(item[run.Start]) &&
                               item[run.Start] != u'I' && item[run.Start] != u'i' &&
                               run.End + 2 < item.size() &&
                               (item[run.End] == u'\'' || item[run.End] == kRightQuotationMark) &&
                               StartsWord(item[run.End + 1]);
  if (nameAfterPrefix) {
    TItemRun name = RunFrom(item, run.End + 1, words.Accents);
    if (name.End - name.Start >= 2) {
      name.Part = true;
      return name;
    }
  }
  // Most items hold no hyphen after their word, and cost no more than this look.
  if (run.End + 1 >= item.size() || item[run.End] != u'-' || !StartsWord(item[run.End + 1])) {
    return run;
  }
  std::vector<TItemRun> parts{run};
  while (parts.back().End + 1 < item.size() && item[parts.back().End] == u'-' &&
         StartsWord(item[parts.back().End + 1])) {
    parts.push_back(RunFrom(item, parts.back().End + 1, words.Accents));
  }
  if (parts.size() < 2) return run;
  std::vector<std::u16string> lowered;
  lowered.reserve(parts.size());
  for (const TItemRun& part : parts) {
    lowered.push_back(FoldAccents(item.substr(part.Start, part.End - part.Start)).Run);
  }
  const std::vector<std::u16string_view> views(lowered.begin(), lowered.end());
  TItemRun chosen = parts[StressedPart(views)];
  chosen.Part = true;
  return chosen;
}

TParagraphPlanner::TParagraphPlanner(const TDictionary& dictionary, TStressOptions options,
                                     TStressCache* cache)
    : _Dictionary(dictionary),
      _Options(options),
      _Cache(options.Literal    ? nullptr
             : cache != nullptr ? cache
                                : &_OwnCache) {}

TParagraphPlan::TParagraphPlan(TParagraphPlanner& planner, std::u16string_view paragraph,
                               bool broken)
    : _Planner(planner), _Paragraph(paragraph), _Broken(broken) {
  // The notations of a paragraph's items point into the cache, so it starts afresh only
  // between paragraphs; its entries keep their place while it grows.
  if (planner._Cache != nullptr && planner._Cache->size() >= kStressCacheEntries) {
    planner._Cache->clear();
  }
  if (paragraph.empty() && !broken) {
    return;
  }
  for (std::size_t start = 0;; ++_Count) {
    const std::size_t space = paragraph.find(kSpace, start);
    const std::size_t end = space == std::u16string_view::npos ? paragraph.size() : space;
    if (ItemLength(end - start, space == std::u16string_view::npos) > kShortItemLength) {
      _LowercasedUntil = _Count + 1;
    }
    if (space == std::u16string_view::npos) {
      ++_Count;
      return;
    }
    start = space + 1;
  }
}

const TPlannedItem* TParagraphPlan::Next() {
  if (_Next >= _Count) {
    return nullptr;
  }
  const TStressOptions& options = _Planner._Options;
  const bool classic = options.Style == TNotationStyle::Classic;
  const std::size_t space = _Paragraph.find(kSpace, _NextStart);
  const std::size_t end = space == std::u16string_view::npos ? _Paragraph.size() : space;
  TPlannedItem& item = _Item;
  item = TPlannedItem{};
  item.Index = _Next;
  item.Start = _NextStart;
  item.Text = _Paragraph.substr(_NextStart, end - _NextStart);
  ++_Next;
  _NextStart = end + 1;

  item.Long = ItemLength(item.Text.size(), space == std::u16string_view::npos) > kShortItemLength;
  const bool longItem = item.Long;
  const bool dictionaryFirst = options.Order == TStressingOrder::DictionaryFirst;
  // The styles that keep the text mark every word of the dictionary-first order, short or not.
  const bool everyWord = dictionaryFirst && !classic;
  std::optional<TRunBounds> bounds;
  if (options.Literal && (longItem || everyWord)) {
    if (const std::optional<TWordRun> found =
            FindWordRun(AsciiLowerCase(std::u16string(item.Text)), false)) {
      bounds = TRunBounds{found->Left.size(), found->Left.size() + found->Run.size()};
    }
  } else {
    bounds = ScanRunBounds(item.Text);
  }
  if (!bounds) {
    item.Kind = TItemKind::NoWordCharacters;
    item.Lowercased = classic && (longItem || item.Index < _LowercasedUntil);
    return &item;
  }
  item.RunStart = bounds->Start;
  item.RunEnd = bounds->End;
  if (!longItem && !everyWord) {
    item.Kind = TItemKind::Short;
    item.Lowercased = classic && item.Index < _LowercasedUntil;
    return &item;
  }
  if (dictionaryFirst && AlreadyStressed(item.Text)) {
    item.Kind = TItemKind::AlreadyStressed;
    return &item;
  }
  item.Kind = TItemKind::Word;
  item.Lowercased = classic;
  TItemRun found{bounds->Start, bounds->End};
  if (dictionaryFirst) {
    found = FindItemRun(item.Text, *bounds, {.Accents = true, .Parts = everyWord});
  }
  item.RunStart = found.Start;
  item.RunEnd = found.End;
  const std::u16string_view typed = item.Text.substr(item.RunStart, item.RunEnd - item.RunStart);
  std::u16string& run = _Planner._Run;
  std::optional<TFoldedRun> folded;
  if (found.Accented) {
    folded = FoldAccents(typed);
    run = folded->Run;
  } else {
    run.clear();
    AppendLowered(typed, run);
  }
  const TRunNotation& noted =
      _Planner.Noted(run, *this, item.Index, found.Accented, folded && folded->FinalAcute);
  item.Word = &noted;
  item.Letters = noted.Letters;
  item.Marked = !classic && !TouchesForeignLetter(item.Text.substr(0, item.RunStart),
                                                  item.Text.substr(item.RunEnd));
  _AccentedReady = false;
  _Syllabled = false;
  const bool syllables = MarksSyllables(options.Style);
  if (!found.Accented && !found.Part) {
    if (syllables) MarkSyllables(item, typed, false);
    return &item;
  }
  // A folded word or a part of one is written for this item alone, from its typed letters.
  _Own = noted;
  if (found.Part && !classic && _Own.Letters.empty()) {
    _Own.Letters = PartLetters(_Own, options.Style == TNotationStyle::Accents);
  }
  if (folded) {
    _Own.Decision.FoldedAccents = true;
    _Own.Classic = ClassicTyped(typed, *folded, _Own.Classic);
    _Letters.clear();
    for (const TStressedLetter& letter : _Own.Letters) {
      if (letter.Position >= folded->Typed.size()) break;
      const std::size_t at = folded->Typed[letter.Position];
      if (_Letters.empty() || _Letters.back().Position != at)
        _Letters.push_back({at, letter.Level});
    }
    _Own.Letters.swap(_Letters);
    if (options.Style == TNotationStyle::Accents) {
      AccentTyped(typed, _Own.Letters, _Accented, _Letters);
      _Own.Letters.swap(_Letters);
      _AccentedReady = true;
    }
  }
  item.Word = &_Own;
  item.Letters = _Own.Letters;
  // A folded word's division is made on its typed letters; a part's cached one serves unless
  // the part was given its letters here.
  if (syllables) MarkSyllables(item, typed, folded || _Own.Division.Syllables.empty());
  return &item;
}

namespace {

// IsAllCapitals tells whether a run typed in capitals throughout has two letters or more.
bool IsAllCapitals(std::u16string_view typed) {
  // Most words start with a small letter.
  if (typed.empty() || (typed[0] >= u'a' && typed[0] <= u'z')) return false;
  std::size_t letters = 0;
  for (const char16_t c : typed) {
    if (LatinLower(c) != c) {
      ++letters;
    } else if (LatinUpper(c) != c) {
      return false;
    }
  }
  return letters >= 2;
}

}  // namespace

void TParagraphPlan::MarkSyllables(TPlannedItem& item, std::u16string_view typed, bool divide) {
  const TStressOptions& options = _Planner._Options;
  item.Letters = {};
  if (!item.Marked || item.Word->Letters.empty()) {
    return;
  }
  const TSyllableDivision* division = &item.Word->Division;
  item.Letters = item.Word->SyllableLetters;
  if (divide) {
    _Division = DivideSyllables(typed, item.Word->Letters, options.Variant);
    _StyleLetters = SyllableLetters(_Division, options.Style);
    division = &_Division;
    item.Letters = _StyleLetters;
  }
  const std::vector<TSyllable>& syllables = division->Syllables;
  _SyllableText.clear();
  if (options.Style == TNotationStyle::Capitals) {
    // The stressed syllable in capitals; a word typed in capitals shows it by the others in
    // lowercase.
    _SyllableText.assign(typed);
    if (IsAllCapitals(typed)) {
      for (char16_t& c : _SyllableText) c = LatinLower(c);
    }
    if (division->Primary) {
      const TSyllable& primary = syllables[*division->Primary];
      for (std::size_t i = primary.Begin; i < primary.End && i < typed.size(); ++i) {
        _SyllableText[i] = LatinUpper(typed[i]);
      }
    }
  } else if (options.Style == TNotationStyle::Marks) {
    for (std::size_t k = 0; k < syllables.size(); ++k) {
      const TStressLevel level = LevelOfSyllable(*division, k);
      if (level == TStressLevel::Primary) _SyllableText += u'\u02C8';
      if (level == TStressLevel::Secondary) _SyllableText += u'\u02CC';
      _SyllableText += typed.substr(syllables[k].Begin, syllables[k].End - syllables[k].Begin);
    }
  }
  _Syllabled = true;
}

const TRunNotation& TParagraphPlanner::Noted(const std::u16string& run, TParagraphPlan& plan,
                                             std::size_t q, bool accented, bool finalAcute) {
  const auto isHeteronym = [this, &run] {
    return _Options.Order == TStressingOrder::DictionaryFirst && _Options.Heteronyms &&
           FindHeteronym(run) != nullptr;
  };
  const auto contextOf = [&plan, q, accented, finalAcute] {
    if (!plan._Items) {
      plan._Items = SplitItemViews(plan._Paragraph);
    }
    TWordContext context = ContextOfItem(std::span<const std::u16string_view>(*plan._Items), q);
    context.Accented = accented;
    context.FinalAcute = finalAcute;
    return context;
  };
  // A word typed with a final é that no heteronym reading decides depends on nothing else of
  // its context; it is kept under its run and a separator that no run holds.
  if (finalAcute && !isHeteronym()) {
    TWordContext context;
    context.Accented = accented;
    context.FinalAcute = true;
    if (_Cache == nullptr) {
      _Scratch = NoteRun(_Dictionary, run, _Options, context);
      return _Scratch;
    }
    const std::u16string key = run + u'\x1e';
    auto cached = _Cache->find(key);
    if (cached == _Cache->end()) {
      cached = Remember(*_Cache, key, NoteRun(_Dictionary, run, _Options, context));
    }
    return cached->second;
  }
  if (_Cache == nullptr) {
    _Scratch = NoteRun(_Dictionary, run, _Options, isHeteronym() ? contextOf() : TWordContext{});
    return _Scratch;
  }
  // Every word is looked up once by its run, so a word outside the heteronym table costs no
  // more than one lookup. A heteronym is remembered there with an empty form, which no word's
  // form is, and its notations under its run and context class.
  auto cached = _Cache->find(run);
  if (cached == _Cache->end()) {
    cached = Remember(*_Cache, run,
                      isHeteronym() ? TRunNotation{} : NoteRun(_Dictionary, run, _Options));
  }
  if (!cached->second.Classic.empty()) {
    return cached->second;
  }
  TWordContext context = contextOf();
  // The notations depend on the context only through the reading chosen, so they are kept
  // under the run and the reading; each occurrence keeps its own reason, which names what
  // decided. Runs hold word characters only, so the separator cannot occur in a word.
  THeteronymDecision decision = DecideHeteronym(*FindHeteronym(run), context);
  std::u16string key = run;
  key += u'\x1f';
  key += static_cast<char16_t>(u'0' + static_cast<unsigned>(decision.Reading));
  auto decided = _Cache->find(key);
  if (decided == _Cache->end()) {
    decided = Remember(*_Cache, key, NoteRun(_Dictionary, run, _Options, context));
  }
  _Scratch = decided->second;
  _Scratch.Decision.Heteronym = std::move(decision);
  return _Scratch;
}

TShownItem TParagraphPlan::Shown(TNotationStyle style) {
  const TPlannedItem& item = _Item;
  const bool word = item.Kind == TItemKind::Word;
  const std::u16string_view before = item.Text.substr(0, item.RunStart);
  const std::u16string_view run = item.Text.substr(item.RunStart, item.RunEnd - item.RunStart);
  const std::u16string_view after = item.Text.substr(item.RunEnd);
  switch (style) {
    case TNotationStyle::Classic:
      if (!word) return {item.Text, {}, {}, item.Lowercased};
      return {before, item.Word->Classic, after, true};
    case TNotationStyle::Accents:
      if (!word || !item.Marked || item.Word->Letters.empty()) break;
      if (_Planner._Options.Style == TNotationStyle::Accents) {
        if (_AccentedReady) return {before, _Accented, after, false};
        _Accented.assign(run);
        ApplyAccents(_Accented, item.Word->Letters);
      } else {
        // The other styles' letters cover whole syllables; accents mark one letter of each.
        std::vector<TStressedLetter> letters = item.Word->Letters;
        OnePerSyllable(letters);
        AccentTyped(run, letters, _Accented, _Letters);
      }
      return {before, _Accented, after, false};
    case TNotationStyle::Capitals:
    case TNotationStyle::Marks:
      if (word && _Syllabled && _Planner._Options.Style == style) {
        return {before, _SyllableText, after, false};
      }
      break;
    case TNotationStyle::Highlight:
    case TNotationStyle::Pattern:
      break;
  }
  return {item.Text, {}, {}, false};
}

void AppendShown(const TShownItem& shown, std::u16string& out) {
  if (shown.Lowercased) {
    AppendLowered(shown.Before, out);
    out += shown.Middle;
    AppendLowered(shown.After, out);
  } else {
    out += shown.Before;
    out += shown.Middle;
    out += shown.After;
  }
}

void AppendLetters(const TPlannedItem& item, std::size_t offset,
                   std::vector<TStressedLetter>& out) {
  if (item.Word == nullptr || !item.Marked) {
    return;
  }
  for (const TStressedLetter& letter : item.Letters) {
    out.push_back({offset + item.RunStart + letter.Position, letter.Level});
  }
}

std::optional<TWordRun> FindWordRun(const std::u16string& item, bool jit) {
  TPattern pattern;
  pattern.SetJit(jit);
  pattern.SetRegEx(FixedPatternText(TFixedPatternId::WordRun));
  pattern.SetOptions(preCaseLess);
  pattern.SetSubject(item);
  if (!pattern.Match()) {
    return std::nullopt;
  }
  return TWordRun{pattern.SubjectLeft(), pattern.Groups(1), pattern.SubjectRight()};
}

std::optional<TRunBounds> ScanRunBounds(std::u16string_view item) {
  const auto start = std::find_if(item.begin(), item.end(), IsAsciiWordChar);
  if (start == item.end()) {
    return std::nullopt;
  }
  const auto end = std::find_if_not(start, item.end(), IsAsciiWordChar);
  return TRunBounds{static_cast<std::size_t>(start - item.begin()),
                    static_cast<std::size_t>(end - item.begin())};
}

}  // namespace lexipulse
