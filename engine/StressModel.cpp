#include "engine/StressModel.h"

#include <cstdint>

#include "engine/FormLetters.h"
#include "engine/Resource.h"
#include "engine/StressModelFeatures.h"

namespace lexipulse {

namespace {

// THashSink adds up the quantised weights of a candidate's features, hashing each feature's
// bytes as they come, so no feature is ever written out.
class THashSink {
 public:
  explicit THashSink(const TStressModelView& model) : _Model(model) {}
  void Begin(char kind) { _Hash = HashStressByte(kStressHashBasis, kind); }
  void Add(char byte) { _Hash = HashStressByte(_Hash, byte); }
  void End() { _Total += _Model.Weight(_Hash); }
  std::int64_t Total() const { return _Total; }

 private:
  const TStressModelView& _Model;
  std::uint64_t _Hash = 0;
  std::int64_t _Total = 0;
};

// EmbeddedModel is the model carried inside the program; the view is built once, copies
// nothing, and is read-only afterwards, so every thread may share it.
const TStressModelView& EmbeddedModel() {
  static const TStressModelView model(FindResource("STRESSMODEL").value());
  return model;
}

}  // namespace

std::u16string MarkVowelGroup(std::u16string_view word, std::size_t begin, std::size_t end) {
  std::u16string form(word);
  for (std::size_t i = begin; i < end; ++i) form[i] = MarkedCapital(form[i]);
  return form;
}

std::optional<TStressGuess> GuessStressWith(const TStressModelView& model,
                                            std::u16string_view word) {
  if (!IsModelWord(word)) return std::nullopt;
  const std::size_t count = CountVowelGroups(word);
  if (count == 0) return std::nullopt;
  TSoftmaxAccumulator softmax;
  TVowelGroup best;
  std::size_t index = 0;
  for (auto group = NextVowelGroup(word, 0); group;
       group = NextVowelGroup(word, group->End), ++index) {
    const TStressCandidate candidate{*group, index, count};
    THashSink sink(model);
    ForEachStressFeature(word, candidate, sink);
    softmax.Add(StressScore(sink.Total(), model.Scale(), model.Network(word, candidate),
                            model.NetworkScale()));
    if (softmax.Best() == index) best = *group;
  }
  return TStressGuess{MarkVowelGroup(word, best.Begin, best.End),
                      static_cast<float>(softmax.Probability())};
}

std::optional<TStressGuess> GuessStress(std::u16string_view word) {
  return GuessStressWith(EmbeddedModel(), word);
}

}  // namespace lexipulse
