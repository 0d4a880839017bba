#pragma once

#include "engine/Dictionary.h"

namespace lexipulse {

// BenchDictionary is the embedded dictionary as a dictionary object of the benchmark's own,
// built at the first call; main calls it before any figure is taken, so that no benchmark pays
// for the build.
inline const TDictionary& BenchDictionary() {
  static const TDictionary dictionary(BuiltInDictionaryLines());
  return dictionary;
}

}  // namespace lexipulse
