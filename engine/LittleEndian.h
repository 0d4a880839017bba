#pragma once

#include <cstdint>
#include <string>

namespace lexipulse {

// The laid-out tables and the models are read in place in little-endian 32-bit words, whatever
// the machine's own order.

// ReadLittleU32 reads the word whose four bytes start at at.
inline std::uint32_t ReadLittleU32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// AppendLittleU32 appends the four bytes of word to out.
inline void AppendLittleU32(std::string& out, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(word >> shift));
}

}  // namespace lexipulse
