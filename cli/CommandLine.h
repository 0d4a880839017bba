#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/StressOptions.h"

namespace lexipulse {

// TUsageError is a mistake on the command line, reported with exit status 2.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// TWordListFormat is the format of --word-list: none asked, tab-separated text or HTML.
enum class TWordListFormat { None, Tsv, Html };

// TCommand is what the command line asks for.
struct TCommand {
  bool Help = false;
  bool Version = false;
  bool Sample = false;
  bool Explain = false;
  bool PreferDictionary = false;
  bool Quiet = false;
  // Style is the notation of --style; Html tells that the style is written as an HTML document
  // (--style html, the highlight style, and --style pattern).
  TNotationStyle Style = TNotationStyle::Classic;
  bool Html = false;
  TSecondaryStress Secondary = TSecondaryStress::None;
  TVariant Variant = TVariant::American;
  // WordList asks for the list of the input's distinct words instead of the stressed text.
  TWordListFormat WordList = TWordListFormat::None;
  std::optional<std::string> Output;
  // File names, or the words to explain.
  std::vector<std::string> Operands;
};

// ParseArguments reads the arguments after the program name; options may come anywhere
// before "--". Raises TUsageError for an unknown option or a combination that makes no sense.
TCommand ParseArguments(const std::vector<std::string>& args);

// UsageText is what --help shows.
const char* UsageText();

}  // namespace lexipulse
