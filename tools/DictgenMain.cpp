/*
 * Reads the CMU source, runs the generator once, and writes the encoded dictionary and its
 * generation report; the same generation's aligner and marked words then feed the optional
 * stress-levels and British tables. The argument count picks the outputs: four arguments give only
 * the dictionary and report, five add the stress-levels table, and nine add the British table and
 * its report as well. A wrong count exits with 2, and any exception is printed and exits with 1.
 */
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "pattern/Utf.h"
#include "tools/British.h"
#include "tools/CmuSource.h"
#include "tools/DictFormat.h"
#include "tools/FileBytes.h"
#include "tools/Generator.h"
#include "tools/Report.h"
#include "tools/StressLevels.h"

namespace {

// Converts UTF-16 notation to UTF-8 so it can be joined with the std::string report text.
std::string Narrow(const std::u16string& text) { return lexipulse::Utf16ToUtf8(text); }

// BritishReport lists the table and everything its derivation left out.
std::string BritishReport(const lexipulse::TBritishTable& table) {
  // Each section gives a count and then one indented line per entry, so a count can be checked
  // against the list under it; ByHand is counted within Lines and gets no list of its own.
  std::string report = "British stress table report\n\n";
  report += "words in both sources: " + std::to_string(table.Shared) + "\n";
  report +=
      "lines (British primary stress on another vowel): " + std::to_string(table.Lines.size()) +
      "\n";
  for (const auto& line : table.Lines) {
    report += "  " + line.Word + "\tAmerican " + Narrow(line.American) + "\tBritish " +
              Narrow(line.British) + "\n";
  }
  report += "  of them given by hand: " + std::to_string(table.ByHand) + "\n";
  report += "\nleft out after the hand check: " + std::to_string(table.Rejected.size()) + "\n";
  for (const auto& [word, reason] : table.Rejected) report += "  " + word + "\t" + reason + "\n";
  report += "\nleft out, CMU stresses the word twice and the British primary is one of the two: " +
            std::to_string(table.StressedTwice.size()) + "\n";
  for (const auto& word : table.StressedTwice) report += "  " + word + "\n";
  report += "\nleft out, the British primary vowel has no counterpart in CMU's phonemes: " +
            std::to_string(table.Unmatched.size()) + "\n";
  for (const auto& word : table.Unmatched) report += "  " + word + "\n";
  return report;
}

}  // namespace

// lexipulse-dictgen SOURCE DICT REPORT [STRESSLEVELS [BRITFONE HANDCHECK BRITISH BRITISHREPORT]]:
// reads the package's index.js, writes the dictionary data and the generation report, the
// stress-levels table when it is named, and the British table from Britfone's CSV and the
// hand-check list with its report when they are.
int main(int argc, char** argv) {
  // Six to eight arguments are refused because the four British paths only come as a group.
  if (argc != 4 && argc != 5 && argc != 9) {
    std::cerr << "usage: lexipulse-dictgen <index.js> <DICT.txt> <report.txt> [STRESSLEVELS.txt "
                 "[britfone.csv british-handcheck.tsv BRITISH.txt british-report.txt]]\n";
    return 2;
  }
  try {
    const auto started = std::chrono::steady_clock::now();
    const lexipulse::TCmuSource source = lexipulse::ReadCmuSourceFile(argv[1]);
    const lexipulse::TGeneration generation = lexipulse::Generate(source);
    const std::string data = lexipulse::EncodeDictionary(generation.Dictionary.Lines);
    const std::string report = lexipulse::GenerationReport(source, generation, data);
    // The dictionary and report are written before the optional tables, so a later failure still
    // leaves them on disk even though the exit status is 1.
    lexipulse::WriteFileBytes(argv[2], data);
    lexipulse::WriteFileBytes(argv[3], report);
    if (argc == 9) {
      // Uses the aligner trained on the whole source: argv[5] is Britfone's CSV and argv[6] the
      // hand-check list of rejected words.
      const lexipulse::TBritishTable british = lexipulse::BuildBritishTable(
          source, generation.Aligner, lexipulse::ReadBritfone(lexipulse::ReadFileBytes(argv[5])),
          lexipulse::ReadRejected(lexipulse::ReadFileBytes(argv[6])));
      std::vector<lexipulse::TDictionaryLine> lines;
      // Only the word and its British notation go into the table; the American form appears only
      // in the report.
      for (const auto& line : british.Lines) lines.push_back({line.Word, line.British});
      lexipulse::WriteFileBytes(argv[7], lexipulse::EncodeNotationTable(lines));
      lexipulse::WriteFileBytes(argv[8], BritishReport(british));
      std::cout << "british: " << lines.size() << " lines of " << british.Shared
                << " shared words\n";
    }
    // This also holds for nine arguments, so the stress-levels table is written whenever the
    // British table is.
    if (argc >= 5) {
      const lexipulse::TStressLevelsTable levels =
          lexipulse::BuildStressLevels(source, generation.Aligner, generation.Marked);
      lexipulse::WriteFileBytes(argv[4], lexipulse::EncodeNotationTable(levels.Lines));
      std::cout << "stress levels: " << levels.Lines.size() << " lines (" << levels.WithSecondary
                << " with secondary stress, " << levels.OneSyllable << " of one syllable, "
                << levels.NucleusOnly << " primary narrowed to the nucleus)\n";
    }
    // The timing spans everything from reading the source to the last write.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << "wrote " << generation.Dictionary.Lines.size() << " lines, " << data.size()
              << " bytes in " << took.count() << " s\n";
  } catch (const std::exception& error) {
    std::cerr << "lexipulse-dictgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
