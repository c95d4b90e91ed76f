// Fetching, creating and restoring the target data of a document, and the
// global document's copy of its bin name.
#include "document/CdTargData.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdMatrix.h"
#include "access/CdTargData.h"
#include "access/CdTargSet.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "disp/DispMatrix.h"
#include "display/CdUpdFiles.h"
#include "document/CdDocScope.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

void ClearRecord(JsTargObj* t) {
  std::memset(static_cast<void*>(t), 0, sizeof(*t));
  t->mat = JgIdentMat3;
  t->inv = JgIdentMat3;
}

}  // namespace

int CdTargDataGet(JsObjBin* bin, int idx, JsTargObj** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdTargDataGet");
  *out = nullptr;
  JsObjHandle h{idx, nullptr, 0};
  if (!bin || OmBinObjGet(bin, idx, &h) != 0 || !h.obj) return 1;
  *out = static_cast<JsTargObj*>(h.obj->record);
  if (h.obj->classId != kCdTargDataClass) return 1;
  // An older form that could not be converted is never read as the record.
  if (h.obj->revision < kCdTargDataRevision || h.obj->size != static_cast<int>(sizeof(JsTargObj))) return 1;
  return 0;
}

int CdTargDataPtr(JsObjBin* bin, JsTargObj** out) {
  const int rc = CdTargDataGet(bin, kCdTargDataIdx, out);
  if (rc != 0) return rc;
  (*out)->handle.obj = nullptr;
  (*out)->handle.z = 0;
  return 0;
}

int CdTargDataFetch(JsObjDoc* doc, JsTargObj** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdTargDataFetch");
  *out = nullptr;
  if (!doc || !doc->bins[0]) return 1;
  try {
    CdDocScope current(doc);
    SwitchesOff off;
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    JsObjBin* bin = doc->bins[0];
    JsObjHandle h{kCdTargDataIdx, nullptr, 0};
    if (OmBinObjGet(bin, kCdTargDataIdx, &h) == 0 && h.obj && h.obj->classId == kCdTargDataClass)
      return CdTargDataGet(bin, kCdTargDataIdx, out);
    JsTargObj rec;
    ClearRecord(&rec);
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = kCdTargDataIdx;
    head.size = static_cast<int32_t>(sizeof(rec));
    head.classWord = OmClassWord(kCdTargDataClass, kCdTargDataRevision);
    int idx = -1;
    if (OmDocObjAdd(doc, bin, &head, &idx) != 0) return 1;
    return CdTargDataGet(bin, kCdTargDataIdx, out);
  } catch (...) {
    return DbErrCaught("CdTargDataFetch");
  }
}

int CdTargDataCreate() {
  try {
    if (!JgOm) return DbErrLog(kDbErrTargDataMake, "CdTargDataCreate");
    SwitchesOff off;
    ActiveSlotScope slot(0);
    if (CdTargDataFetch(JgOm, &JgTargObj) != 0) {
      JgTargObj = nullptr;
      return DbErrLog(kDbErrTargDataMake, "CdTargDataCreate");
    }
    JsTargObj* t = JgTargObj;
    if (t->fileName[0] == '\0') return 0;
    int rc = 0;
    if (t->pathCount < 1) {
      rc = OmBinSetTarget(t->fileName, 1, 1);
      if (rc == 0) {
        diMatZero();
        ++JgCdModActMat;
        JgOm->bins[4] = JgOm->bins[1];
      }
    } else {
      rc = CdTargUpdate();
    }
    if (rc != 0) {
      std::memset(static_cast<void*>(t), 0, sizeof(*t));
      return kCdTargDataNotRestored;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargDataCreate");
  }
}

int CdTargDataBin(int idx, char* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdTargDataBin");
  JsTargObj* t = nullptr;
  if (!JgOm || CdTargDataGet(JgOm->bins[0], idx, &t) != 0) return 1;
  std::memcpy(out, t->fileName, sizeof(t->fileName));
  out[sizeof(t->fileName) - 1] = '\0';
  return 0;
}

int CdTargDataSync(int byName, const char* name, const char* newName) {
  if (!JgOg || (!byName && !JgTargObj)) return 1;
  JsTargObj* g = nullptr;
  if (CdTargDataGet(JgOg->bins[0], kCdTargDataIdx, &g) != 0) return 1;
  if (byName) {
    if (!name || !newName) return DbErrLog(kDbErrNullArg, "CdTargDataSync");
    if (std::strcmp(g->fileName, name) != 0) return 0;
    ClearRecord(g);
    std::strncpy(g->fileName, newName, sizeof(g->fileName) - 1);
  } else {
    if (std::strcmp(g->fileName, JgTargObj->fileName) == 0) return 0;
    ClearRecord(g);
    std::memcpy(g->fileName, JgTargObj->fileName, sizeof(g->fileName));
  }
  ++JgOg->bins[0]->modified;
  return 0;
}

int CdUrTargDataTouch() {
  try {
    if (!JgOm) return 1;
    JsTargObj* t = nullptr;
    if (CdTargDataPtr(JgOm->bins[0], &t) != 0) return 1;
    JgTargObj = t;
    diMatSetAct(&t->mat);
    ++JgCdModActMat;
    const char* name = JgOm->activeBin ? OmNameGet(JgOm->activeBin) : nullptr;
    return CdUrTargDataTouchStr(name);
  } catch (...) {
    return DbErrCaught("CdUrTargDataTouch");
  }
}

int CdTargDataZero() {
  if (!JgTargObj || CdTargDataTouch() != 0) return 0;
  ClearRecord(JgTargObj);
  return 0;
}
