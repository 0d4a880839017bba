#pragma once

#include <memory>

#include "engine/Dictionary.h"

namespace lexipulse {

// BenchDictionary is the embedded dictionary as a dictionary object of the benchmark's own, read
// in place through its table as the programs read it, made at the first call.
inline const TDictionary& BenchDictionary() {
  static const std::unique_ptr<TDictionary> dictionary = TDictionary::BuiltIn();
  return *dictionary;
}

}  // namespace lexipulse
