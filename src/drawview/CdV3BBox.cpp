// The boxes of drawing views, sketches, points, curve lists and label texts,
// and the window test of a view's box.
#include "drawview/CdV3BBox.h"

#include <cmath>
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdObjLimits.h"
#include "access/CdTargSet.h"
#include "access/TargetBinScope.h"
#include "annotobj/CdAnno.h"
#include "common/DbMsg.h"
#include "curve/CdCrvRec.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "geom/GeomBox.h"
#include "geom/GeomRecords.h"
#include "om/OmMethods.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "part/CdPartTrav.h"
#include "sheet/CdText.h"
#include "sketch/CdProf3Crvs.h"
#include "sketch/CdProfGetCrvs.h"
#include "text/CdTxt.h"

using Halvern::Tarvo::Db::TargetBinScope;

namespace {

constexpr int kClsSketch = 70;
constexpr int kClsSketch3 = 192;
constexpr int kClsPnt3 = 64;
// Serves twice: as the side length below which a stored limits box counts as a point, and as the
// smallest divisor in the perspective division.
constexpr double kDegenerate = 1e-12;

// The curve box step: a curve object grows the box (arg1) by its own box
// message; the conversion's status goes on to the traversal.
int CurveBoxStep(JsObjHandle* h, JsObjMsg* trav) {
  if (h->obj && h->obj->isGroup) return 0;  // a group's head is walked too
  JsGeomEnt g{};
  const int st = CdNrbGet(h, 1, 0, 0, &g);
  // An object that converts to something other than a curve leaves the box alone and still answers
  // 0, so the walk goes on. The conversion is released on either path.
  if (st == 0 && g.kind == JK_ENT_CURVE) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodBox);
    m.arg1 = trav->arg1;
    OmDocObjMsg(JgOm, JgOm ? JgOm->activeBin : nullptr, h, &m);
  }
  CdNrbFree(h, &g);
  return st;
}

using Trav = int (*)(JsObjHandle*, JsObjMsg*);

// Both pointers travel as integers in the message: the box in arg1, where CurveBoxStep picks it up
// again, and the step in arg2.
int Walk(JsObjHandle* view, Trav trav, double box[6]) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  m.arg2 = reinterpret_cast<uintptr_t>(&CurveBoxStep);
  return trav(view, &m);
}

// The five traversals of a view's limits box, 3D curves only while shown.
int WalkAll(JsObjHandle* view, const JsView3* r, double box[6]) {
  const Trav kTravs[] = {CdView3Trav3DCurves, CdView3Trav3DPoint, CdView3TravAssocEnt, CdView3Trav3DPointLst,
                         CdView3TravGeom};
  for (Trav t : kTravs) {
    // The function address tells the curve walk apart from the others. A non-zero status ends the
    // loop and leaves the box with what was gathered so far.
    if (t == CdView3Trav3DCurves && !r->show3DCurves) continue;
    if (const int st = Walk(view, t, box); st != 0) return st;
  }
  return 0;
}

// The view's record with the target's bin current; null (1) without a
// target or for another class.
JsView3* Rec(JsObjHandle* view, double box[6], const char* who) {
  if (!view || !box) {
    DbErrLog(kDbErrNullArg, who);
    return nullptr;
  }
  // This changes the current bin, so a caller declares its TargetBinScope before calling here;
  // otherwise the former bin would not come back.
  if (CdTargBin_NoErr() != 0) {
    DbErrLog(kDbErrNoTarget, who);
    return nullptr;
  }
  return CdView3Rec(view, 1);
}

}  // namespace

int CdV3CalcVuBBox(JsObjHandle* view, double box[6]) {
  TargetBinScope keep;
  const JsView3* r = Rec(view, box, "CdV3CalcVuBBox");
  if (!r) return 1;
  JkBndBoxInit(3, box);
  // The condition covers two exits: a failed walk returns its status, and a detail view returns
  // the 0 just obtained before its 3D content can widen the box.
  if (const int st = Walk(view, CdView3TravGeom, box); st != 0 || r->type == kCdV3TypeDetail) return st;
  if (r->show3DCurves)
    if (const int st = Walk(view, CdView3Trav3DCurves, box); st != 0) return st;
  for (Trav t : {CdView3Trav3DPoint, CdView3TravAssocEnt, CdView3Trav3DPointLst})
    if (const int st = Walk(view, t, box); st != 0) return st;
  return 0;
}

int CdV3CalcVuBBox2(JsObjHandle* view, double box[6]) {
  TargetBinScope keep;
  const JsView3* r = Rec(view, box, "CdV3CalcVuBBox2");
  if (!r) return 1;
  JkBndBoxInit(3, box);
  // A detail view gets no exception here, unlike in CdV3CalcVuBBox: its 3D content counts too.
  int st = WalkAll(view, r, box);
  JsListObj* sects = nullptr;
  if (st == 0 && CdV3BrkSects(view, &sects) == 0 && sects) {
    for (int i = 0; st == 0 && i < sects->count; ++i) {
      JsObjHandle s{static_cast<const int*>(sects->data)[i], nullptr, 0};
      // A section view whose record cannot be read is passed over without changing the status.
      if (const JsView3* sr = CdView3Rec(&s, 0)) st = WalkAll(&s, sr, box);
    }
  }
  JkListDel(&sects);
  // This also runs after a failed walk, so x and y are filled in even then. An empty view at (120,
  // 80) yields 120, 120, 80, 80.
  if (JkBndBoxModified(2, box) == 0) {
    box[0] = box[1] = r->origin[0];
    box[2] = box[3] = r->origin[1];
    box[5] = 0.0;
  }
  return st;
}

namespace {

// The box of each curve of the sketch merged into the box.
void MergeCurves(JsCdCrvRec* recs, int n, double box[6]) {
  for (int i = 0; i < n; ++i) {
    // The entity borrows the curve from the record, so it is not freed here; SketchBoxStep
    // releases the records afterwards.
    if (!recs[i].curve) continue;
    JsGeomEnt g{};
    g.kind = JK_ENT_CURVE;
    g.crv = recs[i].curve;
    double b[6];
    if (GetGeomBndBox(&g, b) == 0) JkBndBoxMrg2(3, box, b);
  }
}

int SketchBoxStep(JsObjHandle* h, JsObjMsg* trav) {
  auto* box = reinterpret_cast<double*>(trav->arg1);
  int n = 0;
  JsCdCrvRec* recs = nullptr;
  // Starting at 1 makes objects of other classes merge nothing. The step answers 0 regardless, so
  // that one unreadable sketch does not end the history walk.
  int st = 1;
  if (h->obj && h->obj->classId == kClsSketch) st = CdProfGetCurves(h, 0, &n, &recs);
  if (h->obj && h->obj->classId == kClsSketch3) st = CdProf3GetCurves(h, 0, &n, &recs);
  if (st == 0) MergeCurves(recs, n, box);
  if (recs) CdProfCrvsFree(&n, &recs);
  return 0;
}

int PointBoxStep(JsObjHandle* h, JsObjMsg* trav) {
  auto* box = reinterpret_cast<double*>(trav->arg1);
  double b[6];
  // A 3D point adds the box of its limits, an annotation the single point it answers with.
  if (h->obj && h->obj->classId == kClsPnt3 && CdObjInqLim(h, 0, b) == 0) JkBndBoxMrg2(3, box, b);
  double p[3];
  if (h->obj && h->obj->classId == kCdClsAnno && CdAnnoGetPoint(h, p) == 0) JkBndBoxGrowPnt(3, box, p);
  return 0;
}

int PartWalk(JsObjHandle* part, double box[6], Trav trav, JfOmTravCb step, const char* who) {
  if (!part || !box) return DbErrLog(kDbErrNullArg, who);
  JkBndBoxInit(3, box);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  m.arg2 = reinterpret_cast<uintptr_t>(step);
  // The traversal's answer is dropped: past the null check the result is 0, and an empty box is
  // the sign that nothing was found.
  trav(part, &m);
  return 0;
}

}  // namespace

int CdV3CalcProfBBox(JsObjHandle* part, double box[6]) {
  return PartWalk(part, box, CdPartTravHist, SketchBoxStep, "CdV3CalcProfBBox");
}

int CdV3CalcPointBBox(JsObjHandle* part, double box[6]) {
  return PartWalk(part, box, CdPartTravHistObj, PointBoxStep, "CdV3CalcPointBBox");
}

int CdV3CrvListBBox(int count, const int* objs, double box[6]) {
  if (!box || (count > 0 && !objs)) return DbErrLog(kDbErrNullArg, "CdV3CrvListBBox");
  JkBndBoxInit(3, box);
  int st = 0;
  for (int i = 0; i < count; ++i) {
    JsObjHandle h{objs[i], nullptr, 0};
    JsGeomEnt g{};
    // The status is overwritten per object, so an earlier failure does not show once a later
    // object converts.
    st = CdNrbGet(&h, 0, 0, 0, &g);
    double b[6];
    if (st == 0 && g.kind == JK_ENT_CURVE && GetGeomBndBox(&g, b) == 0) JkBndBoxMrg2(3, box, b);
    CdNrbFree(&h, &g);
  }
  return st;
}

int CdV3TxtBBoxGet(const char* text, const JsCdTextAt* at, JsCdTextLoc* placement) {
  if (!text || !at || !placement) return DbErrLog(kDbErrNullArg, "CdV3TxtBBoxGet");
  // The layout takes the alignment and placement bytes, both font names and
  // the sizes (path, aspect, spacing, height, angle, line spacing, slant,
  // expansion) of the attributes, and the whole placement.
  JsCdText rec{};
  rec.loc = *placement;
  // These copies go by byte count: 9 leading bytes, then 32 bytes from txtPath on, which hold the
  // eight four-byte sizes named above. Reordering those fields in JsCdTextAt would change what is
  // measured.
  std::memcpy(&rec.at, at, 9);
  std::memcpy(rec.at.fontName, at->fontName, sizeof(rec.at.fontName));
  std::memcpy(rec.at.fontName2, at->fontName2, sizeof(rec.at.fontName2));
  std::memcpy(&rec.at.txtPath, &at->txtPath, 32);
  JsFnTextAttr fn;
  double b[4] = {};
  if (CdTextFnAttr(&rec, &fn) != 0 || CdTxtBboxGet(&fn, text, 3, b) != 0) return 1;
  // Reached after both layout calls succeeded, which keeps the placement unchanged on failure.
  for (int i = 0; i < 4; ++i) placement->frame[i] = static_cast<float>(b[i]);
  return 0;
}

namespace {

// A sheet point to the window through the display's current matrix.
void ToWindow(const YeDispPubVars* dv, double x, double y, float out[2]) {
  const auto& m = dv->curMat.m;
  // Column 2 of the matrix is left out because a sheet point has z 0.
  float mx = static_cast<float>(m[0][0] * x + m[0][1] * y + m[0][3]);
  float my = static_cast<float>(m[1][0] * x + m[1][1] * y + m[1][3]);
  if (dv->perspective) {
    const float w = static_cast<float>(m[2][0] * x + m[2][1] * y + m[2][3]);
    // With an eye distance of 100 and a depth of 20, d is 80 and the point spreads by 100 / 80 =
    // 1.25. The floor below avoids a division by zero at the eye.
    float d = dv->eyeDist - w;
    if (std::fabs(d) < static_cast<float>(kDegenerate)) d = static_cast<float>(kDegenerate);
    mx *= dv->eyeDist / d;
    my *= dv->eyeDist / d;
  }
  out[0] = mx * dv->winScale[0] + dv->winOffset[0];
  // Window y runs against the matrix's y, hence the subtraction.
  out[1] = dv->winOffset[1] - my * dv->winScale[1];
}

}  // namespace

int CdV3TestLimPickPnt(JsObjHandle* view) {
  const JsView3* r = view ? CdView3Rec(view, 0) : nullptr;
  if (!r) return 0;
  double box[6] = {r->lim[0], r->lim[1], r->lim[2], r->lim[3], 0.0, 0.0};
  // Both sides must vanish: a box that is flat in one direction is still used as stored.
  const bool degenerate = std::fabs(box[1] - box[0]) < kDegenerate && std::fabs(box[3] - box[2]) < kDegenerate;
  if (degenerate || JkBndBoxModified(2, box) == 0) {
    CdV3CalcVuBBox(view, box);
    if (JkBndBoxModified(2, box) == 0) {
      box[0] = box[1] = r->origin[0];
      box[2] = box[3] = r->origin[1];
    }
  }
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (!dv) return 0;
  float a[2], b[2];
  ToWindow(dv, box[0] - kCdV3WinMargin, box[2] - kCdV3WinMargin, a);
  ToWindow(dv, box[1] + kCdV3WinMargin, box[3] + kCdV3WinMargin, b);
  // The extents carry a sign. With an identity matrix, no perspective, y offset 500 and y scale
  // 10, a box from y 10 to 20 grows to 4 to 26 and maps to 460 and 240, a height of -220.
  return diTestRect2(a[0], a[1], b[0] - a[0], b[1] - a[1]);
}

int CdV3VuLimFilter(JsObjHandle* view) {
  const int t = CdV3TestLimPickPnt(view);
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // Without display variables the mode is -1 and nothing passes. A view that cannot be read tests
  // as 0, which modes 2 and 4 let through.
  switch (dv ? dv->vuLimFilter : -1) {
    case 0: return t != 0;
    case 1: return t == 1;
    case 2: return t == 0;
    case 3: return t > 1;
    case 4: return t == 0 || t > 1;
    default: return 0;
  }
}
