// The notation tables, the lexicon of parts of speech and the heteronym table carried inside the
// program, each read in place beside the line table laid out for it when the program was built,
// so that the first lookup does no work per line.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/HeteronymIndex.h"
#include "engine/NotationTable.h"
#include "engine/PartsOfSpeech.h"
#include "engine/Resource.h"

namespace lexipulse {

namespace {

// The table of a resource is the resource of the same name with this ending.
constexpr char kTableEnding[] = "TABLE";

std::string_view ResourceOrThrow(const std::string& name) {
  const std::optional<std::string_view> bytes = FindResource(name);
  if (!bytes) throw std::runtime_error("Resource " + name + " not found");
  return *bytes;
}

// BuiltIn reads the resource of that name in place through its table. Raises
// std::runtime_error "Resource <name> not found" when either is missing.
template <typename TTable>
TTable BuiltIn(const std::string& name) {
  return TTable(ResourceOrThrow(name), ResourceOrThrow(name + kTableEnding));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// IsNumber tells whether a word is a run of digits with at most single commas or points
// between digits.
bool IsNumber(std::u16string_view word) {
  if (word.empty() || !IsDigit(word.front()) || !IsDigit(word.back())) return false;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char16_t c = word[i];
    if (IsDigit(c)) continue;
    if ((c != u',' && c != u'.') || !IsDigit(word[i - 1])) return false;
  }
  return true;
}

}  // namespace

const TNotationTable& StressLevelsTable() {
  static const TNotationTable kTable = BuiltIn<TNotationTable>("STRESSLEVELS");
  return kTable;
}

const TNotationTable& BritishTable() {
  static const TNotationTable kTable = BuiltIn<TNotationTable>("BRITISH");
  return kTable;
}

TPosTags LikelyPartsOfSpeech(std::u16string_view lowercaseWord) {
  if (IsNumber(lowercaseWord)) {
    TPosTags number;
    number.Add(TPosClass::Number);
    return number;
  }
  static const TPartsOfSpeechIndex kLexicon = BuiltIn<TPartsOfSpeechIndex>("PARTSOFSPEECH");
  return kLexicon.Find(lowercaseWord);
}

const THeteronym* FindHeteronym(std::u16string_view form) {
  static const THeteronymIndex kTable(ResourceOrThrow("HETERONYMS"),
                                      ResourceOrThrow("HETERONYMSTABLE"));
  return kTable.Find(form);
}

}  // namespace lexipulse
