#include "engine/HyphenTrie.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "engine/LittleEndian.h"

namespace lexipulse {

namespace {

constexpr std::string_view kMagic = "LPHY";
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kNone = UINT32_MAX;
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kRootBytes = 256 * 4;
constexpr std::size_t kNodeBytes = 16;
// The bits of a node's children's letters take bits 0 to 26; kCounted says that every child
// has one of them, so that a child's place is the count of the bits before its letter's.
constexpr std::uint32_t kCounted = std::uint32_t{1} << 31;
constexpr std::uint32_t kLetterBits = (std::uint32_t{1} << 27) - 1;

// Bit is the bit of a full stop (0) or a small letter (1 to 26), which keep their order; 31 for
// any other character.
unsigned Bit(unsigned char letter) {
  if (letter == '.') return 0;
  return letter >= 'a' && letter <= 'z' ? letter - 'a' + 1u : 31u;
}

}  // namespace

std::string LayOutHyphenTrie(std::string_view file) {
  // The patterns go first into a trie whose children are linked in lists, in the order of
  // their letters, then into the laid-out one.
  struct TLinkedNode {
    std::uint32_t FirstChild = kNone;
    std::uint32_t NextSibling = kNone;
    std::uint32_t Digits = kNone;
    unsigned char Letter = 0;
  };
  std::vector<TLinkedNode> linked(1);
  std::string digitBytes;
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
      throw std::runtime_error("the hyphenation patterns use a form the division cannot read");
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
    linked[node].Digits = static_cast<std::uint32_t>(digitBytes.size());
    digitBytes += digits;
  }
  if (linked.size() >= kNone / 2 || digitBytes.size() >= kNone / 2) {
    throw std::runtime_error("too many hyphenation patterns");
  }

  // Laid out breadth first, the children of each node take the places after the children of
  // the nodes before it, side by side in the order of their letters.
  std::vector<std::uint32_t> order(1, 0);  // the linked node of each laid-out one
  std::string nodes;
  std::string letterBytes(linked.size(), '\0');
  for (std::size_t k = 0; k < order.size(); ++k) {
    const TLinkedNode& from = linked[order[k]];
    const auto firstChild = static_cast<std::uint32_t>(order.size());
    std::uint32_t bits = kCounted;
    for (std::uint32_t child = from.FirstChild; child != kNone; child = linked[child].NextSibling) {
      letterBytes[order.size()] = static_cast<char>(linked[child].Letter);
      const unsigned bit = Bit(linked[child].Letter);
      bits = bit == 31 ? bits & ~kCounted : bits | (std::uint32_t{1} << bit);
      order.push_back(child);
    }
    AppendLittleU32(nodes, firstChild);
    AppendLittleU32(nodes, from.Digits);
    AppendLittleU32(nodes, static_cast<std::uint32_t>(order.size()) - firstChild);
    AppendLittleU32(nodes, bits);
  }
  std::vector<std::uint32_t> root(256, kNone);
  const std::uint32_t rootChildren =
      ReadLittleU32(reinterpret_cast<const unsigned char*>(&nodes[8]));
  for (std::uint32_t k = 1; k <= rootChildren; ++k) {
    root[static_cast<unsigned char>(letterBytes[k])] = k;
  }

  std::string out(kMagic);
  AppendLittleU32(out, kVersion);
  AppendLittleU32(out, static_cast<std::uint32_t>(linked.size()));
  AppendLittleU32(out, static_cast<std::uint32_t>(digitBytes.size()));
  for (const std::uint32_t entry : root) AppendLittleU32(out, entry);
  out += nodes;
  out += letterBytes;
  out += digitBytes;
  return out;
}

THyphenTrie::THyphenTrie(std::string_view bytes)
    : _Bytes(reinterpret_cast<const unsigned char*>(bytes.data())) {
  const auto refuse = [](const char* why) {
    throw std::runtime_error(std::string("not a laid-out hyphenation trie: ") + why);
  };
  if (bytes.size() < kHeaderBytes + kRootBytes || bytes.substr(0, 4) != kMagic) {
    refuse("no header");
  }
  if (Word(4) != kVersion) refuse("another version");
  _Nodes = Word(8);
  const std::uint64_t digits = Word(12);
  _NodesAt = kHeaderBytes + kRootBytes;
  _LettersAt = _NodesAt + std::size_t{_Nodes} * kNodeBytes;
  _DigitsAt = _LettersAt + _Nodes;
  if (_Nodes == 0 || std::uint64_t{_Nodes} * (kNodeBytes + 1) + digits + _NodesAt != bytes.size()) {
    refuse("its sizes do not add up");
  }
  // Every index the walk follows stays inside the trie: the root's entries, each node's
  // children (after it, as laid out), and the digits of the patterns.
  for (std::size_t letter = 0; letter < 256; ++letter) {
    const std::uint32_t entry = Word(kHeaderBytes + 4 * letter);
    if (entry != kNone && entry >= _Nodes) refuse("a root entry beyond the nodes");
  }
  for (std::uint32_t k = 0; k < _Nodes; ++k) {
    const std::size_t at = _NodesAt + std::size_t{k} * kNodeBytes;
    const std::uint64_t first = Word(at);
    const std::uint64_t children = Word(at + 8);
    const std::uint32_t bits = Word(at + 12);
    const std::uint32_t digitsAt = Word(at + 4);
    if (children > 0 && (first <= k || first + children > _Nodes)) refuse("a child out of place");
    if ((bits & kCounted) != 0 && std::popcount(bits & kLetterBits) != static_cast<int>(children)) {
      refuse("a node's letters do not match its children");
    }
    if (digitsAt != kNone && digitsAt >= digits) refuse("digits beyond the end");
  }
}

std::uint32_t THyphenTrie::Word(std::size_t at) const { return ReadLittleU32(_Bytes + at); }

std::uint32_t THyphenTrie::Child(std::uint32_t node, unsigned char letter) const {
  const std::size_t at = _NodesAt + std::size_t{node} * kNodeBytes;
  const std::uint32_t first = Word(at);
  const std::uint32_t children = Word(at + 8);
  const std::uint32_t bits = Word(at + 12);
  if ((bits & kCounted) != 0) {
    const unsigned bit = Bit(letter);
    const std::uint32_t mask = std::uint32_t{1} << bit;
    if (bit == 31 || (bits & mask) == 0) return kNone;
    return first + static_cast<std::uint32_t>(std::popcount(bits & (mask - 1)));
  }
  for (std::uint32_t k = first; k < first + children; ++k) {
    const unsigned char found = _Bytes[_LettersAt + k];
    if (found == letter) return k;
    if (found > letter) break;
  }
  return kNone;
}

void THyphenTrie::Points(std::string_view padded, std::vector<unsigned char>& points) const {
  points.assign(padded.size() + 1, 0);
  const std::size_t digitsSize = Word(12);
  for (std::size_t i = 0; i < padded.size(); ++i) {
    std::uint32_t node = Word(kHeaderBytes + 4 * static_cast<unsigned char>(padded[i]));
    for (std::size_t j = i; node != kNone;) {
      const std::uint32_t digits = Word(_NodesAt + std::size_t{node} * kNodeBytes + 4);
      if (digits != kNone) {
        // A pattern of n letters has n + 1 digits; a trie checked at its opening cannot lead
        // the walk outside its digits, and the bound keeps it so.
        const std::size_t last = std::min<std::size_t>(j - i + 1, digitsSize - digits - 1);
        for (std::size_t m = 0; m <= last; ++m) {
          points[i + m] = std::max(points[i + m], _Bytes[_DigitsAt + digits + m]);
        }
      }
      if (++j == padded.size()) break;
      node = Child(node, static_cast<unsigned char>(padded[j]));
    }
  }
}

}  // namespace lexipulse
