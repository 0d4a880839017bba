#include "engine/Resource.h"

#include <cstddef>
#include <cstdint>

// The assembler file of data/ places the dictionary bytes between these two symbols.
extern "C" const char lexipulse_dict_begin[];
extern "C" const char lexipulse_dict_end[];
extern "C" const char lexipulse_dicttable_begin[];
extern "C" const char lexipulse_dicttable_end[];
extern "C" const char lexipulse_heteronyms_begin[];
extern "C" const char lexipulse_heteronyms_end[];
extern "C" const char lexipulse_heteronymstable_begin[];
extern "C" const char lexipulse_heteronymstable_end[];
// The tables of stress levels and of British stress, placed the same way with their line
// tables.
extern "C" const char lexipulse_stresslevels_begin[];
extern "C" const char lexipulse_stresslevels_end[];
extern "C" const char lexipulse_stresslevelstable_begin[];
extern "C" const char lexipulse_stresslevelstable_end[];
extern "C" const char lexipulse_british_begin[];
extern "C" const char lexipulse_british_end[];
extern "C" const char lexipulse_britishtable_begin[];
extern "C" const char lexipulse_britishtable_end[];
// The stress model for words the dictionary lacks, placed the same way.
extern "C" const char lexipulse_stressmodel_begin[];
extern "C" const char lexipulse_stressmodel_end[];
// The heteronym model, placed the same way.
extern "C" const char lexipulse_hetmodel_begin[];
extern "C" const char lexipulse_hetmodel_end[];
// The lexicon of likely parts of speech, placed the same way with its line table.
extern "C" const char lexipulse_partsofspeech_begin[];
extern "C" const char lexipulse_partsofspeech_end[];
extern "C" const char lexipulse_partsofspeechtable_begin[];
extern "C" const char lexipulse_partsofspeechtable_end[];
// The English hyphenation patterns, American and British, placed the same way.
extern "C" const char lexipulse_hyphen_us_begin[];
extern "C" const char lexipulse_hyphen_us_end[];
extern "C" const char lexipulse_hyphen_gb_begin[];
extern "C" const char lexipulse_hyphen_gb_end[];
// Their tries, laid out while the program is built.
extern "C" const char lexipulse_hyphentrie_us_begin[];
extern "C" const char lexipulse_hyphentrie_us_end[];
extern "C" const char lexipulse_hyphentrie_gb_begin[];
extern "C" const char lexipulse_hyphentrie_gb_end[];

namespace lexipulse {

namespace {

// Between returns the bytes between two symbols, which belong to no common array, so their
// distance is taken on addresses.
std::string_view Between(const char* begin, const char* end) {
  const auto size = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(end) -
                                             reinterpret_cast<std::uintptr_t>(begin));
  return std::string_view(begin, size);
}

}  // namespace

std::optional<std::string_view> FindResource(std::string_view name) {
  if (name == "DICT") {
    // The symbols belong to no common array, so their distance is taken on addresses.
    const auto size =
        static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(lexipulse_dict_end) -
                                 reinterpret_cast<std::uintptr_t>(lexipulse_dict_begin));
    return std::string_view(lexipulse_dict_begin, size);
  }
  if (name == "DICTTABLE") return Between(lexipulse_dicttable_begin, lexipulse_dicttable_end);
  if (name == "HETERONYMS") {
    return Between(lexipulse_heteronyms_begin, lexipulse_heteronyms_end);
  }
  if (name == "HETERONYMSTABLE") {
    return Between(lexipulse_heteronymstable_begin, lexipulse_heteronymstable_end);
  }
  if (name == "STRESSLEVELS")
    return Between(lexipulse_stresslevels_begin, lexipulse_stresslevels_end);
  if (name == "STRESSLEVELSTABLE") {
    return Between(lexipulse_stresslevelstable_begin, lexipulse_stresslevelstable_end);
  }
  if (name == "BRITISH") return Between(lexipulse_british_begin, lexipulse_british_end);
  if (name == "BRITISHTABLE") {
    return Between(lexipulse_britishtable_begin, lexipulse_britishtable_end);
  }
  if (name == "STRESSMODEL") {
    return Between(lexipulse_stressmodel_begin, lexipulse_stressmodel_end);
  }
  if (name == "HETMODEL") return Between(lexipulse_hetmodel_begin, lexipulse_hetmodel_end);
  if (name == "PARTSOFSPEECH") {
    return Between(lexipulse_partsofspeech_begin, lexipulse_partsofspeech_end);
  }
  if (name == "PARTSOFSPEECHTABLE") {
    return Between(lexipulse_partsofspeechtable_begin, lexipulse_partsofspeechtable_end);
  }
  if (name == "HYPHEN_US") return Between(lexipulse_hyphen_us_begin, lexipulse_hyphen_us_end);
  if (name == "HYPHEN_GB") return Between(lexipulse_hyphen_gb_begin, lexipulse_hyphen_gb_end);
  if (name == "HYPHENTRIE_US") {
    return Between(lexipulse_hyphentrie_us_begin, lexipulse_hyphentrie_us_end);
  }
  if (name == "HYPHENTRIE_GB") {
    return Between(lexipulse_hyphentrie_gb_begin, lexipulse_hyphentrie_gb_end);
  }
  return std::nullopt;
}

}  // namespace lexipulse
