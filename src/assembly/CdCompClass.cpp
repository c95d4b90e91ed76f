// The class set-up of the component objects (class 88): reader and writer,
// the upgrade of revisions 0 to 4 and the message handlers of the record
// itself; the link, configuration, variable and traversal messages come
// from their own files.
#include "assembly/CdCompClass.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdErr.h"
#include "access/DbRevise.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompGrp.h"
#include "assembly/CdCompLink.h"
#include "assembly/CdCompMsg.h"
#include "assembly/CdCompRec.h"
#include "assembly/CdCompVar.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "display/CdDispAttr.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUid.h"

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdComp;
constexpr int kSize = kCdCompSizeRev5;
constexpr int kMsgClassName = 2844;  // "Component" (2448 is a label of the calculated attributes' dump)

// Revisions 0 to 3 share one size, although they differ in which of their bytes hold data;
// CdCompRevise sorts that out.
int SizeOfRevision(int revision) {
  return revision <= 3 ? kCdCompSizeRev3 : revision == 4 ? kCdCompSizeRev4 : kCdCompSizeRev5;
}

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
// The object's own bin comes first, then the active bin. The result is null when there is no
// object manager, which is why Check tests it before marking the bin.
JsObjBin* Bin(JsObjHandle* h) { return h->obj && h->obj->bin ? h->obj->bin : (JgOm ? JgOm->activeBin : nullptr); }
// Marks the component changed (the run-time fields kept out of the undo
// copy) and refreshes the handle.
int Touch(JsObjHandle* h) { return CdDocCompTouch(JgOm, Bin(h), h); }

// Bytes 340 to 342 lie inside the surface block, which starts at 300. FixUp therefore has to call
// this after it assigns the default surface, or the assignment would overwrite the zeros.
void ClearColour(R* r) { std::memset(reinterpret_cast<uint8_t*>(r) + 340, 0, 3); }

// The defaults of what a record of an older revision lacked.
void FixUp(R* r, int revision) {
  // The tests build on each other: a record of revision 2 skips the first two blocks and gets the
  // defaults of the next three. Fields that its revision already had are left alone.
  if (revision < 1) OmUid(&r->uid);
  if (revision < 2) r->dep = -1;
  if (revision < 3) {
    r->expStep = 0;
    r->eqDriven = 0;
    r->rtMat = -1;
  }
  if (revision < 4) {
    r->b151 = 0;
    r->render = 0;
    r->surf = JgCdSurfAt;
    ClearColour(r);
  }
  if (revision < 5) {
    r->relPath = -1;
    r->bom = 0;
  }
  // Fills only an empty stamp, so a time set by the caller beforehand is kept.
  if (r->stamp == 0) r->stamp = JkTime();
}

// Of the head only the bin is used, so a temporary head serves as well as the real one.
void RefreshNames(JsOmObj* head, R* r) {
  for (JsOmName* n : {&r->base, &r->file, &r->root, &r->alt}) OmNameUpdate(head->bin, n);
}

// ---- handlers ----------------------------------------------------------

int StoredSize(JsObjHandle* h, int* size) {
  // Not registered through Guarded, so it tests its own arguments. The answer follows the revision
  // of the object, not the current size: one still at revision 4 reports its old, smaller size.
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdComp method 0");
  *size = SizeOfRevision(h->obj->revision);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  // Results are collected with a bitwise or, so one failing reference does not stop the others
  // from being mapped; the failure is reported at the end.
  int st = 0;
  for (JsOmName* n : {&r->base, &r->file, &r->root, &r->alt}) st |= OmNameMap(msg->arg4, n);
  for (int32_t* f : {&r->dep, &r->owner, &r->asmFtr, &r->mat, &r->alignGrp, &r->expMat, &r->altGrp}) st |= OmIdxMap(f);
  for (int32_t* f : {&r->i224, &r->expGrp, &r->cfgGrp, &r->pnameGrp, &r->i248, &r->relPath}) st |= OmIdxMap1(f);
  st |= OmUidMap(&r->uid);
  st |= CdLblMap(h, msg);
  return st != 0 ? 1 : 0;
}

int Link(JsObjHandle* h, JsObjMsg* msg) {
  // The output is filled before the input is applied. A caller that passes both therefore gets the
  // previous link back.
  if (auto* out = reinterpret_cast<JsCdCompLink*>(msg->arg2)) {
    std::snprintf(out->file, sizeof(out->file), "%s", OmNameGet(&Rec(h)->file));
    std::snprintf(out->root, sizeof(out->root), "%s", OmNameGet(&Rec(h)->root));
    out->b200 = Rec(h)->b200;
  }
  const auto* in = reinterpret_cast<const JsCdCompLink*>(msg->arg1);
  if (!in) return 0;
  // A private copy, because the caller's block is const and both texts are cut to 255 characters
  // by the terminators set below.
  JsCdCompLink v = *in;
  v.file[sizeof(v.file) - 1] = 0;
  v.root[sizeof(v.root) - 1] = 0;
  if (Touch(h) != 0) return 1;
  // The record is fetched again for each step, since changing a name may leave an earlier pointer
  // out of date.
  if (OmNameModify(JgOm, Bin(h), &Rec(h)->file, v.file) != 0) return 1;
  if (OmNameModify(JgOm, Bin(h), &Rec(h)->root, v.root) != 0) return 1;
  Rec(h)->b200 = v.b200;
  return 0;
}

int Check(JsObjHandle* h, JsObjMsg*) {
  // The counter must be zero when the object is checked. A leftover value is logged, counted as an
  // object error and reset.
  if (Rec(h)->reentry != 0) {
    if (!JerrLogInactive) CdErrClassAndIdx(kDbErrCompReentry, h);
    ++JgOmObjError;
    if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
    Rec(h)->reentry = 0;
    // With JgDbCorruptionCheck set, the counter is still reset, but neither the object nor the bin
    // is marked modified.
    if (!JgDbCorruptionCheck) {
      if (OmObjMod(h) != 0) return 1;
      if (Bin(h)) Bin(h)->modified = 1;
    }
  }
  int st = 0;
  R* r = Rec(h);
  int32_t* fields[] = {&r->owner,  &r->mat,      &r->asmFtr, &r->expMat, &r->relPath,
                       &r->expGrp, &r->alignGrp, &r->altGrp, &r->cfgGrp};
  for (int32_t* f : fields) {
    // A fix may move the record: the field is taken from the refreshed one.
    const std::ptrdiff_t at = reinterpret_cast<uint8_t*>(f) - reinterpret_cast<uint8_t*>(r);
    if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
    r = Rec(h);
    st |= CdFixIdx(h, kCdFixAnyClass, reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + at));
  }
  return st != 0 ? 1 : 0;
}

// Having no matrix is a normal state for a component, so the message then ends with 0.
// EnsureMatrix and Unlink finish through this function.
int ToMatrix(JsObjHandle* h, JsObjMsg* msg) {
  const int mat = Rec(h)->mat;
  return mat >= 1 ? OmDocObjMsgIdx(JgOm, Bin(h), mat, msg) : 0;
}

int Name(JsObjHandle* h, JsObjMsg* msg) {
  const auto* text = reinterpret_cast<const char*>(msg->arg1);
  // A null text makes the message a query: the base name is updated and then copied out, if an
  // output was given.
  if (!text) {
    OmNameUpdate(Bin(h), &Rec(h)->base);
    if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameCpy(out, &Rec(h)->base);
    return 0;
  }
  char name[kCdCompNameCap];
  std::snprintf(name, sizeof(name), "%s", text);
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  // The alternative name follows the base name only while the two are equal, so the comparison
  // must come before the base name changes. With both "A", renaming to "B" changes both; an
  // alternative name "X" stays.
  if (OmNameCmp(&r->alt, &r->base) == 0 && OmNameModify(JgOm, Bin(h), &r->alt, name) != 0) return 1;
  return OmNameModify(JgOm, Bin(h), &Rec(h)->base, name) != 0 ? 1 : 0;
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  // The handle given out holds only the owner's index; its object pointer is null, so the caller
  // has to resolve it before use.
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  const auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "CdComp method 36");
  const int owner = p->idx;
  // Setting the same owner again returns early, so the component is not marked changed.
  if (Rec(h)->owner == owner) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->owner = owner;
  return 0;
}

int SetMatIdx(JsObjHandle* h, JsObjMsg* msg) {
  const auto* v = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!v) return DbErrLog(kDbErrNullArg, "CdComp method 42");
  // Taken before anything is touched or deleted, so the steps below do not depend on the caller's
  // memory.
  const int32_t mat = *v;
  if (Touch(h) != 0) return 1;
  // The old matrix is deleted only when the index differs. Setting the current index again must
  // not delete the matrix the component goes on using.
  if (Rec(h)->mat != mat && OmDocNetDelIdx(JgOm, Bin(h), &Rec(h)->mat, 0) != 0) return 1;
  // The deletion may leave the handle out of date; without the refresh the index could be written
  // to a stale record.
  if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  Rec(h)->mat = mat;
  return 0;
}

int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  // The missing output gets a return code of its own instead of the result of the logging call.
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdComp method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = Rec(h)->asmFtr;
  return 0;
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* v = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!v) return DbErrLog(kDbErrNullArg, "CdComp method 68");
  const int32_t ftr = *v;
  const int32_t old = Rec(h)->asmFtr;
  if (old == ftr) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->asmFtr = ftr;
  // This only reports the move; the new index is already stored and the result stays 0. Going from
  // 12 to 30 is logged if object 12 is still a feature, while going from 12 to -1 is not.
  if (old >= 1 && ftr >= 1 && OmBinObjClassIdx(Bin(h), old) == kCdClsFeature)
    CdErrObjNames(kDbErrCompFtrMoved, old, ftr);
  return 0;
}

int EnsureMatrix(JsObjHandle* h, JsObjMsg* msg) {
  // The member pointer tells the shared helper which index field to fill. Once a matrix exists,
  // the original message is passed on to it.
  if (CdCompEnsureMat(h, &R::mat, "CdComp method 69: CdMatCreate") != 0) return 1;
  return ToMatrix(h, msg);
}

// Hands out the matrix index and clears the field. The matrix object itself is not deleted here,
// so the index given out is what still leads to it.
int Detach(JsObjHandle* h, JsObjMsg* msg) {
  const int32_t mat = Rec(h)->mat;
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) *out = mat;
  if (mat < 1) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->mat = -1;
  return 0;
}

int Unlink(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (CdCompGrpNetDel(JgOm, Bin(h), &Rec(h)->alignGrp) != 0) return 1;
  if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  // The matrix gets the message last, after the alignment group is gone and the handle is
  // refreshed.
  return ToMatrix(h, msg);
}

int MatIdx(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) *out = Rec(h)->mat;
  return 0;
}

// As a template argument the handler becomes part of the function's type-level identity, which
// gives the method table a plain function pointer for each handler.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kSize, "CdComp handler", F);
}

}  // namespace

// One routine serves both directions: a null ctx reads, anything else writes. The same calls run
// either way, so their order is the stored format, and moving or adding one without a version test
// would make stored streams unreadable.
int CdCompIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Cleared before the first test, so the early error returns leave no stray pointer with the
  // caller.
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdCompIo");
  try {
    const bool reading = ctx == nullptr;
    if (head->revision > kCdCompRevision) return DbErrLog(kDbErrBadArg, "CdCompIo: unknown revision");
    // Writing goes through all fields of the current layout, so a record still in a shorter old
    // form has to be upgraded first.
    if (!reading && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdCompIo: short record");
    uint8_t version = kCdCompIoVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    // This field is not among those transferred below, so a read record needs a defined value for
    // it.
    if (reading) r->rtMat = -1;
    const bool v2 = version >= 2;
    for (JsOmName* n : {&r->base, &r->file, &r->root, &r->alt}) OmIoName(e, n);
    OmIoString(e, r->version, sizeof(r->version));
    OmIoUid(e, &r->uid);
    for (int32_t* f :
         {&r->owner, &r->mat, &r->asmFtr, &r->i224, &r->alignGrp, &r->expMat, &r->altGrp, &r->dep, &r->i188,
          &r->failTime, &r->level, &r->i208, &r->i228, &r->expGrp, &r->partState, &r->pnameGrp, &r->cfgGrp, &r->i248})
      OmIoInt(e, f);
    // A stream of version 1 does not hold these four integers; reading them regardless would use
    // up the bytes of the fields that follow.
    if (v2)
      for (int32_t* f : {&r->stamp, &r->relPath, &r->i260, &r->i264}) OmIoInt(e, f);
    OmIoShort(e, &r->rootCls);
    for (uint8_t* b :
         {&r->eqDriven, &r->kind, &r->b156,       &r->suppressed, &r->b150,     &r->b151, &r->eqSupp, &r->render,
          &r->subPart,  &r->b157, &r->alignRoute, &r->rtFlag,     &r->layer,    &r->b199, &r->b200,   &r->b201,
          &r->merged,   &r->b204, &r->unresolved, &r->b217,       &r->cfgFlags, &r->b219})
      OmIoChar(e, b);
    if (v2)
      for (uint8_t* b : {&r->bom, &r->flex, &r->b222[0], &r->b222[1]}) OmIoChar(e, b);
    for (uint8_t* b : {&r->wire.color, &r->wire.lineType, &r->wire.width, &r->wire.last}) OmIoChar(e, b);
    auto* surf = reinterpret_cast<uint8_t*>(&r->surf);
    // The surface block goes as 32 bytes of text and 17 single bytes, 49 in all, the same number
    // CdCompRevise moves.
    OmIoString(e, reinterpret_cast<char*>(surf), 32);
    for (int k = 32; k < 49; ++k) OmIoChar(e, &surf[k]);
    OmIoLabel(e, head);
    // Only a completely read record is repaired. The texts fill their arrays in the stream, so the
    // last byte is forced to zero, and the defaults follow the object's revision, not the stream
    // version.
    if (reading && e->status == kOmEncOk) {
      r->version[sizeof(r->version) - 1] = 0;
      r->surf.name[sizeof(r->surf.name) - 1] = 0;
      FixUp(r, head->revision);
    }
    if (OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0) return 1;
    if (reading && outRec && *outRec) {
      // The head does not refer to the new record yet, so a copy of it that does is used for
      // refreshing the names.
      JsOmObj tmp = *head;
      tmp.record = *outRec;
      RefreshNames(&tmp, static_cast<R*>(*outRec));
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCompIo");
  }
}

int CdCompRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCompRevise");
  const int revision = head->revision;
  if (revision > kCdCompRevision) return DbErrLog(kDbErrBadArg, "CdCompRevise: unknown revision");
  if (revision == kCdCompRevision) return 0;
  if (!head->record) return DbErrLog(kDbErrNullArg, "CdCompRevise");
  // The size tells whether the reader has been here. A revision 3 object read by CdCompIo already
  // has 352 bytes and would fail the size test below, which expects 208.
  if (head->size == kSize) {
    // The reader gave the record its current form and its defaults already.
    R* r = static_cast<R*>(head->record);
    r->stamp = JkTime();
    head->revision = kCdCompRevision;
    head->flags = static_cast<uint8_t>(head->flags | 0x3);
    head->cache0 = head->cache1 = 0;
    return 0;
  }
  const int oldSize = SizeOfRevision(revision);
  // Tested before a new record is begun, so a mismatch leaves the object unchanged and the copies
  // below stay inside the old record.
  if (head->size != oldSize) return DbErrLog(kDbErrBadArg, "CdCompRevise: record size");
  void* fresh = nullptr;
  if (DbReviseBegin(head, 0, kSize, &fresh) != 0) return 1;
  const auto* o = static_cast<const uint8_t*>(head->record);
  auto* n = static_cast<uint8_t*>(fresh);
  // Arguments are the old offset, the new offset and the length; the two offsets differ only for
  // revision 4 from 220 on.
  auto copy = [&](int from, int to, int bytes) { std::memcpy(n + to, o + from, static_cast<size_t>(bytes)); };
  copy(0, 0, 128);     // the four names
  copy(132, 132, 4);   // the dependent index
  copy(136, 136, 12);  // the unique id
  // Of bytes 148 to 155, these revisions supply only 148 and 152. Field rtMat, which they lack,
  // gets -1 in FixUp.
  if (revision <= 2) {
    copy(148, 148, 1);
    copy(152, 152, 1);
  } else if (revision == 3) {
    copy(128, 128, 4);
    // Bytes 151 and 153 are left out; FixUp sets b151 for this revision.
    for (int b : {148, 149, 150, 152, 154, 155}) copy(b, b, 1);
  } else {
    copy(128, 128, 4);
    copy(148, 148, 12);  // bytes 148 to 159
  }
  copy(156, 156, 4);   // bytes 156 to 159
  copy(160, 160, 32);  // integers 160 to 188
  copy(192, 192, 2);   // the root class
  copy(194, 194, 4);   // the wire attribute
  copy(198, 198, 8);   // bytes 198 to 205
  // Revision 4 alone goes on past this point: the older records are 208 bytes long, so offset 208
  // is already behind their end.
  if (revision == 4) {
    copy(208, 208, 8);   // integers 208 and 212
    copy(216, 216, 4);   // bytes 216 to 219
    // Old bytes 220 to 247 land at 224 to 251 and the version text moves from 248 to 268. That
    // leaves 220 to 223 and 252 to 267 free for the fields added in revision 5.
    copy(220, 224, 28);  // seven integers
    copy(248, 268, 32);  // the version text
    copy(280, 300, 48);  // the surface block
    copy(328, 348, 1);   // and its last byte
  }
  R* r = static_cast<R*>(fresh);
  // Set before FixUp, which then finds a stamp that is not zero and keeps it.
  r->stamp = JkTime();
  // The names are taken over as they stand: their ids name the bin's texts.
  FixUp(r, revision);
  if (DbReviseEnd(head, oldSize, fresh, kSize, kCdCompRevision) != 0) return 1;
  // Runs only after DbReviseEnd has succeeded, so a failed upgrade does not refresh any names.
  RefreshNames(head, r);
  return 0;
}

void CdCompClassSetup() {
  constexpr int c = kCdCompClass;
  OmIoSet(c, CdCompIo);
  OmReviseSet(c, CdCompRevise, kCdCompRevision, kSize);
  // Registered apart from the table, because its second parameter is a size pointer and not a
  // message.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  struct Row {
    int method;
    JfOmMethodFn fn;
  };
  const Row rows[] = {
      {kOmMethodRemap, Guarded<Remap>},
      {kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>},
      {kOmMethodLink, Guarded<Link>},
      {kOmMethodIdxCheck, Guarded<Check>},
      {kOmMethodUid, Guarded<UidMsg<R, Touch>>},
      {kOmMethodGetMat, Guarded<ToMatrix>},
      {kOmMethodVar, Guarded<CdCompVarMsg>},
      {kOmMethodName, Guarded<Name>},
      {kOmMethodParent, Guarded<Parent>},
      {kOmMethodSetParent, Guarded<SetParent>},
      {kOmMethodSetMatIdx, Guarded<SetMatIdx>},
      {kOmMethodFeature, Guarded<Feature>},
      {kOmMethodSetFeature, Guarded<SetFeature>},
      {kOmMethodSetMat, Guarded<EnsureMatrix>},
      {kOmMethodGrpName, Guarded<CdObjNameMatch>},
      {kOmMethodDetachMat, Guarded<Detach>},
      {kOmMethodSetMode, Guarded<CdObjModeSet>},
      {kOmMethodUnlink, Guarded<Unlink>},
      {kOmMethodGetMatIdx, Guarded<MatIdx>},
  };
  for (const Row& row : rows) OmMethodSet(c, row.method, row.fn);
  // The link messages 16, 24, 37, the configuration message 125 and the
  // traversal family have handlers of their own files.
  CdCompLinkMsgSetup();
  // Needs no Guarded wrapper, as CdCompCfgMsg runs inside its own Guard and checks the component
  // itself.
  OmMethodSet(c, kOmMethodCfgRequest, CdCompCfgMsg);
  CdCompMsgHandlersSet();
}
