/*
 * Checks notation table text and lays out its line table, wraps either a fresh layout or one laid
 * out beforehand in TNotationTable, and looks words up with an optional suffix split.
 * LayOutNotationTable validates every line before handing the text to LayOutLines keyed on the
 * part before '='. The first constructor runs it and keeps text and table in one shared block so
 * that copies share them; the second only accepts a table already laid out. Find decodes the value
 * of the matching line, and LookUpWithEnding tries the whole word and then at most one radical.
 */
#include "engine/NotationTable.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/NotationLetters.h"
#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"
#include "pattern/Utf.h"

namespace lexipulse {

namespace {

// The length is counted in UTF-16 units of the word, ending included.
constexpr std::size_t kSplitMinLength = 5;
// The endings of the program's suffix split; the first that ends a word is the one split off.
constexpr std::array<std::u16string_view, 6> kEndings = {u"s", u"ly", u"ed", u"al", u"ing", u"ary"};

bool IsLowercaseLetter(char c) { return c >= 'a' && c <= 'z'; }

// ValueFits tells whether value spells key, each letter plain or marked.
bool ValueFits(std::string_view key, std::u16string_view value) {
  // Letters are compared unit by unit, so each marked letter must be one precomposed UTF-16 unit;
  // key "rebel" fits value "rÉbel", since É is unmarked to E and AsciiLower gives e.
  if (key.empty() || key.size() != value.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (!IsLowercaseLetter(key[i])) return false;
    if (AsciiLower(UnmarkedLetter(value[i])) != static_cast<char16_t>(key[i])) return false;
  }
  return true;
}

}  // namespace

std::string LayOutNotationTable(std::string_view utf8) {
  std::size_t lineNumber = 0;
  // lineNumber counts empty lines too, so the number in an error is the line's place in the text.
  for (std::size_t start = 0; start < utf8.size();) {
    const TLineBreak found = FindLineBreak(utf8, start);
    const std::string_view line = utf8.substr(start, found.Position - start);
    start = found.Position + found.Length;
    ++lineNumber;
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    // The key ends at the first '=', so any later '=' falls into the value and fails the letter
    // check.
    if (equals == std::string_view::npos ||
        !ValueFits(line.substr(0, equals), Utf8ToUtf16(line.substr(equals + 1)))) {
      throw std::runtime_error("notation table line " + std::to_string(lineNumber) +
                               " is not key=value: " + std::string(line));
    }
  }
  // The layout runs only after every line has passed, so a malformed text raises before any table
  // is built.
  return LayOutLines(utf8, [](std::string_view line) -> std::optional<std::string_view> {
    return line.substr(0, line.find('='));
  });
}

TNotationTable::TNotationTable(std::string_view utf8) {
  auto owned = std::make_shared<TOwned>();
  owned->Table = LayOutNotationTable(utf8);
  // The table is built over the owned copies, not over the argument, so it stays valid after the
  // caller's buffer is gone.
  owned->Text = utf8;
  _Table = TLineTable(owned->Table, owned->Text);
  // Moving the shared pointer leaves the strings where they are, so the views held by _Table stay
  // valid.
  _Owned = std::move(owned);
}

TNotationTable::TNotationTable(std::string_view utf8, std::string_view table)
    : _Table(table, utf8) {
  if (_Table.State() != TLineTableState::LaidOut) {
    throw std::runtime_error("notation table not laid out");
  }
}

std::optional<std::u16string> TNotationTable::Find(std::u16string_view key) const {
  // The layout checked that every line is a key of letters, "=" and a value.
  const std::optional<TKeyedLine> line = _Table.FindKeyed(key, '=');
  if (!line) return std::nullopt;
  return Utf8ToUtf16(line->Rest);
}

std::optional<std::u16string> LookUpWithEnding(const TNotationTable& table,
                                               std::u16string_view word, bool lookUpRadical) {
  if (std::optional<std::u16string> whole = table.Find(word)) return whole;
  // A word shorter than five units, or a call with lookUpRadical false, is answered by the
  // whole-word lookup only.
  if (!lookUpRadical || word.size() < kSplitMinLength) return std::nullopt;
  for (const std::u16string_view ending : kEndings) {
    if (!word.ends_with(ending)) continue;
    const std::u16string_view radical = word.substr(0, word.size() - ending.size());
    std::optional<std::u16string> found = table.Find(radical);
    if (found) found->append(ending);
    // The first ending that matches decides: its radical's value with the ending appended, or
    // nothing, without trying a later ending; "really" looks up "real", and a value "rÉal" becomes
    // "rÉally".
    return found;
  }
  return std::nullopt;
}

}  // namespace lexipulse
