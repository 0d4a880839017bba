#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lexipulse {

// TTextFileError is a text file that cannot be read: what() is "<path>: <reason>", a line that
// names the file; Reason is the reason alone ("cannot open", "not UTF-8 text") and Detail says
// more in a sentence or two, where there is more to say.
class TTextFileError : public std::runtime_error {
 public:
  TTextFileError(const std::string& path, const std::string& reason, const std::string& detail)
      : std::runtime_error(path + ": " + reason), _Reason(reason), _Detail(detail) {}
  const std::string& Reason() const { return _Reason; }
  const std::string& Detail() const { return _Detail; }

 private:
  std::string _Reason;
  std::string _Detail;
};

// ReadTextFile reads a UTF-8 text file whole, a byte-order mark left out, its lines broken at
// LF whatever breaks they had (CR LF, a lone CR or LF). Raises TTextFileError for a file that
// does not exist or cannot be read, a folder or anything else that is no regular file, a file
// larger than largestBytes, and bytes that are not UTF-8 (naming the line and byte of the
// first).
std::u16string ReadTextFile(const std::string& path, std::uintmax_t largestBytes);

}  // namespace lexipulse
