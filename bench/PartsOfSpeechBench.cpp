#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PartsOfSpeech.h"
#include "engine/Resource.h"

namespace lexipulse {

namespace {

// Neighbours of heteronyms as text brings them, every one in the lexicon.
const std::vector<std::u16string>& KnownWords() {
  static const std::vector<std::u16string> words = {
      u"the",    u"sharp",   u"students", u"will", u"quickly", u"of",       u"she", u"in",
      u"walked", u"running", u"their",    u"new",  u"minutes", u"recorded", u"to",  u"because"};
  return words;
}

// Words of the same lengths that the lexicon does not hold.
const std::vector<std::u16string>& UnknownWords() {
  static const std::vector<std::u16string> words = {
      u"thq",      u"sharpq",    u"studentsq", u"wilq",     u"quicklyq", u"ofq",
      u"shq",      u"inq",       u"walkedq",   u"runningq", u"theirq",   u"neq",
      u"minutesq", u"recordedq", u"toq",       u"becauseq"};
  return words;
}

void LookUp(benchmark::State& state, const std::vector<std::u16string>& words) {
  LikelyPartsOfSpeech(u"the");  // the lexicon is read before the measurement
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LikelyPartsOfSpeech(words[next]));
    next = (next + 1) % words.size();
  }
}

void BM_LookUpKnownWord(benchmark::State& state) { LookUp(state, KnownWords()); }
BENCHMARK(BM_LookUpKnownWord);

void BM_LookUpUnknownWord(benchmark::State& state) { LookUp(state, UnknownWords()); }
BENCHMARK(BM_LookUpUnknownWord);

// What laying out the lexicon costs: checking every line of the embedded text and laying out its
// line table. The build pays it once; the program reads the table laid out then in place.
void BM_BuildIndex(benchmark::State& state) {
  const std::string_view text = *FindResource("PARTSOFSPEECH");
  for (auto _ : state) {
    TPartsOfSpeechIndex index(text);
    benchmark::DoNotOptimize(index.WordCount());
  }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace lexipulse

BENCHMARK_MAIN();
