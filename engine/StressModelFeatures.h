#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lexipulse {

// The stress model's view of a word: its vowel groups, the candidates for the primary stress,
// and the features that describe each of them. The trainer and the program share these
// definitions, so the model is evaluated on exactly what it was trained on.

// TVowelGroup is one vowel group of a word: the letters [Begin, End).
struct TVowelGroup {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// IsModelWord tells whether the model may read word: one or more letters a-z and nothing else.
bool IsModelWord(std::u16string_view word);

// IsVowelLetter tells whether the letter at index of a word of letters a-z belongs to a vowel
// group: a, e, i and o always; u unless it follows q (quiet, queen); y unless it begins the word
// (yes), so that it is the nucleus of cry-ing and closes the group of allay-ed and annoy-ance,
// as the dictionary marks them.
bool IsVowelLetter(std::u16string_view word, std::size_t index);

// IsHiatus tells whether the vowel letters at index - 1 and index of a word belong to two
// groups: after a y (cry-ing, annoy-ance), and in the pairs i-a, i-o, i-u, e-o, u-a and u-o
// (di-al, vi-o-lin, stadi-um, vide-o, actu-al, du-o), which the dictionary marks apart far more
// often than together. The pair u-i stays one group (fruit, build, bruise), though the
// dictionary splits it about twice as often as not (flu-id): splitting it was no better.
bool IsHiatus(std::u16string_view word, std::size_t index);

// NextVowelGroup gives the first vowel group that begins at or after from: a run of vowel
// letters up to a hiatus; nothing when there is none.
std::optional<TVowelGroup> NextVowelGroup(std::u16string_view word, std::size_t from);

// CountVowelGroups counts the vowel groups of word.
std::size_t CountVowelGroups(std::u16string_view word);

// SyllableWeight names the weight of a vowel group whose following group begins at next (the
// word's size for the last group): 'd' for a group of two letters or more, else by the
// consonants up to the next group, 'o' for none, 'l' for one, 'h' for more; a last group is
// 'O', 'L' or 'H' alike, and 'E' is a lone e ending the word.
char SyllableWeight(std::u16string_view word, const TVowelGroup& group, std::size_t next);

// TStressCandidate names the candidate's position in the word for the features: the group, its
// index from the start, and the number of groups of the word.
struct TStressCandidate {
  TVowelGroup Group;
  std::size_t Index = 0;
  std::size_t Count = 0;
};

// ForEachStressFeature hands every feature of a candidate to sink, one at a time: a call
// sink.Begin(kind), then sink.Add(c) for each byte of the feature, then sink.End(). A feature is
// identified by its kind and its bytes. The word is of letters a-z; '^' and '$' stand for the
// edges of the word.
template <class Sink>
void ForEachStressFeature(std::u16string_view word, const TStressCandidate& candidate, Sink& sink) {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(word.size());
  const std::ptrdiff_t begin = static_cast<std::ptrdiff_t>(candidate.Group.Begin);
  const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(candidate.Group.End);
  const std::size_t fromEnd = candidate.Count - 1 - candidate.Index;
  auto letter = [&](std::ptrdiff_t i) -> char {
    if (i < 0) return '^';
    if (i >= size) return '$';
    return static_cast<char>(word[static_cast<std::size_t>(i)]);
  };
  auto digit = [](std::size_t value, std::size_t cap) -> char {
    return static_cast<char>('0' + (value < cap ? value : cap));
  };
  auto letters = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
    for (std::ptrdiff_t i = from; i < to; ++i) sink.Add(letter(i));
  };
  // A window of left letters, the group, and right letters; a side reaches at most one edge mark.
  auto window = [&](char kind, std::ptrdiff_t left, std::ptrdiff_t right, bool position) {
    if (begin - left < -1 || end + right > size + 1) return;
    sink.Begin(kind);
    sink.Add(static_cast<char>('0' + left));
    sink.Add(static_cast<char>('0' + right));
    letters(begin - left, begin);
    sink.Add('|');
    letters(begin, end);
    sink.Add('|');
    letters(end, end + right);
    if (position) sink.Add(digit(fromEnd, 3));
    sink.End();
  };
  // The group with its context: left only, right only, and both sides at once.
  for (std::ptrdiff_t length = 0; length <= 4; ++length) window('l', length, 0, false);
  for (std::ptrdiff_t length = 1; length <= 4; ++length) window('r', 0, length, false);
  for (std::ptrdiff_t left = 1; left <= 4; ++left) {
    for (std::ptrdiff_t right = 1; left + right <= 5; ++right) window('w', left, right, false);
  }
  // The near context again, knowing how far the group stands from the end of the word.
  window('v', 1, 1, true);
  window('v', 2, 2, true);
  window('v', 0, 2, true);
  window('v', 2, 0, true);
  // The word's ending paired with the candidate's position from the end.
  for (std::ptrdiff_t length = 1; length <= 6 && length <= size; ++length) {
    sink.Begin('e');
    letters(size - length, size);
    sink.Add(digit(fromEnd, 4));
    sink.End();
  }
  // The word's beginning paired with the candidate's position from the start.
  for (std::ptrdiff_t length = 1; length <= 5 && length <= size; ++length) {
    sink.Begin('b');
    letters(0, length);
    sink.Add(digit(candidate.Index, 4));
    sink.End();
  }
  // The weights of the word's last four groups with the candidate's position from the end, and
  // the candidate's own weight and the next group's with its position: the shape the stress of
  // a word without a known relative most often follows.
  char weights[4] = {};
  std::size_t kept = 0;
  char own = 0;
  char next = 0;
  std::size_t index = 0;
  for (auto group = NextVowelGroup(word, 0); group; group = NextVowelGroup(word, group->End)) {
    const auto following = NextVowelGroup(word, group->End);
    const char weight = SyllableWeight(word, *group, following ? following->Begin : word.size());
    if (index == candidate.Index) own = weight;
    if (index == candidate.Index + 1) next = weight;
    if (index + 4 >= candidate.Count) weights[kept++] = weight;
    ++index;
  }
  sink.Begin('h');
  for (std::size_t i = 0; i < kept; ++i) sink.Add(weights[i]);
  sink.Add(digit(fromEnd, 4));
  sink.End();
  sink.Begin('s');
  sink.Add(own);
  sink.Add(next == 0 ? '$' : next);
  sink.Add(digit(fromEnd, 3));
  sink.Add(digit(candidate.Count, 5));
  sink.End();
  // The number of groups with the position, from the start and from the end.
  sink.Begin('n');
  sink.Add(digit(candidate.Count, 7));
  sink.Add(digit(candidate.Index, 7));
  sink.End();
  sink.Begin('p');
  sink.Add(digit(fromEnd, 5));
  sink.End();
}

// The letter inputs of the model's small network: one-hot symbols at fixed places around the
// candidate and at the edges of the word, and the candidate's position.
inline constexpr std::size_t kLetterSymbols = 29;  // a-z, '^' before the word, '$' after, none
inline constexpr std::size_t kLetterPlaces = 22;
inline constexpr std::size_t kPositionInputs = 17;
inline constexpr std::size_t kNetworkInputs = kLetterSymbols * kLetterPlaces + kPositionInputs;
inline constexpr std::size_t kMaxHidden = 256;
// The network's hidden units come in whole blocks of this many.
inline constexpr std::size_t kHiddenBlock = 8;

// ForEachNetworkInput calls take(index) for each input of the network that is on for the
// candidate: the five letters left of the group, its first three letters, the six letters right
// of it, the word's last five and first three letters, the candidate's position from the end and
// from the start, and the number of groups. Every call names another input.
template <class Take>
void ForEachNetworkInput(std::u16string_view word, const TStressCandidate& candidate, Take take) {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(word.size());
  const std::ptrdiff_t begin = static_cast<std::ptrdiff_t>(candidate.Group.Begin);
  const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(candidate.Group.End);
  auto symbol = [&](std::ptrdiff_t i) -> std::size_t {
    if (i < 0) return 26;
    if (i >= size) return 27;
    return static_cast<std::size_t>(word[static_cast<std::size_t>(i)] - u'a');
  };
  std::size_t place = 0;
  auto put = [&](std::size_t value) { take(place++ * kLetterSymbols + value); };
  for (std::ptrdiff_t i = 1; i <= 5; ++i) put(symbol(begin - i));
  for (std::ptrdiff_t i = 0; i < 3; ++i) put(begin + i < end ? symbol(begin + i) : 28);
  for (std::ptrdiff_t i = 0; i < 6; ++i) put(symbol(end + i));
  for (std::ptrdiff_t i = 1; i <= 5; ++i) put(size - i >= 0 ? symbol(size - i) : 28);
  for (std::ptrdiff_t i = 0; i < 3; ++i) put(i < size ? symbol(i) : 28);
  const std::size_t base = kLetterSymbols * kLetterPlaces;
  const std::size_t fromEnd = candidate.Count - 1 - candidate.Index;
  take(base + (fromEnd < 4 ? fromEnd : 4));
  take(base + 5 + (candidate.Index < 4 ? candidate.Index : 4));
  take(base + 10 + (candidate.Count < 7 ? candidate.Count : 7) - 1);
}

// The layout of the embedded model, little-endian, read in place:
//   header (64 bytes): magic "LXSM", format version, slot count (a power of two), feature count,
//           the features' scale as the bits of a float, the network's input count, its hidden
//           count, the network's scale as the bits of a float, and eight reserved words;
//   checks: one 32-bit word per slot, zero for an empty slot;
//   weights: one signed 16-bit weight per slot;
//   the network: the hidden layer's signed 16-bit weights, one row of hidden-count weights per
//           input, its signed 16-bit biases, and the output's signed 16-bit weights.
// A feature's 64-bit hash chooses its first slot (the low bits) and its check (the high bits,
// never zero); a lookup walks on from the first slot to the check or to an empty slot.
// A candidate's score is the features' scale times the sum of its features' weights, plus the
// network's scale times the output weights applied to the hidden sums cut at zero.
// The version changes with the layout and with the vowel groups or the features, so that a
// model is never read with features it was not trained on.
inline constexpr char kStressModelMagic[4] = {'L', 'X', 'S', 'M'};
inline constexpr std::uint32_t kStressModelVersion = 3;
inline constexpr std::size_t kStressModelHeaderSize = 64;

// StressFeatureHash is FNV-1a over 64 bits; HashStressFeature hashes a kind and its bytes.
inline constexpr std::uint64_t kStressHashBasis = 14695981039346656037ull;
inline constexpr std::uint64_t kStressHashPrime = 1099511628211ull;
inline constexpr std::uint64_t HashStressByte(std::uint64_t hash, char byte) {
  return (hash ^ static_cast<unsigned char>(byte)) * kStressHashPrime;
}
std::uint64_t HashStressFeature(std::string_view kindAndBytes);

// TSoftmaxAccumulator takes the candidates' scores in order and keeps the best one (the first
// of equal scores) and its probability under a softmax over all of them, without storing them.
class TSoftmaxAccumulator {
 public:
  void Add(double score);
  std::size_t Best() const { return _Best; }
  // Probability is the best candidate's share, in (0, 1]; 1 for a single candidate.
  double Probability() const { return 1.0 / _Sum; }

 private:
  std::size_t _Count = 0;
  std::size_t _Best = 0;
  double _Max = 0;
  double _Sum = 0;
};

// StressScore combines the two integer sums of a candidate into its score.
inline double StressScore(std::int64_t features, float featureScale, std::int64_t network,
                          float networkScale) {
  return static_cast<double>(features) * featureScale + static_cast<double>(network) * networkScale;
}

// StressCheck is the check a hash leaves in its slot.
inline constexpr std::uint32_t StressCheck(std::uint64_t hash) {
  const auto check = static_cast<std::uint32_t>(hash >> 32);
  return check == 0 ? 1u : check;
}

// TStressModelView reads a model in the layout above where it lies; it copies nothing.
class TStressModelView {
 public:
  // Checks the header and the size; raises std::runtime_error for bytes that are no model.
  explicit TStressModelView(std::string_view bytes);

  // Weight gives the quantised weight of the feature with that hash, zero for an unknown one.
  std::int32_t Weight(std::uint64_t hash) const;
  // Scale turns a sum of quantised weights into a score.
  float Scale() const { return _Scale; }
  std::uint32_t FeatureCount() const { return _FeatureCount; }

  // Network gives the network's integer output for the candidate.
  std::int64_t Network(std::u16string_view word, const TStressCandidate& candidate) const;
  float NetworkScale() const { return _NetworkScale; }

 private:
  const unsigned char* _Checks = nullptr;
  const unsigned char* _Weights = nullptr;
  const unsigned char* _Hidden = nullptr;
  const unsigned char* _Biases = nullptr;
  const unsigned char* _Output = nullptr;
  std::uint64_t _Mask = 0;
  std::uint32_t _FeatureCount = 0;
  std::size_t _HiddenCount = 0;
  float _Scale = 0;
  float _NetworkScale = 0;
};

}  // namespace lexipulse
