#pragma once
// Text conversion between UTF-8 and the local ANSI code page.

// The local code page is Windows-1252, the code page of the files and
// records this library exchanges with the host. A conversion fails (false,
// output untouched) on malformed input and on a character the target cannot
// hold; nothing is replaced or dropped, except that a leading UTF-8
// byte-order mark is an encoding marker, not text, and is not converted.
#include <cstddef>
#include <string>

#include "base/BaseApi.h"

namespace YsCu {

class TARVO_BASE_API Utility {
 public:
  static bool UTF8ToAStr(const char* utf8, size_t size, std::string& ansi);
  static bool UTF8ToAStr(const std::string& utf8, std::string& ansi);
  static bool AStrToUTF8(const char* ansi, size_t size, std::string& utf8);
  static bool AStrToUTF8(const std::string& ansi, std::string& utf8);
};

}  // namespace YsCu
