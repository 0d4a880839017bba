#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/ConsoleFrontEnd.h"
#include "engine/Dictionary.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {

// TRun is what one run of the console front end gave: its exit status and both streams.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// RunCli runs the console front end in this process on input, with the default settings and
// dictionary (the tests' copy of the built-in one unless given), so that no run reads the
// embedded data again.
inline TRun RunCli(const std::vector<std::string>& args, const std::string& input = "",
                   const TDictionary& dictionary = BuiltInDictionary()) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  TConsoleSettings settings;
  settings.Dictionary = &dictionary;
  const int status = RunConsole(args, in, out, err, settings);
  return {status, out.str(), err.str()};
}

}  // namespace lexipulse
