#include <gtest/gtest.h>
#include <hyphen.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HyphenPatterns.h"
#include "engine/Resource.h"
#include "pattern/Utf.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

struct THyphenDictDeleter {
  void operator()(HyphenDict* dict) const { hnj_hyphen_free(dict); }
};
using THyphenDictPtr = std::unique_ptr<HyphenDict, THyphenDictDeleter>;

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// LibraryPatterns hands the embedded patterns of that resource to libhyphen (which reads a
// FILE only, hence the temporary file), with no minimum distance from the word's edges.
THyphenDictPtr LibraryPatterns(const char* resourceName) {
  const std::optional<std::string_view> bytes = FindResource(resourceName);
  if (!bytes) return nullptr;
  const std::unique_ptr<std::FILE, TFileCloser> file(std::tmpfile());
  if (!file || std::fwrite(bytes->data(), 1, bytes->size(), file.get()) != bytes->size() ||
      std::fflush(file.get()) != 0) {
    return nullptr;
  }
  std::rewind(file.get());
  THyphenDictPtr dict(hnj_hyphen_load_file(file.get()));
  for (HyphenDict* level = dict.get(); level != nullptr; level = level->nextlevel) {
    level->lhmin = 1;
    level->rhmin = 1;
    level->clhmin = 1;
    level->crhmin = 1;
  }
  return dict;
}

// LibraryBreaks are libhyphen's breaks of a word, in the form HyphenBreaks gives them.
std::vector<bool> LibraryBreaks(HyphenDict& dict, const std::string& word) {
  std::vector<bool> breaks(word.size(), false);
  if (word.empty() || word.size() > kMaxHyphenWord) return breaks;
  std::string hyphens(word.size() + 5, '\0');
  std::string hyphenated(word.size() * 2 + 1, '\0');
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  hnj_hyphen_hyphenate3(&dict, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                        hyphenated.data(), &rep, &pos, &cut, 1, 1, 1, 1);
  if (rep != nullptr) {
    for (std::size_t i = 0; i < word.size(); ++i) std::free(rep[i]);
  }
  std::free(rep);
  std::free(pos);
  std::free(cut);
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if ((hyphens[i] & 1) != 0) breaks[i + 1] = true;
  }
  return breaks;
}

std::string Shown(const std::string& word, const std::vector<bool>& breaks) {
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i < breaks.size() && breaks[i]) text += '-';
    text += word[i];
  }
  return text;
}

// The program's own reading of the patterns gives the breaks libhyphen gives, for every word
// of the dictionary and for generated letter strings (long ones, and ones with the full stop
// that marks a word's edge inside them), in both variants.
TEST(HyphenPatternsTest, BreaksAreLibhyphensOverTheDictionaryAndGeneratedWords) {
  std::vector<std::string> words;
  for (const std::u16string& line : BuiltInDictionary().Lines()) {
    std::string word;
    for (const char16_t c : line.substr(0, line.find(u'='))) {
      if (c >= u'a' && c <= u'z') word += static_cast<char>(c);
      if (c >= u'A' && c <= u'Z') word += static_cast<char>(c - u'A' + u'a');
    }
    words.push_back(word);
  }
  std::mt19937 random(20261214);
  const std::string letters = "abcdefghijklmnopqrstuvwxyzeaiou.";
  for (int n = 0; n < 30000; ++n) {
    std::string word(1 + random() % (n % 10 == 0 ? 110 : 14), 'a');
    for (char& c : word) c = letters[random() % (n % 7 == 0 ? letters.size() : 26)];
    words.push_back(word);
  }
  ASSERT_GT(words.size(), 130000u);
  for (const auto& [name, variant] :
       {std::pair{"HYPHEN_US", TVariant::American}, std::pair{"HYPHEN_GB", TVariant::British}}) {
    const THyphenDictPtr dict = LibraryPatterns(name);
    ASSERT_NE(dict, nullptr) << name;
    std::size_t differ = 0;
    std::size_t broken = 0;
    for (const std::string& word : words) {
      const std::vector<bool> expected = LibraryBreaks(*dict, word);
      const std::vector<bool> breaks = HyphenBreaks(word, variant);
      broken += static_cast<std::size_t>(std::count(breaks.begin(), breaks.end(), true));
      if (breaks != expected && ++differ <= 10) {
        ADD_FAILURE() << name << ": " << Shown(word, breaks) << ", libhyphen "
                      << Shown(word, expected);
      }
    }
    EXPECT_EQ(differ, 0u) << name;
    EXPECT_GT(broken, words.size()) << name << ": the patterns break words";
  }
}

}  // namespace
}  // namespace lexipulse
