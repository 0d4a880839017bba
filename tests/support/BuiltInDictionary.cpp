#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {

const TDictionary& BuiltInDictionary() {
  static const TDictionary dictionary(BuiltInDictionaryLines());
  return dictionary;
}

}  // namespace lexipulse
