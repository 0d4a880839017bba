#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/HeteronymModel.h"
#include "tools/HomographData.h"

namespace lexipulse {

// The trainer of the heteronym model: a softmax over the readings a heteronym has, whose
// target is every reading stressed as the sentence's reading is (the noun and the adjective
// are often stressed alike), trained with AdaGrad.

// THeteronymExample is one occurrence to learn from: its feature keys, the readings its entry
// has, and those stressed as the labelled reading.
struct THeteronymExample {
  std::vector<std::uint32_t> Keys;
  // The kind of each key, in the same order.
  std::vector<THeteronymFeatureKind> Kinds;
  std::array<bool, kHeteronymReadings> Has{};
  std::array<bool, kHeteronymReadings> Correct{};
};

struct THeteronymTraining {
  int Epochs = 12;
  float Rate = 0.2f;
  // A feature seen in fewer training examples gets no weight.
  int MinCount = 2;
  // The weight decay applied with each update of a feature (L2).
  float Decay = 0.0f;
  std::uint64_t Seed = 1;
  // Without the word's own feature, the model learns what the neighbours say across all the
  // heteronyms rather than each word's share of readings in the training sentences.
  bool WordFeature = true;
};

using THeteronymWeights =
    std::vector<std::pair<std::uint32_t, std::array<float, kHeteronymReadings>>>;

// ExampleOf turns an occurrence into an example; nothing is correct when the entry stresses no
// reading on the labelled syllable.
THeteronymExample ExampleOf(const THeteronym& entry, const TWordContext& context, int stressed);

// TrainHeteronymModel learns the weights from the examples, the same for the same input.
THeteronymWeights TrainHeteronymModel(const std::vector<THeteronymExample>& examples,
                                      const THeteronymTraining& training);

}  // namespace lexipulse
