#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Context.h"
#include "engine/Heteronyms.h"

namespace lexipulse {

// The heteronym model chooses the reading of a heteronym (record the noun, record the verb)
// from its neighbours: one linear model shared by every heteronym, with a weight for each
// reading per feature of the context. The trainer and the program share the features below,
// so the model is applied to exactly what it was trained on.

// THeteronymFeatureKind names what a feature describes. The neighbour kinds are what makes a
// context known to the model; the others describe the heteronym itself.
enum class THeteronymFeatureKind : std::uint8_t {
  Bias,
  Form,            // the heteronym as typed (lowercased)
  Default,         // the reading the table takes without a cue
  Cue,             // the reading the hand cues choose and the kind of cue
  Previous,        // the word before
  BeforePrevious,  // the word before that, with the word before
  Next,            // the word after
  AfterNext,       // the word after that, with the word after
  PreviousEnding,  // the last three letters of the word before
  NextEnding,      // the last three letters of the word after
  Around,          // the words before and after together
  PreviousClass,   // the most likely part of speech of the word before
  NextClass,       // the most likely part of speech of the word after
  BeforePreviousClass,
  AfterNextClass,
  ClassesAround,  // the parts of speech before and after together
  PreviousName,   // the word before is capitalized inside the line (a name as subject)
  Capitalized,    // the heteronym itself is capitalized inside the line
  Count
};

// THeteronymFeature is one feature: its kind and its text. The text of a neighbour that is
// missing (the start or end of the line, or punctuation between) is "<" or ">".
struct THeteronymFeature {
  THeteronymFeatureKind Kind = THeteronymFeatureKind::Bias;
  std::u16string Text;
};

// IsNeighbourFeature tells whether a feature describes the neighbours rather than the word.
bool IsNeighbourFeature(THeteronymFeatureKind kind);

// HeteronymFeatures lists the features of one occurrence of a heteronym.
std::vector<THeteronymFeature> HeteronymFeatures(const THeteronym& entry,
                                                 const TWordContext& context);

// HeteronymFeatureKey is the 32-bit key under which the model keeps a feature's weights.
std::uint32_t HeteronymFeatureKey(const THeteronymFeature& feature);

// HeteronymFeatureKeys gives the kind and key of every feature of an occurrence, hashed in place
// as the program reads the model: the keys of HeteronymFeatures without writing them out.
std::vector<std::pair<THeteronymFeatureKind, std::uint32_t>> HeteronymFeatureKeys(
    const THeteronym& entry, const TWordContext& context);

// kHeteronymReadings is the number of readings the model scores: noun, verb and adjective, in
// the order of THeteronymReading.
inline constexpr std::size_t kHeteronymReadings = 3;

// THeteronymModelView reads a model in place: "LPHM", the format version, the number of
// features, the scale of the weights, the sorted keys, then three 16-bit weights per key, all
// little-endian.
class THeteronymModelView {
 public:
  // Checks the header and the size; raises std::runtime_error for bytes that are no model.
  explicit THeteronymModelView(std::string_view bytes);

  // Weights gives the weights of the feature with that key, nothing for an unknown one.
  std::optional<std::array<float, kHeteronymReadings>> Weights(std::uint32_t key) const;
  std::uint32_t FeatureCount() const { return _Count; }

 private:
  const unsigned char* _Keys = nullptr;
  const unsigned char* _Weights = nullptr;
  std::uint32_t _Count = 0;
  float _Scale = 0;
};

// WriteHeteronymModel lays out a model in the format THeteronymModelView reads; the keys need
// not be sorted, and the weights are quantised to 16 bits.
std::string WriteHeteronymModel(
    const std::vector<std::pair<std::uint32_t, std::array<float, kHeteronymReadings>>>& weights);

// DecideByModel chooses a reading with the model. Nothing when the model knows none of the
// context's neighbour features, so that the caller falls back on the hand cues. The reason
// names the feature that counted most for the chosen reading against the best reading stressed
// elsewhere (after the adjective "sharp", before "in").
std::optional<THeteronymDecision> DecideByModel(const THeteronymModelView& model,
                                                const THeteronym& entry,
                                                const TWordContext& context);

// NeighbourClass is the most likely part of speech of a neighbouring word as a short code for
// the features, empty when it is not known; NeighbourClassName names it for a learner
// ("adjective", "plural noun"), empty when not known.
std::u16string NeighbourClass(const std::u16string& word);
std::u16string NeighbourClassName(const std::u16string& word);

// BuiltInHeteronymModel is the model carried inside the program, null when it carries none.
const THeteronymModelView* BuiltInHeteronymModel();

}  // namespace lexipulse
