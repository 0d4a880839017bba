#include <gtest/gtest.h>
#include <hyphen.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HyphenPatterns.h"
#include "engine/HyphenTrie.h"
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

// The tries built into the program are the ones laid out from the embedded patterns now.
TEST(HyphenTrieTest, BuiltInTriesAreLaidOutFromTheBuiltInPatterns) {
  for (const auto& [patterns, trie] :
       {std::pair{"HYPHEN_US", "HYPHENTRIE_US"}, std::pair{"HYPHEN_GB", "HYPHENTRIE_GB"}}) {
    const std::optional<std::string_view> file = FindResource(patterns);
    const std::optional<std::string_view> laidOut = FindResource(trie);
    ASSERT_TRUE(file && laidOut) << trie;
    EXPECT_TRUE(LayOutHyphenTrie(*file) == *laidOut) << trie;
  }
}

// A small file: the digits of overlapping patterns meet at their highest, settings and the
// character set are not patterns, and a pattern at the word's edge needs the full stop.
TEST(HyphenTrieTest, PointsAreTheHighestDigitOfThePatternsThatMatch) {
  const std::string bytes =
      LayOutHyphenTrie("UTF-8\nLEFTHYPHENMIN 2\n% a comment\nb1a\na2b3\n.c4a\nzz9z\n");
  const THyphenTrie trie(bytes);
  std::vector<unsigned char> points;
  trie.Points(".caba.", points);
  EXPECT_EQ(points, (std::vector<unsigned char>{0, 0, 4, 2, 3, 0, 0}));
  trie.Points(".bab.", points);
  EXPECT_EQ(points, (std::vector<unsigned char>{0, 0, 1, 2, 3, 0}));
}

// Bytes that are not a laid-out trie are refused at the opening, before any walk, and so are
// pattern files in forms the division cannot read.
TEST(HyphenTrieTest, MalformedTriesAndPatternsAreRefused) {
  const std::string good = LayOutHyphenTrie("UTF-8\nab1c\nb2cd\n");
  EXPECT_NO_THROW(THyphenTrie{good});
  const auto withWord = [&](std::size_t at, std::uint32_t word) {
    std::string bad = good;
    for (int k = 0; k < 4; ++k) bad[at + k] = static_cast<char>(word >> (8 * k));
    return bad;
  };
  constexpr std::size_t kNodes = 16 + 256 * 4;
  const struct {
    const char* Name;
    std::string Bytes;
  } kCases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 1)},
      {"longer", good + "x"},
      {"another magic", "LPXX" + good.substr(4)},
      {"another version", withWord(4, 9)},
      {"a root entry beyond the nodes", withWord(16 + 4 * 'a', 1000)},
      {"a child before its parent", withWord(kNodes + 16 * 1, 0)},
      {"children beyond the nodes", withWord(kNodes + 8, 1000)},
      {"digits beyond the end", withWord(kNodes + 16 * 2 + 4, 1000)},
  };
  for (const auto& c : kCases) {
    EXPECT_THROW(THyphenTrie{c.Bytes}, std::runtime_error) << c.Name;
  }
  EXPECT_THROW(LayOutHyphenTrie("UTF-8\nab1c\nNEXTLEVEL\nb1c\n"), std::runtime_error);
  EXPECT_THROW(LayOutHyphenTrie("UTF-8\nab1c/a=a,1,1\n"), std::runtime_error);
}

}  // namespace
}  // namespace lexipulse
