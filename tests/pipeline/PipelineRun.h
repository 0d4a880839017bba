#pragma once

#include <cstdint>
#include <string>

#include "engine/Dictionary.h"
#include "engine/StressOptions.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {

// RunPipeline runs the pipeline over source, driving host, with a fresh planner of options over
// dictionary (the tests' copy of the built-in one unless given), and returns the word total.
inline std::int32_t RunPipeline(const std::u16string& source, TStressHost& host,
                                TStressOptions options = {},
                                const TDictionary& dictionary = BuiltInDictionary()) {
  TParagraphPlanner planner(dictionary, options);
  return StressSourceText(source, host, planner);
}

}  // namespace lexipulse
