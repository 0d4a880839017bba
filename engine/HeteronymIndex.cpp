/*
 * Parses heteronym table text, one tab-separated entry per line, into THeteronym values. It can do
 * this all at once, or through a laid-out line table that decodes a line on its first lookup. Both
 * paths go through ForEachEntryLine and ParseEntry, so blank and '#' lines are skipped the same
 * way. A malformed line raises std::runtime_error naming its line number. THeteronymIndex shares
 * the entries it has decoded between threads under one mutex.
 */
#include "engine/HeteronymIndex.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pattern/Lines.h"
#include "pattern/Utf.h"

namespace lexipulse {

namespace {

// Being noreturn lets ParseReading end without a return after its last test.
[[noreturn]] void Malformed(std::size_t lineNumber, const std::string& what) {
  throw std::runtime_error("heteronym table line " + std::to_string(lineNumber) + ": " + what);
}

THeteronymReading ParseReading(const std::string& name, std::size_t lineNumber) {
  if (name == "noun") return THeteronymReading::Noun;
  if (name == "verb") return THeteronymReading::Verb;
  if (name == "adjective") return THeteronymReading::Adjective;
  Malformed(lineNumber, "unknown reading " + name);
}

// ForEachEntryLine hands every line of table text that is neither empty nor a comment to visit,
// with its number.
template <typename TVisit>
void ForEachEntryLine(std::string_view text, TVisit visit) {
  // Counts every line, skipped ones included, so an error names the line's position in the text.
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    const std::string_view line = text.substr(start, found.Position - start);
    start = found.Position + found.Length;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    visit(line, lineNumber);
  }
}

// ParseEntry reads one line of table text; lineNumber names it in the error raised for a
// malformed line.
THeteronym ParseEntry(std::string_view line, std::size_t lineNumber) {
  std::array<std::string, 6> fields;
  std::size_t field = 0;
  std::size_t from = 0;
  // With exactly six fields the loop breaks at field 5. With five fields it breaks at 4. With
  // seven fields it runs out with field 6. Only the first case passes the check below.
  for (; field < fields.size(); ++field) {
    const std::size_t tab = line.find('\t', from);
    fields[field] =
        std::string(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  if (field != fields.size() - 1) Malformed(lineNumber, "expected 6 tab-separated fields");
  // "-" means the reading has no form; the empty string this gives is what Has treats as absent.
  const auto marked = [](const std::string& value) {
    return value == "-" ? std::u16string() : Utf8ToUtf16(value);
  };
  THeteronym entry{Utf8ToUtf16(fields[0]), marked(fields[1]), marked(fields[2]), marked(fields[3]),
                   ParseReading(fields[4], lineNumber)};
  if (fields[5] == "context") {
    entry.Decided = THeteronymDecided::Context;
  } else if (fields[5] == "fixed") {
    entry.Decided = THeteronymDecided::Fixed;
  } else if (fields[5] == "form") {
    entry.Decided = THeteronymDecided::Form;
  } else {
    Malformed(lineNumber, "unknown way of deciding " + fields[5]);
  }
  if (!entry.Has(entry.Default)) Malformed(lineNumber, "the default reading has no form");
  return entry;
}

// Accepts any byte below 0x80 except A–Z, so digits and punctuation pass.
bool IsLowercaseAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80 && !(c >= 'A' && c <= 'Z');
}

}  // namespace

bool THeteronym::Has(THeteronymReading reading) const {
  switch (reading) {
    case THeteronymReading::Noun:
      return !Noun.empty();
    case THeteronymReading::Verb:
      return !Verb.empty();
    case THeteronymReading::Adjective:
      return !Adjective.empty();
  }
  // Reached only for a value outside the three readings.
  return false;
}

std::vector<THeteronym> ParseHeteronymTable(std::string_view text) {
  std::vector<THeteronym> entries;
  ForEachEntryLine(text, [&entries](std::string_view line, std::size_t lineNumber) {
    entries.push_back(ParseEntry(line, lineNumber));
  });
  return entries;
}

std::string LayOutHeteronymTable(std::string_view text) {
  // The whole text is validated first, so a malformed line throws before any layout is built.
  ForEachEntryLine(text, [](std::string_view line, std::size_t lineNumber) {
    ParseEntry(line, lineNumber);
    const std::string_view form = line.substr(0, line.find('\t'));
    if (form.empty() || !std::all_of(form.begin(), form.end(), IsLowercaseAscii)) {
      Malformed(lineNumber, "the form must be lowercase ASCII");
    }
  });
  // The key is the text before the first tab; comment lines get no key and so no slot.
  return LayOutLines(text, [](std::string_view line) -> std::optional<std::string_view> {
    if (line.front() == '#') return std::nullopt;
    return line.substr(0, line.find('\t'));
  });
}

// text is the table text and table the bytes laid out for it; both are read in place.
THeteronymIndex::THeteronymIndex(std::string_view text, std::string_view table)
    : _Table(table, text) {
  if (_Table.State() != TLineTableState::LaidOut) {
    throw std::runtime_error("heteronym table not laid out");
  }
}

const THeteronym* THeteronymIndex::Find(std::u16string_view form) const {
  // The layout checked that every entry line starts with a form and a tab; comment lines have
  // no slot.
  const std::optional<TKeyedLine> line = _Table.FindKeyed(form, '\t');
  if (!line) return nullptr;
  // The line lookup above needs no lock; the lock guards only _Entries.
  const std::lock_guard<std::mutex> lock(_Lock);
  // The pointer returned stays valid, because inserting into an unordered_map never moves existing
  // elements.
  if (const auto found = _Entries.find(line->Offset); found != _Entries.end()) {
    return &found->second;
  }
  // The layout checked every line, so the line decodes; its number is not at hand and not needed.
  return &_Entries.emplace(line->Offset, ParseEntry(_Table.LineAt(line->Offset), 0)).first->second;
}

}  // namespace lexipulse
