// The comma-field cursor.
#include "common/DbTextCursor.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Halvern::Tarvo::Db {

namespace {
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

int32_t TextCursorInt(const char** cursor) { return static_cast<int32_t>(std::strtol(Field(cursor).c_str(), nullptr, 10)); }

double TextCursorDbl(const char** cursor) { return std::strtod(Field(cursor).c_str(), nullptr); }

void TextCursorStr(const char** cursor, char* out, int size) {
  const std::string f = Field(cursor);
  if (!out || size < 1) return;
  const size_t n = f.size() < static_cast<size_t>(size) ? f.size() : static_cast<size_t>(size) - 1;
  std::memcpy(out, f.data(), n);
  out[n] = '\0';
}

}  // namespace Halvern::Tarvo::Db
