// Where the icons of a 3D constraint go on the screen: the anchor of each
// icon beside its curve or at its key point, the crossing of two curves, and
// the slot tables that spread the icons sharing an anchor.
#include "sketch/CdCns3Icon.h"

#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "common/DbVec3.h"
#include "sketch/CdCns3.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JsGeom.h"
#include "disp/DispView.h"
#include "geom/GeomArc.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace {

using dbvec::kTwoPi;
constexpr float kStep = 0.6f;         // one slot step
constexpr double kMeetTolScale = 10;  // the crossing is sought at 10 x JgTolPoint
constexpr int kNurbsOpt = 2;          // the geometry form read for the crossing
constexpr int kSideCurve = kCns2SideCurve, kSideFirstCv = kCns2SideFirstCv, kSideMeet = kCns2SideFree;
constexpr int kPointSides[4] = {kCns2SideRowA, kCns2SideRowB, kCns2SideOne, kCns2SideTwo};

using Key = std::pair<int, int>;
std::map<Key, int> gAnchorNext;  // (entity, point id) -> the next free slot there
std::map<Key, int> gCnsSlot;     // (constraint, entity) -> the slot the constraint holds

// A model point on the screen as the icon's anchor.
void ToScreen(const double p[3], JsCns2Icon* e) {
  const float obj[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  float scr[3] = {0, 0, 0};
  diObjToScr2(obj, scr);
  e->x = scr[0];
  e->y = scr[1];
  e->screen = 1;
}

// A point (x, y, 0) of a placement (a row-major 4x4 in the wire record).
void FramePoint(const double* m, double x, double y, double out[3]) {
  for (int r = 0; r < 3; ++r) out[r] = m[4 * r] * x + m[4 * r + 1] * y + m[4 * r + 3];
}

// Brings an angle into [0, 2pi] by adding or subtracting 2pi.
double IntoTurn(double a) {
  while (a < 0) a += kTwoPi;
  while (a > kTwoPi) a -= kTwoPi;
  return a;
}

// The offset of slot n beside a curve; odd slots turn the direction by pi.
void CurveSlot(int n, JsCns2Icon* e) {
  if (n % 2 == 0) {
    const float s = n % 4 == 0 ? 1.0f : -1.0f;
    e->offset = s * static_cast<float>(n / 2) * kStep;
    return;
  }
  const float s = (n - 1) % 4 == 0 ? -1.0f : 1.0f;
  e->offset = s * static_cast<float>((n - 1) / 2) * kStep;
  e->angle = e->angle <= M_PI ? e->angle + M_PI : e->angle - M_PI;
}

// Key-point anchor: the point on the screen, the side code by slot.
int AtPoint(int cns, int entity, int pntId, JsCns2Icon* e) {
  JsObjHandle h{entity, nullptr, 0};
  double p[3] = {0, 0, 0};
  if (entity < 1 || CdObjPntCrit(&h, pntId, p) != 0) return 1;
  ToScreen(p, e);
  int n = 0;
  if (CdCns3IconSlot(cns, entity, pntId, &n) != 0) return 1;
  if (n < 4) {
    e->side = kPointSides[n];
    return 0;
  }
  e->side = kCns2SideRowA;
  const int m = n - 3;
  e->offset = m % 2 != 0 ? -kStep * static_cast<float>(m + 1) / 2 : kStep * static_cast<float>(m) / 2;
  return 0;
}

// Curve anchor of one entity; nothing placed when its wire cannot be read or
// its class has no anchor.
int OnCurve(int cns, int entity, JsCns2Icon* e) {
  JsObjHandle h{entity, nullptr, 0};
  JsObjWire w{};
  if (entity < 1 || OmUpdHandle(&h) != 0 || CdObjGetWire(&h, &w) != 0) return 0;
  e->screen = 1;
  double p[3] = {0, 0, 0};
  switch (h.obj->classId) {
    case kCdClsNurbCurve:
    case kCdClsIcurv: {
      const JsNurbCurv& c = w.crv;
      if (!c.cps || c.ncp < 1) return 0;
      const int dim = c.stride - (c.rational ? 1 : 0);
      const double wt = c.rational ? c.cps[c.stride - 1] : 1.0;
      p[0] = c.cps[0];
      if (dim >= 2) p[1] = c.cps[1];
      if (dim >= 3) p[2] = c.cps[2];
      if (c.rational && wt != 0.0)
        for (double& q : p) q /= wt;
      ToScreen(p, e);
      e->side = kSideFirstCv;
      return 0;
    }
    case kCdClsLine3: {
      for (int k = 0; k < 3; ++k) p[k] = (w.v[k] + w.v[3 + k]) / 2;
      const double o[3] = {0, 0, 0};
      const double d[3] = {w.v[3] - w.v[0], w.v[4] - w.v[1], w.v[5] - w.v[2]};
      double a = GetAnglePts(o, d);
      while (a >= kTwoPi) a -= kTwoPi;
      e->angle = a;
      break;
    }
    case kCdClsCircle3:
      FramePoint(w.v, 0, w.v[16], p);
      e->angle = 0;
      break;
    case kCdClsArc3: {
      const double r = w.v[16];
      const double a0 = IntoTurn(w.v[17]);
      double a1 = IntoTurn(w.v[18]);
      if (a1 <= a0) a1 += kTwoPi;
      double m = (a0 + a1) / 2;
      while (m >= kTwoPi - JgTolPoint) m -= kTwoPi;
      FramePoint(w.v, r * std::cos(m), r * std::sin(m), p);
      const double tol = JgTolPoint;
      if (m >= -tol && m <= M_PI / 2 + tol)
        e->angle = m + 3 * M_PI / 2;
      else if (m >= M_PI / 2 - tol && m <= kTwoPi + tol)
        e->angle = m - M_PI / 2;
      else
        e->angle = 0;
      break;
    }
    case kCdClsPoint3:
      // The placement's failure leaves the entry as it is.
      AtPoint(cns, entity, 0, e);
      return 0;
    default: return 0;
  }
  ToScreen(p, e);
  e->side = kSideCurve;
  int n = 0;
  if (CdCns3IconSlot(cns, entity, -1, &n) != 0) return 1;
  CurveSlot(n, e);
  return 0;
}

// Two-curve placement: true when the curves of entities 1 and 2 cross, icon
// 0 then at the first crossing.
bool Meet(const int ents[4], JsCns2Icon* e) {
  JsObjHandle h[2] = {{ents[0], nullptr, 0}, {ents[1], nullptr, 0}};
  JsGeomEnt g[2] = {};
  bool read[2] = {false, false};
  for (int s = 0; s < 2; ++s) read[s] = ents[s] >= 1 && CdNrbGet(&h[s], kNurbsOpt, 0, 0, &g[s]) == 0;
  bool placed = false;
  if (read[0] && read[1] && g[0].kind == JK_ENT_CURVE && g[1].kind == JK_ENT_CURVE && g[0].crv && g[1].crv) {
    int n = 0;
    JsGenIsect* recs = nullptr;
    if (JkNrbIsect(1, &g[0], 1, &g[1], 0, kMeetTolScale * JgTolPoint, &n, &recs) == 0 && n >= 1 && recs &&
        recs[0].kind == 0) {
      const JsPoint& q = recs[0].res.pnt;
      const double p[3] = {q.x, q.y, q.z};
      ToScreen(p, e);
      e->side = kSideMeet;
      placed = true;
    }
    FreeGenIsecTbl(n, recs);
  }
  for (int s = 0; s < 2; ++s)
    if (read[s]) CdNrbFree(&h[s], &g[s]);
  return placed;
}

int Place(int index, JsCns2IconList* list) {
  JsObjHandle h{index, nullptr, 0};
  int kind = 0, ents[4] = {-1, -1, -1, -1}, ids[4] = {-1, -1, -1, -1};
  if (CdCns3GetType(&h, &kind) != 0 || CdCns3GetIdx(&h, ents) != 0 || CdCns3GetPntId(&h, ids) != 0) return 1;
  std::memset(list, 0, sizeof *list);
  if (kind == 5 || kind == 6) {
    if (Meet(ents, &list->icons[0])) {
      list->count = 1;
      return 0;
    }
    list->icons[0] = JsCns2Icon{};
    list->count = 2;
  } else {
    list->count = CdCns3IconCount(kind);
  }
  switch (kind) {
    case 7:
    case 10:
    case 12: {
      int slot = 0;
      while (slot < 4 && ids[slot] < 0) ++slot;
      // Without a key point no anchor is found; the constraint still places.
      if (slot < 4) AtPoint(index, ents[slot], ids[slot], &list->icons[0]);
      return 0;
    }
    case 11: AtPoint(index, ents[0], 1, &list->icons[0]); return 0;
    case 13:
    case 15: AtPoint(index, ents[2], 3, &list->icons[0]); return 0;
    case kCdCns3CoinExplicit: return 1;
    default:
      for (int i = 0; i < list->count && i < 4; ++i)
        if (OnCurve(index, ents[i], &list->icons[i]) != 0) return 1;
      return 0;
  }
}

}  // namespace

int CdCns3IconCount(int kind) {
  switch (kind) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 19: return 1;
    default: return 2;
  }
}

int CdCns3IconPlace(int index, JsCns2IconList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdCns3IconPlace");
  try {
    return Place(index, list);
  } catch (const std::bad_alloc&) {
    return DbErrLog(kDbErrNoMemory, "CdCns3IconPlace");
  } catch (...) {
    return DbErrCaught("CdCns3IconPlace");
  }
}

void CdCns3IconListInit() {
  gAnchorNext.clear();
  gCnsSlot.clear();
}

int CdCns3IconSlot(int cns, int entity, int pntId, int* slot) {
  if (!slot) return DbErrLog(kDbErrNullArg, "CdCns3IconSlot");
  try {
    const Key held{cns, entity};
    if (auto it = gCnsSlot.find(held); it != gCnsSlot.end()) {
      *slot = it->second;
      return 0;
    }
    int& next = gAnchorNext[Key{entity, pntId}];
    *slot = next++;
    gCnsSlot[held] = *slot;
    return 0;
  } catch (const std::bad_alloc&) {
    return DbErrLog(kDbErrNoMemory, "CdCns3IconSlot");
  }
}
