/*
 * Feeds the fuzz bytes to the console front end as standard input, with the built-in dictionary,
 * and checks how it ends. An input that FindTextProblem refuses must exit with 1, write no output
 * and give exactly its one message, and may be refused only as invalid UTF-8 or as text that looks
 * like UTF-16. Any other input must be valid UTF-8 and exit with 0, with no message but the
 * stress-mark warning. Its output must also pass CheckConsoleProperty.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/ConsoleFrontEnd.h"
#include "cli/Input.h"
#include "fuzz/FuzzText.h"
#include "pattern/Utf.h"
#include "pipeline/WordContext.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/StressProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipulse;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  // The dictionary is built once for the whole run of the fuzzer, not once per input.
  TConsoleSettings settings;
  settings.Dictionary = &BuiltInDictionary();
  const int status = RunConsole({}, in, out, err, settings);
  // The frontend's verdict is checked against FindTextProblem on the same bytes, so the two must
  // refuse the same inputs for the checks below to hold.
  if (const std::optional<std::string> problem = FindTextProblem(input)) {
    FuzzCheck(status == 1, "a refused input did not exit with 1");
    FuzzCheck(out.str().empty(), "a refused input still wrote output");
    FuzzCheck(err.str() == "lexipulse-cli: standard input: " + *problem + "\n",
              "a refused input without its message: " + err.str());
    FuzzCheck(FindInvalidUtf8(input) || problem->starts_with("looks like UTF-16"),
              "valid UTF-8 refused: " + *problem);
    return 0;
  }
  FuzzCheck(!FindInvalidUtf8(input), "invalid UTF-8 accepted");
  FuzzCheck(status == 0, "valid UTF-8 failed: " + err.str());
  // The one message of a successful run is the warning about marks already in the text.
  const std::string expected =
      HoldsStressMarks(input)
          ? "lexipulse-cli: warning: the input already holds stress marks; they are marked "
            "again (--prefer-dictionary leaves marked words as they are)\n"
          : "";
  FuzzCheck(err.str() == expected, "a successful run wrote another message: " + err.str());
  // CheckConsoleProperty gives an empty string when the output fits the input, and otherwise the
  // difference, which becomes the failure message.
  const std::string difference = CheckConsoleProperty(input, out.str());
  FuzzCheck(difference.empty(), difference);
  return 0;
}
