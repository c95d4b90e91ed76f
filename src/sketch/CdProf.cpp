// The 2D sketch object: creation, the touch that spares the temporary net,
// and the small accessors.
#include "sketch/CdProf.h"

#include <cstring>
#include <initializer_list>

#include "access/CdAccessState.h"
#include "sketch/CdPat.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "core/JkTime.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdGblAttr.h"
#include "feature/CdDmat.h"
#include "feature/FtUid.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "sketch/CnsState.h"

namespace {

using R = JsCdProf;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kDmatKind = kCdDmatPlain;

// One value shared by all sketches: each successful CdProfSetGrid overwrites it, whichever sketch
// it was called for.
int gSavedGridStyle = 0;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The sketch's record after the class check (reported), null when it fails.
R* Checked(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "2D sketch");
    return nullptr;
  }
  // The size test refuses a record shorter than the 752 bytes of JsCdProf, so callers can use any
  // field without reading past its end.
  if (OmBinObjClassErr(Bin(), h, kCdProfClass) != 0 || !h->obj || !h->obj->record || h->obj->size < kSize)
    return nullptr;
  return static_cast<R*>(h->obj->record);
}

// The record of the object at index when it is a sketch, not reported.
const R* Probe(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjCheck(Bin(), &h, kCdProfClass) != 0 || !h.obj || !h.obj->record || h.obj->size < kSize) return nullptr;
  return static_cast<const R*>(h.obj->record);
}

// Common body of the int accessors: field picks the value out of the checked record. On failure
// *out keeps what the caller had in it.
template <class F>
int Read(JsObjHandle* sketch, int* out, F field, const char* op) {
  if (!out) return DbErrLog(kDbErrNullArg, op);
  const R* r = Checked(sketch);
  if (!r) return 1;
  *out = field(*r);
  return 0;
}

using Halvern::Tarvo::Db::SketchMsg::Made;
using Halvern::Tarvo::Db::SketchMsg::OffWhenNo;

int Create(const char* name, int mat, int blockFlag, int* index) {
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = Bin();
  if (!doc || !bin) return DbErrLog(kDbErrBadArg, "CdProfCreate: no active bin");
  // Zeroed first, so fields not set below, such as the limits, the link string and the
  // dimension-name counter, start at 0.
  R r{};
  // Collects what has been made so far for removal on an early return. It is declared after r and
  // so destroyed before it, while the name it points to still exists.
  Made made{doc, bin};
  // 1. The name.
  if (OmNameCreate(doc, bin, &r.name, name) != 0) return 1;
  made.name = &r.name;
  // 2. The display's reference point, the tolerance and the placement.
  float ref[3] = {0, 0, 0};
  diGetSpcRefPnt(ref);
  for (int k = 0; k < 3; ++k) r.refPnt[k] = ref[k];
  r.tol = JgTolPoint;
  r.mat = mat;
  // 3. The dimension attributes named after the sketch.
  r.dmat = -1;
  // Takes the plain sketch name, whereas the point attributes in step 6 get a suffix: a sketch
  // "S1" owns point attributes named "S1@PAT".
  if (CdDmatCreateGlobal(kDmatKind, name, &r.dmat) != 0) return 1;
  made.Add(r.dmat);
  // 4. The defaults.
  for (int32_t* w : {&r.blkGrp,    &r.blkGrp2, &r.keyItem, &r.symGrp, &r.tacGrp, &r.parent, &r.ftr,    &r.refGrp,
                     &r.dtmGrp,    &r.geomGrp, &r.tmpNet,  &r.dimGrp, &r.cnsGrp, &r.txtGrp, &r.hatGrp, &r.eqn,
                     &r.replayGrp, &r.trcGrp,  &r.pntGrp,  &r.bgObj,  &r.var134, &r.dimGrp2})
    *w = -1;
  r.at = JgCdProfAt;
  // One clock reading for all three, so a new sketch has equal start, modification and
  // regeneration times.
  r.tStart = r.tMod = r.tRegen = JkTime();
  r.gridSpc = JgCdGridSpc;
  r.gridStyle = static_cast<uint8_t>(JgCdGridStyle);
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.reserved288 = 1;
  r.refNameCnt = 1;
  r.lblMethod = JgDefaultLblMethod;
  r.unit = JgCdInitUnits;
  r.version = JgCadVersion;
  r.blockFlag = static_cast<uint8_t>(blockFlag);
  // 5. The settings from the configuration.
  r.settings = static_cast<uint8_t>(
      OffWhenNo("Jk.Constrain2D", 1, kCdProfSolveOff) | OffWhenNo("Jk.AutoCon", 1, kCdProfAutoConOff) |
      OffWhenNo("Jk.AutoDim", 1, kCdProfAutoDimOff) | OffWhenNo("Jk.AutoWeakDim", 0, kCdProfWeakDimOff));
  // 6. The point attributes named after the sketch.
  r.pat = -1;
  if (CdPatCreateGlobal(kCdProfClass, name, &r.pat) != 0) return 1;
  made.Add(r.pat);
  r.dataLevel = kCdProfDataLevel;
  // 7. The echo and the notes.
  r.echo = r.notes = -1;
  if (OmDocNullCreate(doc, bin, 0, 0, &r.echo) != 0) return 1;
  // Each object is registered right after it is made, so a failure in the next step also removes
  // this one.
  made.Add(r.echo);
  if (OmDocNullCreate(doc, bin, 0, 0, &r.notes) != 0) return 1;
  made.Add(r.notes);
  // 8. A new sketch, the display background, the configured line attribute.
  r.newFlag = 1;
  if (JkDispBgGet(&r.bg) != 0) return 1;
  if (JkCdGblLnAt(kCdProfClass, &r.at) != 0) return 1;
  // 9. The object and its unique id.
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(kCdProfClass, kCdProfRevision);
  int idx = -1;
  if (OmDocObjAdd(doc, bin, &head, &idx) != 0) return 1;
  // Registered before the unique id is requested, because a failure there must take the new sketch
  // away too.
  made.Add(idx);
  if (FtPromoteUid(idx) != 0) return 1;
  // Set only once nothing more can fail; from here the name and the objects belong to the sketch.
  made.kept = true;
  *index = idx;
  return 0;
}

}  // namespace

int CdProfCreate(const char* name, int mat, int blockFlag, int* index) {
  if (!name || !index) return DbErrLog(kDbErrNullArg, "CdProfCreate");
  *index = -1;
  try {
    return Create(name, mat, blockFlag, index);
  } catch (...) {
    return DbErrCaught("CdProfCreate");
  }
}

int CdDocProfTouch(JsObjDoc* doc, JsObjBin* bin, int check, JsObjHandle* sketch) {
  if (!sketch) return DbErrLog(kDbErrNullArg, "CdDocProfTouch");
  // Both calls test the class; check only chooses whether a mismatch is reported.
  const int wrong = check ? OmBinObjClassErr(bin, sketch, kCdProfClass) : OmBinObjCheck(bin, sketch, kCdProfClass);
  if (wrong != 0 || !sketch->obj || !sketch->obj->record || sketch->obj->size < kSize) return 1;
  R* r = static_cast<R*>(sketch->obj->record);
  // The net index is saved and hidden before the touch, since the touch works on the record as it
  // stands at that moment.
  const int32_t net = r->tmpNet;
  r->tmpNet = -1;
  const int st = OmDocObjTouch(doc, bin, sketch);
  // The touch may have given the object another record.
  if (OmUpdHandle_Bin(bin, sketch) == 0 && sketch->obj->record) static_cast<R*>(sketch->obj->record)->tmpNet = net;
  // The status is returned only after the net is put back, so a failed touch does not lose it
  // either.
  return st != 0 ? 1 : 0;
}

int CdProfDtmIdx(JsObjHandle* s, int* out) {
  return Read(
      s, out, [](const R& r) { return r.dtmGrp; }, "CdProfDtmIdx");
}
int CdProfGeomIdx(JsObjHandle* s, int* out) {
  return Read(
      s, out, [](const R& r) { return r.geomGrp; }, "CdProfGeomIdx");
}
int CdProfInqEqn(JsObjHandle* s, int* out) {
  return Read(
      s, out, [](const R& r) { return r.eqn; }, "CdProfInqEqn");
}
int CdProfTrcIdx(JsObjHandle* s, int* out) {
  return Read(
      s, out, [](const R& r) { return r.trcGrp; }, "CdProfTrcIdx");
}
int CdProfReplayIdx(JsObjHandle* s, int* out) {
  return Read(
      s, out, [](const R& r) { return r.replayGrp; }, "CdProfReplayIdx");
}
int CdProfShowGrid(JsObjHandle* s, int* out) {
  // The byte is sign-extended: a stored 255 comes out as -1.
  return Read(
      s, out, [](const R& r) { return static_cast<int>(static_cast<int8_t>(r.gridStyle)); }, "CdProfShowGrid");
}
int CdProfGetOldFlag(JsObjHandle* s, int* out) {
  // A flag of 1, as set at creation, gives 0; the values 0, 2 and 3 give 1.
  return Read(
      s, out, [](const R& r) { return r.newFlag == 0 || (r.newFlag & 0x02) ? 1 : 0; }, "CdProfGetOldFlag");
}

int CdProfReplaySetIdx(JsObjHandle* s, int value) {
  if (!Checked(s)) return 1;
  if (CdDocProfTouch(JgOm, Bin(), 1, s) != 0) return 1;
  // The record is fetched through the handle again after the touch; a pointer taken before it
  // could refer to a replaced record.
  static_cast<R*>(s->obj->record)->replayGrp = value;
  return 0;
}

int CdProfRefCnt(JsObjHandle* s, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdProfRefCnt");
  if (!Checked(s)) return 1;
  if (CdDocProfTouch(JgOm, Bin(), 1, s) != 0) return 1;
  // Taken after the touch for the same reason as in CdProfReplaySetIdx. The counter starts at 1,
  // so the first call gives 1 and leaves 2 in the record.
  R* r = static_cast<R*>(s->obj->record);
  *out = r->refNameCnt++;
  return 0;
}

int CdProfGetDmat(JsObjHandle* s) {
  const R* r = Checked(s);
  // The -1 for a wrong class cannot be told from an index that is unset in a valid sketch.
  return r ? r->dmat : -1;
}

int CdProfGetPat(JsObjHandle* s) {
  const R* r = Checked(s);
  return r ? r->pat : -1;
}

int CdProfIsSolved2(JsObjHandle* s) {
  const R* r = Checked(s);
  // The order of the tests matters: solving off outranks not solved, which outranks the second
  // state. Settings 0x21 give -1, 0x22 give 0, 0x20 give 2, and with none of the three bits set
  // the answer is 1.
  if (!r || (r->settings & kCdProfSolveOff)) return kCdProfSolveNone;
  if (r->settings & kCdProfNotSolved) return 0;
  return (r->settings & kCdProfSolvedState2) ? kCdProfSolved2 : 1;
}

int CdProfSolveIsDisable(const JsCdProf* rec) { return rec ? (rec->settings & kCdProfSolveOff) : 0; }

int CdProfSetToNewFlag(JsObjHandle* s) {
  R* r = Checked(s);
  if (!r) return 1;
  // Replaces the whole byte, so bit 1 is cleared as well and CdProfGetOldFlag then answers 0.
  r->newFlag = 1;
  return 0;
}

int CdProfIsSuppressedIdx(int index) {
  const R* r = Probe(index);
  // 0 therefore means either a shown sketch or no sketch at that index.
  return r ? r->suppressed : 0;
}

int CdProfType(int index) {
  const R* r = Probe(index);
  // Creation leaves both indices at -1, so a new sketch has type 0 until both are filled in.
  // Parent 5 with feature 5 then gives 1, parent 5 with feature 7 gives 2.
  if (!r || r->parent < 0 || r->ftr < 0) return kCdProfTypeNone;
  return r->parent == r->ftr ? 1 : kCdProfTypeOther;
}

int CdProfSetGrid(JsObjHandle* s, int style) {
  R* r = Checked(s);
  if (!r) return 1;
  // Must run before the store below, which overwrites the old style. It is kept signed, the same
  // form CdProfShowGrid gives.
  gSavedGridStyle = static_cast<int8_t>(r->gridStyle);
  r->gridStyle = static_cast<uint8_t>(style);
  return 0;
}

int CdProfSavedGridStyle() { return gSavedGridStyle; }
