#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/BenchText.h"
#include "pattern/Utf.h"

// lexipulse-benchtext [CHARACTERS] writes the benchmarks' English prose (BenchLines, about
// CHARACTERS UTF-16 code units, one megabyte by default) to standard output as UTF-8 lines, so
// that tools outside the benchmarks can read exactly the text the benchmarks stress.
int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: lexipulse-benchtext [characters]\n";
    return 2;
  }
  std::size_t characters = std::size_t{1} << 20;
  if (argc == 2) {
    char* end = nullptr;
    characters = std::strtoull(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || characters == 0) {
      std::cerr << "lexipulse-benchtext: not a positive number: " << argv[1] << "\n";
      return 2;
    }
  }
  for (const std::u16string& line : lexipulse::BenchLines(characters)) {
    std::cout << lexipulse::Utf16ToUtf8(line) << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}
