// lexipulse-layout lays out the line table of an embedded text resource while the program is
// built, so that the program reads the table in place instead of indexing the text at start.
//   lexipulse-layout dictionary INPUT OUTPUT

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "engine/DictionaryIndex.h"
#include "tools/FileBytes.h"

namespace {

constexpr char kUsage[] = "Usage: lexipulse-layout dictionary INPUT OUTPUT\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::string_view(argv[1]) != "dictionary") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const std::string input = lexipulse::ReadFileBytes(argv[2]);
    lexipulse::WriteFileBytes(argv[3], lexipulse::LayOutDictionary(input));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lexipulse-layout: %s\n", error.what());
    return 1;
  }
  return 0;
}
