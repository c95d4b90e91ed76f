// The 3D sketch object: creation (nothing left behind when a step fails),
// the registrar with its search keys, the touch and the small accessors.
#include "sketch/CdProf3.h"

#include <cstring>
#include <initializer_list>

#include "access/CdAccessState.h"
#include "sketch/CdPat.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProf3Int.h"
#include "sketch/CdProf3Msg.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "core/JkTime.h"
#include "display/CdDispAttr.h"
#include "display/CdGblAttr.h"
#include "feature/CdDmat.h"
#include "feature/FtUid.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {

using SketchMsg::Made;

// The record is filled on the stack and stored near the end, because it has to carry the indices
// of the attribute, placeholder and notes objects made before it. Each early return leaves the
// clean-up to made, and *index is written only once nothing can fail any more.
int Create(const char* name, int* index) {
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = Prof3Bin();
  if (!doc || !bin) return DbErrLog(kDbErrBadArg, "CdProf3Create: no active bin");
  R r{};
  // Declared after r, so it is destroyed first: made.name points into r, which must still exist
  // when the clean-up runs.
  Made made{doc, bin};
  // 1. The name.
  if (OmNameCreate(doc, bin, &r.name, name) != 0) return 1;
  made.name = &r.name;
  // 2. The defaults.
  r.tol = JgTolPoint;
  r.at = JgCdProfAt;
  // The indices listed here start at -1, while afterGrp and net keep the 0 from R r{}. Code that
  // asks for an index below 1 sees both values as unset.
  for (int32_t* w : {&r.parent, &r.ftr, &r.plnGrp, &r.refGrp, &r.dtmGrp, &r.geomGrp, &r.pntGrp, &r.dimGrp, &r.cnsGrp,
                     &r.companion, &r.mat, &r.keyItem, &r.holder, &r.notes, &r.pat, &r.dmat})
    *w = -1;
  r.tStart = r.tMod = r.tRegen = JkTime();
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.objNameCnt = 1;
  r.cnt2 = 1;
  r.lblMethod = JgDefaultLblMethod;
  r.unit = JgCdInitUnits;
  r.version = JgCadVersion;
  // 3. The settings from the configuration.
  r.settings = static_cast<uint8_t>(SketchMsg::OffWhenNo("Jk.Constrain2D", 1, kCdProf3SolveOff) |
                                    SketchMsg::OffWhenNo("Jk.AutoCon", 1, kCdProf3AutoConOff) |
                                    SketchMsg::OffWhenNo("Jk.AutoDim", 1, kCdProf3AutoDimOff));
  // 4. The point and dimension attributes named after the sketch.
  if (CdPatCreateGlobal(kCdProf3Class, name, &r.pat) != 0) return 1;
  made.Add(r.pat);
  if (CdDmatCreateGlobal(kCdDmatPlain, name, &r.dmat) != 0) return 1;
  made.Add(r.dmat);
  // 5. The placeholder and the notes.
  if (OmDocNullCreate(doc, bin, 0, 0, &r.holder) != 0) return 1;
  made.Add(r.holder);
  if (OmDocNullCreate(doc, bin, 0, 0, &r.notes) != 0) return 1;
  made.Add(r.notes);
  // 6. The configured line attribute.
  if (JkCdGblLnAt(kCdProf3Class, &r.at) != 0) return 1;
  // 7. The object and its unique id.
  int idx = -1;
  if (PointMsg::AddRecord(kCdProf3Class, kCdProf3Revision, &r, kSize, &idx) != 0) return 1;
  made.Add(idx);
  // The id goes to the stored object, so this can only follow AddRecord; idx is registered first
  // so that a failure here removes the sketch as well.
  if (FtPromoteUid(idx) != 0) return 1;
  // Ends the clean-up, so it has to stay behind the last step that can fail.
  made.kept = true;
  *index = idx;
  return 0;
}

}  // namespace

int CdProf3Create(const char* name, int* index) {
  if (!name || !index) return DbErrLog(kDbErrNullArg, "CdProf3Create");
  *index = -1;
  try {
    // An exception unwinds Create, and with it made, before the catch turns it into an error code;
    // *index is still -1 then.
    return Create(name, index);
  } catch (...) {
    return DbErrCaught("CdProf3Create");
  }
}

int CdProf3Revise(intptr_t, JsOmObj*) { return 0; }

int CdProf3Search(JsOmObj* head, const char* key, void* out) {
  // The size test keeps a shorter record from being read past its end through the cast.
  if (!head || !key || !out || !head->record || head->size < kSize) return 0;
  const R* r = static_cast<const R*>(head->record);
  if (std::strcmp(key, "name") == 0) {
    const int cap = OmNameCap(&r->name);
    // strncpy writes exactly cap bytes, padding short names with zeros, so out needs room for cap
    // even with a one-letter name. It adds no terminator when the name fills the space, hence the
    // next line.
    std::strncpy(static_cast<char*>(out), OmNameGet(&r->name), static_cast<size_t>(cap));
    static_cast<char*>(out)[cap - 1] = 0;
    return 1;
  }
  return SketchMsg::SearchIdx(r, key, out) > 0 ? 1 : 0;
}

void CdProf3ClassSetup() {
  constexpr int c = kCdProf3Class;
  OmSearchSet(c, CdProf3Search);
  OmReviseSet(c, CdProf3Revise, kCdProf3Revision, kSize);
  CdProf3MsgSetup();
}

int CdDocProf3Touch(JsObjDoc* doc, JsObjBin* bin, int check, JsObjHandle* sketch) {
  if (!sketch) return DbErrLog(kDbErrNullArg, "CdDocProf3Touch");
  const int wrong = check ? OmBinObjClassErr(bin, sketch, kCdProf3Class) : OmBinObjCheck(bin, sketch, kCdProf3Class);
  if (wrong != 0 || !sketch->obj || !sketch->obj->record || sketch->obj->size < kSize) return 1;
  return OmDocObjTouch(doc, bin, sketch) != 0 ? 1 : 0;
}

int CdProf3IsSolved2(JsObjHandle* s) {
  const R* r = Prof3Rec(s);
  // Solving off wins over the not-solved bit: settings 0x03 gives -1, 0x02 gives 0 and 0x04 gives
  // 1.
  if (!r || (r->settings & kCdProf3SolveOff)) return kCdProf3SolveNone;
  return (r->settings & kCdProf3NotSolved) ? 0 : 1;
}

int CdProf3GetPat(JsObjHandle* s) {
  const R* r = Prof3Rec(s);
  return r ? r->pat : -1;
}

int CdProf3GetDmat(JsObjHandle* s) {
  const R* r = Prof3Rec(s);
  return r ? r->dmat : -1;
}
