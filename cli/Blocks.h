#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/ProgressBar.h"
#include "engine/Dictionary.h"
#include "engine/StressOptions.h"

namespace lexipulse {

// TNextBlock replaces its argument with the next block of whole lines of the text (valid
// UTF-8) and returns false when there is none.
using TNextBlock = std::function<bool(std::string&)>;

// StressInBlocks stresses the text that next hands over, block by block, looking words up in
// dictionary, and hands the result on to write as it goes, so the working copies stay the size
// of a block (or of its longest line). Each line goes to the pipeline's planner as a paragraph
// of its own, so the result is that of the whole text at once, every line break as it came.
// Up to threads blocks of short lines are stressed at once, each on a thread of its own, and
// written in the order of the text; a text of one block starts no thread. progress (which may
// be null) learns the number of word items done. options are the run's stressing choices.
void StressInBlocks(const TNextBlock& next, const TDictionary& dictionary, TStressOptions options,
                    std::size_t blockBytes, std::size_t threads, TProgressBar* progress,
                    const std::function<void(std::string_view)>& write);

// BlocksOf hands text over as one block.
TNextBlock BlocksOf(std::string_view text);

}  // namespace lexipulse
