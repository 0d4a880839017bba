#include "engine/HyphenPatterns.h"

#include <algorithm>
#include <array>
#include <bit>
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
  // The children of a node lie side by side, in the order of their letters. Where they are
  // all full stops and small letters, a bit for each tells which are there, and a child's
  // place is the count of the bits before its own; otherwise _Letters is read in turn.
  struct TNode {
    std::uint32_t FirstChild = 0;
    std::uint32_t Digits = kNone;  // offset into _Digits of depth + 1 digits
    std::uint32_t Children = 0;
    std::uint32_t Bits = 0;
    bool Counted = true;
  };

  // Bit is the bit of a full stop (0) or a small letter (1 to 26), which keep their order;
  // 31 for any other character.
  static unsigned Bit(unsigned char letter) {
    if (letter == '.') return 0;
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 1u : 31u;
  }

  std::uint32_t Child(std::uint32_t node, unsigned char letter) const;

  std::vector<TNode> _Nodes;  // _Nodes[0] is the root
  std::vector<unsigned char> _Letters;
  std::array<std::uint32_t, 256> _RootChildren{};
  std::vector<unsigned char> _Digits;
};

TPatternTrie::TPatternTrie(std::string_view file) {
  // The patterns go first into a trie whose children are linked in lists, then into the
  // laid-out one.
  struct TLinkedNode {
    std::uint32_t FirstChild = kNone;
    std::uint32_t NextSibling = kNone;
    std::uint32_t Digits = kNone;
    unsigned char Letter = 0;
  };
  std::vector<TLinkedNode> linked(1);
  // About one node per three bytes of the file, and fewer digits than bytes.
  linked.reserve(file.size() / 3);
  _Digits.reserve(file.size());
  // Each line after the first (the character set) is a pattern: letters with a digit in some
  // of the places between them. Lines with a space are settings (LEFTHYPHENMIN 2...), which
  // the division does not use: it wants every break and judges the word's edges itself.
  std::string letters;
  std::string digits;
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
    letters.clear();
    digits.assign(1, '\0');
    for (const char c : line) {
      if (c >= '0' && c <= '9') {
        digits.back() = static_cast<char>(c - '0');
      } else {
        letters += c;
        digits += '\0';
      }
    }
    if (letters.empty()) continue;
    // The pattern's path, each child kept in its parent's list in the order of the letters.
    std::uint32_t node = 0;
    for (const char c : letters) {
      const auto letter = static_cast<unsigned char>(c);
      std::uint32_t before = kNone;
      std::uint32_t child = linked[node].FirstChild;
      while (child != kNone && linked[child].Letter < letter) {
        before = child;
        child = linked[child].NextSibling;
      }
      if (child == kNone || linked[child].Letter != letter) {
        const auto added = static_cast<std::uint32_t>(linked.size());
        linked.push_back({.NextSibling = child, .Letter = letter});
        (before == kNone ? linked[node].FirstChild : linked[before].NextSibling) = added;
        child = added;
      }
      node = child;
    }
    linked[node].Digits = static_cast<std::uint32_t>(_Digits.size());
    _Digits.insert(_Digits.end(), digits.begin(), digits.end());
  }

  // Laid out breadth first, the children of each node take the places after the children of
  // the nodes before it.
  _Nodes.resize(linked.size());
  _Letters.resize(linked.size());
  std::vector<std::uint32_t> order(1, 0);  // linked node of each laid-out one
  for (std::size_t k = 0; k < order.size(); ++k) {
    const TLinkedNode& from = linked[order[k]];
    TNode& to = _Nodes[k];
    to.Digits = from.Digits;
    to.FirstChild = static_cast<std::uint32_t>(order.size());
    for (std::uint32_t child = from.FirstChild; child != kNone; child = linked[child].NextSibling) {
      _Letters[order.size()] = linked[child].Letter;
      order.push_back(child);
    }
    to.Children = static_cast<std::uint32_t>(order.size()) - to.FirstChild;
    for (std::uint32_t c = to.FirstChild; c < to.FirstChild + to.Children; ++c) {
      const unsigned bit = Bit(_Letters[c]);
      to.Counted = to.Counted && bit != 31;
      to.Bits |= std::uint32_t{1} << bit;
    }
  }
  _RootChildren.fill(kNone);
  for (std::uint32_t k = 0; k < _Nodes[0].Children; ++k) {
    _RootChildren[_Letters[_Nodes[0].FirstChild + k]] = _Nodes[0].FirstChild + k;
  }
}

std::uint32_t TPatternTrie::Child(std::uint32_t node, unsigned char letter) const {
  const TNode& parent = _Nodes[node];
  if (parent.Counted) {
    const unsigned bit = Bit(letter);
    const std::uint32_t mask = std::uint32_t{1} << bit;
    if (bit == 31 || (parent.Bits & mask) == 0) return kNone;
    return parent.FirstChild + static_cast<std::uint32_t>(std::popcount(parent.Bits & (mask - 1)));
  }
  for (std::uint32_t k = parent.FirstChild; k < parent.FirstChild + parent.Children; ++k) {
    if (_Letters[k] == letter) return k;
    if (_Letters[k] > letter) break;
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
