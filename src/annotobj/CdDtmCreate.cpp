// The datum's exported operations: creating a datum from a placement, adding
// or rebuilding one as a modelling step, the default datum planes of a part,
// the display mode, the name and the part update.
#include <cstdio>
#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjReuse.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargSet.h"
#include "access/CdUid.h"
#include "annotobj/CdDtm.h"
#include "annotobj/CdDtmInt.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "curve/CdXformMk.h"
#include "display/CdDispAttr.h"
#include "display/CdDraw.h"
#include "feature/CdCfgKeyItem.h"
#include "feature/FtUid.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "input/InpDataCopy.h"
#include "input/JkInp.h"
#include "om/OmBin.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "pick/CdLayer.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Dtm;

namespace {

using R = JsCdDtm;
constexpr int kApFnVersion = 77;       // the host's version hook
constexpr int kBinSlot = 4;            // the object manager's bin of the target
// The regeneration branch of CdAddDtm returns before count is read, so this value acts only when a
// datum is reused.
constexpr int kKeepPlacement = -99;    // CdAddDtm's count that keeps a reused datum's placement
constexpr int kFieldName = 2;          // the input field of the datum name ...
constexpr int kFieldNamePurpose = 93;  // ... under geometry purpose 1
constexpr int kVarGeomPurpose = 234;
// Goes into the top byte of the class word in CdDtmCreate2, above what OmClassWord builds.
constexpr uint8_t kHeadFlag = 1;

// The three default planes: name, standard orientation, identifier word.
struct StdPlane {
  const char* name;
  int ortho;
  int32_t uid;
};
// The identifier word fills all three words of the JsUid, so "XZ" gets {11, 11, 11}.
constexpr StdPlane kStdPlanes[3] = {{"XY", 1, 10}, {"XZ", 2, 11}, {"YZ", 3, 12}};

// The version a new datum records: the feature version when the host's
// hook answers non-zero, else the library's own (which JgFtrVersion takes).
int NewVersion() {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kApFnVersion)))
    if (ApBaseCast<int()>(f)() != 0) return JgFtrVersion;
  // The global is changed as well as returned, so code that runs after the creation sees the same
  // version the record holds.
  JgFtrVersion = JgCadVersion;
  return JgFtrVersion;
}

// The datum's record after the class check and the change mark, else null.
R* Touched(JsObjHandle* h) {
  // The record pointer is taken only once both calls have succeeded.
  if (OmDocObjChkAndTouch(JgOm, Bin(), h, kCls) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return Rec(h);
}

// The reused datum rewritten; the reuse is ended on every path.
int Rebuild(int slot, int count, const JsMat3& mat, const JsWireAt* at, int ownColor, uint8_t mode, const char* name,
            int data, JsObjHandle* out) {
  int ignored = 0;
  *out = JsObjHandle{slot, nullptr, 0};
  // The handle starts with a null object pointer; Touched refreshes it before the record is read.
  R* r = Touched(out);
  if (!r) {
    CdObjReuse(-2, &ignored);
    return 1;
  }
  // With count -99 the current frame stays, and the next line then copies that kept frame into
  // built, so the two frames agree on either path.
  if (count != kKeepPlacement) r->mat = mat;
  r->built = r->mat;
  // The old link is remembered here because the object behind it is deleted only after the record
  // names the new one.
  int32_t oldData = r->data;
  r->data = data;
  // The datum has no owner until CdAddDtm passes it to CdTargAddTo.
  r->owner = -1;
  r->mode = mode;
  // Only a negative tolerance, such as the -1.0 left by an upgrade, is replaced; a valid one from
  // creation survives the rebuild.
  if (r->tol < 0.0) r->tol = JgTolPoint;
  ++r->rebuilds;
  std::snprintf(r->name, sizeof r->name, "%s", name);
  if (at) r->at = *at;
  // Three cases: -1 leaves the flag as it was, 0 clears it, and 5 is stored as 1.
  if (ownColor >= 0) r->ownColor = ownColor != 0 ? 1 : 0;
  // Read before the object manager is called again, since r is not used past this point.
  const int version = r->version;
  if (CdObjReuse(-2, &ignored) != 0) return 1;
  // A reused datum keeps its own version and hands it to the global, whereas a new one takes its
  // version from NewVersion.
  JgFtrVersion = version;
  // When both links are equal the deletion is skipped, as it would remove the data the datum now
  // refers to.
  if (oldData != data && OmNetDel_IfValid(&oldData) != 0) return 1;
  return OmDocObjDelInh(JgOm, Bin(), out, kInhRebuildKind, kInhRebuildType) != 0 ? 1 : 0;
}

}  // namespace

int CdDtmCreate2(uint8_t mode, const char* name, const JsMat3* mat, const JsWireAt* at, int ownColor, int data,
                 JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdDtmCreate2");
  *out = JsObjHandle{-1, nullptr, 0};
  try {
    // All fields start at zero; the links where zero would not mean "none" are set to -1 below.
    R r{};
    // At most 31 characters are kept, followed by the terminating zero.
    std::snprintf(r.name, sizeof r.name, "%s", name ? name : "");
    r.data = data;
    r.keyItem = -1;
    r.owner = -1;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.mat = mat ? *mat : JgIdentMat3;
    r.built = r.mat;
    if (at) r.at = *at;
    r.mode = mode;
    r.ownColor = ownColor != 0 ? 1 : 0;
    r.tol = JgTolPoint;
    r.ftr = -1;
    r.image = -1;
    r.version = NewVersion();
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdDtmSize;
    head.classWord = OmClassWord(kCls, kCdDtmRevision) | (uint32_t{kHeadFlag} << 24);
    int idx = -1;
    // An index below 1 counts as a failure even when the add reports success.
    if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0 || idx < 1) return 1;
    *out = JsObjHandle{idx, nullptr, 0};
    FtPromoteUid(idx);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDtmCreate2");
  }
}

int CdDtmCreate(uint8_t mode, const char* name, const JsMat3* mat, const JsWireAt* at, int data, JsObjHandle* out) {
  return CdDtmCreate2(mode, name, mat, at, 0, data, out);
}

int CdAddDtm(int input, int count, const JsMat3* mat, const JsWireAt* at, int ownColor, uint8_t mode,
             JsObjHandle* out) {
  if (!out || !mat) return DbErrLog(kDbErrNullArg, "CdAddDtm");
  *out = JsObjHandle{-1, nullptr, 0};
  try {
    if (CdTargActivate() != 0) return 1;
    // Cleaning works on a copy, so the caller's matrix is unchanged.
    JsMat3 placed = *mat;
    JkMatClean(&placed);
    // While regenerating, only the placement is sent to the existing datum; name, mode, attribute
    // and input are not looked at.
    if (JgFtrRegen) {
      *out = JsObjHandle{JgFtrIndex, nullptr, 0};
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodSetMat);
      m.arg1 = reinterpret_cast<uintptr_t>(&placed);
      m.arg2 = reinterpret_cast<uintptr_t>(&placed);  // the keep word: the input link stays
      return OmDocObjMsgIdx(JgOm, Bin(), JgFtrIndex, &m) != 0 ? 1 : 0;
    }
    char name[32] = {};
    const int field = JgGeomPurpose == 1 ? kFieldNamePurpose : kFieldName;
    const bool named = JkInpObjName(input, field, kCls, name) == 0 && name[0];
    // Guarantees a terminator even if the name filled all 32 bytes.
    name[sizeof name - 1] = 0;
    JgFtrName[0] = 0;
    if (count >= 1 && named) JkLogStr(input, field, name);
    // Until a datum holds it, this copy belongs to this function, so the failures from here to the
    // creation delete it.
    int data = -1;
    if (CdCopyData(0, input, kBinSlot, &data) != 0) return 1;
    if (OmBinSetActive(kBinSlot) != 0 || CdDataPersist(data) != 0) {
      OmDocNetDelIdx(JgOm, Bin(), &data, 0);
      return 1;
    }
    int slot = -1;
    if (CdObjReuse(-1, &slot) != 0) {
      OmDocNetDelIdx(JgOm, Bin(), &data, 0);
      return 1;
    }
    if (slot < 0) {
      // With no earlier datum there is nothing to keep, so an ownColor of -1 becomes 0 here.
      if (OmBinSetActive(kBinSlot) != 0 || CdDtmCreate2(mode, name, &placed, at, ownColor >= 1, data, out) != 0) {
        OmDocNetDelIdx(JgOm, Bin(), &data, 0);
        return 1;
      }
      if (JgGeomPurpose == 1) {
        const uint8_t one = 1;
        JsObjMsg m;
        JsObjMsgInit(&m, kOmMethodVar);
        int32_t key = kVarGeomPurpose;
        m.arg1 = reinterpret_cast<uintptr_t>(&key);
        m.arg2 = reinterpret_cast<uintptr_t>(&one);
        (void)OmDocObjMsgIdx(JgOm, Bin(), out->idx, &m);
      }
      // Later regeneration addresses the datum through this index.
      JgFtrIndex = out->idx;
    } else if (Rebuild(slot, count, placed, at, ownColor, mode, name, data, out) != 0) {
      return 1;
    }
    if (CdTargAddTo(out, -1) != 0) return 1;
    CdDraw(out);
    return 0;
  } catch (...) {
    return DbErrCaught("CdAddDtm");
  }
}

int CdDtmMk(int which, JsObjHandle* owner) {
  // Tested before owner, so an unknown selector returns 0 even with a null owner.
  if (which < 1 || which > 4) return 0;
  if (!owner) return DbErrLog(kDbErrNullArg, "CdDtmMk");
  try {
    // Selector 2 gives first = last = 1, the "XZ" entry alone; selector 4 runs from 0 to 2.
    const int first = which == 4 ? 0 : which - 1;
    const int last = which == 4 ? 2 : which - 1;
    for (int k = first; k <= last; ++k) {
      const StdPlane& p = kStdPlanes[k];
      JsMat3 mat = JgIdentMat3;
      CdXformOrtho(p.ortho, &mat);
      JsObjHandle made{-1, nullptr, 0};
      if (CdDtmCreate2(kCdDtmModePlane, p.name, &mat, &JgCdDtmAt, 0, -1, &made) != 0) return 1;
      if (CdObjAddTo(&made, owner) != 0) {
        // A plane that could not be added is not left behind.
        OmDocObjDel(JgOm, Bin(), &made);
        return 1;
      }
      // Set after the add, so a failure here leaves the plane in its owner.
      JsUid uid{p.uid, p.uid, p.uid};
      if (CdObjUidSet(&made, &uid) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDtmMk");
  }
}

int CdDtmGetDspMode(JsObjHandle* dtm, uint8_t* mode) {
  if (!mode) return 0;
  if (!dtm) return DbErrLog(kDbErrNullArg, "CdDtmGetDspMode");
  const int saved = JgOm ? JgOm->activeSlot : -1;
  OmBinSetActive(kBinSlot);
  int st = 1;
  if (OmBinObjClassErr(Bin(), dtm, kCls) == 0 && OmUpdHandle(dtm) == 0) {
    *mode = Rec(dtm)->mode;
    st = 0;
  }
  // Reached on a wrong class too, which is why the check above sets a status instead of returning.
  if (saved >= 0) OmBinSetActive(saved);
  return st;
}

int CdDtmSetDspMode(JsObjHandle* dtm, uint8_t mode) {
  if (!dtm) return DbErrLog(kDbErrNullArg, "CdDtmSetDspMode");
  // The change mark must come before the write to the record.
  if (const int st = OmDocObjChkAndTouch(JgOm, Bin(), dtm, kCls); st != 0) return st;
  if (OmUpdHandle(dtm) != 0) return 1;
  Rec(dtm)->mode = mode;
  return 0;
}

int CdDtmNameGet(JsObjHandle* dtm, char* buffer) {
  if (!dtm || !buffer) return DbErrLog(kDbErrNullArg, "CdDtmNameGet");
  if (const int st = OmBinObjClassErr(Bin(), dtm, kCls); st != 0) return st;
  if (OmUpdHandle(dtm) != 0) return 1;
  return JkStrCpy(buffer, Rec(dtm)->name, sizeof(R::name));
}

int CdDtmPartUpdate(JsObjHandle* dtm) {
  if (!dtm || OmBinObjClassErr(Bin(), dtm, kCls) != 0 || OmUpdHandle(dtm) != 0) return 1;
  // Both calls below work on this local copy; the handle is refreshed before the result is written
  // back.
  int32_t chain = Rec(dtm)->keyItem;
  if (chain < 0) return 0;
  if (!(Rec(dtm)->state & kCdDtmStatePerCfg)) {
    // A failed drop returns before the write, so the record still names its chain.
    if (CdObjTouchNetDel(dtm, &chain) != 0) return 1;
    if (OmUpdHandle(dtm) != 0) return 1;
    Rec(dtm)->keyItem = chain;
    return 0;
  }
  if (chain == 0) return 0;
  const int st = CdPartKeyItemsUpd(dtm, &chain);
  // The chain is stored even when the update reports an error, and that status is still returned.
  if (OmUpdHandle(dtm) == 0) Rec(dtm)->keyItem = chain;
  return st;
}

int CdDtmIsStdPlane(JsObjHandle* dtm) {
  // A null handle, a wrong class or a failed refresh all answer 0, the same as an ordinary datum.
  if (!dtm || OmBinObjClassIdx(Bin(), dtm->idx) != kCls || OmUpdHandle(dtm) != 0) return 0;
  return CdDtmNameIsStd(Rec(dtm)->name) ? 1 : 0;
}
