/*
 * Turns an occurrence of a heteronym in its phrase into context features, hashes them to 32-bit
 * keys, and scores the entry's readings with per-key weights from a binary model. EmitFeatures is
 * the only producer of features. TTextSink writes them out as text, while TKeySink hashes their
 * parts in place; since both hash the same code units, the two agree on every key. The model is a
 * 16-byte header followed by every key in ascending order and then each key's 16-bit weights.
 * WriteHeteronymModel writes it, and THeteronymModelView reads it in place. DecideByModel sums
 * known weights, picks a reading and names the feature that most favoured it.
 */
#include "engine/HeteronymModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/LittleEndian.h"
#include "engine/PartsOfSpeech.h"
#include "engine/Resource.h"

namespace lexipulse {

namespace {

// The header is the four magic bytes, then the version, the key count and the scale's float bits,
// each a little-endian 32-bit value at offsets 4, 8 and 12.
constexpr std::string_view kMagic = "LPHM";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;

// The last three code units, or the whole word when it is shorter. For example, "walked" gives
// "ked" and "is" gives "is".
std::u16string_view Ending(const std::u16string& word) {
  const std::u16string_view view(word);
  return view.size() <= 3 ? view : view.substr(view.size() - 3);
}

// Needs more than two code units, so a bare "'s" does not count, while "cat's" and "cats'" do.
bool Possessive(const std::u16string& word) {
  return word.size() > 2 && (word.ends_with(u"'s") || word.ends_with(u"s'"));
}

// NeighbourClassLetter is the code of NeighbourClass as one character, 0 when not known.
char16_t NeighbourClassLetter(const std::u16string& word) {
  if (word.empty()) return 0;
  // Checked before the tags, so a possessive always gets the apostrophe, whatever its tags.
  if (Possessive(word)) return u'\'';
  const TPosTags tags = LikelyPartsOfSpeech(word);
  if (tags.Empty()) return 0;
  return static_cast<char16_t>(PosClassLetter(tags.First()));
}

// ClassesOf lists every class a word may have, in a fixed order, for the features that read
// which readings a neighbour allows (plans: a plural noun or a verb).
std::u16string ClassesOf(const std::u16string& word) {
  // Sorted so the text depends only on the set of classes, not on the order of the tags.
  if (word.empty() || Possessive(word)) return u"";
  std::u16string letters;
  for (const TPosClass posClass : LikelyPartsOfSpeech(word)) {
    letters += static_cast<char16_t>(PosClassLetter(posClass));
  }
  std::ranges::sort(letters);
  return letters;
}

}  // namespace

// A one-letter string, or empty when the class is not known.
std::u16string NeighbourClass(const std::u16string& word) {
  const char16_t letter = NeighbourClassLetter(word);
  return letter == 0 ? std::u16string() : std::u16string(1, letter);
}

// Names only the first likely class, or the possessive; empty when there is no name to give.
std::u16string NeighbourClassName(const std::u16string& word) {
  if (word.empty()) return u"";
  if (Possessive(word)) return u"possessive";
  const TPosTags tags = LikelyPartsOfSpeech(word);
  // "to" and the other words of one class are named by themselves.
  if (tags.Empty() || tags.First() == TPosClass::To || tags.First() == TPosClass::Other) {
    return u"";
  }
  return std::u16string(PosClassName(tags.First()));
}

// The kinds listed are not counted as neighbour features; every other kind is. DecideByModel uses
// this to require context-based evidence and to choose its reason.
bool IsNeighbourFeature(THeteronymFeatureKind kind) {
  switch (kind) {
    case THeteronymFeatureKind::Bias:
    case THeteronymFeatureKind::Form:
    case THeteronymFeatureKind::Default:
    case THeteronymFeatureKind::Cue:
    case THeteronymFeatureKind::Count:
      return false;
    default:
      return true;
  }
}

namespace {

// EmitFeatures hands every feature of an occurrence to sink.Feature(kind, parts), the text
// being the parts one after the other, so that the program hashes the parts in place while the
// trainer and tests may write the text out.
template <class TSink>
void EmitFeatures(const THeteronym& entry, const TWordContext& context, TSink& sink) {
  using K = THeteronymFeatureKind;
  using V = std::u16string_view;
  // "<" and ">" stand for the phrase edges, so a missing neighbour still yields a feature.
  const V previous = context.Previous.empty() ? V(u"<") : V(context.Previous);
  const V next = context.Next.empty() ? V(u">") : V(context.Next);
  sink.Feature(K::Bias, {});
  sink.Feature(K::Form, {entry.Form});
  const std::u16string defaultName = ReadingName(entry.Default);
  sink.Feature(K::Default, {defaultName});
  const THeteronymDecision cue = DecideByCues(entry, context);
  const std::u16string cueName = ReadingName(cue.Reading);
  // The reading the cues pick, plus the first word of their reason; the whole reason is used when
  // it has no space.
  sink.Feature(K::Cue, {cueName, u" ", V(cue.Reason).substr(0, cue.Reason.find(u' '))});
  sink.Feature(K::Previous, {previous});
  // The pair with the word before it and the ending are emitted only when a previous word exists;
  // the next side below follows the same rule.
  if (!context.Previous.empty()) {
    sink.Feature(
        K::BeforePrevious,
        {context.BeforePrevious.empty() ? V(u"<") : V(context.BeforePrevious), u" ", previous});
    sink.Feature(K::PreviousEnding, {Ending(context.Previous)});
  }
  sink.Feature(K::Next, {next});
  if (!context.Next.empty()) {
    sink.Feature(K::AfterNext,
                 {next, u" ", context.AfterNext.empty() ? V(u">") : V(context.AfterNext)});
    sink.Feature(K::NextEnding, {Ending(context.Next)});
  }
  sink.Feature(K::Around, {previous, u" ", next});
  const char16_t previousClass = NeighbourClassLetter(context.Previous);
  const char16_t nextClass = NeighbourClassLetter(context.Next);
  // Views over a single local character, empty when the class is unknown. This works because each
  // sink consumes its parts before returning: TTextSink copies them and TKeySink hashes them.
  const V previousClassText(&previousClass, previousClass == 0 ? 0 : 1);
  const V nextClassText(&nextClass, nextClass == 0 ? 0 : 1);
  if (previousClass != 0) sink.Feature(K::PreviousClass, {previousClassText});
  if (nextClass != 0) sink.Feature(K::NextClass, {nextClassText});
  // A second PreviousClass feature lists all classes behind "~", so its text and key differ from
  // the single-letter one.
  if (const std::u16string all = ClassesOf(context.Previous); all.size() > 1) {
    sink.Feature(K::PreviousClass, {u"~", all});
  }
  if (const std::u16string all = ClassesOf(context.Next); all.size() > 1) {
    sink.Feature(K::NextClass, {u"~", all});
  }
  if (!context.Previous.empty() && !context.BeforePrevious.empty()) {
    const char16_t beforeClass = NeighbourClassLetter(context.BeforePrevious);
    if (beforeClass != 0) {
      sink.Feature(K::BeforePreviousClass, {V(&beforeClass, 1), u" ", previousClassText});
    }
  }
  if (!context.Next.empty() && !context.AfterNext.empty()) {
    const char16_t afterClass = NeighbourClassLetter(context.AfterNext);
    if (afterClass != 0) {
      sink.Feature(K::AfterNextClass, {nextClassText, u" ", V(&afterClass, 1)});
    }
  }
  // At a phrase edge the edge marker is used; otherwise the class letter, which may be empty. An
  // empty letter means a present neighbour with an unknown class suppresses ClassesAround.
  const V classBefore = context.Previous.empty() ? V(u"<") : previousClassText;
  const V classAfter = context.Next.empty() ? V(u">") : nextClassText;
  if (!classBefore.empty() && !classAfter.empty()) {
    sink.Feature(K::ClassesAround, {classBefore, u" ", classAfter});
  }
  if (context.PreviousCapitalized) sink.Feature(K::PreviousName, {});
  if (context.Capitalized) sink.Feature(K::Capitalized, {});
}

// TFeatureHash is FNV-1a over a feature's kind and the code units of its text.
class TFeatureHash {
 public:
  // The kind is mixed in first, as one byte, so equal texts of different kinds get different keys.
  explicit TFeatureHash(THeteronymFeatureKind kind) { Mix(static_cast<unsigned>(kind)); }
  void Add(std::u16string_view text) {
    // Each code unit is mixed as its low byte then its high byte. For example, u'a' mixes 0x61
    // then 0x00. Hashing parts one after another therefore equals hashing their concatenation.
    for (const char16_t c : text) {
      Mix(c);
      Mix(static_cast<unsigned>(c) >> 8);
    }
  }
  std::uint32_t Key() const { return _Hash; }

 private:
  // Only the low 8 bits of value are used; the constants are the standard 32-bit FNV prime and
  // offset basis.
  void Mix(unsigned value) {
    _Hash ^= value & 0xFF;
    _Hash *= 16777619u;
  }
  std::uint32_t _Hash = 2166136261u;
};

// Concatenates the parts of each feature into its Text, for the trainer and tests to read.
struct TTextSink {
  std::vector<THeteronymFeature> Features;
  void Feature(THeteronymFeatureKind kind, std::initializer_list<std::u16string_view> parts) {
    THeteronymFeature feature{kind, {}};
    for (const std::u16string_view part : parts) feature.Text += part;
    Features.push_back(std::move(feature));
  }
};

// TKeySink hashes each feature's parts in place and hands its kind and key to a callback, so
// that the program never writes a feature out.
template <class TCallback>
struct TKeySink {
  TCallback Callback;
  void Feature(THeteronymFeatureKind kind, std::initializer_list<std::u16string_view> parts) {
    TFeatureHash hash(kind);
    for (const std::u16string_view part : parts) hash.Add(part);
    Callback(kind, hash.Key());
  }
};

template <class TCallback>
void ForEachFeatureKey(const THeteronym& entry, const TWordContext& context, TCallback callback) {
  TKeySink<TCallback> sink{std::move(callback)};
  EmitFeatures(entry, context, sink);
}

}  // namespace

std::vector<std::pair<THeteronymFeatureKind, std::uint32_t>> HeteronymFeatureKeys(
    const THeteronym& entry, const TWordContext& context) {
  std::vector<std::pair<THeteronymFeatureKind, std::uint32_t>> keys;
  ForEachFeatureKey(entry, context, [&keys](THeteronymFeatureKind kind, std::uint32_t key) {
    keys.emplace_back(kind, key);
  });
  return keys;
}

std::vector<THeteronymFeature> HeteronymFeatures(const THeteronym& entry,
                                                 const TWordContext& context) {
  TTextSink sink;
  EmitFeatures(entry, context, sink);
  return std::move(sink.Features);
}

// Gives the same key TKeySink computes from the parts, because the hash runs byte by byte over the
// concatenated text.
std::uint32_t HeteronymFeatureKey(const THeteronymFeature& feature) {
  TFeatureHash hash(feature.Kind);
  hash.Add(feature.Text);
  return hash.Key();
}

// The view keeps pointers into bytes, so bytes must outlive it.
THeteronymModelView::THeteronymModelView(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != kMagic) {
    throw std::runtime_error("heteronym model: not a model");
  }
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (ReadLittleU32(data + 4) != kVersion) {
    throw std::runtime_error("heteronym model: unknown format version");
  }
  _Count = ReadLittleU32(data + 8);
  const std::uint32_t scaleBits = ReadLittleU32(data + 12);
  std::memcpy(&_Scale, &scaleBits, sizeof _Scale);
  const std::size_t perFeature = 4 + 2 * kHeteronymReadings;
  // The first test rejects a count larger than the data can hold. The second demands that the size
  // match the count exactly. A non-finite scale is also rejected.
  if ((bytes.size() - kHeaderSize) / perFeature < _Count ||
      bytes.size() - kHeaderSize != static_cast<std::size_t>(_Count) * perFeature ||
      !std::isfinite(_Scale)) {
    throw std::runtime_error("heteronym model: size does not match its header");
  }
  // All keys come first, then all weights, in the same order as the keys.
  _Keys = data + kHeaderSize;
  _Weights = _Keys + static_cast<std::size_t>(_Count) * 4;
}

// Relies on the keys being in ascending order, as WriteHeteronymModel writes them.
std::optional<std::array<float, kHeteronymReadings>> THeteronymModelView::Weights(
    std::uint32_t key) const {
  // The keys are hashes, spread evenly over 32 bits, so a key's place is close to its share of
  // the range: a window around that guess, widened until it holds the key's place, is searched.
  std::size_t low = 0;
  std::size_t high = _Count;
  if (_Count > 64) {
    // For example, with 1000 keys, the key 0x80000000 gives a guess of 500 and a first window of
    // [484, 516).
    const auto guess = static_cast<std::size_t>((static_cast<std::uint64_t>(key) * _Count) >> 32);
    std::size_t step = 16;
    low = guess > step ? guess - step : 0;
    high = std::min<std::size_t>(_Count, guess + step);
    // Each widening doubles the step. It stops once the key at low is not above key, or low
    // reaches 0. The loop below does the same on the high side, until the key at high-1 is not
    // below key.
    while (low > 0 && ReadLittleU32(_Keys + low * 4) > key) {
      step *= 2;
      low = low > step ? low - step : 0;
    }
    while (high < _Count && ReadLittleU32(_Keys + (high - 1) * 4) < key) {
      step *= 2;
      high = std::min<std::size_t>(_Count, high + step);
    }
  }
  // A lower-bound search: low ends at the first position whose key is not below key.
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (ReadLittleU32(_Keys + middle * 4) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == _Count || ReadLittleU32(_Keys + low * 4) != key) return std::nullopt;
  std::array<float, kHeteronymReadings> weights{};
  const unsigned char* at = _Weights + low * 2 * kHeteronymReadings;
  for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
    // Each weight is a little-endian signed 16-bit integer, multiplied by the model's scale.
    const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(at[2 * r]) |
                                               static_cast<std::uint16_t>(at[2 * r + 1]) << 8);
    weights[r] = static_cast<float>(raw) * _Scale;
  }
  return weights;
}

// The input order does not matter, since the keys are sorted here.
std::string WriteHeteronymModel(
    const std::vector<std::pair<std::uint32_t, std::array<float, kHeteronymReadings>>>& weights) {
  auto sorted = weights;
  std::ranges::sort(sorted, {}, [](const auto& entry) { return entry.first; });
  float largest = 0;
  for (const auto& [key, values] : sorted) {
    for (const float value : values) largest = std::max(largest, std::fabs(value));
  }
  // Maps the largest magnitude to 32767. For example, with largest 2.5, a weight of 1.25 becomes
  // about 16383.5 before rounding. When every weight is zero the scale is 1, which avoids dividing
  // by zero.
  const float scale = largest > 0 ? largest / 32767.0f : 1.0f;
  std::string out(kMagic);
  AppendLittleU32(out, kVersion);
  AppendLittleU32(out, static_cast<std::uint32_t>(sorted.size()));
  std::uint32_t scaleBits = 0;
  std::memcpy(&scaleBits, &scale, sizeof scale);
  AppendLittleU32(out, scaleBits);
  // Writes the keys block, then the weights block in the same key order, matching the reader's
  // layout.
  for (const auto& entry : sorted) AppendLittleU32(out, entry.first);
  for (const auto& [key, values] : sorted) {
    for (const float value : values) {
      const auto raw = static_cast<std::int16_t>(std::lround(value / scale));
      const auto bits = static_cast<std::uint16_t>(raw);
      out += static_cast<char>(bits & 0xFF);
      out += static_cast<char>(bits >> 8);
    }
  }
  return out;
}

namespace {

std::u16string Quoted(const std::u16string& text) { return u"\"" + text + u"\""; }

// Described puts a feature in words a learner reads after the reading's name.
std::u16string Described(THeteronymFeatureKind kind, const TWordContext& context) {
  using K = THeteronymFeatureKind;
  const auto classNamed = [](const std::u16string& word) {
    const std::u16string name = NeighbourClassName(word);
    return name.empty() ? Quoted(word) : u"the " + name + u" " + Quoted(word);
  };
  switch (kind) {
    case K::Previous:
    case K::PreviousEnding:
      if (context.Previous.empty()) return u"at the start of a phrase";
      return u"after " + Quoted(context.Previous);
    case K::BeforePrevious:
      if (context.BeforePrevious.empty()) return u"after " + Quoted(context.Previous);
      return u"after " + Quoted(context.BeforePrevious + u" " + context.Previous);
    case K::Next:
    case K::NextEnding:
      if (context.Next.empty()) return u"at the end of a phrase";
      return u"before " + Quoted(context.Next);
    case K::AfterNext:
      if (context.AfterNext.empty()) return u"before " + Quoted(context.Next);
      return u"before " + Quoted(context.Next + u" " + context.AfterNext);
    case K::Around:
      if (context.Previous.empty()) return u"before " + Quoted(context.Next);
      if (context.Next.empty()) return u"after " + Quoted(context.Previous);
      return u"between " + Quoted(context.Previous) + u" and " + Quoted(context.Next);
    case K::PreviousClass:
    case K::BeforePreviousClass:
      return u"after " + classNamed(context.Previous);
    case K::NextClass:
    case K::AfterNextClass:
      return u"before " + classNamed(context.Next);
    case K::ClassesAround:
      if (context.Previous.empty()) return u"before " + classNamed(context.Next);
      if (context.Next.empty()) return u"after " + classNamed(context.Previous);
      return u"between " + classNamed(context.Previous) + u" and " + classNamed(context.Next);
    case K::PreviousName:
      return u"after the name " + Quoted(context.Previous);
    case K::Capitalized:
      return u"capitalized inside a line";
    default:
      return u"more frequent reading";
  }
}

}  // namespace

// Returns nullopt when no neighbour feature is known to the model, or when the entry has no
// reading with a form.
std::optional<THeteronymDecision> DecideByModel(const THeteronymModelView& model,
                                                const THeteronym& entry,
                                                const TWordContext& context) {
  // The features the model knows, with their weights, hashed as they are produced.
  struct TFound {
    THeteronymFeatureKind Kind;
    std::array<float, kHeteronymReadings> Weights;
  };
  // Holds at most 32 known features; any beyond that add neither to the scores nor to the reason.
  std::array<TFound, 32> found{};
  std::size_t count = 0;
  ForEachFeatureKey(entry, context, [&](THeteronymFeatureKind kind, std::uint32_t key) {
    const auto weights = model.Weights(key);
    if (weights && count < found.size()) found[count++] = {kind, *weights};
  });
  std::array<float, kHeteronymReadings> scores{};
  bool neighbourKnown = false;
  for (std::size_t f = 0; f < count; ++f) {
    neighbourKnown = neighbourKnown || IsNeighbourFeature(found[f].Kind);
    for (std::size_t r = 0; r < kHeteronymReadings; ++r) scores[r] += found[f].Weights[r];
  }
  if (!neighbourKnown) return std::nullopt;
  // The best reading the entry has, and the best one stressed elsewhere, to say why.
  const auto bestOf = [&](auto&& allowed) {
    std::optional<std::size_t> best;
    for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
      const auto reading = static_cast<THeteronymReading>(r);
      if (!entry.Has(reading) || !allowed(reading)) continue;
      if (!best || scores[r] > scores[*best]) best = r;
    }
    return best;
  };
  const std::optional<std::size_t> chosen = bestOf([](THeteronymReading) { return true; });
  if (!chosen) return std::nullopt;
  const auto chosenReading = static_cast<THeteronymReading>(*chosen);
  const std::u16string& chosenForm = entry.Marked(chosenReading);
  // Readings that share the chosen reading's marked form do not compete with it; this is nullopt
  // when every reading shares it.
  const std::optional<std::size_t> other =
      bestOf([&](THeteronymReading reading) { return entry.Marked(reading) != chosenForm; });
  // A word with no neighbour in its phrase takes the reading the model leans to on its own.
  std::optional<std::size_t> reason;
  float largest = 0;
  const bool alone = context.Previous.empty() && context.Next.empty();
  // The reason is the neighbour feature with the largest positive margin of the chosen reading
  // over the other one. For example, weights of 0.8 and 0.3 give a margin of 0.5. When no margin
  // is positive, or the word stands alone, the reason stays "more frequent reading".
  for (std::size_t f = 0; f < count && !alone; ++f) {
    const TFound& feature = found[f];
    if (!IsNeighbourFeature(feature.Kind)) continue;
    const float margin = feature.Weights[*chosen] - (other ? feature.Weights[*other] : 0.0f);
    if (margin > largest) {
      largest = margin;
      reason = f;
    }
  }
  return THeteronymDecision{
      chosenReading, reason ? Described(found[*reason].Kind, context) : u"more frequent reading"};
}

// Built on the first call and kept for the process's life. A missing or empty resource gives null,
// while a malformed one makes the view's constructor throw out of this call.
const THeteronymModelView* BuiltInHeteronymModel() {
  static const std::optional<THeteronymModelView> model =
      []() -> std::optional<THeteronymModelView> {
    const std::optional<std::string_view> bytes = FindResource("HETMODEL");
    if (!bytes || bytes->empty()) return std::nullopt;
    return THeteronymModelView(*bytes);
  }();
  return model ? &*model : nullptr;
}

}  // namespace lexipulse
