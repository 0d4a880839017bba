/*
 * Reads and writes whole files in binary mode, so bytes pass through without newline translation,
 * and throws std::runtime_error naming the path on failure.
 */
#include "tools/FileBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lexipulse {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes a failed flush count as a write failure.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace lexipulse
