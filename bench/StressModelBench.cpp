#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/DictionaryLookUp.h"
#include "engine/StressModel.h"

namespace lexipulse {
namespace {

// Words the dictionary lacks, of the lengths text brings, for both measurements.
const std::vector<std::u16string>& Words() {
  static const std::vector<std::u16string> words = {
      u"cryptocurrency", u"unfriended",  u"hashtagging", u"photobomb",
      u"crowdfunding",   u"geolocation", u"biohacking",  u"decarbonise",
      u"paediatric",     u"quesadilla",  u"kombucha",    u"glamping",
      u"staycation",     u"vlogger",     u"infodemic",   u"frobnicate"};
  return words;
}

// The stress model's guess, one word after the other.
void BM_GuessStress(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GuessStress(Words()[next]));
    next = (next + 1) % Words().size();
  }
}
BENCHMARK(BM_GuessStress);

// The indexed dictionary lookup of the same words, for scale: what the dictionary-first order
// pays before it reaches the model.
void BM_DictionaryLookupOfTheSameWords(benchmark::State& state) {
  LoadDictionary();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LookUpDictionary(Words()[next]));
    next = (next + 1) % Words().size();
  }
  FreeDictionary();
}
BENCHMARK(BM_DictionaryLookupOfTheSameWords);

}  // namespace
}  // namespace lexipulse

BENCHMARK_MAIN();
