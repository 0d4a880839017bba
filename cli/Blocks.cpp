#include "cli/Blocks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"
#include "pattern/Utf.h"
#include "pipeline/HtmlText.h"
#include "pipeline/ParagraphPlan.h"

namespace lexipulse {

namespace {

// Output is handed on in pieces of about this size, and a long piece of an item is converted
// this many code units at a time.
constexpr std::size_t kWriteBytes = std::size_t{1} << 16;
// The progress bar learns the word count this often, which keeps the clock off the hot path.
constexpr std::int64_t kProgressStride = 256;

// TRun is one worker's state: the blocks it stresses share one planner and the forms it has
// stressed.
class TRun {
 public:
  TRun(const TDictionary& dictionary, TStressOptions options, std::size_t blockBytes,
       TProgressBar* progress, std::function<void(std::string_view)> write)
      : Options(options),
        BlockBytes(blockBytes),
        Progress(progress),
        Write(std::move(write)),
        _Planner(dictionary, options, &_Cache) {}
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;

  // StressBlock stresses a block of whole lines and hands the result on as it goes.
  void StressBlock(std::string_view text);

  const TStressOptions Options;
  const std::size_t BlockBytes;
  TProgressBar* const Progress;
  // Words counts the word items done, the words of earlier blocks included where the caller
  // sets it so.
  std::int64_t Words = 0;
  const std::function<void(std::string_view)> Write;

 private:
  void StressLine(std::string_view line, std::string_view lineBreak);
  // Put appends text as UTF-8, lowercased when asked, a piece at a time.
  void Put(std::u16string_view text, bool lowercased);
  void FlushWhenFull() {
    if (_Out.size() >= kWriteBytes) Flush();
  }
  void Flush() {
    if (!_Out.empty()) Write(_Out);
    _Out.clear();
  }

  TStressCache _Cache;
  TParagraphPlanner _Planner;
  std::u16string _Line;
  std::string _Out;
};

void TRun::StressBlock(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    StressLine(text.substr(start, found.Position - start),
               text.substr(found.Position, found.Length));
    start = found.Position + found.Length;
  }
  Flush();
}

// Each line is a paragraph of its own, planned as broken when a break ends it, as the window's
// lines are joined with CR LF; its own break follows it.
void TRun::StressLine(std::string_view line, std::string_view lineBreak) {
  // A line has no more code units than bytes; reserved, a long one is converted without the
  // copies of a growing string.
  _Line.clear();
  _Line.reserve(line.size());
  AppendUtf8AsUtf16(line, _Line);
  const bool html = DrawsMarks(Options.Style);
  TParagraphPlan plan = _Planner.Plan(_Line, !lineBreak.empty());
  while (const TPlannedItem* item = plan.Next()) {
    if (++Words % kProgressStride == 0 && Progress != nullptr) Progress->Update(Words);
    if (item->Index > 0) _Out += ' ';
    const TShownItem shown = plan.Shown(Options.Style);
    if (html) {
      // The styles that draw their marks show the item as typed, in Before, with the letters
      // of its run (AppendLetters' letters, read in place).
      const bool marked = item->Word != nullptr && item->Marked;
      AppendHtml(shown.Before, marked ? item->Letters : std::span<const TStressedLetter>{}, _Out,
                 item->Word != nullptr && item->Word->Decision.Kind == TDecisionKind::Guessed,
                 HtmlMarksOf(Options.Style), item->RunStart);
    } else {
      Put(shown.Before, shown.Lowercased);
      Put(shown.Middle, false);
      Put(shown.After, shown.Lowercased);
    }
    FlushWhenFull();
  }
  _Out += lineBreak;
  FlushWhenFull();
}

void TRun::Put(std::u16string_view text, bool lowercased) {
  while (!text.empty()) {
    std::size_t take = std::min(text.size(), kWriteBytes);
    // A piece never ends between the two halves of a surrogate pair.
    if (take < text.size() && text[take - 1] >= 0xD800 && text[take - 1] <= 0xDBFF) --take;
    const std::size_t at = _Out.size();
    AppendUtf16AsUtf8(text.substr(0, take), _Out);
    if (lowercased) {
      std::transform(_Out.begin() + static_cast<std::ptrdiff_t>(at), _Out.end(),
                     _Out.begin() + static_cast<std::ptrdiff_t>(at), AsciiLower<char>);
    }
    text.remove_prefix(take);
    FlushWhenFull();
  }
}

// LongestLine is the length of the longest line of text, breaks left out.
std::size_t LongestLine(std::string_view text) {
  std::size_t longest = 0;
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    longest = std::max(longest, found.Position - start);
    start = found.Position + found.Length;
  }
  return longest;
}

}  // namespace

void StressInBlocks(const TNextBlock& next, const TDictionary& dictionary, TStressOptions options,
                    std::size_t blockBytes, std::size_t threads, TProgressBar* progress,
                    const std::function<void(std::string_view)>& write) {
  blockBytes = std::max<std::size_t>(blockBytes, 1);
  threads = std::max<std::size_t>(threads, 1);
  TRun serial(dictionary, options, blockBytes, progress, write);
  // Workers other than the calling thread write into buffers, emptied in the order of the text.
  std::vector<std::unique_ptr<TRun>> workers;
  std::vector<std::string> outputs(threads);
  for (std::size_t w = 1; w < threads; ++w) {
    workers.push_back(std::make_unique<TRun>(
        dictionary, options, blockBytes, nullptr,
        [&outputs, w](std::string_view bytes) { outputs[w].append(bytes); }));
  }
  std::vector<std::string> batch;
  std::string longBlock;
  // The word items done so far, the start of the progress of the next block.
  std::int64_t done = 0;
  const auto stressAlone = [&serial, &done](const std::string& block) {
    serial.Words = done;
    serial.StressBlock(block);
    done = serial.Words;
  };
  for (bool more = true; more;) {
    // A batch is up to one block of short lines per thread; a block holding a line longer than
    // a block ends it and is stressed on its own, written as it goes, so its memory stays that
    // of the line.
    batch.clear();
    longBlock.clear();
    while (batch.size() < threads) {
      std::string block;
      if (!next(block)) {
        more = false;
        break;
      }
      if (LongestLine(block) > blockBytes) {
        longBlock = std::move(block);
        break;
      }
      batch.push_back(std::move(block));
    }
    if (batch.size() == 1) {
      stressAlone(batch[0]);
    } else if (batch.size() > 1) {
      std::vector<std::exception_ptr> failures(batch.size());
      {
        std::vector<std::thread> running;
        for (std::size_t b = 1; b < batch.size(); ++b) {
          outputs[b].clear();
          workers[b - 1]->Words = 0;
          running.emplace_back([&batch, &workers, &failures, b] {
            try {
              workers[b - 1]->StressBlock(batch[b]);
            } catch (...) {
              failures[b] = std::current_exception();
            }
          });
        }
        try {
          stressAlone(batch[0]);
        } catch (...) {
          failures[0] = std::current_exception();
        }
        for (std::thread& thread : running) thread.join();
      }
      for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
      }
      for (std::size_t b = 1; b < batch.size(); ++b) {
        write(outputs[b]);
        done += workers[b - 1]->Words;
      }
      if (progress != nullptr) progress->Update(done);
    }
    if (!longBlock.empty()) {
      stressAlone(longBlock);
    }
  }
}

TNextBlock BlocksOf(std::string_view text) {
  return [text, done = false](std::string& block) mutable {
    if (done || text.empty()) return false;
    block.assign(text);
    done = true;
    return true;
  };
}

}  // namespace lexipulse
