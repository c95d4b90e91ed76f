#pragma once
// Internal: a dimension text searched for its codes ("[Val]", "[Box]", a
// line break ...). A code counts only where its first character stands as
// a single-byte character of the text (the rule of JkIsCharSglByte), so
// that bytes inside multi-byte characters never match; the character
// starts are found once per text, stepping with JkStrNext.
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/JkStr.h"

class DmCodeText {
 public:
  explicit DmCodeText(std::string s) : s_(std::move(s)) { Map(); }
  const std::string& str() const { return s_; }
  size_t size() const { return s_.size(); }
  // Whether code starts at byte i.
  bool At(size_t i, const char* code) const {
    const size_t n = std::strlen(code);
    return i < s_.size() && single_[i] && s_.compare(i, n, code) == 0;
  }
  // The next position at or after from where code starts, npos when none.
  size_t Find(size_t from, const char* code) const {
    for (size_t i = from; i < s_.size(); ++i) {
      if (At(i, code)) return i;
    }
    return std::string::npos;
  }
  void Replace(size_t i, size_t n, const std::string& by) {
    s_.replace(i, n, by);
    Map();
  }

 private:
  void Map() {
    single_.assign(s_.size(), 0);
    const char* b = s_.c_str();
    size_t i = 0;
    while (i < s_.size() && b[i] != '\0') {
      const size_t n = static_cast<size_t>(JkStrNext(b + i) - (b + i));
      if (n == 0) break;
      if (static_cast<unsigned char>(b[i]) < 0x80) single_[i] = 1;
      i += n;
    }
  }
  std::string s_;
  std::vector<char> single_;
};
