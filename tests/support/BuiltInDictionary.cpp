/*
 * Builds the program's embedded dictionary once, on the first call, and returns that same
 * instance.
 */
#include "tests/support/BuiltInDictionary.h"

#include <memory>

namespace lexipulse {

const TDictionary& BuiltInDictionary() {
  static const std::unique_ptr<TDictionary> dictionary = TDictionary::BuiltIn();
  return *dictionary;
}

}  // namespace lexipulse
