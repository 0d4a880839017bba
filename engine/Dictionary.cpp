#include "engine/Dictionary.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DictionaryDecoder.h"
#include "engine/DictionaryScan.h"
#include "engine/Resource.h"
#include "pattern/Lines.h"

namespace lexipulse {

// TDictionaryScanState is the scanner of one dictionary and the lock that scans from several
// threads take turns on, since the scanner edits its pattern for every word.
struct TDictionaryScanState {
  std::mutex Lock;
  TDictionaryScanner Scanner;
};

TDictionary::TDictionary() : _Scanner(std::make_unique<TDictionaryScanState>()) {}

TDictionary::TDictionary(std::vector<std::u16string> lines) : TDictionary() {
  Replace(std::move(lines));
}

TDictionary::~TDictionary() = default;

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
  _Scanner = std::make_unique<TDictionaryScanState>();
}

std::optional<std::u16string> TDictionary::Find(const std::u16string& word, bool literal) const {
  if (!literal && _Indexed) {
    const std::optional<std::u16string_view> value = _Index.Find(word);
    if (!value) {
      return std::nullopt;
    }
    std::u16string result(*value);
    std::ranges::replace(result, u'"', u'`');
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

std::optional<std::u16string_view> TDictionary::FindIndexed(std::u16string_view word) const {
  return _Index.Find(word);
}

std::u16string TDictionary::Scan(const std::u16string& word, bool literal) const {
  const std::lock_guard<std::mutex> lock(_Scanner->Lock);
  return _Scanner->Scanner.Scan(_Lines, word, literal);
}

std::vector<std::u16string> DictionaryLinesOf(std::string_view bytes) {
  std::vector<std::u16string> lines = SplitLines(DecodeDictionaryBytes(bytes));
  if (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

std::vector<std::u16string> BuiltInDictionaryLines(const std::string& resourceName) {
  const auto bytes = FindResource(resourceName);
  if (!bytes) {
    throw std::runtime_error("Resource " + resourceName + " not found");
  }
  return DictionaryLinesOf(*bytes);
}

namespace {

// LoadedDictionarySlot is the loaded dictionary, which only LoadDictionaryLines and
// FreeDictionary replace.
TDictionary& LoadedDictionarySlot() {
  static TDictionary loaded;
  return loaded;
}

}  // namespace

const std::vector<std::u16string>& Dictionary = LoadedDictionarySlot().Lines();

const TDictionary& LoadedDictionary() { return LoadedDictionarySlot(); }

void LoadDictionary(const std::string& resourceName) {
  LoadDictionaryLines(BuiltInDictionaryLines(resourceName));
}

void LoadDictionaryLines(std::vector<std::u16string> lines) {
  LoadedDictionarySlot().Replace(std::move(lines));
}

void FreeDictionary() { LoadedDictionarySlot().Replace({}); }

}  // namespace lexipulse
