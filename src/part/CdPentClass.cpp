// The part entity (class 72): its creation, queries, the upgrade of older
// stored records and the registrar with the handlers of its messages.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/DbRevise.h"
#include "core/JkGlobals.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdLoopInt.h"
#include "part/CdPent.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Topo;

namespace {

using R = JsCdPentRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 2840;  // "Part entity" (72 names the single-precision line)
constexpr int kBackupListEntry = 4;  // the index-list entry of an explicit-data backup's contents

// This does no checking, so h->obj and its record must be resolved before a handler calls it.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// The answer follows the object's own revision, so a record not yet upgraded is measured by its
// shorter layout. This handler checks its handle itself.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPent method 0");
  *size = h->obj->revision == 0 ? kCdPentSizeRev0 : kSize;
  return 0;
}
int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameMsg(msg, kMsgClassName); }

// Method 27: variable 68 read and written; any other number is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* data = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code || !data) return DbErrLog(kDbErrNullArg, "CdPent method 27");
  // The sign of *code gives the direction and its magnitude the variable: -kCdPentVarKind62 copies
  // var68 out to *data, +kCdPentVarKind62 stores *data in var68.
  const int n = *code < 0 ? -*code : *code;
  if (n != kCdPentVarKind62) {
    *code = 0;
    return 0;
  }
  if (*code < 0) {
    *data = Rec(h)->var68;
    return 0;
  }
  // Only the write goes through Touch; when that returns null, nothing is stored and the answer is
  // 1.
  R* r = Touch<R>(h);
  if (!r) return 1;
  r->var68 = *data;
  return 0;
}

// Method 5: the network message to the data and geometry objects.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  // A copy is used so that the loop does not depend on the record staying in place while other
  // objects handle the message.
  const R r = *Rec(h);
  for (int idx : {r.head.idxData, r.head.idxSecond, r.laterGeom}) {
    if (idx < 1) continue;
    // The first non-zero answer ends the walk and goes back unchanged; the indexes after it get no
    // message.
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Touch<R>(h);
  if (!r) return 1;
  // Each index is mapped in place, and values below 1 stay as they are because they name no
  // object. A failure returns 1 with the fields before it already mapped.
  for (int32_t* f : {&r->head.idxData, &r->head.idxSecond, &r->extIdx, &r->laterGeom}) {
    if (*f >= 1 && OmIdxMap(f) != 0) return 1;
  }
  // The net link is dropped, not mapped; -1 is also what creation stores.
  r->head.idxNetLink = -1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  // One byte more than the stored field, all zero, keeps the text terminated even when the name
  // fills the field.
  char name[sizeof r.head.name + 1] = {};
  std::memcpy(name, r.head.name, sizeof r.head.name);
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  CdPrtText(msg, "name", name);
  CdPrtIdx(msg, "data", r.head.idxData);
  CdPrtIdx(msg, "second", r.head.idxSecond);
  CdPrtIdx(msg, "later", r.laterGeom);
  CdPrtInt(msg, "kind", r.kind);
  CdPrtInt(msg, "backup", r.backupKind);
  CdPrtInt(msg, "updates", r.head.updCount);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// The class name an object answers (method 9), empty when none.
bool ClassNameIs(int idx, const char* want) {
  if (idx < 1) return false;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  // A failed message or a missing name counts as no match, so callers get false and not an error.
  if (OmDocObjMsgIdx(JgOm, Bin(), idx, &m) != 0 || !m.arg2) return false;
  return std::strcmp(reinterpret_cast<const char*>(m.arg2), want) == 0;
}

}  // namespace

int CdPentCreate(const char* name, int data, int second, int option, int construct, JsObjHandle* out) {
  if (!name || !out) return DbErrLog(kDbErrNullArg, "CdPentCreate");
  *out = {-1, nullptr, 0};
  if (!JgOm || !Bin()) return DbErrLog(kDbErrNullArg, "CdPentCreate: no active document");
  try {
    // Fields not set below, such as kind, backupKind, invisibleData and var68, are stored as 0.
    R r{};
    // A name longer than the field is cut to its size less one character and stays terminated.
    std::snprintf(r.head.name, sizeof r.head.name, "%s", name);
    r.head.tolerance = JgTolPoint;
    r.head.refWord = -1;
    r.head.idxData = data;
    r.head.idxSecond = second;
    r.head.construct = static_cast<uint8_t>(construct != 0);
    r.head.sketch = 1;
    r.head.ftrVersion = JgFtrVersion;
    r.head.idxNetLink = -1;
    // Only the low byte of option is kept, so 257 is stored as 1; construct above is instead
    // reduced to 0 or 1.
    r.option = static_cast<uint8_t>(option);
    // The queries test these indexes with >= 1 or > 0, so -1 reads as "none".
    r.extIdx = r.extBackup = r.laterGeom = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    // New records carry the current revision, so CdPentRevise returns at once for them.
    head.classWord = OmClassWord(kCdPentClass, kCdPentRevision);
    int idx = -1;
    if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0) return 1;
    *out = {idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdPentCreate");
  }
}

// Later geometry takes precedence over the second index: laterGeom 57 with idxSecond 12 gives 57,
// laterGeom -1 gives 12. With neither set the call still returns 0, so callers must test
// *geometry.
int CdPentGetIdx(JsObjHandle* h, int* geometry) {
  if (!geometry) return DbErrLog(kDbErrNullArg, "CdPentGetIdx");
  *geometry = -1;
  const R* r = Err<R>(h, kCdPentClass);
  if (!r) return 1;
  *geometry = r->laterGeom >= 1 ? r->laterGeom : r->head.idxSecond;
  return 0;
}

int CdPentGetClass(JsObjHandle* h) {
  const R* r = Err<R>(h, kCdPentClass);
  if (!r) return 1;
  // The external index comes first, then the later geometry, then the second index: -1, 0 and 30
  // ask for the class of object 30. The result is a class number, with 0 when no index is set.
  const int idx = r->extIdx >= 1 ? r->extIdx : r->laterGeom >= 1 ? r->laterGeom : r->head.idxSecond;
  return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : 0;
}

int CdPentGetExtBackup(JsObjHandle* h, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdPentGetExtBackup");
  *index = -1;
  const R* r = Err<R>(h, kCdPentClass);
  if (!r) return 1;
  *index = r->extBackup;
  return 0;
}

// The external kind alone is not enough; an external index must be set too. A non-entity answers
// 0.
int CdIsPrfExtPent(JsObjHandle* h) {
  const R* r = Quiet<R>(h, kCdPentClass);
  return r && r->kind == kCdPentKindExternal && r->extIdx > 0 ? 1 : 0;
}

// The stored backup kind itself is returned, not just 0 or 1; 0 also covers a non-entity.
int CdPentIsBackup(JsObjHandle* h) {
  const R* r = Quiet<R>(h, kCdPentClass);
  return r ? r->backupKind : 0;
}
int CdPentIsBackupIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdPentIsBackup(&h);
}

int CdPentInvisibleData(JsObjHandle* h) {
  const R* r = Quiet<R>(h, kCdPentClass);
  return r && r->backupKind == kCdPentBackupExplicit && r->invisibleData != 0 ? 1 : 0;
}

// The test rests on the class name the data object answers, so an entity without a data index
// gives 0.
int CdPentIsRefDtm(JsObjHandle* h) {
  const R* r = Quiet<R>(h, kCdPentClass);
  return r && ClassNameIs(r->head.idxData, "CdPrfRefDtm") ? 1 : 0;
}
int CdPentIsReferToSil(JsObjHandle* h) {
  const R* r = Quiet<R>(h, kCdPentClass);
  return r && ClassNameIs(r->head.idxData, "CdPrfRefSil") ? 1 : 0;
}

namespace {
// The group an explicit-data backup entity holds its contents in; -1 for
// another entity or none. *isPent 0 for a non-entity.
int BackupGroup(JsObjHandle* h, bool* isPent) {
  const R* r = Quiet<R>(h, kCdPentClass);
  *isPent = r != nullptr;
  if (!r || r->backupKind != kCdPentBackupExplicit) return -1;
  // The contents hang on the same geometry that CdPentGetIdx would report.
  JsObjHandle geom{r->laterGeom >= 1 ? r->laterGeom : r->head.idxSecond, nullptr, 0};
  int group = -1;
  if (geom.idx < 1 || OmBinIdxListGet(Bin(), &geom, kBackupListEntry, &group) != 0) return -1;
  return group;
}
}  // namespace

int CdPentTravFtr(JsObjHandle* h, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdPentTravFtr");
  bool isPent = false;
  const int group = BackupGroup(h, &isPent);
  // A non-entity and an entity without a group both end here with 0, and a non-zero group answer
  // becomes 1 below.
  if (group < 1) return 0;
  return OmDocGrpMsgIdx(JgOm, Bin(), group, request) != 0 ? 1 : 0;
}

int CdPartBackupTrav(JsObjHandle* h, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdPartBackupTrav");
  bool isPent = false;
  const int group = BackupGroup(h, &isPent);
  // Unlike CdPentTravFtr, a non-entity is an error here, and the group's answer is passed on
  // unchanged: -1 stays -1 here but becomes 1 there.
  if (!isPent) return 1;
  return group < 1 ? 0 : OmDocGrpMsgIdx(JgOm, Bin(), group, request);
}

void CdPentPartUpd(JsObjHandle* h) {
  const R* r = Quiet<R>(h, kCdPentClass);
  if (!r || r->head.idxNetLink < 1) return;
  JsObjHandle link{r->head.idxNetLink, nullptr, 0};
  // The link stays only while its object can be resolved and is neither inactive nor a backup;
  // otherwise it is reset to -1.
  if (OmUpdHandle(&link) == 0 && !OmObjInactiveOrBackup(&link)) return;
  if (R* w = Touch<R>(h)) w->head.idxNetLink = -1;
}

int CdPentRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPentRevise");
  if (head->revision >= kCdPentRevision) return 0;
  // The old layout must be present in full before the upgrade starts.
  if (!head->record || head->size < kCdPentSizeRev0) return DbErrLog(kDbErrBadArg, "CdPentRevise: short record");
  try {
    void* rec = nullptr;
    if (DbReviseBegin(head, kCdPentSizeRev0, kSize, &rec) != 0) return 1;
    // This must be set before DbReviseEnd finishes the record; with -1, CdPentGetIdx falls back to
    // idxSecond for upgraded entities.
    static_cast<R*>(rec)->laterGeom = -1;
    return DbReviseEnd(head, kCdPentSizeRev0, rec, kSize, kCdPentRevision);
  } catch (...) {
    return DbErrCaught("CdPentRevise");
  }
}

void CdPentClassSetup() {
  constexpr int c = kCdPentClass;
  // Revision and size must match what CdPentCreate writes and CdPentRevise produces, so change
  // them together.
  OmReviseSet(c, CdPentRevise, kCdPentRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
}
