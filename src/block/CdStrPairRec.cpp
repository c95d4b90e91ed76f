// The text form of a view entry: its writer and its reader; the reader of a
// named record with an index list.
#include "block/CdStrPairRec.h"

#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "common/DbTextCursor.h"
#include "core/JkStr.h"

using namespace Halvern::Tarvo::Db;

static_assert(sizeof(JsCdVuRec) == 784);

namespace {

int AppendInt(char* text, int size, int v) {
  char b[24];
  std::snprintf(b, sizeof(b), "%d,", v);
  return JkStrCat(text, b, size) != 0 ? 1 : 0;
}

// A name of the entry (bounded by its field, terminated or not) and its
// comma.
template <size_t N>
int AppendName(char* text, int size, const char (&name)[N]) {
  char n[N + 1] = {};
  std::memcpy(n, name, strnlen(name, N));
  if (std::strchr(n, ',')) return DbErrLog(kDbErrBadArg, "CdStrPairRecFormat: a name holds a comma");
  if (JkStrCat(text, n, size) != 0) return 1;
  return JkStrCat(text, ",", size) != 0 ? 1 : 0;
}

}  // namespace

int CdStrPairRecFormat(char* text, int size, const JsCdVuRec* rec) {
  if (!text || !rec || size < 1) return DbErrLog(kDbErrNullArg, "CdStrPairRecFormat");
  if (AppendInt(text, size, rec->pathLevel) != 0) return 1;
  if (AppendInt(text, size, rec->pathIdx) != 0) return 1;
  if (AppendInt(text, size, rec->firstObj) != 0) return 1;
  if (AppendName(text, size, rec->binName) != 0) return 1;
  return AppendName(text, size, rec->rootName);
}

int CdStrPairRecDecode(const char** cursor, JsCdVuRec* rec) {
  if (!cursor || !*cursor || !rec) return DbErrLog(kDbErrNullArg, "CdStrPairRecDecode");
  *rec = JsCdVuRec{};
  bool ok = TextCursorIntChecked(cursor, &rec->pathLevel);
  ok = TextCursorIntChecked(cursor, &rec->pathIdx) && ok;
  ok = TextCursorIntChecked(cursor, &rec->firstObj) && ok;
  TextCursorStr(cursor, rec->binName, sizeof(rec->binName));
  TextCursorStr(cursor, rec->rootName, sizeof(rec->rootName));
  if (ok) return 0;
  *rec = JsCdVuRec{};
  return DbErrLog(kDbErrBadArg, "CdStrPairRecDecode: a number field is malformed");
}

int CdNamePairListDecode(const char** cursor, JsCdNamePairList* rec) {
  if (!cursor || !*cursor || !rec) return DbErrLog(kDbErrNullArg, "CdNamePairListDecode");
  *rec = JsCdNamePairList{};
  TextCursorStr(cursor, rec->name, kCdNamePairNameBytes + 1);
  TextCursorStr(cursor, rec->name2, kCdNamePairNameBytes + 1);
  bool ok = TextCursorShort(cursor, &rec->value);
  ok = ok && TextCursorIntChecked(cursor, &rec->number);
  ok = ok && TextCursorIntChecked(cursor, &rec->count);
  // The list has room for so many integers: a count past it is refused
  // before anything is read into the list.
  ok = ok && rec->count >= 0 && rec->count <= kCdNamePairListMax;
  for (int i = 0; ok && i < rec->count; ++i) ok = TextCursorIntChecked(cursor, &rec->list[i]);
  if (ok) return 0;
  *rec = JsCdNamePairList{};
  return DbErrLog(kDbErrBadArg, "CdNamePairListDecode: a field is malformed or the count is out of range");
}
