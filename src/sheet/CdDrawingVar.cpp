// The drawing's variables (message 27): a negative number reads, a positive
// one writes; a number the drawing does not know is cleared (result 0).
// Every write touches the drawing first; texts, boxes and points are
// touched and stored only when they change.
#include <cmath>
#include <cstring>

#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "dimeval/DimUnit.h"
#include "disp/DispView.h"
#include "display/CdVuPnt.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdWiInput.h"
#include "settings/CdUnit.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingMsg.h"
#include "sheet/CdSheet.h"
#include "sheet/CdVarField.h"
#include "sheet/CdDrawingViewLbl.h"

namespace SV = Halvern::Tarvo::Db::SheetVar;

namespace {

using R = JsDrawing;
constexpr double kScaleTol = 1e-12;
constexpr double kPaperTol = 0.1;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return SV::Rec<R>(h); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

template <class T>
int Plain(const SV::Req& v, T R::*field) {
  return SV::Plain<R, Touch>(v, field);
}
int Text(const SV::Req& v, char* (*field)(R*), int n) { return SV::Text<R, Touch>(v, field, n); }

double Dbl(const SV::Req& v, int k) { return static_cast<const double*>(v.arg)[k]; }

// The owning sheet's linear unit made current with the drawing's scale.
int Units(JsObjHandle* h, double scale) {
  int sheet = -1;
  if (CdDrawingGetShtPar(h->idx, &sheet) != 0) return 1;
  uint8_t unit = 0;
  if (CdObjVarGetIdx(sheet, kCdSheetVarUnit, &unit) != 0) return 1;
  if (CdCfSetLin(unit) != 0) return 1;
  if (dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, scale) != 0) return 1;
  JgCfLin.factor *= scale;
  return 0;
}

int VarScale(const SV::Req& v) {
  if (v.read) return SV::Read(v, Rec(v.h)->scale);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "drawing method 27");
  const double now = Dbl(v, 0);
  if (!(std::fabs(now - Rec(v.h)->scale) > kScaleTol)) return 0;
  if (Touch(v.h) != 0) return 1;
  Rec(v.h)->scale = now;
  if (!Rec(v.h)->active) {
    Rec(v.h)->rescale = 1;
    return 0;
  }
  if (Units(v.h, now) != 0) return 1;
  return CdDrawingScaleApply(v.h, now) != 0 ? 1 : 0;
}

int VarCenter(const SV::Req& v) {
  if (v.read) return SV::Read(v, Rec(v.h)->center);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "drawing method 27");
  if (std::memcmp(v.arg, Rec(v.h)->center, sizeof(Rec(v.h)->center)) == 0) return 0;
  if (SV::Write<R, Touch>(v, &R::center) != 0) return 1;
  CdVuPntSet(nullptr);
  return 0;
}

int VarText(const SV::Req& v) {
  // A damaged record may fill the field without its end.
  if (v.read) Rec(v.h)->text[kCdDrawingTextBytes - 1] = 0;
  return Text(
      v, [](R* r) { return r->text; }, kCdDrawingTextBytes);
}

int ReadOnly(const SV::Req& v, int32_t field, int32_t* code) {
  if (v.read) return SV::Read(v, field);
  *code = 0;
  return 0;
}

}  // namespace

int CdDrawingVarMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "drawing method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  const SV::Req v{h, read, reinterpret_cast<void*>(msg->arg2)};
  switch (n) {
    case kCdDwgVarScale: return VarScale(v);
    case kCdDwgVarSizeName:
      return Text(
          v, [](R* r) { return r->sizeName; }, kCdDrawingSizeNameBytes);
    case kCdDwgVarPaper: return SV::Box<R, Touch>(v, &R::paper, kPaperTol, &R::active);
    case kCdDwgVarOrigin: return SV::Origin<R, Touch>(v, &R::origin, &R::active);
    case kCdDwgVarCenter: return VarCenter(v);
    case kCdDwgVarActive: return Plain(v, &R::active);
    case kCdDwgVarText: return VarText(v);
    case kCdDwgVarViewGrp: return Plain(v, &R::viewGrp);
    case kCdDwgVarDimGrp: return ReadOnly(v, Rec(h)->dimGrp, code);
    case kCdDwgVarGeomGrp: return ReadOnly(v, Rec(h)->geomGrp, code);
    case kCdDwgVarVersion: return Plain(v, &R::version);
    case kCdDwgVarBg: return Plain(v, &R::bg);
    case kCdDwgVarProfGrp: return Plain(v, &R::profGrp);
    case kCdDwgVarTblGrp: return Plain(v, &R::tblGrp);
    case kCdDwgVarLabel1:
      return Text(
          v, [](R* r) { return r->label[0]; }, kCdDrawingLabelBytes);
    case kCdDwgVarLabel2:
      return Text(
          v, [](R* r) { return r->label[1]; }, kCdDrawingLabelBytes);
    case kCdDwgVarLabel3:
      return Text(
          v, [](R* r) { return r->label[2]; }, kCdDrawingLabelBytes);
    case kCdDwgVarShadow: return Plain(v, &R::shadow);
    case kCdDwgVarTextGrp: return ReadOnly(v, Rec(h)->textGrp, code);
    case kCdDwgVarExtra: return Plain(v, &R::extra);
    default:
      *code = 0;  // a number the drawing does not know
      return 0;
  }
}
