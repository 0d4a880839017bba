// lexipulse-layout lays out the line table of an embedded text resource while the program is
// built, so that the program reads the table in place instead of indexing the text at start.
// The checks the table's lines must pass run here, so a malformed line fails the build.
//   lexipulse-layout dictionary|notation|parts-of-speech|heteronyms|hyphen INPUT OUTPUT
// (hyphen lays out the trie of a file of hyphenation patterns).

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "engine/DictionaryIndex.h"
#include "engine/HeteronymIndex.h"
#include "engine/HyphenTrie.h"
#include "engine/NotationTable.h"
#include "engine/PartsOfSpeech.h"
#include "tools/FileBytes.h"

namespace {

constexpr char kUsage[] =
    "Usage: lexipulse-layout KIND INPUT OUTPUT\n"
    "KIND is dictionary (DICT.txt), notation (STRESSLEVELS.txt, BRITISH.txt),\n"
    "parts-of-speech (PARTSOFSPEECH.txt), heteronyms (HETERONYMS.txt) or hyphen\n"
    "(hyphenation patterns, hyph_en_US.dic).\n";

using TLayOut = std::string (*)(std::string_view);

// LayOutOf is the layout function of a kind of table, or null for an unknown kind.
TLayOut LayOutOf(std::string_view kind) {
  if (kind == "dictionary") return lexipulse::LayOutDictionary;
  if (kind == "notation") return lexipulse::LayOutNotationTable;
  if (kind == "parts-of-speech") return lexipulse::LayOutPartsOfSpeech;
  if (kind == "heteronyms") return lexipulse::LayOutHeteronymTable;
  if (kind == "hyphen") return lexipulse::LayOutHyphenTrie;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const TLayOut layOut = argc == 4 ? LayOutOf(argv[1]) : nullptr;
  if (layOut == nullptr) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string table;
  try {
    const std::string input = lexipulse::ReadFileBytes(argv[2]);
    try {
      table = layOut(input);
    } catch (const std::exception& error) {
      // A malformed line is named with the file it is in, as a compiler names a bad line.
      std::fprintf(stderr, "lexipulse-layout: %s: %s\n", argv[2], error.what());
      return 1;
    }
    lexipulse::WriteFileBytes(argv[3], table);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lexipulse-layout: %s\n", error.what());
    return 1;
  }
  return 0;
}
