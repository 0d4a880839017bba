#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/CmuSource.h"
#include "tools/FileBytes.h"
#include "tools/HeteronymTable.h"

// lexipulse-hetgen SOURCE LIST TABLE REPORT: reads the package's index.js and the hand list of
// heteronyms, writes the heteronym table and its report.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: lexipulse-hetgen <index.js> <Heteronyms.tsv> <HETERONYMS.txt> "
                 "<report.txt>\n";
    return 2;
  }
  try {
    const lexipulse::TCmuSource source = lexipulse::ReadCmuSourceFile(argv[1]);
    const auto list = lexipulse::ReadHeteronymList(lexipulse::ReadFileBytes(argv[2]));
    const lexipulse::THeteronymTable table = lexipulse::BuildHeteronymTable(list, source);
    lexipulse::WriteFileBytes(argv[3], lexipulse::EncodeHeteronymTable(table));
    lexipulse::WriteFileBytes(argv[4], lexipulse::HeteronymReport(table));
    std::cout << "wrote " << table.Lines.size() << " forms\n";
  } catch (const std::exception& error) {
    std::cerr << "lexipulse-hetgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
