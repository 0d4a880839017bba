#include "engine/HyphenPatterns.h"

#include <stdexcept>
#include <string>

#include "engine/HyphenTrie.h"
#include "engine/Resource.h"

namespace lexipulse {

namespace {

// OpenTrie opens the laid-out trie of the patterns embedded under that resource name.
THyphenTrie OpenTrie(const char* resourceName) {
  const std::optional<std::string_view> bytes = FindResource(resourceName);
  if (!bytes) throw std::runtime_error(std::string("Resource ") + resourceName + " not found");
  return THyphenTrie(*bytes);
}

const THyphenTrie& Patterns(TVariant variant) {
  if (variant == TVariant::British) {
    static const THyphenTrie british = OpenTrie("HYPHENTRIE_GB");
    return british;
  }
  static const THyphenTrie american = OpenTrie("HYPHENTRIE_US");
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
