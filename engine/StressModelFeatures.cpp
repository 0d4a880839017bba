/*
 * Splits lowercase a-z words into vowel groups and syllable weights, and reads a stress model laid
 * out in raw little-endian bytes. The constructor checks the header and points into the
 * consecutive tables without copying them, so the bytes must outlive the view. Weight looks up a
 * hashed feature in an open-addressed table. Network sums int16 rows of a hidden layer and applies
 * the output layer. TSoftmaxAccumulator keeps a running softmax over the candidate scores.
 */
#include "engine/StressModelFeatures.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/LittleEndian.h"

// The model is little-endian, and its network rows are copied out as they lie.
static_assert(std::endian::native == std::endian::little);

namespace lexipulse {

namespace {

bool IsPlainVowel(char16_t c) {
  return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

float ReadFloat(const unsigned char* bytes) {
  const std::uint32_t bits = ReadLittleU32(bytes);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::int32_t ReadI16(const unsigned char* bytes) {
  // The two bytes are sign-extended: 0xFE, 0xFF gives -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

}  // namespace

bool IsModelWord(std::u16string_view word) {
  if (word.empty()) return false;
  for (char16_t c : word) {
    if (c < u'a' || c > u'z') return false;
  }
  return true;
}

bool IsVowelLetter(std::u16string_view word, std::size_t index) {
  const char16_t c = word[index];
  // A u after q is a consonant (the u in "queen"); a u at the start of a word is a vowel.
  if (c == u'u') return index == 0 || word[index - 1] != u'q';
  // A leading y counts as a consonant ("yes"); any later y counts as a vowel.
  return IsPlainVowel(c) || (c == u'y' && index > 0);
}

// Requires index > 0. A vowel after y always starts a new group, and "ia" splits "piano", while
// "ea" stays one group.
bool IsHiatus(std::u16string_view word, std::size_t index) {
  const char16_t first = word[index - 1];
  const char16_t second = word[index];
  if (first == u'y') return true;
  switch (first) {
    case u'i':
      return second == u'a' || second == u'o' || second == u'u';
    case u'e':
      return second == u'o';
    case u'u':
      return second == u'a' || second == u'o';
    default:
      return false;
  }
}

std::optional<TVowelGroup> NextVowelGroup(std::u16string_view word, std::size_t from) {
  std::size_t begin = from;
  while (begin < word.size() && !IsVowelLetter(word, begin)) ++begin;
  if (begin >= word.size()) return std::nullopt;
  std::size_t end = begin + 1;
  while (end < word.size() && IsVowelLetter(word, end) && !IsHiatus(word, end)) ++end;
  return TVowelGroup{begin, end};
}

// next is where the following group begins, or the word size when there is none. Groups of two or
// more letters give d, and a single final e that ends the word gives E. Otherwise the count of
// consonants up to next gives o for 0, l for 1 and h for more, in upper case for the last group.
// In "cat", a is followed by one consonant and is last, so the result is L.
char SyllableWeight(std::u16string_view word, const TVowelGroup& group, std::size_t next) {
  const bool last = next >= word.size();
  if (group.End - group.Begin >= 2) return last ? 'D' : 'd';
  if (last && group.End == word.size() && word[group.Begin] == u'e') return 'E';
  const std::size_t consonants = next - group.End;
  const char weight = consonants == 0 ? 'o' : consonants == 1 ? 'l' : 'h';
  return last ? static_cast<char>(weight - 'a' + 'A') : weight;
}

std::size_t CountVowelGroups(std::u16string_view word) {
  std::size_t count = 0;
  for (auto group = NextVowelGroup(word, 0); group; group = NextVowelGroup(word, group->End)) {
    ++count;
  }
  return count;
}

// Produces the same value that THashSink builds byte by byte after Begin(kind).
std::uint64_t HashStressFeature(std::string_view kindAndBytes) {
  std::uint64_t hash = kStressHashBasis;
  for (char byte : kindAndBytes) hash = HashStressByte(hash, byte);
  return hash;
}

// _Sum holds the sum of exp(score - _Max) and is rescaled whenever the maximum rises. For scores 1
// then 3, _Sum becomes exp(-2) + 1 and _Best becomes 1; a tie keeps the earlier index.
void TSoftmaxAccumulator::Add(double score) {
  if (_Count == 0) {
    _Max = score;
    _Sum = 1;
  } else if (score > _Max) {
    _Sum = _Sum * std::exp(_Max - score) + 1;
    _Max = score;
    _Best = _Count;
  } else {
    _Sum += std::exp(score - _Max);
  }
  ++_Count;
}

TStressModelView::TStressModelView(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < kStressModelHeaderSize ||
      std::memcmp(data, kStressModelMagic, sizeof kStressModelMagic) != 0) {
    throw std::runtime_error("the stress model has no valid header");
  }
  if (ReadLittleU32(data + 4) != kStressModelVersion) {
    throw std::runtime_error("the stress model has another format version");
  }
  const std::size_t slots = ReadLittleU32(data + 8);
  _FeatureCount = ReadLittleU32(data + 12);
  _Scale = ReadFloat(data + 16);
  const std::size_t inputs = ReadLittleU32(data + 20);
  _HiddenCount = ReadLittleU32(data + 24);
  _NetworkScale = ReadFloat(data + 28);
  // A power-of-two slot count lets the mask replace a modulo. Each slot takes 6 bytes, a 4-byte
  // check and a 2-byte weight. The input rows, the bias row and the output row together hold
  // (inputs + 2) * _HiddenCount int16 values.
  if (slots == 0 || (slots & (slots - 1)) != 0 || inputs != kNetworkInputs ||
      _HiddenCount > kMaxHidden || _HiddenCount % kHiddenBlock != 0 ||
      bytes.size() < kStressModelHeaderSize + slots * 6 + (inputs + 2) * _HiddenCount * 2) {
    throw std::runtime_error("the stress model's tables do not fit its bytes");
  }
  // A lookup stops at an empty slot, so a table must keep at least one.
  if (_FeatureCount >= slots) throw std::runtime_error("the stress model's table is full");
  _Mask = slots - 1;
  _Checks = data + kStressModelHeaderSize;
  _Weights = _Checks + slots * 4;
  _Hidden = _Weights + slots * 2;
  // The tables follow one another in this order: checks, weights, hidden rows, biases, output.
  _Biases = _Hidden + inputs * _HiddenCount * 2;
  _Output = _Biases + _HiddenCount * 2;
}

std::int64_t TStressModelView::Network(std::u16string_view word,
                                       const TStressCandidate& candidate) const {
  // Rows are read and summed in blocks of a fixed width, so the sums run over plain arrays the
  // compiler can vectorise.
  std::int32_t sums[kMaxHidden] = {};
  // memcpy reads int16 values in native order, which the little-endian static_assert allows;
  // because _HiddenCount is a multiple of kHiddenBlock, no block runs past its row.
  auto addRow = [&](const unsigned char* row) {
    for (std::size_t block = 0; block < _HiddenCount; block += kHiddenBlock) {
      std::int16_t part[kHiddenBlock];
      std::memcpy(part, row + block * 2, sizeof part);
      for (std::size_t j = 0; j < kHiddenBlock; ++j) sums[block + j] += part[j];
    }
  };
  addRow(_Biases);
  ForEachNetworkInput(word, candidate,
                      [&](std::size_t input) { addRow(_Hidden + input * _HiddenCount * 2); });
  std::int64_t output = 0;
  for (std::size_t j = 0; j < _HiddenCount; ++j) {
    // Only positive hidden sums contribute, each multiplied by its output weight.
    if (sums[j] > 0) output += static_cast<std::int64_t>(sums[j]) * ReadI16(_Output + j * 2);
  }
  return output;
}

std::int32_t TStressModelView::Weight(std::uint64_t hash) const {
  const std::uint32_t check = StressCheck(hash);
  // Linear probing starts at hash & _Mask. The loop ends only on a matching check or on an empty
  // slot, whose check is zero, and an absent feature weighs 0.
  for (std::uint64_t slot = hash & _Mask;; slot = (slot + 1) & _Mask) {
    const std::uint32_t stored = ReadLittleU32(_Checks + slot * 4);
    if (stored == check) {
      return ReadI16(_Weights + slot * 2);
    }
    if (stored == 0) return 0;
  }
}

}  // namespace lexipulse
