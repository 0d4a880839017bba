#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/FormLetters.h"
#include "engine/HyphenPatterns.h"
#include "engine/Notation.h"
#include "engine/Syllables.h"

namespace lexipulse {
namespace {

// TWord is a dictionary word with the stressed letters its value marks.
struct TWord {
  std::u16string Text;
  std::string Ascii;
  std::vector<TStressedLetter> Stressed;
};

const TDictionary& Dictionary() {
  static const std::unique_ptr<TDictionary> dictionary = TDictionary::BuiltIn();
  return *dictionary;
}

// Words are every 31st word of the dictionary whose value spells its key, about 4,000 words of
// all lengths, the same in every run.
const std::vector<TWord>& Words() {
  static const std::vector<TWord> words = [] {
    std::vector<TWord> list;
    const std::vector<std::u16string>& lines = Dictionary().Lines();
    for (std::size_t n = 0; n < lines.size(); n += 31) {
      const std::size_t equals = lines[n].find(u'=');
      if (equals == std::u16string::npos) continue;
      TWord word;
      word.Text = lines[n].substr(0, equals);
      const std::u16string value = lines[n].substr(equals + 1);
      if (PlainLetters(value) != word.Text) continue;
      word.Ascii.assign(word.Text.begin(), word.Text.end());
      for (const std::size_t p : MarkedPositions(value)) {
        word.Stressed.push_back({p, TStressLevel::Primary});
      }
      list.push_back(std::move(word));
    }
    return list;
  }();
  return words;
}

// libhyphen's breaks alone, the part of the division that the library does.
void BM_HyphenBreaks(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HyphenBreaks(Words()[next].Ascii, TVariant::American));
    next = (next + 1) % Words().size();
  }
}
BENCHMARK(BM_HyphenBreaks);

// The whole division of a word with its stressed letters, as a notation will ask for it.
void BM_DivideSyllables(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    const TWord& word = Words()[next];
    benchmark::DoNotOptimize(DivideSyllables(word.Text, word.Stressed));
    next = (next + 1) % Words().size();
  }
}
BENCHMARK(BM_DivideSyllables);

// The accents style's notation of the same words, for scale: what a word costs the program now.
void BM_NoteRunAccentsForScale(benchmark::State& state) {
  TStressOptions options;
  options.Style = TNotationStyle::Accents;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NoteRun(Dictionary(), Words()[next].Text, options));
    next = (next + 1) % Words().size();
  }
}
BENCHMARK(BM_NoteRunAccentsForScale);

}  // namespace
}  // namespace lexipulse

BENCHMARK_MAIN();
