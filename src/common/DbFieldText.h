#pragma once
// Internal: a record's fixed-size text field as a C string that ends within
// the field, for the dumps: a record loaded from a damaged file may fill the
// field to its last byte with no NUL after it.
#include <cstddef>
#include <cstring>

// The bytes of a char field up to its first NUL, at most the whole field,
// then a NUL. A copy (not a length for "%.*s") so the text can go to the
// printers that take a C string.
template <std::size_t N>
class DbFieldText {
 public:
  explicit DbFieldText(const char (&field)[N]) noexcept {
    const std::size_t n = strnlen(field, N);
    std::memcpy(text_, field, n);
    text_[n] = '\0';
  }
  const char* c_str() const noexcept { return text_; }

 private:
  char text_[N + 1];
};
