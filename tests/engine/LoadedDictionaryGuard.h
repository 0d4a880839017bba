#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Dictionary.h"

namespace lexipulse {

// TLoadedDictionaryGuard keeps the loaded dictionary's lines while a test of the loaded
// dictionary itself changes them, and puts them back when it goes out of scope, so that no test
// leaves the process-wide dictionary otherwise than it found it.
class TLoadedDictionaryGuard {
 public:
  TLoadedDictionaryGuard() : _Saved(Dictionary) {}
  ~TLoadedDictionaryGuard() { LoadDictionaryLines(std::move(_Saved)); }
  TLoadedDictionaryGuard(const TLoadedDictionaryGuard&) = delete;
  TLoadedDictionaryGuard& operator=(const TLoadedDictionaryGuard&) = delete;

 private:
  std::vector<std::u16string> _Saved;
};

}  // namespace lexipulse
