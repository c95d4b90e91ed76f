// The target view: its default record, reading it and creating it.
#include "document/CdTargView.h"

#include "access/ActiveSlotScope.h"
#include "common/DbMsg.h"
#include "document/CdDocScope.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

// Looks up a target view in a bin and adds one built from this default when the lookup finds none,
// so a repeated create leaves the existing record alone.
const JsCdTargView JgCdTargViewDefault = {
    {255, 0, 1, 0},
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
    {200, 300, -300, 310, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
};

int CdTargViewGet(JsObjBin* bin, int idx, int minSize, JsCdTargView** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdTargViewGet");
  *out = nullptr;
  JsObjHandle h{idx, nullptr, 0};
  if (!bin || OmBinObjGet(bin, idx, &h) != 0 || !h.obj) return 1;
  // The class is tested before the cast, since only it vouches for the record's layout; the caller
  // gets the stored record itself, not a copy.
  if (h.obj->classId != kCdTargViewClass || h.obj->size < minSize || !h.obj->record) return 1;
  *out = static_cast<JsCdTargView*>(h.obj->record);
  return 0;
}

int CdTargViewCreate() {
  try {
    if (!JgOm || !JgOm->bins[0]) return DbErrLog(kDbErrTargDataMake, "CdTargViewCreate");
    SwitchesOff off;
    ActiveSlotScope slot(0);
    JsCdTargView* have = nullptr;
    // With a minimum size of 0, a target view of whatever size counts as present, even one shorter
    // than 184 bytes.
    if (CdTargViewGet(JgOm->bins[0], kCdTargViewIdx, 0, &have) == 0) return 0;
    JsCdTargView rec = JgCdTargViewDefault;
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = kCdTargViewIdx;
    head.size = static_cast<int32_t>(sizeof(rec));
    head.classWord = OmClassWord(kCdTargViewClass, 0);
    // Receives the new object's index, which is not used afterwards.
    int idx = -1;
    if (OmDocObjAdd(JgOm, JgOm->bins[0], &head, &idx) != 0) return DbErrLog(kDbErrTargDataMake, "CdTargViewCreate");
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargViewCreate");
  }
}
