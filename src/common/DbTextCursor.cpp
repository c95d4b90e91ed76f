// The comma-field cursor.
#include "common/DbTextCursor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Halvern::Tarvo::Db {

namespace {
// For "12,,7" successive calls give "12", an empty field and "7", and leave the cursor on the
// ending NUL, where later calls give an empty string without moving it. A null cursor or null text
// also gives an empty string.
std::string Field(const char** cursor) {
  if (!cursor || !*cursor) return std::string();
  const char* c = *cursor;
  const char* comma = std::strchr(c, ',');
  if (!comma) {
    *cursor = c + std::strlen(c);
    return std::string(c);
  }
  *cursor = comma + 1;
  return std::string(c, comma);
}
}  // namespace

bool TextCursorMore(const char* cursor) { return cursor && *cursor; }

int32_t TextCursorInt(const char** cursor) {
  // Text after the digits is ignored, so "12ab" reads as 12 here, while TextCursorIntChecked
  // refuses it.
  return static_cast<int32_t>(std::strtol(Field(cursor).c_str(), nullptr, 10));
}

double TextCursorDbl(const char** cursor) { return std::strtod(Field(cursor).c_str(), nullptr); }

namespace {
// The field as a whole number within [lo, hi]; false for anything else.
bool Checked(const char** cursor, long lo, long hi, long* out) {
  *out = 0;
  const std::string f = Field(cursor);
  if (f.empty()) return true;
  // strtol sets errno only on failure, so a stale ERANGE would refuse a good field.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(f.c_str(), &end, 10);
  if (end == f.c_str() || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
  *out = v;
  return true;
}
}  // namespace

bool TextCursorIntChecked(const char** cursor, int32_t* out) {
  long v = 0;
  const bool ok = Checked(cursor, INT32_MIN, INT32_MAX, &v);
  if (out) *out = static_cast<int32_t>(v);
  return ok;
}

bool TextCursorShort(const char** cursor, int16_t* out) {
  long v = 0;
  const bool ok = Checked(cursor, INT16_MIN, INT16_MAX, &v);
  if (out) *out = static_cast<int16_t>(v);
  return ok;
}

void TextCursorStr(const char** cursor, char* out, int size) {
  // Read before the arguments are checked, so the cursor moves on even when nothing can be stored.
  const std::string f = Field(cursor);
  if (!out || size < 1) return;
  // With size 4, "abcdef" is stored as "abc" and the NUL.
  const size_t n = f.size() < static_cast<size_t>(size) ? f.size() : static_cast<size_t>(size) - 1;
  std::memcpy(out, f.data(), n);
  out[n] = '\0';
}

}  // namespace Halvern::Tarvo::Db
