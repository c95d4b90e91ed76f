// The text form of surface-finish and weld symbols: packing the texts and
// numbers of a symbol into one separated string and cutting it up again.
#include "sheet/CdSymText.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"

namespace {

// One field to pack: its text and its length.
struct Field {
  const char* text;
  size_t len;
};

// The length of a text field of size bytes: at most size - 1 characters, so
// an unterminated field is read no further than its own bytes.
size_t FieldLen(const char* text, size_t size) { return strnlen(text, size - 1); }

bool HoldsSep(const Field& f) { return memchr(f.text, kCdSymTextSep, f.len) != nullptr; }

// Writes the fields into a new JkMemAlloc text, each followed by the
// separator. 0; 1 (logged) when a field holds the separator or memory runs
// out, *result then null.
template <size_t N>
int PackFields(const std::array<Field, N>& fields, char** result, const char* op) {
  *result = nullptr;
  size_t size = N + 1;
  for (const Field& f : fields) {
    if (HoldsSep(f)) return DbErrLog(kDbErrBadArg, op);
    size += f.len;
  }
  char* out = nullptr;
  if (JkMemAlloc(size, &out) != 0) return DbErrLog(kDbErrNoMemory, op);
  char* p = out;
  for (const Field& f : fields) {
    memcpy(p, f.text, f.len);
    p += f.len;
    *p++ = kCdSymTextSep;
  }
  *p = '\0';
  *result = out;
  return 0;
}

// Cuts the next field off *cursor: the field's start, its separator
// overwritten with a zero and *cursor moved past it; null when no separator
// follows.
char* NextField(char** cursor) {
  char* sep = strchr(*cursor, kCdSymTextSep);
  if (!sep) return nullptr;
  char* field = *cursor;
  *sep = '\0';
  *cursor = sep + 1;
  return field;
}

// Copies a field into a text of size bytes, cut to fit.
void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = strnlen(src, size - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

// A whole number read from a field as atoi reads it, held to the 32-bit
// range.
int32_t ReadNum(const char* field) {
  long v = strtol(field, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The fifteen numbers of a weld symbol, number 1 first.
std::array<int32_t*, kCdSymWeldNums> WeldNums(JsCdSymWeld* w) {
  return {&w->junction,  &w->num2,        &w->fieldWeld,   &w->num4,        &w->staggered,
          &w->tail,      &w->weldType[0], &w->weldType[1], &w->suppl[0],    &w->suppl[1],
          &w->finish[0], &w->finish[1],   &w->combined[0], &w->combined[1], &w->idLine};
}

// The order of the numbers in the form: numbers 1 to 8, 13, 14, 9 to 12
// (zero-based), then number 15 last.
constexpr std::array<int, 14> kWeldNumOrder = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 8, 9, 10, 11};

void ClearWeld(JsCdSymWeld* w) {
  for (int32_t* n : WeldNums(w)) *n = 0;
  for (auto& t : w->texts) t[0] = '\0';
  w->tailText[0] = '\0';
}

}  // namespace

int CdSymSurfTextForm(int direction, char* text, char** result, JsCdSymSurF* fields) {
  constexpr const char* kOp = "CdSymSurfTextForm";
  if (!fields) return DbErrLog(kDbErrNullArg, kOp);
  if (direction == kCdSymTextPack) {
    if (!result) return DbErrLog(kDbErrNullArg, kOp);
    std::array<Field, kCdSymSurfFields> f{};
    for (int i = 0, slot = 0; i < kCdSymSurfFields; ++i) {
      if (i == 4) {
        f[i] = {"", 0};
        continue;
      }
      const char* t = fields->texts[slot++];
      f[i] = {t, FieldLen(t, kCdSymTextLen)};
    }
    return PackFields(f, result, kOp);
  }
  if (!text) return 0;
  std::array<char*, kCdSymSurfFields> got{};
  char* cursor = text;
  for (char*& g : got) {
    g = NextField(&cursor);
    if (!g) {
      for (auto& t : fields->texts) t[0] = '\0';
      return DbErrLog(kDbErrBadArg, "CdSymSurfTextForm: a separator is missing");
    }
  }
  for (int i = 0, slot = 0; i < kCdSymSurfFields; ++i) {
    if (i == 4) continue;
    CopyCut(fields->texts[slot++], kCdSymTextLen, got[i]);
  }
  return 0;
}

int CdSymWeldTextForm(int direction, char* text, char** result, JsCdSymWeld* fields) {
  constexpr const char* kOp = "CdSymWeldTextForm";
  if (!fields) return DbErrLog(kDbErrNullArg, kOp);
  std::array<int32_t*, kCdSymWeldNums> nums = WeldNums(fields);
  if (direction == kCdSymTextPack) {
    if (!result) return DbErrLog(kDbErrNullArg, kOp);
    // Whole numbers: a 32-bit number needs at most 11 characters.
    char numText[kCdSymWeldNums][16];
    for (int i = 0; i < kCdSymWeldNums; ++i) snprintf(numText[i], sizeof numText[i], "%d", *nums[i]);
    std::array<Field, kCdSymWeldFields> f{};
    int k = 0;
    for (int n : kWeldNumOrder) f[k++] = {numText[n], strlen(numText[n])};
    for (const auto& t : fields->texts) f[k++] = {t, FieldLen(t, kCdSymWeldTextLen)};
    f[k++] = {fields->tailText, FieldLen(fields->tailText, kCdSymTextLen)};
    f[k++] = {numText[14], strlen(numText[14])};
    return PackFields(f, result, kOp);
  }
  if (!text) return 0;
  std::array<char*, kCdSymWeldFields - 1> got{};
  char* cursor = text;
  for (char*& g : got) {
    g = NextField(&cursor);
    if (!g) {
      ClearWeld(fields);
      return DbErrLog(kDbErrBadArg, "CdSymWeldTextForm: a separator is missing");
    }
  }
  int32_t last = 0;
  if (*cursor != '\0') {
    char* f15 = NextField(&cursor);
    if (!f15) {
      ClearWeld(fields);
      return DbErrLog(kDbErrBadArg, "CdSymWeldTextForm: the last number has no separator");
    }
    last = ReadNum(f15);
  }
  int k = 0;
  for (int n : kWeldNumOrder) *nums[n] = ReadNum(got[k++]);
  for (auto& t : fields->texts) CopyCut(t, kCdSymWeldTextLen, got[k++]);
  CopyCut(fields->tailText, kCdSymTextLen, got[k++]);
  *nums[14] = last;
  return 0;
}
