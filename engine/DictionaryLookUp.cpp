/*
 * Forwards a lookup to the loaded dictionary, passing the literal flag through unchanged.
 */
#include "engine/DictionaryLookUp.h"

#include "engine/Dictionary.h"

namespace lexipulse {

std::u16string LookUpDictionary(const std::u16string& word, bool literal) {
  return LoadedDictionary().LookUp(word, literal);
}

}  // namespace lexipulse
