#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/LineTable.h"

namespace lexipulse {

// TNotationTable is a table of key=value lines whose values write the letters of the key with
// the stressed vowel letters of the nucleus marked: accented capitals (Á É Í Ó Ú Ý) for primary
// stress, lowercase grave vowels (à è ì ò ù ỳ) for secondary. A value without any mark is a
// word of one syllable. The data is UTF-8, one line per key, LF or CR LF between lines; the
// first line of a key wins. The table reads the text in place through a line table (see
// engine/LineTable.h), so a lookup touches one slot and one line and decodes only the value it
// returns.
class TNotationTable {
 public:
  TNotationTable() = default;
  // Checks utf8 and lays out its line table at once, keeping a copy of the text; raises
  // std::runtime_error naming the first line that is not key=value with a value of the key's
  // own letters.
  explicit TNotationTable(std::string_view utf8);
  // Reads utf8 in place through the table laid out for it by LayOutNotationTable; both must
  // outlive the table. Raises std::runtime_error when table was not laid out for utf8.
  TNotationTable(std::string_view utf8, std::string_view table);

  // Find returns the value of key, or nothing.
  std::optional<std::u16string> Find(std::u16string_view key) const;
  // Size is the number of keys. It reads the whole line table, so it is for tests and reports.
  std::size_t Size() const { return _Table.KeyCount(); }

 private:
  // TOwned is the text and the table of a table laid out at run time, shared by copies.
  struct TOwned {
    std::string Text;
    std::string Table;
  };

  std::shared_ptr<const TOwned> _Owned;
  TLineTable _Table;
};

// LayOutNotationTable checks every line of a notation table's UTF-8 text, as TNotationTable
// does, and lays out its line table, keyed by the part of each line before its "=". Raises
// std::runtime_error naming the first malformed line.
std::string LayOutNotationTable(std::string_view utf8);

// StressLevelsTable is the table built into the program from the pronunciation dictionary's
// three stress levels: the primary stress on the nucleus only, the secondary stress, and the
// words of one syllable, for every word where these differ from the dictionary's own marks.
// It is read in place through the table laid out for it when the program was built.
const TNotationTable& StressLevelsTable();

// BritishTable is the table of the words whose British primary stress differs from the
// dictionary's, with their British primary and secondary stress; read in place the same way.
const TNotationTable& BritishTable();

// LookUpWithEnding finds word in table, or else, when lookUpRadical allows, the radical left
// by the suffix split (s, ly, ed, ing, al, ary off a word of five letters or more) followed by
// the split-off ending unmarked. Nothing when neither has a line.
std::optional<std::u16string> LookUpWithEnding(const TNotationTable& table,
                                               std::u16string_view word, bool lookUpRadical = true);

}  // namespace lexipulse
