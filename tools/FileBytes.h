#pragma once

#include <filesystem>
#include <string>

namespace lexipulse {

// The tools' file access: a file's bytes as they are, and a file written whole.

// ReadFileBytes returns the bytes of a file; raises std::runtime_error naming a file it cannot
// read.
std::string ReadFileBytes(const std::filesystem::path& path);

// WriteFileBytes replaces a file's contents with bytes; raises std::runtime_error naming a file
// it cannot write.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace lexipulse
