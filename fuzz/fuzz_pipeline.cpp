/*
 * Turns each fuzz input into UTF-16 with FuzzUtf16 and runs it through StressSourceText with a
 * fresh planner over the built-in dictionary and default options, collecting the output in a
 * TStatusHost. Four checks follow: the returned total must equal WordItemCount of the source,
 * CheckStressProperty must find no difference between source and result text, exactly one line
 * holding a no-break space must have been appended, and the last status must report the total.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzText.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/StressProperty.h"

namespace lexipulse {
namespace {

// TStatusHost keeps the final result text, the appended lines and the last status text.
class TStatusHost : public TFinalTextHost {
 public:
  // Each call overwrites _Status, so only the last status reaches the check.
  void SetStatus(const std::u16string& text) override { _Status = text; }
  std::u16string _Status;
};

std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  // The digits are ASCII, so widening each byte to char16_t gives the same text, e.g. 42 becomes
  // u"42".
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace
}  // namespace lexipulse

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipulse;
  const std::u16string source =
      FuzzUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  TStatusHost host;
  // A fresh planner, so that every input starts with nothing remembered.
  TParagraphPlanner planner(BuiltInDictionary(), TStressOptions{});
  const std::int32_t total = StressSourceText(source, host, planner);
  FuzzCheck(total == WordItemCount(source), "the word total is not the number of items");
  const std::string difference = CheckStressProperty(source, host.Text());
  FuzzCheck(difference.empty(), difference);
  FuzzCheck(host.Appended() == std::vector<std::u16string>{u"\u00A0"},
            "the closing line is not one no-break space");
  FuzzCheck(host._Status == u"Lexipulse processed a total of " + Decimal(total) + u" words.",
            "the final status does not report the total");
  return 0;
}
