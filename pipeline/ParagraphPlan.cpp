#include "pipeline/ParagraphPlan.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/FixedPatterns.h"
#include "engine/Heteronyms.h"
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

// Remember keeps a notation in the cache.
TStressCache::iterator Remember(TStressCache& cache, const std::u16string& key,
                                TRunNotation notation) {
  return cache.emplace(key, std::move(notation)).first;
}

}  // namespace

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
  std::optional<TRunBounds> bounds;
  if (options.Literal && longItem) {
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
  if (!longItem) {
    item.Kind = TItemKind::Short;
    item.Lowercased = classic && item.Index < _LowercasedUntil;
    return &item;
  }
  if (options.Order == TStressingOrder::DictionaryFirst && AlreadyStressed(item.Text)) {
    item.Kind = TItemKind::AlreadyStressed;
    return &item;
  }
  item.Kind = TItemKind::Word;
  item.Lowercased = classic;
  std::u16string& run = _Planner._Run;
  run.clear();
  AppendLowered(item.Text.substr(item.RunStart, item.RunEnd - item.RunStart), run);
  item.Word = &_Planner.Noted(run, *this, item.Index);
  item.Marked = !classic && !TouchesForeignLetter(item.Text.substr(0, item.RunStart),
                                                  item.Text.substr(item.RunEnd));
  return &item;
}

const TRunNotation& TParagraphPlanner::Noted(const std::u16string& run, TParagraphPlan& plan,
                                             std::size_t q) {
  const auto isHeteronym = [this, &run] {
    return _Options.Order == TStressingOrder::DictionaryFirst && _Options.Heteronyms &&
           FindHeteronym(run) != nullptr;
  };
  const auto contextOf = [&plan, q] {
    if (!plan._Items) {
      plan._Items = SplitItemViews(plan._Paragraph);
    }
    return ContextOfItem(std::span<const std::u16string_view>(*plan._Items), q);
  };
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
  // Runs hold word characters only, so the separator cannot occur in a word.
  std::u16string key = run;
  key += u'\x1f';
  key += static_cast<char16_t>(ContextClass(context));
  auto decided = _Cache->find(key);
  if (decided == _Cache->end()) {
    decided = Remember(*_Cache, key, NoteRun(_Dictionary, run, _Options, context));
  }
  // Contexts of one class give the same reading, but each its own reason, which names the
  // neighbour that decided.
  _Scratch = decided->second;
  _Scratch.Decision.Heteronym = DecideHeteronym(*FindHeteronym(run), context);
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
      _Accented.assign(run);
      ApplyAccents(_Accented, item.Word->Letters);
      return {before, _Accented, after, false};
    case TNotationStyle::Highlight:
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
  for (const TStressedLetter& letter : item.Word->Letters) {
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
