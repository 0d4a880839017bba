// The notation tables carried inside the program, each read in place beside the line table laid
// out for it when the program was built, so that the first lookup does no work per line.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/NotationTable.h"
#include "engine/Resource.h"

namespace lexipulse {

namespace {

// The table of a resource is the resource of the same name with this ending.
constexpr char kTableEnding[] = "TABLE";

std::string_view ResourceOrThrow(const std::string& name) {
  const std::optional<std::string_view> bytes = FindResource(name);
  if (!bytes) throw std::runtime_error("Resource " + name + " not found");
  return *bytes;
}

// BuiltIn reads the resource of that name in place through its table. Raises
// std::runtime_error "Resource <name> not found" when either is missing.
template <typename TTable>
TTable BuiltIn(const std::string& name) {
  return TTable(ResourceOrThrow(name), ResourceOrThrow(name + kTableEnding));
}

}  // namespace

const TNotationTable& StressLevelsTable() {
  static const TNotationTable kTable = BuiltIn<TNotationTable>("STRESSLEVELS");
  return kTable;
}

const TNotationTable& BritishTable() {
  static const TNotationTable kTable = BuiltIn<TNotationTable>("BRITISH");
  return kTable;
}

}  // namespace lexipulse
