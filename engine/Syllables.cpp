#include "engine/Syllables.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/HyphenPatterns.h"
#include "engine/Notation.h"

namespace lexipulse {

namespace {

// TSegment is one stretch of letters of the typed word between hyphens, folded to lowercase
// ASCII for the patterns: Letters[i] comes from the typed character at Typed[i], Stress[i] is
// the level given for that letter (0 none, 1 primary, 2 secondary), and Accented[i] tells
// whether it was typed with an accent (2 for a diaeresis, 1 for any other).
struct TSegment {
  std::string Letters;
  std::vector<std::size_t> Typed;
  std::vector<int> Stress;
  std::vector<int> Accented;
};

// TSpan is a stretch [Begin, End) of a segment's letters.
struct TSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

bool IsAeiou(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// IsDiaeresis tells whether c is a Latin vowel letter with a diaeresis (ä ë ï ö ü ÿ).
bool IsDiaeresis(char16_t c) {
  return c == 0x00C4 || c == 0x00CB || c == 0x00CF || c == 0x00D6 || c == 0x00DC || c == 0x00E4 ||
         c == 0x00EB || c == 0x00EF || c == 0x00F6 || c == 0x00FC || c == 0x00FF || c == 0x0178;
}

bool IsHyphen(char16_t c) { return c == u'-' || c == 0x2010 || c == 0x2011; }

// IsLetterOfWord tells whether c is a letter that the division folds and reads.
bool IsLetterOfWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || !FoldedLetter(c).empty();
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.substr(std::min(at, text.size())).starts_with(prefix);
}

bool TailIs(std::string_view text, std::size_t at, std::initializer_list<std::string_view> tails) {
  const std::string_view tail = text.substr(std::min(at, text.size()));
  return std::find(tails.begin(), tails.end(), tail) != tails.end();
}

// TSegmentDivision is how one segment divides: the nucleus of each syllable and the position
// where each syllable after the first begins, in letters of the segment.
struct TSegmentDivision {
  std::vector<TSpan> Nuclei;
  std::vector<std::size_t> Starts;
};

// TNucleusFinder finds the vowel nuclei of a segment: which letters spell vowels, which of
// them are silent, and where a run of vowel letters holds two sounds (cre-ate, be-ing).
class TNucleusFinder {
 public:
  TNucleusFinder(const TSegment& segment, const std::vector<bool>& breaks)
      : _W(segment.Letters),
        _Typed(segment.Typed),
        _Stress(segment.Stress),
        _Accented(segment.Accented),
        _Breaks(breaks),
        _Vowel(_W.size(), false),
        _Silent(_W.size(), false) {}

  std::vector<TSpan> Find() {
    SpellVowels();
    FindFirstVowel();
    MarkSilent();
    KeepStressedVowels();
    FindFirstVowel();
    std::vector<TSpan> nuclei = SplitGroups();
    // A segment whose only vowel letters were taken for consonants or silent (mcqu) keeps its
    // first vowel letter as its nucleus.
    if (nuclei.empty()) {
      for (std::size_t i = 0; i < _W.size(); ++i) {
        if (IsAeiou(_W[i]) || _W[i] == 'y') {
          _Vowel[i] = true;
          _Silent[i] = false;
          nuclei.push_back({i, i + 1});
          break;
        }
      }
    }
    return nuclei;
  }

  // Silent tells whether letter i is a vowel letter that makes no sound (stroke, hopes).
  bool Silent(std::size_t i) const { return _Silent[i]; }

 private:
  // SpellVowels marks the letters that spell vowels: a, e, i, o, u, but the u of qu and the u
  // of gu before a vowel (quick, guess); y after a consonant or a vowel, but not before a vowel
  // at the start of a segment or after a consonant (yes, lawyer), where it is a consonant.
  void SpellVowels() {
    const std::size_t n = _W.size();
    for (std::size_t i = 0; i < n; ++i) {
      const char c = _W[i];
      const bool nextAeiou = i + 1 < n && IsAeiou(_W[i + 1]);
      if (c == 'y') {
        if (i == 0) {
          _Vowel[i] = !nextAeiou;
        } else {
          // Between vowels it ends the vowel before (play-er), unless that is an i (Pri-ya)
          // or the patterns break before it (be-yond).
          _Vowel[i] =
              (_Vowel[i - 1] && _W[i - 1] != 'i' && !_Breaks[i]) || !nextAeiou || _W[i + 1] == 'i';
        }
        continue;
      }
      if (!IsAeiou(c)) continue;
      _Vowel[i] = true;
      if (c == 'u' && i > 0 && _W[i - 1] == 'q') _Vowel[i] = false;
      // The u of gu before a vowel is silent (guess, language), but not in a final -gue,
      // -gues or -gued after a consonant (argue), which a later step reads.
      if (c == 'u' && i > 0 && _W[i - 1] == 'g' && nextAeiou &&
          !TailIs(_W, i + 1, {"e", "es", "ed"})) {
        _Vowel[i] = false;
      }
    }
  }

  // FindFirstVowel keeps the position of the first vowel letter, so that asking whether a
  // vowel comes before a letter costs nothing however long the word.
  void FindFirstVowel() {
    _FirstVowel = 0;
    while (_FirstVowel < _W.size() && !_Vowel[_FirstVowel]) ++_FirstVowel;
  }

  bool VowelBefore(std::size_t position) const { return _FirstVowel < position; }

  // Syllabic tells whether the e at position ends a syllabic -le or -re (ta-ble, cen-tre,
  // bot-tles): l or r after a consonant other than itself.
  bool Syllabic(std::size_t position) const {
    if (position < 2) return false;
    const char before = _W[position - 1];
    return (before == 'l' || before == 'r') && !_Vowel[position - 2] &&
           _W[position - 2] != before && _W[position - 2] != 'w';
  }

  void Silence(std::size_t i) {
    // A letter typed with an accent is sounded (résumé).
    if (_Accented[i] != 0) return;
    _Vowel[i] = false;
    _Silent[i] = true;
    if (i == _FirstVowel) FindFirstVowel();
  }

  // MarkSilent silences the e that makes no syllable: the final e after a consonant (stroke,
  // unique), but a syllabic -le or -re; the e of a final -es or -ed where no hissing sound or
  // t or d comes before it (hopes, jumped); the ue of a final -gue after a vowel or n (vague,
  // tongue); and the e that ends a piece of a compound or a word before its suffix, where the
  // patterns break after it (state-ment, fire-work).
  void MarkSilent() {
    const std::size_t n = _W.size();
    if (n >= 4 && _W.ends_with("gue") && (_Vowel[n - 4] || _W[n - 4] == 'n')) {
      Silence(n - 2);
      Silence(n - 1);
      return;
    }
    auto alone = [&](std::size_t i) { return i > 0 && !_Vowel[i - 1] && _W[i] == 'e'; };
    if (n >= 2 && alone(n - 1) && VowelBefore(n - 1) && !Syllabic(n - 1)) Silence(n - 1);
    if (n >= 3 && alone(n - 2) && VowelBefore(n - 2) && !Syllabic(n - 2)) {
      const char before = _W[n - 3];
      const char beforeThat = n >= 4 ? _W[n - 4] : '\0';
      if (_W[n - 1] == 's') {
        const bool hissing = std::string_view("sxzcg").find(before) != std::string_view::npos ||
                             (before == 'h' && (beforeThat == 'c' || beforeThat == 's'));
        if (!hissing) Silence(n - 2);
      } else if (_W[n - 1] == 'd' && before != 't' && before != 'd') {
        Silence(n - 2);
      }
    }
    // The combining form tele- sounds its e before the break (tel-e-vi-sion).
    const bool tele = _W.starts_with("tele");
    for (std::size_t i = 2; i + 1 < n; ++i) {
      if (_W[i] != 'e' || !alone(i) || _Vowel[i + 1]) continue;
      // The e of every, everyone, everything is not said.
      // It goes with the consonants around it (ev-ery), so it is not marked silent.
      if (i >= 2 && _W[i - 1] == 'v' && _W[i - 2] == 'e' && StartsWith(_W, i + 1, "ry")) {
        if (_Accented[i] == 0 && _Stress[i] == 0) _Vowel[i] = false;
        continue;
      }
      if (!_Breaks[i + 1] || _Breaks[i] || (tele && i == 3)) continue;
      if (IsAeiou(_W[i - 2]) && VowelBefore(i - 1)) Silence(i);
    }
  }

  // KeepStressedVowels makes every stressed vowel letter part of a nucleus: the stress the
  // engine found says it is sounded (the e of cafe).
  void KeepStressedVowels() {
    for (std::size_t i = 0; i < _W.size(); ++i) {
      if (_Stress[i] != 0 && (IsAeiou(_W[i]) || _W[i] == 'y')) {
        _Vowel[i] = true;
        _Silent[i] = false;
      }
    }
  }

  // GlideBefore tells whether the i at position glides into the vowel after it, as in the
  // endings -tion, -cial, -sion, -cious, -gion, -tian, -llion, -nion (nation, special,
  // million, onion), so that the two spell one sound.
  bool GlideBefore(std::size_t position) const {
    if (position < 2) return false;
    const char before = _W[position - 1];
    const std::size_t next = position + 1;
    const bool ending = StartsWith(_W, next, "on") || StartsWith(_W, next, "ou") ||
                        StartsWith(_W, next, "al") || StartsWith(_W, next, "an") ||
                        StartsWith(_W, next, "en") || TailIs(_W, next, {"a", "as"});
    if (!ending) return false;
    if (std::string_view("cstxg").find(before) != std::string_view::npos) return true;
    const bool onEnding = StartsWith(_W, next, "on");
    return onEnding && (before == 'n' || (before == 'l' && _W[position - 2] == 'l'));
  }

  // Hiatus tells whether the vowel letters at p - 1 and p, in one run, spell two sounds.
  bool Hiatus(std::size_t p, std::size_t groupBegin) const {
    const char a = _W[p - 1];
    const char b = _W[p];
    // The two letters of one typed ligature (ae of æ) are never two sounds.
    if (_Typed[p] == _Typed[p - 1]) return false;
    // A diaeresis says that its vowel is sounded apart (naïve, Zoë).
    if (_Accented[p] == 2) return true;
    if (_Breaks[p]) return true;
    if (b == 'i' && TailIs(_W, p, {"ing", "ings", "ingly"})) return true;
    if (a == 'y' && p - 1 > groupBegin) return true;
    if (a == 'i' && b == 'i') return true;
    if (a == 'i' && b == 'e') {
      const bool glide = GlideBefore(p - 1) && StartsWith(_W, p + 1, "n");
      const bool sounded = StartsWith(_W, p + 1, "nt") || StartsWith(_W, p + 1, "nc") ||
                           StartsWith(_W, p + 1, "ty") || StartsWith(_W, p + 1, "ti") ||
                           TailIs(_W, p + 1, {"t", "ts", "r", "rs", "st"});
      return sounded && !glide;
    }
    if (a == 'i' && (b == 'a' || b == 'o' || b == 'u')) return !GlideBefore(p - 1);
    if (a == 'e' && b == 'o') {
      const bool glide = p >= 3 && (_W[p - 2] == 'g' || _W[p - 2] == 'c');
      // People and leopard say their eo as one vowel.
      const bool oneSound = (p >= 2 && _W[p - 2] == 'p' && StartsWith(_W, p + 1, "pl")) ||
                            StartsWith(_W, p + 1, "pard");
      return !glide && !oneSound;
    }
    if (a == 'e' && b == 'a') return p + 1 == _W.size() && VowelBefore(groupBegin);
    if (a == 'e' && b == 'u') return TailIs(_W, p + 1, {"m", "ms"});
    if (a == 'u' && (b == 'a' || b == 'o')) return true;
    if (a == 'u' && b == 'i') {
      return StartsWith(_W, p + 1, "n") || StartsWith(_W, p + 1, "d") ||
             StartsWith(_W, p + 1, "ty") ||
             (StartsWith(_W, p + 1, "t") && p + 2 < _W.size() && IsAeiou(_W[p + 2]));
    }
    if (a == 'u' && b == 'e') {
      return p + 1 < _W.size() && !_Vowel[p + 1] && !TailIs(_W, p + 1, {"s", "d"});
    }
    if (a == 'a' && b == 'o') return true;
    if ((a == 'o' || a == 'a') && b == 'i') return TailIs(_W, p + 1, {"c", "cs", "cal"});
    return false;
  }

  // SplitGroups cuts the runs of vowel letters into nuclei; the stressed letters of one level
  // that touch stay one nucleus.
  std::vector<TSpan> SplitGroups() const {
    std::vector<TSpan> nuclei;
    const std::size_t n = _W.size();
    for (std::size_t i = 0; i < n;) {
      if (!_Vowel[i]) {
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      while (end < n && _Vowel[end]) ++end;
      std::size_t begin = i;
      for (std::size_t p = i + 1; p < end; ++p) {
        const bool oneStress = _Stress[p] != 0 && _Stress[p] == _Stress[p - 1];
        if (!oneStress && Hiatus(p, i)) {
          nuclei.push_back({begin, p});
          begin = p;
        }
      }
      nuclei.push_back({begin, end});
      i = end;
    }
    return nuclei;
  }

  const std::string& _W;
  const std::vector<std::size_t>& _Typed;
  const std::vector<int>& _Stress;
  const std::vector<int>& _Accented;
  const std::vector<bool>& _Breaks;
  std::vector<bool> _Vowel;
  std::vector<bool> _Silent;
  std::size_t _FirstVowel = 0;
};

bool IsDigraph(std::string_view pair) {
  return pair == "ch" || pair == "sh" || pair == "th" || pair == "ph" || pair == "wh" ||
         pair == "gh";
}

// BoundaryBetween is where the syllable of the nucleus next begins, after the nucleus before:
// at a break of the patterns between the two, or else by the consonants between them. One goes
// to the next syllable (o-pen), but stays with a single a or e before r (ver-y, ar-e-a), with a
// stressed short vowel letter (lem-on, cit-y), as an x (tax-i), as a w after o or e (pow-er),
// as an n or l before a gliding i (on-ion) and as the n of -tion, -sion before more letters
// (na-tion-al). Of two or more the first stays (win-ter), a pair that spells one sound goes
// together (fa-ther, pick-et), and a final -le takes the consonant before it (ta-ble, sim-ple).
std::size_t BoundaryBetween(const TSegment& segment, const std::vector<bool>& breaks,
                            const TNucleusFinder& finder, TSpan before, TSpan next) {
  const std::string& w = segment.Letters;
  std::size_t low = before.End;
  for (std::size_t i = before.End; i < next.Begin; ++i) {
    if (finder.Silent(i)) low = i + 1;
  }
  const std::size_t count = next.Begin - low;
  if (count == 0) return next.Begin;
  const char first = w[low];
  const std::size_t length = before.End - before.Begin;
  const char vowel = w[before.Begin];
  if (count == 1) {
    // The glides keep their consonant whatever the patterns say.
    const bool gliding = next.End - next.Begin >= 2 && w[next.Begin] == 'i';
    const bool afterGlide = length == 2 && vowel == 'i' && w[before.Begin + 1] == 'o';
    if ((gliding && (first == 'n' || first == 'l')) || (afterGlide && first == 'n')) {
      return next.Begin;
    }
    // A y that is a consonant begins the syllable of the vowel after it (Pri-ya).
    if (first == 'y') return low;
  }
  // The patterns were made to keep two letters before a break and three after it; a break
  // nearer the edges is taken only where no rule below decides.
  std::optional<std::size_t> weak;
  for (std::size_t b = low; b <= next.Begin; ++b) {
    if (!breaks[b]) continue;
    if (b >= 2 && b + 3 <= w.size()) return b;
    if (!weak) weak = b;
  }
  const bool finalLe = next.Begin >= 2 && w[next.Begin] == 'e' && next.End == next.Begin + 1 &&
                       next.End + 1 >= w.size() &&
                       (w[next.Begin - 1] == 'l' || w[next.Begin - 1] == 'r') && count >= 2;
  if (finalLe) {
    const bool ck = next.Begin >= 3 && w.compare(next.Begin - 3, 2, "ck") == 0;
    return std::max(low, next.Begin - (ck ? 1 : 2));
  }
  if (count == 1) {
    const bool gliding = next.End - next.Begin >= 2 && w[next.Begin] == 'i';
    const bool stressed = segment.Stress[before.Begin] != 0 && segment.Stress[next.Begin] != 1;
    // A vowel before a silent e is long (love-ly); so, mostly, is u, and a vowel that begins
    // the word (o-pen).
    const bool shortVowel =
        length == 1 && vowel != 'u' && vowel != 'y' && before.Begin > 0 && low == before.End;
    if (weak) return *weak;
    if (stressed && shortVowel && !gliding) return next.Begin;
    const bool stays = first == 'x' || (first == 'w' && (vowel == 'o' || vowel == 'e')) ||
                       (first == 'r' && length == 1 && (vowel == 'a' || vowel == 'e') &&
                        (before.Begin > 0 || segment.Stress[before.Begin] != 0));
    return stays ? next.Begin : low;
  }
  if (weak) return *weak;
  const std::string_view pair = std::string_view(w).substr(low, 2);
  // A stop or f before r or l begins a syllable together after an unstressed vowel (dis-a-gree,
  // de-cline).
  const bool cluster = count == 2 &&
                       std::string_view("bcdfgkpt").find(pair[0]) != std::string_view::npos &&
                       (pair[1] == 'r' || (pair[1] == 'l' && pair[0] != 't' && pair[0] != 'd'));
  if (cluster && segment.Stress[before.Begin] == 0) return low;
  if (StartsWith(w, low, "tch") || StartsWith(w, low, "dg")) return low + (first == 't' ? 3 : 2);
  if (pair == "ck" || pair == "ng" || (IsDigraph(pair) && count > 2)) return low + 2;
  if (IsDigraph(pair)) return low;
  return low + 1;
}

// DivideSegment divides the letters of one segment.
TSegmentDivision DivideSegment(const TSegment& segment, TVariant variant) {
  const std::vector<bool> breaks = HyphenBreaks(segment.Letters, variant);
  std::vector<bool> allBreaks = breaks;
  allBreaks.push_back(false);
  TNucleusFinder finder(segment, allBreaks);
  TSegmentDivision division;
  division.Nuclei = finder.Find();
  for (std::size_t k = 1; k < division.Nuclei.size(); ++k) {
    std::size_t start =
        BoundaryBetween(segment, allBreaks, finder, division.Nuclei[k - 1], division.Nuclei[k]);
    // A syllable cannot begin inside a typed ligature (the ss of ß); it begins after it.
    if (start > 0 && start < division.Nuclei[k].Begin &&
        segment.Typed[start] == segment.Typed[start - 1]) {
      ++start;
    }
    division.Starts.push_back(start);
  }
  return division;
}

// StressOfTyped gives each typed position its stress level: the first run of adjacent primary
// letters, and every secondary letter.
std::vector<int> StressOfTyped(std::size_t size, const std::vector<TStressedLetter>& stressed) {
  std::vector<int> levels(size, 0);
  std::vector<std::size_t> primary;
  for (const TStressedLetter& letter : stressed) {
    if (letter.Position >= size || letter.Level == TStressLevel::Unstressed) continue;
    if (letter.Level == TStressLevel::Primary) {
      primary.push_back(letter.Position);
    } else {
      levels[letter.Position] = 2;
    }
  }
  std::sort(primary.begin(), primary.end());
  for (std::size_t i = 0; i < primary.size(); ++i) {
    if (i > 0 && primary[i] != primary[i - 1] + 1) break;
    levels[primary[i]] = 1;
  }
  return levels;
}

}  // namespace

TSyllableDivision DivideSyllables(std::u16string_view word,
                                  const std::vector<TStressedLetter>& stressed, TVariant variant) {
  const std::vector<int> typedStress = StressOfTyped(word.size(), stressed);
  // Fold each stretch between hyphens; characters that are not letters (apostrophes, digits,
  // combining marks) are left out and go with the syllable they follow.
  std::vector<TSegment> segments(1);
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t c = word[i];
    if (IsHyphen(c)) {
      if (!segments.back().Letters.empty()) segments.emplace_back();
      continue;
    }
    if (IsCombiningMark(c)) {
      // A combining mark accents the letter before it; a diaeresis (U+0308) sounds it apart.
      if (!segments.back().Accented.empty() && i > 0 && IsLetterOfWord(word[i - 1])) {
        segments.back().Accented.back() = c == 0x0308 ? 2 : 1;
      }
      continue;
    }
    if (!IsLetterOfWord(c)) continue;
    const std::u16string_view folded = FoldedLetter(c);
    auto add = [&](char16_t letter) {
      segments.back().Letters.push_back(static_cast<char>(letter));
      segments.back().Typed.push_back(i);
      segments.back().Stress.push_back(typedStress[i]);
      segments.back().Accented.push_back(folded.empty() ? 0 : (IsDiaeresis(c) ? 2 : 1));
    };
    if (folded.empty()) add(LatinLower(c));
    for (const char16_t letter : folded) add(letter);
  }

  TSyllableDivision division;
  std::vector<std::pair<std::size_t, TSyllable>> found;  // typed start and nucleus
  for (const TSegment& segment : segments) {
    if (segment.Letters.empty()) continue;
    const TSegmentDivision part = DivideSegment(segment, variant);
    for (std::size_t k = 0; k < part.Nuclei.size(); ++k) {
      const std::size_t startLetter = k == 0 ? 0 : part.Starts[k - 1];
      TSyllable syllable;
      syllable.NucleusBegin = segment.Typed[part.Nuclei[k].Begin];
      syllable.NucleusEnd = segment.Typed[part.Nuclei[k].End - 1] + 1;
      found.push_back({segment.Typed[startLetter], syllable});
    }
  }
  if (found.empty()) {
    division.Syllables.push_back({0, word.size(), 0, 0});
  } else {
    found.front().first = 0;
    for (std::size_t k = 0; k < found.size(); ++k) {
      TSyllable syllable = found[k].second;
      syllable.Begin = found[k].first;
      syllable.End = k + 1 < found.size() ? found[k + 1].first : word.size();
      // A combining mark belongs to the letter before it, also at the end of a nucleus.
      while (syllable.NucleusEnd < syllable.End && IsCombiningMark(word[syllable.NucleusEnd])) {
        ++syllable.NucleusEnd;
      }
      division.Syllables.push_back(syllable);
    }
  }

  auto syllableAt = [&](std::size_t position) {
    const auto after = std::upper_bound(
        division.Syllables.begin(), division.Syllables.end(), position,
        [](std::size_t at, const TSyllable& syllable) { return at < syllable.Begin; });
    return static_cast<std::size_t>(after - division.Syllables.begin()) - 1;
  };
  for (std::size_t i = 0; i < typedStress.size(); ++i) {
    if (typedStress[i] == 1 && !division.Primary) division.Primary = syllableAt(i);
  }
  for (std::size_t i = 0; i < typedStress.size(); ++i) {
    if (typedStress[i] != 2) continue;
    const std::size_t k = syllableAt(i);
    if (division.Primary != k) division.Secondary.push_back(k);
  }
  std::sort(division.Secondary.begin(), division.Secondary.end());
  division.Secondary.erase(std::unique(division.Secondary.begin(), division.Secondary.end()),
                           division.Secondary.end());
  return division;
}

namespace {

// A memory of divisions in shards, each under its own lock, so that threads seldom wait.
constexpr std::size_t kDivisionShards = 16;
constexpr std::size_t kDivisionsPerShard = std::size_t{1} << 13;

struct TDivisionShard {
  std::mutex Lock;
  std::unordered_map<std::u16string, TSyllableDivision> Divisions;
};

TDivisionShard& ShardOf(const std::u16string& key) {
  static TDivisionShard shards[kDivisionShards];
  return shards[std::hash<std::u16string>{}(key) % kDivisionShards];
}

}  // namespace

TSyllableDivision RememberedDivision(std::u16string_view run,
                                     const std::vector<TStressedLetter>& stressed,
                                     TVariant variant) {
  // The key is the variant, the run and its stressed letters, which no run character can be
  // confused with.
  std::u16string key;
  key.reserve(run.size() + 2 + 2 * stressed.size());
  key += variant == TVariant::British ? u'B' : u'A';
  key += run;
  for (const TStressedLetter& letter : stressed) {
    key += u'\x1f';
    key += static_cast<char16_t>(letter.Position);
    key += static_cast<char16_t>(u'0' + static_cast<int>(letter.Level));
  }
  TDivisionShard& shard = ShardOf(key);
  {
    const std::lock_guard<std::mutex> lock(shard.Lock);
    const auto found = shard.Divisions.find(key);
    if (found != shard.Divisions.end()) return found->second;
  }
  TSyllableDivision division = DivideSyllables(run, stressed, variant);
  const std::lock_guard<std::mutex> lock(shard.Lock);
  if (shard.Divisions.size() >= kDivisionsPerShard) shard.Divisions.clear();
  shard.Divisions.emplace(std::move(key), division);
  return division;
}

TStressLevel LevelOfSyllable(const TSyllableDivision& division, std::size_t k) {
  if (division.Primary == k) return TStressLevel::Primary;
  const bool secondary = std::find(division.Secondary.begin(), division.Secondary.end(), k) !=
                         division.Secondary.end();
  return secondary ? TStressLevel::Secondary : TStressLevel::Unstressed;
}

std::vector<TStressedLetter> SyllableLetters(const TSyllableDivision& division,
                                             TNotationStyle style) {
  std::vector<TStressedLetter> letters;
  const std::vector<TSyllable>& syllables = division.Syllables;
  if (style == TNotationStyle::Capitals) {
    for (const std::size_t k : division.Secondary) {
      for (std::size_t i = syllables[k].Begin; i < syllables[k].End; ++i) {
        letters.push_back({i, TStressLevel::Secondary});
      }
    }
  } else if (style == TNotationStyle::Pattern) {
    letters.reserve(syllables.size());
    for (std::size_t k = 0; k < syllables.size(); ++k) {
      const TSyllable& syllable = syllables[k];
      const bool nucleus = syllable.NucleusEnd > syllable.NucleusBegin;
      letters.push_back(
          {nucleus ? syllable.NucleusBegin : syllable.Begin, LevelOfSyllable(division, k)});
    }
  }
  return letters;
}

std::u16string SyllablesWithDots(std::u16string_view word, const TSyllableDivision& division,
                                 std::u16string_view separator) {
  std::u16string text;
  for (std::size_t k = 0; k < division.Syllables.size(); ++k) {
    if (k > 0) text += separator;
    const TSyllable& syllable = division.Syllables[k];
    text += word.substr(syllable.Begin, syllable.End - syllable.Begin);
  }
  return text;
}

}  // namespace lexipulse
