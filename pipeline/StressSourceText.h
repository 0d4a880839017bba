#pragma once

#include <cstdint>
#include <string>

#include "pipeline/ParagraphPlan.h"
#include "pipeline/StressHost.h"

namespace lexipulse {

// StressSourceText runs the whole pipeline over sourceText (lines joined with CR LF), driving
// host, and returns the number of word items visited: the program's own run, with the loaded
// dictionary and the default choices. When the host tells after an event pump that the run is
// interrupted, it returns at once with the items visited so far.
std::int32_t StressSourceText(const std::u16string& sourceText, TStressHost& host);

// StressSourceText with the dictionary, the choices and the cache of planner.
std::int32_t StressSourceText(const std::u16string& sourceText, TStressHost& host,
                              TParagraphPlanner& planner);

}  // namespace lexipulse
