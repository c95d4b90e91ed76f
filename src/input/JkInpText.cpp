// Inputs and settings as comma-separated text: the cursor readers and the
// text form of a view's parameter block.
#include "input/JkInpText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "disp/DispView.h"

namespace {

constexpr int kViewCount = 12;
// The order in which the matrix travels: the rotation column by column,
// then the translation column.
constexpr int kMatOrder[12] = {0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11};

// The comma that ends the field at *cursor, or null when there is none.
char* FieldEnd(char** cursor) {
  if (!cursor || !*cursor) return nullptr;
  return std::strchr(*cursor, ',');
}

// The integer at the start of the field as atoi reads it ("12x" is 12),
// clamped to the range of an int instead of overflowing.
int32_t FieldInt(const char* s) {
  errno = 0;
  const long v = std::strtol(s, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(v);
}

// Reads an integer field: the value and the new cursor, or null (cursor
// kept, value 0) without a comma.
char* NextInt(char** cursor, int32_t* v) {
  *v = 0;
  char* comma = FieldEnd(cursor);
  if (!comma) return nullptr;
  *v = FieldInt(*cursor);
  *cursor = comma + 1;
  return *cursor;
}

// Reads a number field; without a comma the rest of the text is the field.
char* NextNumber(char** cursor, double* v) {
  *v = 0.0;
  if (!cursor || !*cursor) return nullptr;
  char* comma = FieldEnd(cursor);
  *v = std::strtod(*cursor, nullptr);
  *cursor = comma ? comma + 1 : *cursor + std::strlen(*cursor);
  return *cursor;
}

int8_t Signed8(uint8_t b) { return static_cast<int8_t>(b); }

int AppendTail(char* text, uint8_t code, const double* m, int size) {
  char buf[512];
  JkSprintf(buf, sizeof buf, "%d,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,", Signed8(code), m[kMatOrder[0]], m[kMatOrder[1]],
            m[kMatOrder[2]], m[kMatOrder[3]], m[kMatOrder[4]], m[kMatOrder[5]], m[kMatOrder[6]], m[kMatOrder[7]],
            m[kMatOrder[8]], m[kMatOrder[9]], m[kMatOrder[10]], m[kMatOrder[11]]);
  return JkStrCat(text, buf, size);
}

}  // namespace

char* InDecInt(char** cursor, int32_t* out) {
  int32_t v = 0;
  char* r = NextInt(cursor, &v);
  if (out) *out = v;
  return r;
}

char* InDecUchar(char** cursor, uint8_t* out) {
  int32_t v = 0;
  char* r = NextInt(cursor, &v);
  if (out) *out = static_cast<uint8_t>(v & 0xFF);
  return r;
}

void CdStrGetCommaShort(char** cursor, int16_t* out) {
  int32_t v = 0;
  NextInt(cursor, &v);
  if (out) *out = static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF));
}

void CdStrNextInt(char** cursor, uint8_t* out) { InDecUchar(cursor, out); }

char* CdStrNextDbl(char** cursor, double* out) {
  double v = 0.0;
  char* r = NextNumber(cursor, &v);
  if (out) *out = v;
  return r;
}

char* CdStrNextFlt(char** cursor, float* out) {
  double v = 0.0;
  char* r = NextNumber(cursor, &v);
  if (out) *out = static_cast<float>(v);
  return r;
}

char* InDecStr(char** cursor, char* out, int size) {
  if (out && size > 0) out[0] = '\0';
  if (!cursor || !*cursor) return nullptr;
  char* comma = FieldEnd(cursor);
  const size_t len = comma ? static_cast<size_t>(comma - *cursor) : std::strlen(*cursor);
  if (out && size > 0) JkStrCpy(out, std::string(*cursor, len).c_str(), size);
  *cursor = comma ? comma + 1 : *cursor + len;
  return *cursor;
}

void CdStrGetFlags8(char** cursor, uint8_t* flags) {
  uint8_t f = flags ? *flags : 0;
  for (int bit = 0; bit < 8; ++bit) {
    int32_t v = 0;
    if (NextInt(cursor, &v) && v != 0) {
      f = static_cast<uint8_t>(f | (1u << bit));
    } else {
      f = static_cast<uint8_t>(f & ~(1u << bit));
    }
  }
  if (flags) *flags = f;
}

int InDecDview3(JsObjDoc* /*doc*/, char** cursor, int view) {
  JsDview3 b{};
  for (uint8_t& c : b.codes) InDecUchar(cursor, &c);
  for (float& s : b.scalars) CdStrNextFlt(cursor, &s);
  InDecUchar(cursor, &b.code8);
  for (int i : kMatOrder) CdStrNextDbl(cursor, &b.m[i]);
  return diSetVuParam(view, &b);
}

int InEncDview3(JsObjDoc* doc, char* text, int view, int size) {
  try {
    YeDispPubVars* vars = YeDispPubVars::get(doc);
    if (!vars) return DbErrLog(kDbErrNullArg, "InEncDview3: no display settings");
    if (view == -1) view = vars->activeViewParam;
    if (view < 0 || view >= kViewCount) return DbErrLog(kDbErrViewNumber, std::to_string(view).c_str());
    const JsDview3 b = vars->viewParams[view];
    char buf[256];
    JkSprintf(buf, sizeof buf, "%d,%d,%d,%g,%g,%g,%g,", Signed8(b.codes[0]), Signed8(b.codes[1]), Signed8(b.codes[2]),
              b.scalars[0], b.scalars[1], b.scalars[2], b.scalars[3]);
    JkStrCat(text, buf, size);
    return AppendTail(text, b.code8, b.m, size);
  } catch (...) {
    return DbErrCaught("InEncDview3");
  }
}

int InEncDview3Tail(char* text, const void* tail, int size) {
  if (!tail) return DbErrLog(kDbErrNullArg, "InEncDview3Tail");
  const auto* bytes = static_cast<const uint8_t*>(tail);
  double m[12];
  std::memcpy(m, bytes + 8, sizeof m);
  return AppendTail(text, bytes[0], m, size);
}

int InParse(const char* text, const char* seps, int maxFields, int fieldSize, char* fields, int* count) {
  return JkStrParse(text, seps, maxFields, fieldSize, fields, count);
}
