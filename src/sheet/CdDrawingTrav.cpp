// The drawing's traversals: the content groups one by one, the walks into
// its drawing views' lists, the up-to-date test of its views and the curves
// of its geometry group.
#include "sheet/CdDrawingTrav.h"

#include <initializer_list>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingExtra.h"
#include "sheet/CdSheetCrvs.h"
#include "sheet/CdSheetQuery.h"
#include "sheet/CdViewWalk.h"

using Halvern::Tarvo::Db::SheetWalk::IntoViews;

namespace {

using R = JsDrawing;
using Trav = int (*)(JsObjHandle*, JsObjMsg*);

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The groups of the drawing's record, read before anything is sent (a
// message may move the record).
template <class F>
int Groups(JsObjHandle* drawing, JsObjMsg* msg, const char* op, F pick) {
  if (!drawing || !msg) return DbErrLog(kDbErrNullArg, op);
  try {
    const R* r = CdDrawingRec(drawing, 1);
    if (!r) return 1;
    const R copy = *r;
    return pick(copy);
  } catch (...) {
    return DbErrCaught(op);
  }
}

int Send(std::initializer_list<int32_t> groups, JsObjMsg* msg) {
  for (int32_t g : groups)
    if (const int st = OmDocGrpMsgIdx(JgOm, Bin(), g, msg); st != 0) return st;
  return 0;
}

// The caller's message a view callback carries; null for an object that is
// no drawing view.
const JsObjMsg* Caller(JsObjHandle* view, JsObjMsg* msg) {
  if (!view || !view->obj || !msg || view->obj->classId != kCdView3Class) return nullptr;
  return reinterpret_cast<const JsObjMsg*>(msg->arg1);
}

int Chain(JsObjHandle* view, JsObjMsg* msg, std::initializer_list<Trav> travs) {
  for (Trav t : travs)
    if (const int st = t(view, msg); st != 0) return st;
  return 0;
}

}  // namespace

int Halvern::Tarvo::Db::SheetWalk::IntoViews(int32_t viewGroup, JfOmTravCb cb, const JsObjMsg* caller) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(caller);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return OmDocGrpMsgIdx(JgOm, Bin(), viewGroup, &m);
}

int CdDrawingTravGeom(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravGeom", [&](const R& r) { return Send({r.geomGrp}, msg); });
}

int CdDrawingTravDim(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravDim", [&](const R& r) {
    if (const int st = Send({r.dimGrp}, msg); st != 0) return st;
    return msg->flag ? IntoViews(r.viewGrp, CdSheetViewAssocDimCb, msg) : 0;
  });
}

int CdDrawingTravText(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravText", [&](const R& r) { return Send({r.textGrp}, msg); });
}

int CdDrawingTravHat(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravHat", [&](const R& r) { return Send({r.hatchGrp}, msg); });
}

int CdDrawingTravSym(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravSym", [&](const R& r) { return Send({r.symGrp}, msg); });
}

int CdDrawingTravView(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravView", [&](const R& r) { return Send({r.viewGrp}, msg); });
}

int CdDrawingTravGrp(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravGrp", [&](const R& r) { return Send({r.grp2d}, msg); });
}

int CdDrawingTravEq(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravEq", [&](const R& r) { return Send({r.eqnGrp}, msg); });
}

int CdDrawingTravTbl(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravTbl", [&](const R& r) { return Send({r.tblGrp}, msg); });
}

int CdDrawingTravProf(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravProf", [&](const R& r) { return Send({r.profGrp}, msg); });
}

int CdDrawingTravFmt(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravFmt", [&](const R& r) { return Send({r.blockGrp, r.borderGrp}, msg); });
}

int CdDrawingTravDrag(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravDrag", [&](const R& r) {
    return Send({r.viewGrp, r.geomGrp, r.profGrp, r.textGrp}, msg);
  });
}

int CdDrawingTravExtraEnt(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravExtraEnt", [&](const R& r) {
    if (r.extra < 1) return 0;
    JsObjHandle extra{r.extra, nullptr, 0};
    return CdDrawingExtraGrpMsg(&extra, msg);
  });
}

int CdDrawingTravViewGeom(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravViewGeom",
                [&](const R& r) { return IntoViews(r.viewGrp, CdSheetViewGeomCb, msg); });
}

int CdDrawingTravViewDim(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravViewDim",
                [&](const R& r) { return IntoViews(r.viewGrp, CdSheetViewDimCb, msg) != 0 ? 1 : 0; });
}

int CdDrawingTravSubRef(JsObjHandle* d, JsObjMsg* msg) {
  return Groups(d, msg, "CdDrawingTravSubRef",
                [&](const R& r) { return IntoViews(r.viewGrp, CdDrawingViewSubRefCb, msg); });
}

int CdSheetViewGeomCb(JsObjHandle* view, JsObjMsg* msg) {
  const JsObjMsg* caller = Caller(view, msg);
  if (!caller) return 0;
  JsObjMsg m = *caller;
  return Chain(view, &m, {CdView3TravGeom, CdView3TravAssocEnt, CdView3Trav3DCurves});
}

int CdSheetViewAssocDimCb(JsObjHandle* view, JsObjMsg* msg) {
  const JsObjMsg* caller = Caller(view, msg);
  if (!caller) return 0;
  JsObjMsg m = *caller;
  return CdView3TravAssocDim(view, &m);
}

int CdDrawingViewSubRefCb(JsObjHandle* view, JsObjMsg* msg) {
  const JsObjMsg* caller = Caller(view, msg);
  if (!caller) return 0;
  JsObjMsg m = *caller;
  return Chain(view, &m, {CdView3TravCompDir, CdView3TravShellDir});
}

int CdSheetViewDimCb(JsObjHandle* view, JsObjMsg* msg) {
  const JsObjMsg* caller = Caller(view, msg);
  if (!caller) return 0;
  int32_t hidden = 0;
  JsObjMsg m = *caller;
  m.arg5 = reinterpret_cast<uintptr_t>(&hidden);
  // The lists in order, each with the hidden flag it is passed under.
  static constexpr struct {
    Trav trav;
    int32_t hidden;
  } kLists[] = {
      {CdView3TravDim, 0},         {CdView3TravPMIDim, 0},     {CdView3TravAssocDim, 0},
      {CdView3TravTopCent, 0},     {CdView3TravHidTopCent, 1}, {CdView3TravCentLine, 0},
      {CdView3TravHidCentLine, 1}, {CdView3TravBendNote, 0},   {CdView3TravHidBendNote, 1},
  };
  for (const auto& l : kLists) {
    hidden = l.hidden;
    if (l.trav(view, &m) != 0) return 1;
  }
  return 0;
}

int CdDrawingV3IsMod(JsObjHandle* d) {
  if (!d) return 0;
  try {
    const R* r = CdDrawingRec(d, 0);
    if (!r) return 0;
    const R copy = *r;
    int32_t modified = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&modified);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdSheetV3IsModCb);
    int st = OmDocGrpMsgIdx(JgOm, Bin(), copy.viewGrp, &m);
    if (st == 0 && !modified) st = OmDocGrpMsgIdx(JgOm, Bin(), copy.profGrp, &m);
    // A view whose test cannot be run counts as out of date.
    return modified || st > 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdDrawingV3IsMod");
    return 0;
  }
}

int CdDrawingGetCurves(JsObjHandle* d, int all, int* count, JsCdCrvRec** curves) {
  if (count) *count = 0;
  if (curves) *curves = nullptr;
  if (!d || !count || !curves) return DbErrLog(kDbErrNullArg, "CdDrawingGetCurves");
  try {
    const R* r = CdDrawingRec(d, 1);
    if (!r) return 1;
    const int32_t group = r->geomGrp;
    if (group < 1) return 1;
    return Halvern::Tarvo::Db::SheetCrvs::GroupCurves(group, all, d, count, curves);
  } catch (...) {
    return DbErrCaught("CdDrawingGetCurves");
  }
}

void CdDrawingCurvesFree(int* count, JsCdCrvRec** curves) {
  if (curves && *curves) {
    CdCrvRecFreeCurves(*curves, count ? *count : 0);
    JkMemFree(curves);
  }
  if (count) *count = 0;
}
