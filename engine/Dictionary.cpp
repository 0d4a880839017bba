#include "engine/Dictionary.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DictionaryDecoder.h"
#include "engine/DictionaryScan.h"
#include "engine/Resource.h"
#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"

namespace lexipulse {

// TDictionaryScanState is the scanner of one dictionary and the lock that scans from several
// threads take turns on, since the scanner edits its pattern for every word; and the flag that
// decodes laid-out lines once, whichever thread asks first.
struct TDictionaryScanState {
  std::mutex Lock;
  TDictionaryScanner Scanner;
  std::once_flag LinesDecoded;
  std::atomic<bool> Decoded{false};
};

namespace {

// The table of a resource is the resource of the same name with this ending.
constexpr char kTableEnding[] = "TABLE";

// KeyAtEquals tells whether the line at offset has word as its key, ASCII case ignored: the
// word's letters followed by "=". Keys of laid-out data hold word characters only, so no "="
// comes earlier.
bool KeyAtEquals(std::string_view text, std::uint32_t offset, std::u16string_view word) {
  if (text.size() - offset <= word.size() || text[offset + word.size()] != '=') return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto byte = static_cast<char16_t>(static_cast<unsigned char>(text[offset + i]));
    if (AsciiLower(byte) != AsciiLower(word[i])) return false;
  }
  return true;
}

std::string_view ResourceOrThrow(const std::string& name) {
  const std::optional<std::string_view> bytes = FindResource(name);
  if (!bytes) throw std::runtime_error("Resource " + name + " not found");
  return *bytes;
}

}  // namespace

TDictionary::TDictionary() : _Scanner(std::make_unique<TDictionaryScanState>()) {}

TDictionary::TDictionary(std::vector<std::u16string> lines) : TDictionary() {
  Replace(std::move(lines));
}

TDictionary::TDictionary(std::string_view data, std::string_view table) : TDictionary() {
  ReplaceLaidOut(data, table);
}

std::unique_ptr<TDictionary> TDictionary::BuiltIn(const std::string& resourceName) {
  const std::string_view data = ResourceOrThrow(resourceName);
  if (const auto table = FindResource(resourceName + kTableEnding)) {
    return std::make_unique<TDictionary>(data, *table);
  }
  return std::make_unique<TDictionary>(DictionaryLinesOf(data));
}

TDictionary::~TDictionary() = default;

const std::vector<std::u16string>& TDictionary::Lines() const {
  if (_LaidOut) {
    std::call_once(_Scanner->LinesDecoded, [this] {
      _Lines = DictionaryLinesOf(_Table.Text());
      _Scanner->Decoded = true;
    });
  }
  return _Lines;
}

bool TDictionary::LinesDecoded() const { return !_LaidOut || _Scanner->Decoded; }

void TDictionary::ReplaceLaidOut(std::string_view data, std::string_view table) {
  // The table records where the text ends (at the first NUL, or the end of the data), so the
  // data is not searched for it: that would read every page of the data at start.
  const std::uint32_t size = TLineTable::LaidOutTextSize(table);
  if (size > data.size() || (size < data.size() && data[size] != '\0')) {
    throw std::runtime_error("line table laid out for another text");
  }
  TLineTable read(table, data.substr(0, size));
  if (read.State() == TLineTableState::NotLaidOut) {
    Replace(DictionaryLinesOf(data));
    return;
  }
  _Lines.clear();
  _Index = TDictionaryIndex();
  _Table = read;
  _LaidOut = true;
  _Indexed = read.State() == TLineTableState::LaidOut;
  _Scanner = std::make_unique<TDictionaryScanState>();
}

void TDictionary::Replace(std::vector<std::u16string> lines) {
  // The index holds views into the lines, so it is built over them where they will live; the
  // strings keep their place when the vector is moved, should the build fail.
  std::vector<std::u16string> previous = std::exchange(_Lines, std::move(lines));
  TDictionaryIndex index;
  bool indexed = false;
  try {
    indexed = index.Build(_Lines);
  } catch (...) {
    _Lines = std::move(previous);
    throw;
  }
  _Index = std::move(index);
  _Indexed = indexed;
  _Table = TLineTable();
  _LaidOut = false;
  _Scanner = std::make_unique<TDictionaryScanState>();
}

std::optional<std::u16string> TDictionary::Find(const std::u16string& word, bool literal) const {
  if (!literal && _Indexed) {
    std::optional<std::u16string> result = FindIndexed(word);
    if (result) std::ranges::replace(*result, u'"', u'`');
    return result;
  }
  // The scan gives the word itself for an absent word, which an entry of an unmarked form
  // would also give; either way the word comes out as it is.
  std::u16string result = Scan(word, literal);
  if (result == word) {
    return std::nullopt;
  }
  return result;
}

std::u16string TDictionary::LookUp(const std::u16string& word, bool literal) const {
  return Find(word, literal).value_or(word);
}

std::optional<std::u16string> TDictionary::FindIndexed(std::u16string_view word) const {
  if (!_LaidOut) {
    const std::optional<std::u16string_view> value = _Index.Find(word);
    if (!value) return std::nullopt;
    return std::u16string(*value);
  }
  const std::optional<std::uint32_t> line = _Table.FindLine(
      FoldedKeyHash(word),
      [&](std::uint32_t offset) { return KeyAtEquals(_Table.Text(), offset, word); });
  if (!line) return std::nullopt;
  return DecodeWindows1252(_Table.LineAt(*line).substr(word.size() + 1));
}

std::u16string TDictionary::Scan(const std::u16string& word, bool literal) const {
  const std::vector<std::u16string>& lines = Lines();
  const std::lock_guard<std::mutex> lock(_Scanner->Lock);
  return _Scanner->Scanner.Scan(lines, word, literal);
}

std::vector<std::u16string> DictionaryLinesOf(std::string_view bytes) {
  std::vector<std::u16string> lines = SplitLines(DecodeDictionaryBytes(bytes));
  if (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

std::vector<std::u16string> BuiltInDictionaryLines(const std::string& resourceName) {
  return DictionaryLinesOf(ResourceOrThrow(resourceName));
}

namespace {

// LoadedDictionarySlot is the loaded dictionary, which only LoadDictionaryLines and
// FreeDictionary replace.
TDictionary& LoadedDictionarySlot() {
  static TDictionary loaded;
  return loaded;
}

}  // namespace

const std::vector<std::u16string>& TDictionaryList::Lines() const {
  return LoadedDictionarySlot().Lines();
}

const TDictionaryList Dictionary;

const TDictionary& LoadedDictionary() { return LoadedDictionarySlot(); }

void LoadDictionary(const std::string& resourceName) {
  const std::string_view data = ResourceOrThrow(resourceName);
  if (const auto table = FindResource(resourceName + kTableEnding)) {
    LoadedDictionarySlot().ReplaceLaidOut(data, *table);
  } else {
    LoadDictionaryLines(DictionaryLinesOf(data));
  }
}

void LoadDictionaryLines(std::vector<std::u16string> lines) {
  LoadedDictionarySlot().Replace(std::move(lines));
}

void FreeDictionary() { LoadedDictionarySlot().Replace({}); }

}  // namespace lexipulse
