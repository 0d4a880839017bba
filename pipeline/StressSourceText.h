#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// TRunText is what a run works on and leaves behind: the paragraphs of the source text (cut at
// every line feed, as SplitDelimited cuts), which the run rewrites in place into the result,
// and the stressed letters and the unknown words of the paragraphs done (TResultText). Held by
// the caller, it outlives the run, so that a caller may free a long text as it likes.
struct TRunText {
  std::vector<std::u16string> Paragraphs;
  std::vector<std::vector<TStressedLetter>> Letters;
  std::vector<std::vector<TTextSpan>> UnknownWords;
};

// StressParagraphs is StressSourceText on a source text already cut into run.Paragraphs; the
// run's letters and unknown words replace those run held.
std::int32_t StressParagraphs(TRunText& run, TStressHost& host, TParagraphPlanner& planner);

}  // namespace lexipulse
