// The 3D constraint object (class 193): create, read and change it, and
// answer its messages.
#include "sketch/CdCns3.h"

#include <cstring>

#include "sketch/CdCnsDraw.h"
#include "sketch/CdCnsMsg.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
namespace CnsMsg = Halvern::Tarvo::Db::CnsMsg;

namespace {

using R = JsCdCns3;
// Creation, the revision table and the size message share this one value, so a change to the
// record's layout reaches all three together.
constexpr int kSize = static_cast<int>(sizeof(R));
// Labels of the message file.
constexpr int kLblHeading = 209, kLblEntities = 439;
constexpr int kLblClass = 2843;  // "3D constraint" (223 names the alignment, whose default name it is)
constexpr int kLblAxisX = 1750, kLblAxisY = 1751, kLblAxisZ = 2459;

JsObjBin* Bin() { return ActiveBin(); }

// The handle is looked up in the active bin, so that bin must be the one holding the object when a
// reader is called. A null handle is logged under the caller's name; a non-zero class result is
// reduced to 1.
int Check(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  return OmBinObjClassErr(Bin(), h, kCdCns3Class) != 0 ? 1 : 0;
}

// Axis codes are not indices: the index check leaves them (-1 goes to it).
bool IsAxis(int e) { return e == kCdCns3AxisX || e == kCdCns3AxisY || e == kCdCns3AxisZ; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CnsMsg::Heading(msg, kLblHeading, h->idx);
  DumpUid(msg, r.uid);
  CdPrtLine(msg, DumpLabel(kLblEntities));
  for (int n = 0; n < 4; ++n) {
    const int e = r.ents[n];
    // Label 0 stands for "not an axis" and turns into a null label below. With ents {12, -3, -1,
    // -1}, row 2 gets label 1751 and rows 1, 3 and 4 get null.
    const int axis = e == kCdCns3AxisX ? kLblAxisX : e == kCdCns3AxisY ? kLblAxisY : e == kCdCns3AxisZ ? kLblAxisZ : 0;
    CnsMsg::EntityLine(msg, n + 1, axis ? DumpLabel(axis) : nullptr, e);
  }
  return CnsMsg::DumpTail<R>(h, msg);
}

// The entity references are remapped first; if that fails, the label mapping is not run.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (CnsMsg::RemapRefs<R>(h) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int ClassName193(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kLblClass); }

}  // namespace

int CdCns3Create(const JsCns3Data* data, const JsWireAt* wire, int* index) {
  if (!data || !index) return DbErrLog(kDbErrNullArg, "CdCns3Create");
  try {
    // Zeroing first gives the location word, the second layer byte, the line type, the display
    // mode and the reserved bytes their initial 0, since nothing below sets them.
    R r{};
    r.p0 = data->p0;
    r.p1 = data->p1;
    std::memcpy(r.ents, data->ents, sizeof r.ents);
    std::memcpy(r.ids, data->ids, sizeof r.ids);
    // The kind is stored without a range check. Drawing tests it instead: kind 40 is accepted
    // here, and CdCns3Disp then returns before placing anything.
    r.kind = data->kind;
    r.creation = data->creation;
    // Colour is the one field taken from wire; its width, line type and mode are ignored.
    r.at.color = wire ? wire->color : JgCdWireAt.color;
    r.at.width = 1;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    return AddRecord(kCdCns3Class, kCdCns3Revision, &r, kSize, index) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCns3Create");
  }
}

int CdCns3GetType(JsObjHandle* h, int* kind) {
  if (!kind) return DbErrLog(kDbErrNullArg, "CdCns3GetType");
  if (Check(h, "CdCns3GetType") != 0) return 1;
  *kind = Rec<R>(h)->kind;
  return 0;
}

int CdCns3GetIdx(JsObjHandle* h, int ents[4]) {
  return CnsMsg::CopyOut<R, kCdCns3Class>(h, ents, &R::ents, "CdCns3GetIdx");
}

int CdCns3GetPntId(JsObjHandle* h, int ids[4]) {
  return CnsMsg::CopyOut<R, kCdCns3Class>(h, ids, &R::ids, "CdCns3GetPntId");
}

int CdCns3FromObj(JsObjHandle* h, JsCns3Data* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdCns3FromObj");
  if (Check(h, "CdCns3FromObj") != 0) return 1;
  // The creation byte and both points come back as 0, so the result suits CdCns3ToObj, which
  // ignores them, but passing it to CdCns3Create would put both points at the origin.
  const R& r = *Rec<R>(h);
  *data = JsCns3Data{};
  std::memcpy(data->ents, r.ents, sizeof r.ents);
  std::memcpy(data->ids, r.ids, sizeof r.ids);
  data->kind = r.kind;
  return 0;
}

int CdCns3ToObj(JsObjHandle* h, const JsCns3Data* data) {
  if (!h || !data) return DbErrLog(kDbErrNullArg, "CdCns3ToObj");
  // The touch has to come before the first write, because it is what gives the change its undo and
  // change mark.
  if (OmDocObjChkAndTouch(JgOm, Bin(), h, kCdCns3Class) != 0) return 1;
  R& r = *Rec<R>(h);
  std::memcpy(r.ents, data->ents, sizeof r.ents);
  std::memcpy(r.ids, data->ids, sizeof r.ids);
  r.kind = data->kind;
  return 0;
}

int CdCns3SetLoc(JsObjHandle* h, int loc) { return CnsMsg::SetLoc<R, kCdCns3Class>(h, loc); }

// Revision 0 is the sole layout, so a stored record needs no conversion.
int CdCns3Revise(intptr_t, JsOmObj*) { return 0; }

// The record has a fixed length, so the handle is not looked at and may be null.
int CdCns3RecSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdCns3 method 0");
  *size = kSize;
  return 0;
}

void CdCns3ClassSetup() {
  constexpr int c = kCdCns3Class;
  OmReviseSet(c, CdCns3Revise, kCdCns3Revision, kSize);
  OmMethodSet(c, kOmMethodClassName, ClassName193);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  // Three display messages share one handler, which does not learn from its registration which of
  // them it is answering.
  OmMethodSet(c, kOmMethodDisp, Guarded<R, CdCns3Disp>);
  OmMethodSet(c, kOmMethodDispPass3, Guarded<R, CdCns3Disp>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, CdCns3Disp>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, CnsMsg::IdxCheck<R, IsAxis>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, CnsMsg::Attributes<R>>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, CdCns3Pick>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, CnsMsg::Snap<R, kCdCns3CoinExplicit, 3>>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, CnsMsg::Snap<R, kCdCns3CoinExplicit, 3>>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodSize, CdCns3RecSize);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
}
