#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/StressModel.h"
#include "tools/CmuSource.h"

namespace lexipulse {

// TStressExample is one word the model learns from or is measured on: its letters and the index
// of its primary-stressed vowel group.
struct TStressExample {
  std::string Word;
  std::size_t Stressed = 0;
  // The letters the dictionary marks, [MarkBegin, MarkEnd); they lie within the stressed group.
  std::size_t MarkBegin = 0;
  std::size_t MarkEnd = 0;
};

// TStressExamples is what the trainer takes from the dictionary data: the examples, split into
// the training part and the held-out part, and for the report what it left out and why.
struct TStressExamples {
  std::vector<TStressExample> Training;
  std::vector<TStressExample> HeldOut;
  std::size_t Lines = 0;
  // MarkedInsideGroup counts the kept words whose marked letters are only a part of one of the
  // model's vowel groups (quÍet: the group is uie); the rest mark exactly one group.
  std::size_t MarkedInsideGroup = 0;
  // The words whose marked letters lie within no one vowel group of the model, training part and
  // held-out part apart; Stressed means nothing for them. They are never trained on, but a fair
  // comparison of two definitions of the groups counts them as missed.
  std::vector<TStressExample> UnplacedTraining;
  std::vector<TStressExample> UnplacedHeldOut;
  std::map<std::string, std::size_t> Skipped;
};

// IsHeldOutWord tells whether a word belongs to the held-out part: FNV-1a (32 bits) of its
// letters is a multiple of ten.
bool IsHeldOutWord(std::string_view word);

// ReadStressExamples reads the dictionary data (Windows-1252, key=value lines) and keeps the
// first line of every key that is a word of the CMU source, whose value is the key's own letters
// with exactly one run of accented capitals, and whose run lies within one vowel group.
TStressExamples ReadStressExamples(std::string_view dictionary, const TCmuSource& source);

// THasRelative tells whether a held-out word has an inflected or derived relative among the
// training words: a training word that begins with the word's first max(4, n - 3) letters (all
// of them for a shorter word), a training word of five letters or more that begins the word, or
// one that is the word with up to three letters put before it or taken from its front, where
// the rest keeps four letters or more.
class THasRelative {
 public:
  explicit THasRelative(const std::vector<TStressExample>& training);
  bool operator()(std::string_view word) const;

 private:
  std::vector<std::string> _Sorted;
  std::vector<std::string> _Fronts;
};

// TStressModel is the trained model as the trainer holds it: the quantised weight of every
// feature by its kind and bytes, and the scale of the weights. Guess evaluates it by writing
// each feature out and finding it in the map: the reference for the embedded table.
struct TStressModel {
  std::unordered_map<std::string, std::int16_t> Weights;
  float Scale = 0;
  // The network over the letter inputs: Hidden units (none for a linear model), the hidden
  // layer's weights by input then unit, the units' biases and the output's weights.
  std::size_t Hidden = 0;
  std::vector<std::int16_t> HiddenWeights;
  std::vector<std::int16_t> Biases;
  std::vector<std::int16_t> Output;
  float NetworkScale = 0;

  std::optional<TStressGuess> Guess(std::u16string_view word) const;
};

// kNoFeatures is a kind no feature has: a model of the network alone.
inline constexpr const char* kNoFeatures = "-";

// TStressTraining sets up one training run.
struct TStressTraining {
  // Kinds holds the kinds of feature the model uses; empty for all of them.
  std::string Kinds;
  // A feature seen in fewer training words than this is left out.
  std::size_t MinimumWords = 3;
  // The network's hidden units; none for a linear ranker alone.
  std::size_t Hidden = 128;
  // Apart trains the linear part and the network each on its own and adds their scores; trained
  // together, the linear part learns the training words first and leaves the network nothing.
  bool Apart = true;
  int Epochs = 8;
  double Rate = 0.2;
  int NetworkEpochs = 15;
  double NetworkRate = 0.05;
  // NetworkWeight weighs the network's scores against the linear part's when they are trained
  // apart.
  float NetworkWeight = 0.75f;
  std::uint64_t Seed = 20261213;
  // Networks is how many networks are trained apart, each from its own seed, and averaged: one
  // network of their hidden units side by side.
  std::size_t Networks = 2;
};

// TrainStressModel fits a ranker of a word's vowel groups: a softmax over the candidates'
// scores, each the sum of a linear part over the candidates' features and a network of one
// hidden layer over the letter inputs, trained by AdaGrad (together or apart) on the examples in
// an order shuffled with a fixed seed, then quantised to 16 bits. The same examples and settings
// give the same model.
TStressModel TrainStressModel(const std::vector<TStressExample>& examples,
                              const TStressTraining& training);

// EncodeStressModel lays the model out as the program reads it (engine/StressModelFeatures.h):
// the features in the order of their bytes, so the table is the same every time. Raises
// std::runtime_error when the table would not hold every feature apart.
std::string EncodeStressModel(const TStressModel& model);

// TStressScore counts the right answers of a model on a set of examples.
struct TStressScore {
  std::size_t Words = 0;
  std::size_t Right = 0;
  double Percent() const {
    return Words == 0 ? 0 : 100.0 * static_cast<double>(Right) / static_cast<double>(Words);
  }
};

// TStressEvaluation scores a model on the held-out words: all of them and those without a
// relative in the training part, each also over the words of two or more vowel groups only.
struct TStressEvaluation {
  TStressScore All;
  TStressScore AllPolysyllabic;
  TStressScore Unrelated;
  TStressScore UnrelatedPolysyllabic;
};

// TMarkedLettersScore counts the guesses whose accented group holds the letters the dictionary
// marks (Held) and those that accent exactly those letters (Exact), over all the words and over
// those without a relative in the training part.
struct TMarkedLettersScore {
  TStressScore Held;
  TStressScore Exact;
  TStressScore UnrelatedHeld;
  TStressScore UnrelatedExact;
};

// ScoreMarkedLetters scores the guesses on the words' marked letters; every unplaced word counts
// as missed. Unlike EvaluateStressModel it scores two definitions of the vowel groups on the
// same words.
TMarkedLettersScore ScoreMarkedLetters(const TStressModel& model,
                                       const std::vector<TStressExample>& placed,
                                       const std::vector<TStressExample>& unplaced,
                                       const THasRelative& hasRelative);

TStressEvaluation EvaluateStressModel(const TStressModel& model,
                                      const std::vector<TStressExample>& heldOut,
                                      const THasRelative& hasRelative);

}  // namespace lexipulse
