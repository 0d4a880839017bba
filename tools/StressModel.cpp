/*
 * Builds and measures the stress model. ReadStressExamples turns key=value dictionary lines into
 * words with their marked vowel group and splits them into training and held-out parts by a hash
 * of the word. TrainStressModel fits feature weights and a one-hidden-layer network by AdaGrad and
 * quantises them to 16 bits. EncodeStressModel lays these into a hashed table followed by the
 * network arrays, then checks that every feature reads back. THasRelative, ScoreMarkedLetters and
 * EvaluateStressModel score TStressModel::Guess, and every random choice comes from SplitMix64
 * seeded by the settings.
 */
#include "tools/StressModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_set>

#include "engine/StressModelFeatures.h"

namespace lexipulse {

namespace {

// Copies each byte into one UTF-16 unit, which gives the right letters only for ASCII; the keys
// passed here have already passed the a-z check in ReadStressExamples.
std::u16string Widen(std::string_view word) { return std::u16string(word.begin(), word.end()); }

// UnaccentedLetter gives the lowercase letter of a Windows-1252 accented capital of the
// dictionary's notation, or 0 for another byte.
char UnaccentedLetter(unsigned char byte) {
  switch (byte) {
    case 0xC1:
      return 'a';
    case 0xC9:
      return 'e';
    case 0xCD:
      return 'i';
    case 0xD3:
      return 'o';
    case 0xDA:
      return 'u';
    case 0xDD:
      return 'y';
    default:
      return 0;
  }
}

// TStringSink writes each feature out, kind first, and hands it on, leaving out the kinds the
// model does not use.
template <class Take>
class TStringSink {
 public:
  // Kinds is held as a view, so the string it refers to must outlive the sink. An empty one lets
  // every kind through, and kNoFeatures lets none through because no feature's kind is in it.
  TStringSink(std::string_view kinds, Take take) : _Kinds(kinds), _Take(take) {}
  // Begin starts a feature with its kind byte and decides once whether End will hand it on; Add
  // appends the feature's bytes in between.
  void Begin(char kind) {
    _Used = _Kinds.empty() || _Kinds.find(kind) != std::string_view::npos;
    _Feature.assign(1, kind);
  }
  void Add(char byte) { _Feature += byte; }
  void End() {
    if (_Used) _Take(_Feature);
  }

 private:
  std::string_view _Kinds;
  Take _Take;
  std::string _Feature;
  bool _Used = false;
};

// Candidates lists the vowel groups of a word as the model's candidates.
std::vector<TStressCandidate> Candidates(std::u16string_view word) {
  // Each group gets its index from 0 and the word's total count of groups; the walk starts each
  // search at the end of the previous group.
  std::vector<TStressCandidate> candidates;
  const std::size_t count = CountVowelGroups(word);
  std::size_t index = 0;
  for (auto group = NextVowelGroup(word, 0); group;
       group = NextVowelGroup(word, group->End), ++index) {
    candidates.push_back({*group, index, count});
  }
  return candidates;
}

// SplitMix64 is the generator of the shuffles: small, fixed, and the same on every platform.
std::uint64_t SplitMix64(std::uint64_t& state) {
  // The state is passed by reference, so every draw and every shuffle of one training run
  // continues one sequence.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void WriteU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Writes the value little-endian at byte offset at; bytes must already be long enough to hold
  // it.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

bool IsHeldOutWord(std::string_view word) {
  std::uint32_t hash = 2166136261u;
  // A word's part depends on its letters alone, so every run and every platform splits the data
  // alike.
  for (char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash % 10 == 0;
}

TStressExamples ReadStressExamples(std::string_view dictionary, const TCmuSource& source) {
  std::unordered_set<std::string> cmuWords;
  for (const TCmuEntry& entry : source.Entries) cmuWords.insert(entry.Word);
  TStressExamples examples;
  std::unordered_set<std::string> seen;
  std::size_t start = 0;
  // Lines are split on LF and a trailing CR is dropped, so CRLF data reads alike. Blank lines are
  // neither counted nor checked.
  while (start < dictionary.size()) {
    std::size_t stop = dictionary.find('\n', start);
    if (stop == std::string_view::npos) stop = dictionary.size();
    std::string_view line = dictionary.substr(start, stop - start);
    start = stop + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    ++examples.Lines;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw std::runtime_error("a dictionary line has no =");
    const std::string key(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    // Only a key's first line is used; each later line of it is counted under its own reason in
    // Skipped.
    if (!seen.insert(key).second) {
      ++examples.Skipped["a later line of a key already read"];
      continue;
    }
    if (!cmuWords.contains(key)) {
      ++examples.Skipped["not a word of the CMU source (a stem key)"];
      continue;
    }
    std::string letters;
    std::vector<std::size_t> marked;
    bool ownLetters = true;
    // Lowercase a-z bytes pass through. An accented capital becomes its lowercase letter and its
    // position in letters is recorded as marked. Any other byte (a plain capital, a bracket, a
    // space) fails the value.
    for (char byte : value) {
      const auto code = static_cast<unsigned char>(byte);
      if (code >= 'a' && code <= 'z') {
        letters += byte;
      } else if (const char letter = UnaccentedLetter(code)) {
        marked.push_back(letters.size());
        letters += letter;
      } else {
        ownLetters = false;
      }
    }
    // Comparing with the key keeps only values that spell the key itself: key quiet with the i
    // written as its accented capital gives letters "quiet" and marked {2}.
    if (!ownLetters || letters != key) {
      ++examples.Skipped["value not the key's own letters (brackets, other words)"];
      continue;
    }
    if (marked.empty()) {
      ++examples.Skipped["no marked vowel group"];
      continue;
    }
    // Marked positions are pushed in ascending order, so they form one run exactly when the span
    // from first to last equals their count: {2,3} gives 3-2+1=2 and passes, {1,3} gives 3 and is
    // skipped.
    if (marked.back() - marked.front() + 1 != marked.size()) {
      ++examples.Skipped["two or more marked vowel groups"];
      continue;
    }
    const std::u16string word = Widen(key);
    const std::vector<TStressCandidate> candidates = Candidates(word);
    // [first, last) is the marked run as a half-open span, matched against each group's [Begin,
    // End).
    const std::size_t first = marked.front();
    const std::size_t last = marked.back() + 1;
    const auto group = std::find_if(
        candidates.begin(), candidates.end(),
        [&](const TStressCandidate& c) { return c.Group.Begin <= first && last <= c.Group.End; });
    // Unplaced words keep their marked span for ScoreMarkedLetters; their Stressed index is left
    // at 0.
    if (group == candidates.end()) {
      ++examples.Skipped["marked letters not within one vowel group of the model"];
      (IsHeldOutWord(key) ? examples.UnplacedHeldOut : examples.UnplacedTraining)
          .push_back({key, 0, first, last});
      continue;
    }
    // A run strictly inside a group is still kept, with that group's index as the stressed
    // candidate.
    if (group->Group.Begin != first || group->Group.End != last) ++examples.MarkedInsideGroup;
    TStressExample example{key, static_cast<std::size_t>(group - candidates.begin()), first, last};
    (IsHeldOutWord(key) ? examples.HeldOut : examples.Training).push_back(std::move(example));
  }
  return examples;
}

THasRelative::THasRelative(const std::vector<TStressExample>& training) {
  for (const TStressExample& example : training) {
    _Sorted.push_back(example.Word);
    // Besides the sorted words, every word is stored with its first one to three letters cut off
    // while four or more letters remain. This lets operator() test both directions of a prefixed
    // relative by binary search.
    for (std::size_t cut = 1; cut <= 3 && example.Word.size() - cut >= 4; ++cut) {
      _Fronts.push_back(example.Word.substr(cut));
    }
  }
  std::sort(_Sorted.begin(), _Sorted.end());
  std::sort(_Fronts.begin(), _Fronts.end());
}

bool THasRelative::operator()(std::string_view word) const {
  // shared is max(4, n-3) letters capped at n: 7 letters give 4, 10 give 7, and 3 give 3 because
  // max picks 4 and min cuts it back to n.
  const std::size_t shared = std::min(word.size(), std::max<std::size_t>(4, word.size() - 3));
  const std::string_view prefix = word.substr(0, shared);
  // If any training word starts with the prefix, the first word not less than the prefix does,
  // because all such words sort together right after it.
  const auto next = std::lower_bound(_Sorted.begin(), _Sorted.end(), prefix);
  if (next != _Sorted.end() && std::string_view(*next).substr(0, shared) == prefix) return true;
  // Looks for training words of five letters, up to one fewer than the word, that begin the word.
  for (std::size_t length = 5; length < word.size(); ++length) {
    if (std::binary_search(_Sorted.begin(), _Sorted.end(), word.substr(0, length))) return true;
  }
  // The word equals a training word less its first few letters, so that training word is this word
  // with letters put before it.
  if (std::binary_search(_Fronts.begin(), _Fronts.end(), word)) return true;
  // The word less its first one to three letters, with four or more left, is itself a training
  // word.
  for (std::size_t cut = 1; cut <= 3 && word.size() >= cut + 4; ++cut) {
    if (std::binary_search(_Sorted.begin(), _Sorted.end(), word.substr(cut))) return true;
  }
  return false;
}

std::optional<TStressGuess> TStressModel::Guess(std::u16string_view word) const {
  // Words that IsModelWord rejects and words without a vowel group give no guess.
  if (!IsModelWord(word)) return std::nullopt;
  const std::vector<TStressCandidate> candidates = Candidates(word);
  if (candidates.empty()) return std::nullopt;
  TSoftmaxAccumulator softmax;
  for (const TStressCandidate& candidate : candidates) {
    std::int64_t total = 0;
    // Linear part: every feature of the candidate is written out and looked up. A sink with empty
    // kinds passes every kind, so Weights alone decides, and features that were dropped or
    // quantised to zero add nothing.
    auto take = [&](const std::string& feature) {
      const auto found = Weights.find(feature);
      if (found != Weights.end()) total += found->second;
    };
    TStringSink<decltype(take)> sink("", take);
    ForEachStressFeature(word, candidate, sink);
    // Network part in integers: each unit starts at its bias and adds the hidden row of every
    // input that is on. Only positive sums pass, and each is multiplied by its output weight,
    // widened to 64 bits.
    std::vector<std::int32_t> sums(Biases.begin(), Biases.end());
    ForEachNetworkInput(word, candidate, [&](std::size_t input) {
      for (std::size_t j = 0; j < Hidden; ++j) sums[j] += HiddenWeights[input * Hidden + j];
    });
    std::int64_t network = 0;
    for (std::size_t j = 0; j < Hidden; ++j) {
      if (sums[j] > 0) network += std::int64_t{sums[j]} * Output[j];
    }
    // StressScore combines both integer totals with their own scales before the softmax takes the
    // result.
    softmax.Add(StressScore(total, Scale, network, NetworkScale));
  }
  // The candidate that softmax.Best picks is accented, and the probability is reported as a float.
  const TVowelGroup best = candidates[softmax.Best()].Group;
  return TStressGuess{MarkVowelGroup(word, best.Begin, best.End),
                      static_cast<float>(softmax.Probability())};
}

TStressModel TrainStressModel(const std::vector<TStressExample>& examples,
                              const TStressTraining& training) {
  // Apart with a network trains the parts separately and merges them. One linear model is trained
  // with no hidden units. Then Networks models (at least one) are trained on the network alone,
  // with no linear features, each seeded Seed+n so that each draws its own starting weights.
  if (training.Apart && training.Hidden > 0) {
    TStressTraining linear = training;
    linear.Apart = false;
    linear.Hidden = 0;
    TStressTraining network = training;
    network.Apart = false;
    network.Kinds = kNoFeatures;
    network.Networks = 1;
    TStressModel model = TrainStressModel(examples, linear);
    std::vector<TStressModel> networks;
    for (std::size_t n = 0; n < std::max<std::size_t>(training.Networks, 1); ++n) {
      network.Seed = training.Seed + n;
      networks.push_back(TrainStressModel(examples, network));
    }
    // A unit's hidden sum uses only its own network's weights, and a positive factor passes the
    // cut at zero, so the networks keep their hidden layers and share one output scale.
    double largest = 0;
    // largest is the biggest real output weight over all networks: the integer weight times its
    // own network's scale.
    for (const TStressModel& other : networks) {
      for (std::int16_t weight : other.Output) {
        largest = std::max(largest, std::abs(weight) * static_cast<double>(other.NetworkScale));
      }
    }
    if (largest == 0) largest = 1;
    // scale maps that largest to 32767, so the rescaled output weights stay within 16 bits.
    const double scale = largest / 32767.0;
    for (const TStressModel& other : networks) {
      model.Hidden += other.Hidden;
      model.Biases.insert(model.Biases.end(), other.Biases.begin(), other.Biases.end());
      for (std::int16_t weight : other.Output) {
        // new = weight × NetworkScale / scale, so new × scale still gives the real weight against
        // that network's own integer hidden sums.
        model.Output.push_back(static_cast<std::int16_t>(
            std::lround(weight * static_cast<double>(other.NetworkScale) / scale)));
      }
    }
    // Concatenates the networks' units. For every input row, network 0's columns come first, then
    // network 1's. With two networks of 128 units the row is 256 wide, and unit 5 of the second
    // network is column 133.
    model.HiddenWeights.resize(kNetworkInputs * model.Hidden);
    for (std::size_t input = 0, column = 0; input < kNetworkInputs; ++input, column = 0) {
      for (const TStressModel& other : networks) {
        for (std::size_t j = 0; j < other.Hidden; ++j, ++column) {
          model.HiddenWeights[input * model.Hidden + column] =
              other.HiddenWeights[input * other.Hidden + j];
        }
      }
    }
    // Dividing by the network count averages the networks' outputs; NetworkWeight then weighs the
    // merged network against the linear part.
    model.NetworkScale =
        static_cast<float>(scale / static_cast<double>(networks.size()) * training.NetworkWeight);
    return model;
  }
  // Every word's candidates with their features written out, in the examples' order.
  struct TWordFeatures {
    std::vector<std::vector<std::string>> Candidates;
  };
  std::vector<TWordFeatures> words;
  std::unordered_map<std::string, std::size_t> wordsSeen;
  // Features are gathered per word and candidate through the kinds filter. distinct makes
  // wordsSeen count each feature once per word, however many candidates carry it.
  for (const TStressExample& example : examples) {
    const std::u16string word = Widen(example.Word);
    TWordFeatures features;
    std::set<std::string> distinct;
    for (const TStressCandidate& candidate : Candidates(word)) {
      std::vector<std::string> list;
      auto take = [&](const std::string& feature) { list.push_back(feature); };
      TStringSink<decltype(take)> sink(training.Kinds, take);
      ForEachStressFeature(word, candidate, sink);
      distinct.insert(list.begin(), list.end());
      features.Candidates.push_back(std::move(list));
    }
    for (const std::string& feature : distinct) ++wordsSeen[feature];
    words.push_back(std::move(features));
  }

  // Numbers for the features kept, given in the order they are first met.
  std::unordered_map<std::string, std::uint32_t> ids;
  std::vector<std::string> names;
  std::vector<std::vector<std::vector<std::uint32_t>>> encoded(words.size());
  std::vector<std::vector<std::vector<std::uint32_t>>> inputs(words.size());
  // Network inputs are gathered per candidate as the indices of inputs that are on, so adding an
  // input's row is the same as multiplying it by one.
  for (std::size_t w = 0; w < examples.size(); ++w) {
    const std::u16string word = Widen(examples[w].Word);
    for (const TStressCandidate& candidate : Candidates(word)) {
      std::vector<std::uint32_t> on;
      ForEachNetworkInput(word, candidate, [&](std::size_t input) {
        on.push_back(static_cast<std::uint32_t>(input));
      });
      inputs[w].push_back(std::move(on));
    }
  }
  // Features seen in fewer than MinimumWords words get no id and drop out of training. Kept ones
  // are numbered in the order first met, so the same examples give the same ids.
  for (std::size_t w = 0; w < words.size(); ++w) {
    for (const auto& list : words[w].Candidates) {
      std::vector<std::uint32_t> numbers;
      for (const std::string& feature : list) {
        if (wordsSeen[feature] < training.MinimumWords) continue;
        const auto [at, added] = ids.try_emplace(feature, static_cast<std::uint32_t>(names.size()));
        if (added) names.push_back(feature);
        numbers.push_back(at->second);
      }
      encoded[w].push_back(std::move(numbers));
    }
  }
  // The feature strings are no longer needed once every feature is a number.
  words.clear();

  std::vector<double> weights(names.size(), 0.0);
  std::vector<double> squares(names.size(), 0.0);
  std::vector<double> gradient(names.size(), 0.0);
  std::vector<std::uint32_t> touched;
  std::vector<std::size_t> order(examples.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::uint64_t state = training.Seed;
  std::vector<double> scores;

  // The network starts from small weights drawn with the fixed seed, the output from zero
  // weights would never move the hidden layer, so it is drawn as well.
  const std::size_t hidden = training.Hidden;
  // draw keeps the top 53 bits of a SplitMix64 value and divides by 2^53, giving a value in [0,
  // 1), then maps it to [-range, range).
  auto draw = [&state](double range) {
    return (static_cast<double>(SplitMix64(state) >> 11) / 9007199254740992.0 * 2 - 1) * range;
  };
  std::vector<double> hiddenWeights(kNetworkInputs * hidden);
  for (double& weight : hiddenWeights) weight = draw(0.1);
  std::vector<double> biases(hidden, 0.0);
  std::vector<double> output(hidden);
  for (double& weight : output) weight = draw(0.1);
  std::vector<double> hiddenSquares(hiddenWeights.size(), 1e-8);
  std::vector<double> biasSquares(hidden, 1e-8);
  std::vector<double> outputSquares(hidden, 1e-8);
  std::vector<double> hiddenGradient(hiddenWeights.size(), 0.0);
  std::vector<double> biasGradient(hidden, 0.0);
  std::vector<double> outputGradient(hidden, 0.0);
  std::vector<char> rowTouched(kNetworkInputs, 0);
  std::vector<std::uint32_t> rows;
  std::vector<double> sums;
  // adagrad adds the squared gradient to the weight's running sum and steps by rate over its
  // square root. It then clears the gradient so it sums afresh for the next word.
  auto adagrad = [&](double& weight, double& square, double& gradient, double rate) {
    square += gradient * gradient;
    weight -= rate * gradient / std::sqrt(square);
    gradient = 0.0;
  };

  // A model with hidden units runs NetworkEpochs; a linear one runs Epochs.
  const int epochs = hidden > 0 ? training.NetworkEpochs : training.Epochs;
  for (int epoch = 0; epoch < epochs; ++epoch) {
    // Fisher-Yates shuffle: each position, from the last down, swaps with one at or before it, so
    // every epoch's order follows from the seed.
    for (std::size_t i = order.size(); i > 1; --i) {
      std::swap(order[i - 1], order[SplitMix64(state) % i]);
    }
    for (std::size_t w : order) {
      const auto& candidates = encoded[w];
      // With one candidate the probability and the target are both 1, so the gradient is zero;
      // such words are skipped.
      if (candidates.size() < 2) continue;
      scores.assign(candidates.size(), 0.0);
      // sums keeps every unit's sum for every candidate, because the backward pass below needs to
      // know which units were active.
      sums.assign(candidates.size() * hidden, 0.0);
      double top = -1e300;
      for (std::size_t c = 0; c < candidates.size(); ++c) {
        for (std::uint32_t f : candidates[c]) scores[c] += weights[f];
        double* sum = sums.data() + c * hidden;
        for (std::size_t j = 0; j < hidden; ++j) sum[j] = biases[j];
        for (std::uint32_t input : inputs[w][c]) {
          const double* row = hiddenWeights.data() + input * hidden;
          for (std::size_t j = 0; j < hidden; ++j) sum[j] += row[j];
        }
        for (std::size_t j = 0; j < hidden; ++j) {
          if (sum[j] > 0) scores[c] += output[j] * sum[j];
        }
        top = std::max(top, scores[c]);
      }
      double total = 0;
      // Subtracting the top score keeps the largest term at 1, so exp cannot overflow, and the
      // ratios are unchanged: scores 800 and 799 become 1 and about 0.37.
      for (double& score : scores) total += (score = std::exp(score - top));
      for (std::size_t c = 0; c < candidates.size(); ++c) {
        // delta is the probability minus the target, the gradient of the log loss by this
        // candidate's score. Two candidates at 0.7 and 0.3, with the second stressed, give deltas
        // 0.7 and -0.7.
        const double delta = scores[c] / total - (c == examples[w].Stressed ? 1.0 : 0.0);
        for (std::uint32_t f : candidates[c]) {
          // A feature is listed when its gradient leaves zero. If a sum cancels to exactly zero
          // and grows again, the feature is listed twice, and the zero check below skips the
          // second entry.
          if (gradient[f] == 0.0) touched.push_back(f);
          gradient[f] += delta;
        }
        const double* sum = sums.data() + c * hidden;
        for (std::uint32_t input : inputs[w][c]) {
          if (!rowTouched[input]) {
            rowTouched[input] = 1;
            rows.push_back(input);
          }
        }
        // Only units active for this candidate carry gradient. back uses the output weight from
        // before this word's update, because every update waits until all candidates are done.
        for (std::size_t j = 0; j < hidden; ++j) {
          if (sum[j] <= 0) continue;
          outputGradient[j] += delta * sum[j];
          const double back = delta * output[j];
          biasGradient[j] += back;
          for (std::uint32_t input : inputs[w][c]) hiddenGradient[input * hidden + j] += back;
        }
      }
      // Only the rows of inputs that were on are visited, and rowTouched is cleared on the way so
      // the next word starts unmarked.
      for (std::uint32_t input : rows) {
        rowTouched[input] = 0;
        for (std::size_t j = 0; j < hidden; ++j) {
          const std::size_t at = input * hidden + j;
          if (hiddenGradient[at] != 0.0) {
            adagrad(hiddenWeights[at], hiddenSquares[at], hiddenGradient[at], training.NetworkRate);
          }
        }
      }
      rows.clear();
      for (std::size_t j = 0; j < hidden; ++j) {
        if (outputGradient[j] != 0.0) {
          adagrad(output[j], outputSquares[j], outputGradient[j], training.NetworkRate);
        }
        if (biasGradient[j] != 0.0) {
          adagrad(biases[j], biasSquares[j], biasGradient[j], training.NetworkRate);
        }
      }
      // Linear weights take their AdaGrad step with Rate; each gradient is cleared before the next
      // word.
      for (std::uint32_t f : touched) {
        const double g = gradient[f];
        gradient[f] = 0.0;
        if (g == 0.0) continue;
        squares[f] += g * g;
        weights[f] -= training.Rate * g / std::sqrt(squares[f]);
      }
      touched.clear();
    }
  }

  TStressModel model;
  double largest = 0;
  for (double weight : weights) largest = std::max(largest, std::fabs(weight));
  if (largest == 0) largest = 1;
  // Scale maps the largest absolute weight to 32767; when every weight is zero, largest is set to
  // 1 so the division stays defined.
  model.Scale = static_cast<float>(largest / 32767.0);
  for (std::size_t f = 0; f < names.size(); ++f) {
    // Dividing by the float-rounded Scale keeps weight × stored Scale closest to the trained
    // value: largest 2.5 gives Scale ≈ 7.63e-5, and a weight of 1.0 becomes 13107.
    const long quantised = std::lround(weights[f] / static_cast<double>(model.Scale));
    const long clamped = std::clamp(quantised, -32767L, 32767L);
    // Zero weights are left out of the map, since a missing feature scores zero in Guess anyway.
    if (clamped != 0) model.Weights.emplace(names[f], static_cast<std::int16_t>(clamped));
  }
  // The hidden layer's weights and biases share one scale, the output another; the network's
  // scale is their product.
  model.Hidden = hidden;
  // The floor of 1e-12 keeps the division defined when there are no hidden units or every weight
  // is zero.
  double hiddenLargest = 1e-12;
  for (double weight : hiddenWeights) hiddenLargest = std::max(hiddenLargest, std::fabs(weight));
  for (double weight : biases) hiddenLargest = std::max(hiddenLargest, std::fabs(weight));
  double outputLargest = 1e-12;
  for (double weight : output) outputLargest = std::max(outputLargest, std::fabs(weight));
  auto quantise = [](const std::vector<double>& values, double largest) {
    std::vector<std::int16_t> quantised;
    for (double value : values) {
      quantised.push_back(static_cast<std::int16_t>(
          std::clamp(std::lround(value / largest * 32767.0), -32767L, 32767L)));
    }
    return quantised;
  };
  model.HiddenWeights = quantise(hiddenWeights, hiddenLargest);
  model.Biases = quantise(biases, hiddenLargest);
  model.Output = quantise(output, outputLargest);
  // Each integer is its value × 32767 / its layer's largest, so integer sum × integer output ×
  // NetworkScale gives the real product.
  model.NetworkScale = static_cast<float>(hiddenLargest / 32767.0 * (outputLargest / 32767.0));
  return model;
}

std::string EncodeStressModel(const TStressModel& model) {
  std::vector<std::pair<std::string, std::int16_t>> features(model.Weights.begin(),
                                                             model.Weights.end());
  // Sorting by the feature bytes fixes the insertion order, so collisions resolve the same way
  // every time.
  std::sort(features.begin(), features.end());
  // At most three quarters of the slots are taken, so that lookups of absent features stay
  // short.
  std::size_t slots = 1;
  while (slots * 3 < features.size() * 4 + 1) slots *= 2;
  // slots is the smallest power of two with slots × 3 ≥ features × 4 + 1, so at least one slot
  // stays empty: 6 features need 16 slots because 8 × 3 = 24 < 25, and none needs 1. Each slot
  // takes a four-byte check and a two-byte weight.
  std::string bytes(kStressModelHeaderSize + slots * 6, '\0');
  // The header holds the magic, version, slot count, feature count, Scale's bits, the network
  // inputs, the hidden units and NetworkScale's bits, each 32-bit word little-endian at offsets 4
  // to 28 after the magic.
  std::memcpy(bytes.data(), kStressModelMagic, sizeof kStressModelMagic);
  WriteU32(bytes, 4, kStressModelVersion);
  WriteU32(bytes, 8, static_cast<std::uint32_t>(slots));
  WriteU32(bytes, 12, static_cast<std::uint32_t>(features.size()));
  std::uint32_t scaleBits = 0;
  std::memcpy(&scaleBits, &model.Scale, sizeof scaleBits);
  WriteU32(bytes, 16, scaleBits);
  WriteU32(bytes, 20, static_cast<std::uint32_t>(kNetworkInputs));
  WriteU32(bytes, 24, static_cast<std::uint32_t>(model.Hidden));
  std::memcpy(&scaleBits, &model.NetworkScale, sizeof scaleBits);
  WriteU32(bytes, 28, scaleBits);
  // After the header come all the slots' checks, then all the slots' weights, as two separate
  // arrays.
  const std::size_t checks = kStressModelHeaderSize;
  const std::size_t weights = checks + slots * 4;
  for (const auto& [feature, weight] : features) {
    const std::uint64_t hash = HashStressFeature(feature);
    // Linear probing: start at the hash's low bits and step forward, wrapping, to the first slot
    // whose check is all zero, the mark of an empty slot.
    std::size_t slot = hash & (slots - 1);
    while (bytes[checks + slot * 4] != 0 || bytes[checks + slot * 4 + 1] != 0 ||
           bytes[checks + slot * 4 + 2] != 0 || bytes[checks + slot * 4 + 3] != 0) {
      slot = (slot + 1) & (slots - 1);
    }
    WriteU32(bytes, checks + slot * 4, StressCheck(hash));
    // The weight is stored as its 16-bit two's-complement pattern, low byte first.
    const auto bits = static_cast<std::uint16_t>(weight);
    bytes[weights + slot * 2] = static_cast<char>(bits & 0xFF);
    bytes[weights + slot * 2 + 1] = static_cast<char>(bits >> 8);
  }
  // The network follows the table unhashed: hidden weights, biases, then output weights, each a
  // little-endian 16-bit value.
  for (const auto* layer : {&model.HiddenWeights, &model.Biases, &model.Output}) {
    for (std::int16_t weight : *layer) {
      const auto bits = static_cast<std::uint16_t>(weight);
      bytes += static_cast<char>(bits & 0xFF);
      bytes += static_cast<char>(bits >> 8);
    }
  }
  // Two features whose hashes agree in the first slot's walk and the check would shadow each
  // other; every feature must find its own weight.
  const TStressModelView view(bytes);
  // Reads every feature back through the program's own view of the bytes; any mismatch fails the
  // whole encoding.
  for (const auto& [feature, weight] : features) {
    if (view.Weight(HashStressFeature(feature)) != weight) {
      throw std::runtime_error("two features of the stress model share a hash: " + feature);
    }
  }
  return bytes;
}

TMarkedLettersScore ScoreMarkedLetters(const TStressModel& model,
                                       const std::vector<TStressExample>& placed,
                                       const std::vector<TStressExample>& unplaced,
                                       const THasRelative& hasRelative) {
  TMarkedLettersScore score;
  // count always adds a word to Held and Exact, and adds it to the unrelated pair only when it has
  // no training relative; held and exact say whether it counts as right there.
  auto count = [&](const TStressExample& example, bool held, bool exact) {
    const bool unrelated = !hasRelative(example.Word);
    for (auto [counted, right, counts] :
         {std::tuple{&score.Held, held, true}, std::tuple{&score.Exact, exact, true},
          std::tuple{&score.UnrelatedHeld, held, unrelated},
          std::tuple{&score.UnrelatedExact, exact, unrelated}}) {
      if (!counts) continue;
      ++counted->Words;
      if (right) ++counted->Right;
    }
  };
  // Unplaced words have no group to find, so each counts as a miss in every score that takes it.
  for (const TStressExample& example : unplaced) count(example, false, false);
  for (const TStressExample& example : placed) {
    const auto guess = model.Guess(Widen(example.Word));
    std::size_t begin = 0;
    std::size_t end = 0;
    // The guess's accented span is found by comparing its form with the word: begin is the first
    // letter that differs, end the end of that differing run. Without a guess both stay 0, an
    // empty span that never holds a marked span of one or more letters.
    if (guess) {
      while (begin < guess->Form.size() && guess->Form[begin] == example.Word[begin]) ++begin;
      end = begin;
      while (end < guess->Form.size() && guess->Form[end] != example.Word[end]) ++end;
    }
    // Held needs the marked letters inside the accented span, Exact needs them to be that span:
    // marked [2,3) with accented [1,4) is held but not exact.
    count(example, begin <= example.MarkBegin && example.MarkEnd <= end,
          begin == example.MarkBegin && example.MarkEnd == end);
  }
  return score;
}

TStressEvaluation EvaluateStressModel(const TStressModel& model,
                                      const std::vector<TStressExample>& heldOut,
                                      const THasRelative& hasRelative) {
  TStressEvaluation evaluation;
  for (const TStressExample& example : heldOut) {
    const std::u16string word = Widen(example.Word);
    const std::vector<TStressCandidate> candidates = Candidates(word);
    // at raises std::out_of_range if Stressed is not a candidate index of the word.
    const TVowelGroup group = candidates.at(example.Stressed).Group;
    const auto guess = model.Guess(word);
    // Right means the guess marks exactly the stressed group; a missing guess counts as wrong.
    const bool right = guess && guess->Form == MarkVowelGroup(word, group.Begin, group.End);
    const bool polysyllabic = candidates.size() >= 2;
    const bool unrelated = !hasRelative(example.Word);
    // Every word counts in All; the other scores take it only when it has two or more groups, no
    // relative, or both.
    for (auto [score, counts] :
         {std::pair{&evaluation.All, true}, std::pair{&evaluation.AllPolysyllabic, polysyllabic},
          std::pair{&evaluation.Unrelated, unrelated},
          std::pair{&evaluation.UnrelatedPolysyllabic, unrelated && polysyllabic}}) {
      if (!counts) continue;
      ++score->Words;
      if (right) ++score->Right;
    }
  }
  return evaluation;
}

}  // namespace lexipulse
