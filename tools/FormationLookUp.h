#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Dictionary.h"

namespace lexipulse {

// SplitLookUp looks word up in dictionary as the dictionary-first order does: whole, then, for
// a word of five letters or more, the radical before its shortest listed ending (s, ed, ly, al,
// ing, ary, edly, iary, ingly) with that ending after the radical's form. known decides which
// words and keys the lookup may use, so that a measurement can pretend a word is unknown.
inline std::optional<std::u16string> SplitLookUp(
    const TDictionary& dictionary, const std::u16string& word,
    const std::function<bool(const std::u16string&)>& known) {
  auto find = [&](const std::u16string& key) -> std::optional<std::u16string> {
    if (!known(key)) {
      return std::nullopt;
    }
    return dictionary.Find(key);
  };
  // A word the caller pretends is unknown is not split either: the dictionary holds the stem
  // keys of its words (addres of address) only because it holds those words.
  if (!known(word)) {
    return std::nullopt;
  }
  if (std::optional<std::u16string> form = find(word)) {
    return form;
  }
  constexpr std::size_t kShortestSplitWord = 5;
  if (word.size() < kShortestSplitWord) {
    return std::nullopt;
  }
  constexpr std::array<std::u16string_view, 9> kEndings{u"s",   u"ed",   u"ly",   u"al",   u"ing",
                                                        u"ary", u"edly", u"iary", u"ingly"};
  for (std::size_t length = 1; length < word.size(); ++length) {
    const std::u16string_view ending = std::u16string_view(word).substr(word.size() - length);
    for (const std::u16string_view listed : kEndings) {
      if (listed == ending) {
        const std::u16string radical = word.substr(0, word.size() - length);
        if (std::optional<std::u16string> form = find(radical)) {
          return *form + std::u16string(ending);
        }
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

}  // namespace lexipulse
