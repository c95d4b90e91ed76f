// The record swap of revise handlers.
#include "access/DbRevise.h"

#include <cstring>

#include "common/DbMsg.h"
#include "om/OmMem.h"

int DbReviseBegin(JsOmObj* head, int oldSize, int newSize, void** newRec) {
  if (!head || !newRec || (oldSize > 0 && !head->record)) return DbErrLog(kDbErrNullArg, "DbReviseBegin");
  if (oldSize < 0 || newSize < oldSize) return DbErrLog(kDbErrBadArg, "DbReviseBegin");
  // The old form is copied whole: a stored record shorter than it is refused.
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "DbReviseBegin: a record shorter than its revision");
  *newRec = nullptr;
  int size = 0;
  void* rec = nullptr;
  if (OmLblRevise(head, oldSize, newSize, &size, &rec) != 0 || !rec) return 1;
  if (oldSize > 0) std::memcpy(rec, head->record, static_cast<size_t>(oldSize));
  // The tail must read as zero before the defaults are filled, whatever the
  // allocator handed back.
  std::memset(static_cast<char*>(rec) + oldSize, 0, static_cast<size_t>(newSize - oldSize));
  *newRec = rec;
  return 0;
}

int DbReviseEnd(JsOmObj* head, int oldSize, void* newRec, int newSize, int revision) {
  if (!head || !newRec) return DbErrLog(kDbErrNullArg, "DbReviseEnd");
  OmMemFree(oldSize, &head->record);
  head->record = newRec;
  head->size = newSize;
  return DbReviseMark(head, revision);
}

int DbReviseMark(JsOmObj* head, int revision) {
  if (!head) return DbErrLog(kDbErrNullArg, "DbReviseMark");
  head->flags = static_cast<uint8_t>(head->flags | 0x3);
  head->revision = static_cast<uint8_t>(revision);
  head->cache0 = 0;
  head->cache1 = 0;
  return 0;
}
