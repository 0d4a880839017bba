#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexipulse {

// LayOutHyphenTrie reads a file of hyphenation patterns (Liang's patterns, in the format
// libhyphen reads: a character set line, settings such as LEFTHYPHENMIN 2, then one pattern a
// line, letters with digits between them) and lays them out as a trie that THyphenTrie reads in
// place. It throws std::runtime_error for a form it cannot read (non-standard hyphenation with
// '/', NEXTLEVEL).
std::string LayOutHyphenTrie(std::string_view patterns);

// THyphenTrie reads a trie that LayOutHyphenTrie laid out, in place: the bytes must outlive it.
// The constructor checks the bytes (its header, sizes and every index) and throws
// std::runtime_error when they are not such a trie.
class THyphenTrie {
 public:
  explicit THyphenTrie(std::string_view bytes);

  // Points writes into points, for each place between two characters of padded (a word with a
  // full stop at either end) and at its two edges, the highest digit any pattern gives it: an
  // odd one allows a break there.
  void Points(std::string_view padded, std::vector<unsigned char>& points) const;

 private:
  std::uint32_t Word(std::size_t at) const;
  std::uint32_t Child(std::uint32_t node, unsigned char letter) const;

  const unsigned char* _Bytes = nullptr;
  std::uint32_t _Nodes = 0;
  std::size_t _NodesAt = 0;    // four words a node: first child, digits, children, bits
  std::size_t _LettersAt = 0;  // a byte a node: the letter that leads to it
  std::size_t _DigitsAt = 0;
};

}  // namespace lexipulse
