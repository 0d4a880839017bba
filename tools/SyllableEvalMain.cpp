/*
 * Measures syllable division against a hand-divided list. Each listed word gets its stress from
 * StressedLettersOf on the built-in dictionary. DivideSyllables then splits the word, and
 * DividedAsListed writes the result back in the list's notation. A word counts as right only when
 * that text equals the listed form exactly. IsHeldOut assigns each word to the development part or
 * the held-out part, and the totals for the two parts are kept apart.
 */
#include <exception>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Dictionary.h"
#include "engine/Syllables.h"
#include "pattern/Utf.h"
#include "tools/FileBytes.h"
#include "tools/SyllableList.h"

// lexipulse-syllable-eval LIST [--british] [--errors] [--all]: divides every word of a
// hand-divided list with the program's stress and reports, for the development part and the
// held-out part apart, how many words are divided exactly as listed. --errors lists the
// development part's misses; --all prints every word's division, the held-out part too.
int main(int argc, char** argv) {
  using namespace lexipulse;
  std::string listPath;
  bool errors = false;
  bool all = false;
  TVariant variant = TVariant::American;
  // Flags may come in any order around the path. The first argument not starting with "--" becomes
  // the path; a second path or an unknown flag gets the usage message.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--errors") {
      errors = true;
    } else if (argument == "--all") {
      all = true;
    } else if (argument == "--british") {
      variant = TVariant::British;
    } else if (listPath.empty() && !argument.starts_with("--")) {
      listPath = argument;
    } else {
      std::cerr << "usage: lexipulse-syllable-eval LIST [--british] [--errors] [--all]\n";
      return 2;
    }
  }
  if (listPath.empty()) {
    std::cerr << "usage: lexipulse-syllable-eval LIST [--british] [--errors] [--all]\n";
    return 2;
  }
  try {
    const std::vector<THandDivision> list = ReadHandDivisions(ReadFileBytes(listPath));
    const std::unique_ptr<TDictionary> dictionary = TDictionary::BuiltIn();
    // Index 0 counts the development part and index 1 the held-out part; the bool held indexes the
    // arrays directly.
    std::size_t total[2] = {0, 0};
    std::size_t right[2] = {0, 0};
    for (const THandDivision& entry : list) {
      const bool held = IsHeldOut(entry.Word);
      const TSyllableDivision division =
          DivideSyllables(entry.Word, StressedLettersOf(*dictionary, entry.Word, variant), variant);
      const std::u16string divided = DividedAsListed(entry.Word, division);
      const bool same = divided == entry.Divided;
      ++total[held];
      right[held] += same ? 1 : 0;
      // --errors prints only the development part's misses, so held-out mistakes stay unseen
      // unless --all is given.
      if (all || (errors && !held && !same)) {
        std::cout << (same ? "  " : "x ") << (held ? "held-out " : "") << Utf16ToUtf8(divided)
                  << "\t" << Utf16ToUtf8(entry.Divided) << "\n";
      }
    }
    // An empty part reports 0% rather than dividing by zero.
    auto share = [&](int part) {
      return total[part] == 0
                 ? 0.0
                 : 100.0 * static_cast<double>(right[part]) / static_cast<double>(total[part]);
    };
    std::cout << std::fixed << std::setprecision(1) << "development part: " << right[0] << " of "
              << total[0] << " divided as listed (" << share(0) << "%)\n"
              << "held-out part:    " << right[1] << " of " << total[1] << " divided as listed ("
              << share(1) << "%)\n";
  } catch (const std::exception& e) {
    std::cerr << "lexipulse-syllable-eval: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
