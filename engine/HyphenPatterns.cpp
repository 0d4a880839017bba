#include "engine/HyphenPatterns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Resource.h"

namespace lexipulse {

namespace {

// TPatternTrie holds the patterns of a hyphenation file (Liang's patterns, in the format
// libhyphen reads) as a trie of their letters, each node that ends a pattern with the pattern's
// digits. It is built from the embedded bytes in about a millisecond, where libhyphen's own
// loader takes some twenty, and gives the same breaks (a test holds the two together).
class TPatternTrie {
 public:
  explicit TPatternTrie(std::string_view file);

  // Points writes into points, for each place between two characters of padded (the word with
  // a full stop at either end) and at its edges, the highest digit any pattern gives that place.
  void Points(std::string_view padded, std::vector<unsigned char>& points) const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct TNode {
    std::uint32_t FirstChild = kNone;
    std::uint32_t NextSibling = kNone;
    std::uint32_t Digits = kNone;  // offset into _Digits of depth + 1 digits
    unsigned char Letter = 0;
  };

  std::uint32_t Child(std::uint32_t node, unsigned char letter) const;

  std::vector<TNode> _Nodes;  // _Nodes[0] is the root
  std::array<std::uint32_t, 256> _RootChildren{};
  std::vector<unsigned char> _Digits;
};

TPatternTrie::TPatternTrie(std::string_view file) {
  // Each line after the first (the character set) is a pattern: letters with a digit in some
  // of the places between them. Lines with a space are settings (LEFTHYPHENMIN 2...), which
  // the division does not use: it wants every break and judges the word's edges itself.
  std::vector<std::pair<std::string, std::string>> patterns;
  bool first = true;
  for (std::size_t at = 0; at < file.size();) {
    std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::exchange(first, false) || line.empty() || line[0] == '%' ||
        line.find(' ') != std::string_view::npos) {
      continue;
    }
    if (line.find('/') != std::string_view::npos || line == "NEXTLEVEL") {
      throw std::runtime_error("The hyphenation patterns use a form the division cannot read");
    }
    std::string letters;
    std::string digits(1, '\0');
    for (const char c : line) {
      if (c >= '0' && c <= '9') {
        digits.back() = static_cast<char>(c - '0');
      } else {
        letters += c;
        digits += '\0';
      }
    }
    if (!letters.empty()) patterns.emplace_back(std::move(letters), std::move(digits));
  }
  std::sort(patterns.begin(), patterns.end());

  // Sorted, the patterns build the trie in one pass: each shares a path with the one before
  // it as far as their letters agree, and a new child comes after all its older siblings.
  _RootChildren.fill(kNone);
  _Nodes.emplace_back();
  std::vector<std::uint32_t> lastChild(1, kNone);
  std::vector<std::uint32_t> path(1, 0);  // path[d] is the node of the first d letters
  const std::string* previous = nullptr;
  for (const auto& [letters, digits] : patterns) {
    std::size_t shared = 0;
    if (previous != nullptr) {
      while (shared < letters.size() && shared < previous->size() &&
             letters[shared] == (*previous)[shared]) {
        ++shared;
      }
    }
    path.resize(shared + 1);
    for (std::size_t d = shared; d < letters.size(); ++d) {
      const std::uint32_t parent = path[d];
      const auto node = static_cast<std::uint32_t>(_Nodes.size());
      _Nodes.push_back({.Letter = static_cast<unsigned char>(letters[d])});
      lastChild.push_back(kNone);
      if (lastChild[parent] == kNone) {
        _Nodes[parent].FirstChild = node;
      } else {
        _Nodes[lastChild[parent]].NextSibling = node;
      }
      lastChild[parent] = node;
      if (parent == 0) _RootChildren[static_cast<unsigned char>(letters[d])] = node;
      path.push_back(node);
    }
    _Nodes[path.back()].Digits = static_cast<std::uint32_t>(_Digits.size());
    _Digits.insert(_Digits.end(), digits.begin(), digits.end());
    previous = &letters;
  }
}

std::uint32_t TPatternTrie::Child(std::uint32_t node, unsigned char letter) const {
  for (std::uint32_t child = _Nodes[node].FirstChild; child != kNone;
       child = _Nodes[child].NextSibling) {
    if (_Nodes[child].Letter == letter) return child;
    if (_Nodes[child].Letter > letter) break;
  }
  return kNone;
}

void TPatternTrie::Points(std::string_view padded, std::vector<unsigned char>& points) const {
  points.assign(padded.size() + 1, 0);
  for (std::size_t i = 0; i < padded.size(); ++i) {
    std::uint32_t node = _RootChildren[static_cast<unsigned char>(padded[i])];
    for (std::size_t j = i; node != kNone;) {
      if (_Nodes[node].Digits != kNone) {
        const unsigned char* digits = &_Digits[_Nodes[node].Digits];
        for (std::size_t m = 0; m <= j - i + 1; ++m) {
          points[i + m] = std::max(points[i + m], digits[m]);
        }
      }
      if (++j == padded.size()) break;
      node = Child(node, static_cast<unsigned char>(padded[j]));
    }
  }
}

TPatternTrie LoadPatterns(const char* resourceName) {
  const std::optional<std::string_view> bytes = FindResource(resourceName);
  if (!bytes) throw std::runtime_error(std::string("Resource ") + resourceName + " not found");
  return TPatternTrie(*bytes);
}

const TPatternTrie& Patterns(TVariant variant) {
  if (variant == TVariant::British) {
    static const TPatternTrie british = LoadPatterns("HYPHEN_GB");
    return british;
  }
  static const TPatternTrie american = LoadPatterns("HYPHEN_US");
  return american;
}

}  // namespace

std::vector<bool> HyphenBreaks(std::string_view letters, TVariant variant) {
  std::vector<bool> breaks(letters.size(), false);
  if (letters.empty() || letters.size() > kMaxHyphenWord) return breaks;
  std::string padded;
  padded.reserve(letters.size() + 2);
  padded += '.';
  padded += letters;
  padded += '.';
  std::vector<unsigned char> points;
  Patterns(variant).Points(padded, points);
  // An odd digit between letters i - 1 and i (place i + 1 of the padded word) allows a break.
  for (std::size_t i = 1; i < letters.size(); ++i) {
    if ((points[i + 1] & 1) != 0) breaks[i] = true;
  }
  return breaks;
}

}  // namespace lexipulse
