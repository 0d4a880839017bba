/*
 * Turns labelled heteronym sentences into sparse examples and fits a linear model over them.
 * ExampleOf keeps each sentence's distinct feature keys, the readings the entry has, and the
 * readings stressed as labelled. TrainHeteronymModel keeps keys seen often enough. It then runs
 * seeded, shuffled stochastic gradient descent with per-weight adaptive steps on a softmax over
 * the present readings, and returns the non-zero rows in key order.
 */
#include "tools/HeteronymTrainer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace lexipulse {

THeteronymExample ExampleOf(const THeteronym& entry, const TWordContext& context, int stressed) {
  THeteronymExample example;
  for (const THeteronymFeature& feature : HeteronymFeatures(entry, context)) {
    const std::uint32_t key = HeteronymFeatureKey(feature);
    // Duplicate keys are dropped, so a key counts once per example and Kinds stays parallel to
    // Keys.
    if (std::ranges::find(example.Keys, key) != example.Keys.end()) continue;
    example.Keys.push_back(key);
    example.Kinds.push_back(feature.Kind);
  }
  example.Has = {!entry.Noun.empty(), !entry.Verb.empty(), !entry.Adjective.empty()};
  example.Correct = CorrectReadings(entry, stressed);
  return example;
}

THeteronymWeights TrainHeteronymModel(const std::vector<THeteronymExample>& examples,
                                      const THeteronymTraining& training) {
  using TRow = std::array<float, kHeteronymReadings>;
  // Since keys are unique within an example, a count is the number of examples holding the key;
  // word-form features are left out unless WordFeature is set.
  std::unordered_map<std::uint32_t, int> counts;
  for (const THeteronymExample& example : examples) {
    for (std::size_t k = 0; k < example.Keys.size(); ++k) {
      if (training.WordFeature || example.Kinds[k] != THeteronymFeatureKind::Form) {
        ++counts[example.Keys[k]];
      }
    }
  }
  std::unordered_map<std::uint32_t, std::size_t> index;
  std::vector<std::uint32_t> keys;
  for (const auto& [key, count] : counts) {
    if (count >= training.MinCount) keys.push_back(key);
  }
  // Sorting fixes each key's row regardless of unordered_map iteration order, and with it the
  // order of the returned rows.
  std::ranges::sort(keys);
  for (std::size_t i = 0; i < keys.size(); ++i) index[keys[i]] = i;
  std::vector<TRow> weights(keys.size(), TRow{});
  std::vector<TRow> squares(keys.size(), TRow{});
  std::vector<std::size_t> order(examples.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::uint64_t state = training.Seed * 6364136223846793005ull + 1442695040888963407ull;
  std::vector<std::size_t> rows;
  for (int epoch = 0; epoch < training.Epochs; ++epoch) {
    // A fixed shuffle per epoch (Fisher-Yates over a 64-bit LCG) keeps training repeatable.
    for (std::size_t i = order.size(); i > 1; --i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      // The state carries over between epochs, so each epoch reshuffles the previous order, and
      // the same Seed gives the same sequence on every run.
      std::swap(order[i - 1], order[(state >> 33) % i]);
    }
    for (const std::size_t e : order) {
      const THeteronymExample& example = examples[e];
      // An example with no correct reading is skipped, since its correct-reading sum below would
      // be zero.
      if (std::ranges::none_of(example.Correct, [](bool c) { return c; })) continue;
      rows.clear();
      for (const std::uint32_t key : example.Keys) {
        const auto found = index.find(key);
        if (found != index.end()) rows.push_back(found->second);
      }
      TRow scores{};
      for (const std::size_t row : rows) {
        for (std::size_t r = 0; r < kHeteronymReadings; ++r) scores[r] += weights[row][r];
      }
      // Subtracting the top score among the present readings keeps exp from overflowing; readings
      // the entry lacks keep probability 0 and are never updated.
      float top = -1e30f;
      for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
        if (example.Has[r]) top = std::max(top, scores[r]);
      }
      TRow probability{};
      float total = 0;
      float correctTotal = 0;
      for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
        if (!example.Has[r]) continue;
        probability[r] = std::exp(scores[r] - top);
        total += probability[r];
        if (example.Correct[r]) correctTotal += probability[r];
      }
      // The gradient of -log(sum of the correct readings' probabilities).
      TRow gradient{};
      for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
        if (!example.Has[r]) continue;
        gradient[r] =
            probability[r] / total - (example.Correct[r] ? probability[r] / correctTotal : 0.0f);
      }
      for (const std::size_t row : rows) {
        for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
          if (!example.Has[r]) continue;
          // With two readings scoring 0, only the first correct and no decay, the gradient is -0.5
          // and 0.5. Since g over the root of g squared is about plus or minus one, the first step
          // raises the first weight and lowers the second by about Rate.
          const float g = gradient[r] + training.Decay * weights[row][r];
          squares[row][r] += g * g;
          weights[row][r] -= training.Rate * g / (std::sqrt(squares[row][r]) + 1e-6f);
        }
      }
    }
  }
  THeteronymWeights result;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A row left all zero adds nothing to any score and is dropped, as happens to a key seen only
    // in skipped examples.
    if (std::ranges::any_of(weights[i], [](float w) { return w != 0.0f; })) {
      result.emplace_back(keys[i], weights[i]);
    }
  }
  return result;
}

}  // namespace lexipulse
