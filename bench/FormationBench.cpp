#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/BenchDictionary.h"
#include "engine/WordFormation.h"
#include "tools/FormationLookUp.h"

namespace lexipulse {
namespace {

// FormedWords are words the dictionary lacks, of every kind the formation step makes, and
// words it cannot form (which try every step).
const std::vector<std::u16string>& FormedWords() {
  static const std::vector<std::u16string> words{
      u"organised",     u"reorganised",   u"colourful",          u"manoeuvres", u"councillors",
      u"unfollowed",    u"rewatchable",   u"megachurches",       u"hashtagged", u"googleability",
      u"kindnesses",    u"customisation", u"paywalled",          u"heatwaves",  u"spellchecker",
      u"doomscrolling", u"smartwatch",    u"theatregoers",       u"vloggers",   u"microplastics",
      u"qwertyuiop",    u"zyxwvutsrq",    u"unrecognisabilities"};
  return words;
}

std::optional<std::u16string> LookUp(const std::u16string& word) {
  return SplitLookUp(BenchDictionary(), word, [](const std::u16string&) { return true; });
}

// The lookup alone, whole and split, for the same words: what every word the dictionary
// lacks costs already.
void BM_DictionaryLookUpOfUnknownWords(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::u16string& word : FormedWords()) {
      benchmark::DoNotOptimize(LookUp(word));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(FormedWords().size()));
}
BENCHMARK(BM_DictionaryLookUpOfUnknownWords);

// FormWord on the same words, with the same lookup.
void BM_FormWord(benchmark::State& state) {
  const TFormLookUp lookUp = LookUp;
  for (auto _ : state) {
    for (const std::u16string& word : FormedWords()) {
      benchmark::DoNotOptimize(FormWord(word, lookUp));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(FormedWords().size()));
}
BENCHMARK(BM_FormWord);

}  // namespace
}  // namespace lexipulse

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  lexipulse::BenchDictionary();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
