/*
 * Decodes the fuzz bytes as dictionary lines, then builds one dictionary from the decoded lines
 * and another that reads the raw bytes in place through the table LayOutDictionary makes for them.
 * The two must agree on whether they are indexed, on their lines, and on Find for words taken from
 * the lines. When indexed, FindIndexed must also match Scan for those words. Undecodable bytes end
 * the input early.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/DictionaryIndex.h"
#include "fuzz/FuzzText.h"
#include "pattern/CaseMapping.h"

namespace lexipulse {
namespace {

// Runs are taken only while fewer than this many words are held, and each run adds two words, as
// found and in capitals.
constexpr std::size_t kWordsPerInput = 16;

// WordsToLookUp takes runs of word characters from the lines (keys and values alike), each also
// in capitals, since the lookups ignore ASCII case.
std::vector<std::u16string> WordsToLookUp(const std::vector<std::u16string>& lines) {
  std::vector<std::u16string> words;
  for (const std::u16string& line : lines) {
    // After each run, i steps over the one character that ended it: for the line "ab=cd" the words
    // are ab, AB, cd, CD.
    for (std::size_t i = 0; i < line.size() && words.size() < kWordsPerInput;) {
      const std::size_t start = i;
      while (i < line.size() && IsAsciiWordChar(line[i])) {
        ++i;
      }
      if (i > start) {
        words.push_back(line.substr(start, i - start));
        words.push_back(AsciiUpperCase(words.back()));
      }
      ++i;
    }
  }
  return words;
}

// A CR LF pair counts as two breaks, so this is an upper bound on the line ends and not an exact
// count.
std::size_t LineBreakBytes(std::string_view bytes) {
  return static_cast<std::size_t>(
      std::ranges::count_if(bytes, [](char b) { return b == '\r' || b == '\n'; }));
}

}  // namespace
}  // namespace lexipulse

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipulse;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::u16string> lines;
  try {
    lines = DictionaryLinesOf(bytes);
  } catch (const std::runtime_error&) {
    // Undecodable data is refused as a whole.
    return 0;
  }
  // Each line but the last ends at a break, so n break bytes allow at most n + 1 lines.
  FuzzCheck(lines.size() <= LineBreakBytes(bytes) + 1, "more lines than line breaks + 1");
  for (const std::u16string& line : lines) {
    FuzzCheck(line.find_first_of(u"\r\n") == std::u16string::npos, "a line holds a line break");
  }
  const TDictionary dictionary(std::move(lines));
  // The same data read in place through a table laid out for it answers as the decoded lines.
  const std::string table = LayOutDictionary(bytes);
  const TDictionary laidOut(bytes, table);
  FuzzCheck(laidOut.Indexed() == dictionary.Indexed(), "the laid-out table and the lines disagree");
  const std::vector<std::u16string> words = WordsToLookUp(dictionary.Lines());
  for (const std::u16string& word : words) {
    FuzzCheck(laidOut.Find(word) == dictionary.Find(word),
              "the laid-out table and the lines disagree");
  }
  FuzzCheck(laidOut.Lines() == dictionary.Lines(), "the laid-out lines differ");
  // Only an indexed dictionary has an index for FindIndexed to read.
  if (!dictionary.Indexed()) {
    return 0;
  }
  for (const std::u16string& word : words) {
    const std::optional<std::u16string> indexed = dictionary.FindIndexed(word);
    // The scan is expected to give the indexed form with each double quote turned into a backtick,
    // and the word unchanged when the index lacks it.
    std::u16string expected = indexed ? *indexed : word;
    std::ranges::replace(expected, u'"', u'`');
    FuzzCheck(dictionary.Scan(word) == expected, "the index and the scan disagree");
  }
  return 0;
}
