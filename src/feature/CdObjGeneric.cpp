// The message handlers many object classes register as they are.
#include "feature/CdObjGeneric.h"

#include <cstring>

#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "feature/CdLblOps.h"
#include "feature/LblMgr.h"
#include "geom/GeomLength.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickName.h"
#include "pick/CdPickPush.h"

using Halvern::Tarvo::Db::ObjActiveBin;

int JgLblMgrMatchTtObj = 0;
int JgLblMgrPtnEdge = 0;

namespace {

constexpr int kUndoMode = -27;  // the undo step of a display-mode change
constexpr uint8_t kModeShown = 0;
constexpr uint8_t kModeBlanked = 255;
constexpr uint8_t kModeBoundaryRef = 253;  // a boundary object shown as reference
constexpr int kTtEntryBuilding = 99999;    // head entry number of an object in a table being built
constexpr int kEdgeLabel = -46;            // first word of an edge label
// First words of the labels whose feature the label manager finds by flag.
constexpr int kFtrFlagLabels[] = {-69, -130, -51, -148};

// The range test relies on the class numbers from kCdClsShape to kCdClsVertex being contiguous,
// both ends included.
bool IsBoundaryClass(int cls) { return cls >= kCdClsShape && cls <= kCdClsVertex; }

}  // namespace

int CdObjAnswerYes(JsObjHandle*, JsObjMsg* msg) {
  // A null message yields a null answer pointer too, so the one check below covers both cases.
  int* out = msg ? reinterpret_cast<int*>(msg->arg2) : nullptr;
  if (!out) return DbErrLog(kDbErrNullArg, "CdObjAnswerYes");
  *out = 1;
  return 0;
}

int CdObjDimIs2(JsObjHandle* h, JsObjMsg* msg) { return CdObjDimAnswer2(h, msg); }
int CdObjDimIs3(JsObjHandle* h, JsObjMsg* msg) { return CdObjDimAnswer3(h, msg); }
int CdObjFiltMsg(JsObjHandle* h, JsObjMsg* msg) { return CdObjFiltFwdMsg(h, msg); }
int CdObjCritPntNone(JsObjHandle* h, JsObjMsg* msg) { return CdObjCritPntDefault(h, msg); }

int CdObjModeSet(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = msg ? reinterpret_cast<const uint8_t*>(msg->arg1) : nullptr;
  if (!h || !mode) return DbErrLog(kDbErrNullArg, "CdObjModeSet");
  try {
    const uint8_t to = *mode;
    JsObjGenAt g{};
    g.dir = kJsObjGenAtRead;
    if (CdObjGenAt(h, 0, &g) != 0) return 1;
    // Without valid wire data there is no mode to compare, and an unchanged mode must not write or
    // leave an undo step; both count as success.
    if (!g.validWire || g.wire.last == to) return 0;
    const uint8_t from = g.wire.last;
    JsObjGenAt w{};
    w.dir = kJsObjGenAtWrite;
    // The record just read is copied whole and only its mode byte replaced, so the other wire
    // attributes go back as they were.
    w.wire = g.wire;
    w.wire.last = to;
    w.validWire = 1;
    // For example, 0 to 255 and 255 to 0 take the undo path, while 253 to 0 or 0 to 253 end at the
    // plain write on the next line.
    const bool blanking = (from == kModeShown && to == kModeBlanked) || (from == kModeBlanked && to == kModeShown);
    if (!blanking) return CdObjGenAt(h, 0, &w) != 0 ? 1 : 0;
    // The undo state is sampled once, so the backup before the write and the operation added after
    // it are either both made or both left out.
    const bool undo = JgOm && JgOm->undoOn;
    // The write itself runs with undo recording off: without the backup the
    // change could not be undone, so a failed backup writes nothing.
    if (undo && OmObjHQRBackup && OmObjHQRBackup(h, kUndoMode) != 0) return 1;
    if (CdObjGenAt(h, 1, &w) != 0) return 1;
    if (OmObjMod(h) != 0) return 1;
    // The operation is added last, once the write and OmObjMod have succeeded, so a failed change
    // adds none.
    if (undo) OmDocXnAddOp(JgOm, ObjActiveBin(), h->idx, kUndoMode);
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjModeSet");
  }
}

int CdObjNameMatch(JsObjHandle* h, JsObjMsg* msg) {
  const char* want = msg ? reinterpret_cast<const char*>(msg->arg1) : nullptr;
  int* out = msg ? reinterpret_cast<int*>(msg->arg2) : nullptr;
  if (!h || !want || !out) return DbErrLog(kDbErrNullArg, "CdObjNameMatch");
  try {
    // The object's own name (method 32), else the one the object manager
    // keeps for it; a nameless object's name is empty.
    JsOmName name{};
    CdObjInqName(h, &name);
    const char* text = OmNameGet(&name);
    // The fallback reads the bin through h->obj, so it runs only after OmUpdHandle has succeeded;
    // when that fails the text stays empty and matches only an empty search name.
    if ((!text || !*text) && OmUpdHandle(h) == 0) text = OmNameGet(h->obj->bin, h->idx);
    const bool same = std::strcmp(text ? text : "", want) == 0;
    // The text may point into the name record, so the comparison has to be finished before the
    // record is released.
    OmNameDel(&name);
    if (!same) return 0;
    *out = h->idx;
    return kCdObjNameMatchStop;
  } catch (...) {
    return DbErrCaught("CdObjNameMatch");
  }
}

int CdObjDelete(JsObjHandle* h, JsObjMsg*) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdObjDelete");
  return OmDocObjDel(JgOm, ObjActiveBin(), h);
}

int CdObjNetDel(JsObjHandle* h, JsObjMsg*) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdObjNetDel");
  return OmDocNetDel(JgOm, ObjActiveBin(), h);
}

int CdObjNrbLen(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = msg ? reinterpret_cast<JsObjNumRec*>(msg->arg2) : nullptr;
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdObjNrbLen");
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0) return 1;
  if (!g.crv) {
    CdNrbFree(h, &g);
    return 0;
  }
  // The curve belongs to the borrowed form, so it is measured before CdNrbFree; the answer record
  // is filled from the local copy.
  const double len = JkCrvArcLenTot(g.crv);
  CdNrbFree(h, &g);
  out->value = len;
  out->kind = kJsObjNumLength;
  return 0;
}

int CdObjPickNameChk(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !rec) return DbErrLog(kDbErrNullArg, "CdObjPickNameChk");
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // The entry is a local object so that the path stays pushed while CdPickNameChk runs and is
  // popped on every return. Without the display variables both pick counts are taken as 0.
  JcPickPathEntry entry(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
  if (!entry.ok()) return 1;
  return CdPickNameChk(h, msg);
}

int CdObjLblHasFtrIdx(JsObjHandle* h, JsObjMsg* msg) {
  int* out = msg ? reinterpret_cast<int*>(msg->arg2) : nullptr;
  if (!h || !out) {
    DbErrLog(kDbErrNullArg, "CdObjLblHasFtrIdx");
    // Null arguments need their own value here, because 1 already means that no feature was found.
    return kCdObjLblHasFtrIdxFailed;
  }
  const int* label = OmLblPtr(h);
  if (!label) return 0;
  int flag = 0;
  // The flag ends as 1 when the first word equals one of the listed values: -51 gives 1, -46 gives
  // 0.
  for (int w : kFtrFlagLabels) flag |= label[0] == w ? 1 : 0;
  // Any non-zero status is folded to 1, which keeps it apart from the failure answer -1.
  return CdLblFtrIdx(flag, -1, label, out, 0) != 0 ? 1 : 0;
}

int CdObjLblMatchLog(JsObjHandle* h, JsObjMsg* msg) {
  auto* search = msg ? reinterpret_cast<JsLblSearch*>(msg->arg1) : nullptr;
  if (!h || !search || !search->label) return DbErrLog(kDbErrNullArg, "CdObjLblMatchLog");
  try {
    // The handle is refreshed first because the table entry and the class are read through h->obj
    // below.
    if (OmUpdHandle(h) != 0) return 1;
    if (h->obj->tabEntry == kTtEntryBuilding && !JgLblMgrMatchTtObj) return 0;
    const int cls = h->obj->classId;
    if (IsBoundaryClass(cls)) {
      uint8_t mode = 0;
      // Only a mode that was read and equals 253 excludes the object; when the mode cannot be had,
      // the search goes on.
      if (CdObjGetMode(h, &mode) == 0 && mode == kModeBoundaryRef) return 0;
    }
    // The result starts as a mismatch, so an edge skipped by the pattern filter is still logged,
    // with -1.
    int result = -1;
    if (search->label[0] >= 1) {
      result = search->label[0] == h->idx ? 0 : -1;
    } else {
      const int* label = OmLblPtr(h);
      // This stays null when the object has a stored label; only a label built here is owned by
      // this function and freed after the comparison.
      int* built = nullptr;
      if (!label) {
        if (CdLblGetUtil(0, h->idx, &built) != 0 || !built) return 0;
        label = built;
      }
      const bool skip = JgLblMgrPtnEdge && search->label[0] == kEdgeLabel && CdLblEdgeInPtn(label) != 1;
      if (!skip) result = CdLblCmpSearch(search, label);
      if (built) JkMemFree(&built);
    }
    return CdLblLog(search, h, result, search->detail);
  } catch (...) {
    return DbErrCaught("CdObjLblMatchLog");
  }
}

int CdLblMap(JsObjHandle* h, JsObjMsg*) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdLblMap");
  int* label = OmLblPtr(h);
  if (!label) return 0;
  return CdLblMapIdx(label) != 0 ? 1 : 0;
}
