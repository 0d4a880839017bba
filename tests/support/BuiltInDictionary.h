#pragma once

#include "engine/Dictionary.h"

namespace lexipulse {

// BuiltInDictionary is the program's embedded dictionary as a dictionary object of the tests'
// own, built at the first call and kept for the whole test binary, so that no test needs the
// loaded dictionary.
const TDictionary& BuiltInDictionary();

}  // namespace lexipulse
