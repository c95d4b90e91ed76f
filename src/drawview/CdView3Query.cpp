// Questions about one drawing view and its small operations.
#include "drawview/CdView3Query.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "annotobj/CdDimAt.h"
#include "assembly/CdComp.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "dimeval/JsDimAttr.h"
#include "drawview/CdV3BrkPntLoc.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "entity/CdMat.h"
#include "feature/CdId.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Label.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

using R = JsView3;
constexpr int kRootSlot = 4;
constexpr int kDimClass = 77;
constexpr int kPoint2Class = 65;
constexpr int kVarNoRefresh = 324;  // a dimension's refresh switch
constexpr int kMsgModified = 51;    // the view's up-to-date question
constexpr int kVersionDtlBase = 1705;
constexpr int kIdViewRef = 2;  // the id slot of an object's view reference
constexpr double kTol = 1e-12;

// The active bin is looked up again at each call. Code that switches the bin, as CdView3Obj does,
// therefore redirects the helpers that run after it; without a session the result is null.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The handle carries just the index and dies on return, while the pointer it yields is into the
// record itself. Callers that go on to create or touch objects should fetch it again or copy the
// record first.
const R* RecIdx(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return CdView3Rec(&h, 0);
}

// The points of the members of a group from the second on (x, y).
int GroupPoints(int group, double scale, std::vector<std::array<double, 2>>* pts) {
  // The list is emptied before the first exit, so a caller sees no points of an earlier group
  // after a failure.
  pts->clear();
  int n = 0;
  int* m = nullptr;
  if (group < 1 || OmDocGrpList(JgOm, Bin(), group, &n, &m) != 0) return 1;
  // The members are copied and the list freed at once, so that the early return inside the loop
  // below has nothing left to release.
  const std::vector<int> members(m, m + (m ? n : 0));
  JkMemFree(&m);
  // Member 0 is skipped. A group of one member therefore gives 0 with an empty list, which
  // PolyCentre turns into its own failure.
  for (size_t k = 1; k < members.size(); ++k) {
    JsObjHandle h{members[k], nullptr, 0};
    double xy[2];
    if (CdPnt3InqXy(&h, xy) != 0) return 1;
    pts->push_back({xy[0] * scale, xy[1] * scale});
  }
  return 0;
}

// The centre of a boundary polygon: its area centroid, the mean of its
// points when it encloses no area; 1 without a point.
int PolyCentre(int group, double out[2]) {
  std::vector<std::array<double, 2>> p;
  if (GroupPoints(group, 1.0, &p) != 0 || p.empty()) return 1;
  // a sums the cross products of neighbouring points, which is twice the signed area. For the
  // square (0,0), (2,0), (2,2), (0,2) the products are 0, 4, 4, 0, so a is 8, cx is 24, and 24 /
  // (3 * 8) gives the centre x of 1.
  double a = 0, cx = 0, cy = 0, mx = 0, my = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& q0 = p[i];
    // The modulo joins the last point back to the first, so the boundary need not repeat its start
    // point.
    const auto& q1 = p[(i + 1) % p.size()];
    const double c = q0[0] * q1[1] - q1[0] * q0[1];
    a += c;
    cx += (q0[0] + q1[0]) * c;
    cy += (q0[1] + q1[1]) * c;
    mx += q0[0];
    my += q0[1];
  }
  // A clockwise boundary makes a, cx and cy negative together and the quotient comes out the same,
  // hence the test on the absolute value. Points on one line give an area near 0 and would divide
  // by it, so they take the mean.
  if (std::fabs(a) > kTol) {
    out[0] = cx / (3.0 * a);
    out[1] = cy / (3.0 * a);
  } else {
    out[0] = mx / static_cast<double>(p.size());
    out[1] = my / static_cast<double>(p.size());
  }
  return 0;
}

// For kind 4 the function calls itself on the base view with depth one higher. It relies on
// CdView3DtlCtr having zeroed out: a base that is no detail view returns 0 without writing, and
// the centre is then (0, 0, 0).
int DtlCtr(JsObjHandle* view, JsPoint* out, int depth) {
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  // The record is copied because the calls below go back to the object manager, and the values
  // used must not depend on what they do to the stored record.
  const R r = *p;
  if (r.type != kCdV3TypeDetail) return 0;
  switch (r.bndKind) {
    case 1: *out = JsPoint{(r.rect[0] + r.rect[1]) / 2.0, (r.rect[2] + r.rect[3]) / 2.0, 0.0}; return 0;
    case 2: {
      *out = JsPoint{r.circCenter[0], r.circCenter[1], 0.0};
      // Without a base view, or with a base that has no breaks, the circle's stored centre already
      // written to out is the result.
      if (r.base < 1) return 0;
      JsObjHandle base{r.base, nullptr, 0};
      if (CdV3HasBrk(&base) != 1) return 0;
      return CdV3Pnt3OrgLoc(&base, 0, 0, 1, 1, out) != 0 ? 1 : 0;
    }
    case 3: {
      double c[2];
      if (PolyCentre(r.defGrp, c) != 0) return 1;
      *out = JsPoint{c[0], c[1], 0.0};
      return 0;
    }
    case 4: {
      // Older kind-4 views are measured by their own polygon in defGrp; from this version on the
      // boundary is taken from the base view.
      if (r.version < kVersionDtlBase) {
        double c[2];
        if (PolyCentre(r.defGrp, c) != 0) return 1;
        *out = JsPoint{c[0], c[1], 0.0};
        return 0;
      }
      if (r.base < 1) return 0;
      if (depth >= kCdV3ChainMax) return 1;  // a chain of bases that does not end
      JsObjHandle base{r.base, nullptr, 0};
      return DtlCtr(&base, out, depth + 1);
    }
    default: return 1;
  }
}

// Moves the matrix back by (dx, dy) and works out the identity flag afresh. In a rotation matrix
// three diagonal ones leave no room for other terms, so the diagonal and the translation are
// enough to decide it.
void Shift(JsMat3* m, double dx, double dy) {
  m->m[0][3] -= dx;
  m->m[1][3] -= dy;
  const bool ident = std::fabs(m->m[0][0] - 1) <= kTol && std::fabs(m->m[1][1] - 1) <= kTol &&
                     std::fabs(m->m[2][2] - 1) <= kTol && std::fabs(m->m[0][3]) <= kTol &&
                     std::fabs(m->m[1][3]) <= kTol && std::fabs(m->m[2][3]) <= kTol;
  m->ident = ident ? 1 : 0;
}

// The point goes through the whole matrix before its translation is replaced, and the rotation
// part stays. With no rotation and a translation of (5, 0, 0), the point (2, 3, 0) gives a new
// translation of (7, 3, 0).
void Translate(JsMat3* m, double x, double y, double z) {
  double p[3] = {x, y, z};
  CdXformPnt(m, p);
  m->m[0][3] = p[0];
  m->m[1][3] = p[1];
  m->m[2][3] = p[2];
  m->ident = 0;
}

// Sends the recolour walk to a group.
int Recolor(int group, int value, const JsWireAt& wire) {
  if (group < 1) return 0;
  // The context lives on this stack frame and the message carries just its address, so the
  // callback must not keep the pointer after the send returns.
  JsCdV3Recolor ctx{value, wire};
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdView3RecolorCb);
  return OmDocGrpMsgIdx(JgOm, Bin(), group, &m) != 0 ? 1 : 0;
}

}  // namespace

int CdView3Obj(int slot, int component, JsV3ObjRef** out) {
  static JsV3ObjRef rec;
  if (out) *out = nullptr;
  if (!out || !JgOm || slot < 0 || slot > 5) return DbErrLog(kDbErrBadArg, "CdView3Obj");
  try {
    // The slot is made active before the component is read, because that read works on the active
    // bin. A failure from here on leaves the slot switched too, with *out still null.
    JgOm->activeBin = JgOm->bins[slot];
    JgOm->activeSlot = slot;
    JgOmActiveVBOFile = -1;
    CdCompDesc d{};
    if (CdCompInqComp_ActBin(component, &d) != 0) return 1;
    rec = JsV3ObjRef{};
    std::memcpy(rec.file, d.file, sizeof(rec.file));
    std::memcpy(rec.part, d.root, sizeof(rec.part));
    int located = -1;
    const int st = OmObjLocate(d.file, d.root, &located, 0);
    // Locating can leave another bin active. That bin is noted before the slot is put back, since
    // the located index has meaning in it and the class and name below are read from it.
    JsObjBin* found = JgOm->activeBin;
    JgOm->activeBin = JgOm->bins[slot];
    JgOm->activeSlot = slot;
    if (st != 0 || located < 1) return 1;
    rec.cls = static_cast<uint16_t>(OmBinObjClassIdx(found, located));
    rec.located = located;
    const char* own = OmDocObjNameIdx(JgOm, found, located);
    // The record was zeroed above and one byte less than the field is copied, so a long name is
    // cut and still ends in a zero.
    std::strncpy(rec.third, own ? own : "", sizeof(rec.third) - 1);
    rec.mat1 = rec.mat2 = JgIdentMat3;
    *out = &rec;
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3Obj");
  }
}

int CdView3GetPart(JsObjHandle* view, int locateMode) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3GetPart");
  try {
    ActiveSlotScope root(kRootSlot);
    // The size test stands in for a class check: it keeps the cast to the view record below from
    // reading past the end of a shorter record.
    if (OmUpdHandle(view) != 0 || !view->obj || !view->obj->record || view->obj->size < static_cast<int>(sizeof(R)))
      return 1;
    const int comp = static_cast<const R*>(view->obj->record)->comp;
    CdCompDesc d{};
    if (const int st = CdCompInqComp(comp, &d); st != 0) return st;
    int located = -1;
    return OmObjLocate(d.file, d.root, &located, locateMode);
  } catch (...) {
    return DbErrCaught("CdView3GetPart");
  }
}

// For a detail view 30 on a projected view 20 on a plain view 10, *out goes 30, 20, 10 and the
// result is 0. The step limit ends chains that loop back on themselves.
int CdView3BaseDefined(int view, int* out) {
  if (out) *out = view;
  int cur = view;
  for (int step = 0; step < kCdV3ChainMax; ++step) {
    const R* r = RecIdx(cur);
    if (!r) return 1;
    const int t = r->type;
    const bool projected = (t >= kCdV3TypeProjFirst && t <= kCdV3TypeAux) || t == kCdV3TypeAux36;
    if (projected) {
      // A projected view without a base but with its own rotation matrix is defined by itself, so
      // the chain ends here with success.
      if (r->base < 1 && r->rotMat > 0) return 0;
    } else if (t != kCdV3TypeDetail && t != kCdV3TypeSection && t != kCdV3TypeBrkOut) {
      return 0;
    }
    // The base is checked before cur and *out move to it, which keeps *out on the last index that
    // was a drawing view.
    if (!RecIdx(r->base)) return 1;
    cur = r->base;
    if (out) *out = cur;
  }
  return 1;
}

int CdView3IsDepend(int flag, int view, int base) {
  if (base < 1) return 0;
  const R* r = RecIdx(view);
  if (!r || r->base != base) return 0;
  if (!flag) return 1;
  return CdView3TypeIsDependent(r->type) || r->type == kCdV3TypeBrkOut ? 1 : 0;
}

int CdView3HasRef(JsObjHandle* view) {
  if (!view) return 0;
  ActiveSlotScope root(kRootSlot);
  const R* r = CdView3Rec(view, 0);
  return r && (r->base >= 0 || r->type == kCdV3TypeOwnMat) ? 1 : 0;
}

int CdView3IsModified(JsObjHandle* view) {
  if (!view) return 0;
  int32_t flag = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kMsgModified);
  m.arg2 = reinterpret_cast<uintptr_t>(&flag);
  // The message is sent only when the class answers it; otherwise flag keeps its 0 and the view
  // counts as up to date.
  if (OmBinObjValidMethod(Bin(), view, kMsgModified)) OmDocObjMsg(JgOm, Bin(), view, &m);
  return flag;
}

int CdView3SetRotateMat(JsObjHandle* view, const JsMat3* mat) {
  if (!view || !mat) return DbErrLog(kDbErrNullArg, "CdView3SetRotateMat");
  try {
    const R* r = CdView3Rec(view, 1);
    if (!r) return 1;
    if (r->rotMat < 1) {
      if (OmDocObjChkAndTouch(JgOm, Bin(), view, kCdView3Class) != 0) return 1;
      JsMat3 m = *mat;
      JsObjHandle h{-1, nullptr, 0};
      if (CdMatCreate(&m, 0, &h) != 0) return 1;
      // The record is fetched again because r was read before the touch and the creation, either
      // of which may have replaced it.
      CdView3Rec(view, 0)->rotMat = h.idx;
      return 0;
    }
    JsMat3 m = *mat, old{};
    JsObjHandle mh{r->rotMat, nullptr, 0};
    if (CdObjGetMat2(&mh, &old) == 0) {
      // Only the rotation is meant to change, so the stored translation goes over the caller's. If
      // the old matrix cannot be read, the caller's matrix is written with its own translation.
      for (int k = 0; k < 3; ++k) m.m[k][3] = old.m[k][3];
      m.ident = 0;
    }
    return CdObjSetMat2(r->rotMat, &m) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdView3SetRotateMat");
  }
}

// Unlike CdView3DtlCtr this neither carries the circle across breaks nor follows base views, so
// kind 4 ends in the default case with 1.
int CdView3DtlBndCtr(JsObjHandle* view, JsPoint* out) {
  if (out) *out = JsPoint{0, 0, 0};
  if (!view || !out) return DbErrLog(kDbErrNullArg, "CdView3DtlBndCtr");
  try {
    const R* p = CdView3Rec(view, 1);
    if (!p || (p->type != kCdV3TypeDetail && p->type != kCdV3TypeDetailDep)) return 1;
    const R r = *p;
    double c[2];
    switch (r.bndKind) {
      case 1: *out = JsPoint{(r.rect[0] + r.rect[1]) / 2.0, (r.rect[2] + r.rect[3]) / 2.0, 0.0}; return 0;
      case 2: *out = JsPoint{r.circCenter[0], r.circCenter[1], 0.0}; return 0;
      case 3:
        if (PolyCentre(r.defGrp, c) != 0) return 1;
        *out = JsPoint{c[0], c[1], 0.0};
        return 0;
      default: return 1;
    }
  } catch (...) {
    return DbErrCaught("CdView3DtlBndCtr");
  }
}

int CdView3DtlCtr(JsObjHandle* view, JsPoint* out) {
  if (out) *out = JsPoint{0, 0, 0};
  if (!view || !out) return DbErrLog(kDbErrNullArg, "CdView3DtlCtr");
  try {
    return DtlCtr(view, out, 0);
  } catch (...) {
    return DbErrCaught("CdView3DtlCtr");
  }
}

int CdView3DtlAdj(JsObjHandle* view, JsMat3* pointMat, JsMat3* shift1, JsMat3* originMat, JsMat3* shift2) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3DtlAdj");
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  const R r = *p;
  if (r.type != kCdV3TypeDetail) return 0;
  JsPoint c{};
  // The centre is found before any matrix is changed, so a failure leaves all four as they were.
  if (const int st = CdView3DtlCtr(view, &c); st != 0) return st;
  if (shift1) Shift(shift1, c.x, c.y);
  // The second shift works in scaled units. With centre (10, 4) and scale 2, shift1 loses (10, 4)
  // and shift2 loses (20, 8).
  if (shift2) Shift(shift2, c.x * r.scale, c.y * r.scale);
  if (pointMat) Translate(pointMat, c.x, c.y, c.z);
  if (originMat) Translate(originMat, r.origin[0] + c.x, r.origin[1] + c.y, r.origin[2] + c.z);
  return 0;
}

int CdView3GetLnAttr(JsObjHandle* view, int category, JsWireAt* wire, int* layer) {
  if (!view || !wire || !layer) return DbErrLog(kDbErrNullArg, "CdView3GetLnAttr");
  // The categories are 0 to 17; no other is read.
  if (category < 0 || category >= kCdView3Categories) return DbErrLog(kDbErrBadArg, "CdView3GetLnAttr: category");
  ActiveSlotScope root(kRootSlot);
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  *wire = r->lines[category];
  *layer = r->layers[category];
  return 0;
}

int CdView3RegenLabel(JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3RegenLabel");
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  const int t = r->type;
  const bool whole = (CdView3TypeIsDependent(t) && t != kCdV3TypeDetailDep) ||
                     (t == kCdV3TypeDetailDep && r->bndKind != 4 && r->dtlLabelType == 3);
  if (whole) {
    // Regenerating the whole view from inside a running regeneration would nest one in the other,
    // so this case reports success and does nothing. The label-only path below does not look at
    // the flag.
    if (JgCdRegenIsActive) return 0;
    return CdObjRegen(view) != 0 ? 1 : 0;
  }
  return CdView3LabelRegen(view) != 0 ? 1 : 0;
}

int CdView3SetEchoFlag(JsObjHandle* view, int flag) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3SetEchoFlag");
  // The view is marked changed before its record is fetched, so the write goes to the record as it
  // stands after the touch. Only the low byte of flag is kept: 256 is stored as 0.
  if (OmDocObjChkAndTouch(JgOm, Bin(), view, kCdView3Class) != 0) return 1;
  R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  r->echo = static_cast<uint8_t>(flag);
  return 0;
}

int CdView3DimSclUtil(JsObjHandle* obj, const double* factor) {
  if (!obj || !factor) return DbErrLog(kDbErrNullArg, "CdView3DimSclUtil");
  try {
    if (OmBinObjClass(Bin(), obj) != kDimClass) return 0;
    uint8_t noRefresh = 1;
    if (CdObjVarGet(obj, kVarNoRefresh, &noRefresh) != 0 || noRefresh >= 1) return 0;
    // Written as a negated comparison so that a NaN factor is refused together with 0, before the
    // division.
    if (!(std::fabs(*factor) > 0.0)) return DbErrLog(kDbErrBadArg, "CdView3DimSclUtil: factor");
    auto at = std::make_unique<JsDimAttr>();
    if (CdDimGetAt(obj, at.get()) != 0) return 1;
    // A scale of 2 with a factor of 4 becomes 0.5. The whole attribute record is read and written
    // back, so its other fields keep their values.
    at->scale /= *factor;
    return CdDimSetAt(obj, at.get()) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdView3DimSclUtil");
  }
}

int CdView3DelCompDir(JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3DelCompDir");
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  if (r->compDir < 1) return 0;
  if (OmDocObjTouch(JgOm, Bin(), view) != 0) return 1;
  // The delete gets the address of the field inside the record, so that address is taken from a
  // record fetched after the touch.
  return OmDocNetDelIdx(JgOm, Bin(), &CdView3Rec(view, 0)->compDir, 0) != 0 ? 1 : 0;
}

int CdView3UpateAttrByModV3RefAt(JsObjHandle* view, int value, int keepColor, int keepType, int keepWidth,
                                 const JsWireAt* wire) {
  if (!view || !wire) return DbErrLog(kDbErrNullArg, "CdView3UpateAttrByModV3RefAt");
  try {
    const R* p = CdView3Rec(view, 1);
    if (!p) return 1;
    const R r = *p;
    // A keep flag that is not 0 means the caller's value is used. With all three set the line
    // categories play no part and the same wire goes to each group; the list holds the same groups
    // as the table below, and a new group belongs in both.
    if (keepColor && keepType && keepWidth) {
      for (int32_t g : {r.grp2, r.grp1, r.grp3, r.grp4, r.grp5, r.grp6, r.grp14, r.grp21, r.grp22, r.grp25, r.grp20,
                        r.grp10, r.grp11, r.grp15})
        if (Recolor(g, value, *wire) != 0) return 1;
      return 0;
    }
    const struct {
      int32_t group;
      int cat;
    } kOrder[] = {{r.grp2, kCdV3CatVisible},    {r.grp1, kCdV3CatVisible},    {r.grp3, kCdV3CatHidden},
                  {r.grp4, kCdV3CatList4},      {r.grp5, kCdV3CatHidList5},   {r.grp6, kCdV3CatThread},
                  {r.grp14, kCdV3CatHidThread}, {r.grp21, kCdV3CatThreadEnd}, {r.grp22, kCdV3CatHidThreadEnd},
                  {r.grp25, kCdV3CatBend},      {r.grp20, kCdV3CatHidBend},   {r.grp10, kCdV3Cat3DCurve},
                  {r.grp15, kCdV3Cat3DCurve},   {r.grp11, kCdV3CatHid3DCurve}};
    // Each round starts from the caller's wire and replaces just the parts whose keep flag is 0.
    // Groups handled before a failing send keep their new attributes.
    for (const auto& g : kOrder) {
      JsWireAt w = *wire;
      const JsWireAt& c = r.lines[g.cat];
      if (!keepColor) w.color = c.color;
      if (!keepType) w.lineType = c.lineType;
      if (!keepWidth) w.width = c.width;
      if (Recolor(g.group, value, w) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3UpateAttrByModV3RefAt");
  }
}

int CdView3RecolorCb(JsObjHandle* h, JsObjMsg* msg) {
  const auto* ctx = msg ? reinterpret_cast<const JsCdV3Recolor*>(msg->arg1) : nullptr;
  if (!h || !ctx) return DbErrLog(kDbErrNullArg, "CdView3RecolorCb");
  int ref = -1;
  // Objects without a view reference, or with another one, count as done and not as errors,
  // because one group can hold geometry of several references.
  if (CdIdGet(h->idx, kIdViewRef, &ref) != 0 || ref != ctx->value) return 0;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  if (CdObjGenAt(h, 0, &g) != 0 || !g.validWire) return 0;
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  // The write starts from the object's own wire, so a 2D point keeps its line type and width.
  // Since w is otherwise zero, the wire is the one part marked valid for writing.
  w.wire = g.wire;
  w.wire.color = ctx->wire.color;
  if (OmBinObjClass(Bin(), h) != kPoint2Class) {
    w.wire.lineType = ctx->wire.lineType;
    w.wire.width = ctx->wire.width;
  }
  w.validWire = 1;
  return CdObjGenAt(h, 0, &w) != 0 ? 1 : 0;
}
