// The display polyline of an edge object: refreshed at the curve display
// tolerance when the stored one has grown too coarse for the view, and the
// curve-on-part polylines of an object's curve for callers that draw them.
#include <cstring>
#include <vector>

#include "curve/CdCop3.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "drawtable/CdDispTol.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "query/CopData.h"

using namespace Halvern::Tarvo::Db::FaceEdge;
using namespace Halvern::Tarvo::Db::EdgeDisp;

namespace {

constexpr float kTagTol = 11.0f, kTagAprox = 23.0f;  // display-list records that carry a tolerance
constexpr int kAproxHead = 11;                       // floats of a record 23 before its points
constexpr int kAproxPntFloats = 4;                   // x, y, z and a fourth value per point

// The tolerance a display object was made with: the float after the tag of
// its first record when that is a tolerance (11) or an approximation (23);
// none recorded for a placeholder or other content.
double StoredTol(const JsObjHandle& d) {
  if (!d.obj || d.obj->classId != kCdClsPntStream3 || !d.obj->record) return kCdEdgeDispNoTol;
  const auto* f = static_cast<const float*>(d.obj->record);
  const int n = d.obj->size / static_cast<int>(sizeof(float));
  if (n >= 3 && (f[1] == kTagTol || f[1] == kTagAprox)) return f[2];
  return kCdEdgeDispNoTol;
}

// The edge's display is made again from nothing next time: its vertex buffer goes.
void Invalidate(JsObjHandle* h) { diVBOEdge_Delete(VboName(h)); }

// The display object of the edge, a null placeholder put in when it cannot
// be reached. False when none can be had.
bool DisplayObject(JsObjHandle* h, JsObjHandle* d) {
  const JsCdEdge* e = Edge(h);
  if (!e) return false;
  *d = JsObjHandle{e->disp, nullptr, 0};
  if (e->disp >= 1 && OmUpdHandle(d) == 0 && d->obj) return true;
  int made = -1;
  if (OmNullCreateForDisplay(&made) != 0) return false;
  if (!JgDisplayIsActive && Touch(h) != 0) return false;
  JsCdEdge* w = Edge(h);
  if (!w) return false;
  w->disp = made;
  *d = JsObjHandle{made, nullptr, 0};
  return OmUpdHandle(d) == 0 && d->obj;
}

// True when the curve's box lies wholly outside the view.
bool OutsideView(const JsGeomEnt& g, bool* failed) {
  double b[6];
  if (GetGeomBndBox(&g, b) != 0) {
    *failed = true;
    return false;
  }
  const float lo[3] = {static_cast<float>(b[0]), static_cast<float>(b[2]), static_cast<float>(b[4])};
  const float hi[3] = {static_cast<float>(b[1]), static_cast<float>(b[3]), static_cast<float>(b[5])};
  return diBoxCheck(lo, hi) != 0;
}

}  // namespace

int CdEdgeDispData(JsObjHandle* h, JsObjHandle* disp) {
  if (disp) *disp = JsObjHandle{-1, nullptr, 0};
  if (!Edge(h)) return 0;
  JsObjHandle d{};
  if (!DisplayObject(h, &d)) {
    Invalidate(h);
    return 0;
  }
  if (disp) *disp = d;
  if (d.obj->size >= kCdEdgeDispMaxBytes || !CdDispSizeExceeds(StoredTol(d))) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const JsCdEdge r = *Edge(h);
  const ObjGeom g(r.geom);
  bool failed = !g.crv();
  if (!failed && !(pv && pv->entityDrawMode == kCdEdgeDispModeAll) && OutsideView(g.e, &failed)) return 0;
  // The old list is the size hint of the new one.
  const int nOld = d.obj->classId == kCdClsPntStream3 ? d.obj->size / static_cast<int>(sizeof(float)) : 0;
  std::vector<float> old(nOld > 0 ? static_cast<size_t>(nOld) : 0);
  if (nOld > 0) std::memcpy(old.data(), d.obj->record, old.size() * sizeof(float));
  int count = 0;
  float* data = nullptr;
  if (!failed && CrvUpdCopData(g.crv(), CdTolCrvDsp(), nOld, old.empty() ? nullptr : old.data(), &count, &data) != 0) {
    failed = true;
  }
  static const float kMarker[3] = {1.0f, kTagTol, 0.0f};
  if (failed || !data || count < 1) {
    JkMemFree(&data);
    Invalidate(h);
  }
  const bool marker = !data;
  int idx = d.idx;
  const int st = CdCop3CreateDuringDisplay(&idx, marker ? 3 : count, marker ? kMarker : data);
  JkMemFree(&data);
  if (st != 0) return st;
  if (idx != d.idx) {
    if (!JgDisplayIsActive && Touch(h) != 0) return 1;
    JsCdEdge* w = Edge(h);
    if (!w) return 1;
    w->disp = idx;
  }
  if (disp) {
    *disp = JsObjHandle{idx, nullptr, 0};
    OmUpdHandle(disp);
  }
  return 0;
}

namespace {

// Appends one polyline of n points (kAproxPntFloats floats each at src).
int AppendPline(JsCdCopPlineList* list, int n, const float* src) {
  if (n < 2) return 0;
  if (list->count >= list->capacity) {
    const int cap = list->capacity < 4 ? 4 : 2 * list->capacity;
    JsCdCopPline* grown = nullptr;
    if (JkMemAlloc(sizeof(JsCdCopPline) * static_cast<size_t>(cap), &grown) != 0) return 1;
    if (list->count > 0) std::memcpy(grown, list->data, sizeof(JsCdCopPline) * static_cast<size_t>(list->count));
    JkMemFree(&list->data);
    list->data = grown;
    list->capacity = cap;
  }
  float* pts = nullptr;
  if (JkMemAlloc(sizeof(float) * 3 * static_cast<size_t>(n), &pts) != 0) return 1;
  for (int i = 0; i < n; ++i) std::memcpy(pts + 3 * i, src + kAproxPntFloats * i, 3 * sizeof(float));
  JsCdCopPline& p = list->data[list->count++];
  p = JsCdCopPline{};
  p.count = n;
  p.pts = pts;
  return 0;
}

// The polylines of a display list: the two point runs of each
// approximation record (23) and each segment (2); tolerance records (11)
// are passed over, and the walk ends at any other record (arcs and circles
// carry no points).
int Plines(int count, const float* data, JsCdCopPlineList* list) {
  constexpr float kTagSegment = 2.0f;
  constexpr int kTolFloats = 2, kSegFloats = 7;
  for (int at = 1; at < count;) {
    const float tag = data[at];
    if (tag == kTagTol) {
      at += kTolFloats;
    } else if (tag == kTagSegment && at + kSegFloats <= count) {
      float seg[2 * kAproxPntFloats] = {};
      std::memcpy(seg, data + at + 1, 3 * sizeof(float));
      std::memcpy(seg + kAproxPntFloats, data + at + 4, 3 * sizeof(float));
      if (AppendPline(list, 2, seg) != 0) return 1;
      at += kSegFloats;
    } else if (tag == kTagAprox && at + kAproxHead <= count) {
      const int na = static_cast<int>(data[at + 2]), nb = static_cast<int>(data[at + 3]);
      const long long end = at + kAproxHead + static_cast<long long>(kAproxPntFloats) * (na + nb);
      if (na < 0 || nb < 0 || end > count) break;
      const float* a = data + at + kAproxHead;
      if (AppendPline(list, na, a) != 0 || AppendPline(list, nb, a + kAproxPntFloats * na) != 0) return 1;
      at = static_cast<int>(end);
    } else {
      break;
    }
  }
  return 0;
}

void FreeFrom(JsCdCopPlineList* list, int from) {
  for (int k = from; k < list->count; ++k) JkMemFree(&list->data[k].pts);
  list->count = from;
}

}  // namespace

int CdNrbCopDataUpd(JsObjHandle* h, double tol, JsCdCopPlineList* list) {
  if (!h || !list) return DbErrLog(kDbErrNullArg, "CdNrbCopDataUpd");
  if (OmUpdHandle(h) != 0 || !h->obj) return DbErrLog(kDbErrBadArg, "CdNrbCopDataUpd: no object");
  // An edge draws its curve through its display object; any other object
  // is the curve itself and has no display record.
  int geom = h->idx, nOld = 0;
  std::vector<float> old;
  if (const JsCdEdge* e = Edge(h)) {
    geom = e->geom;
    JsObjHandle d{e->disp, nullptr, 0};
    if (e->disp >= 1 && OmUpdHandle(&d) == 0 && d.obj) {
      if (d.obj->size >= kCdEdgeDispMaxBytes) return 0;
      if (d.obj->classId == kCdClsPntStream3 && d.obj->record) {
        nOld = d.obj->size / static_cast<int>(sizeof(float));
        old.assign(static_cast<const float*>(d.obj->record), static_cast<const float*>(d.obj->record) + nOld);
      }
    }
  }
  JsObjHandle gh{geom, nullptr, 0};
  if (geom < 1 || OmUpdHandle(&gh) != 0) return 0;
  JsGeomEnt g{};
  if (CdNrbGet(&gh, 0, 0, 0, &g) != 0) {
    CdNrbFree(nullptr, &g);
    return DbErrLog(kDbErrBadArg, "CdNrbCopDataUpd: the curve");
  }
  JsNurbCurv* crv = g.kind == JK_ENT_SURF ? nullptr : g.crv;
  int count = 0;
  float* data = nullptr;
  const int upd = crv ? CrvUpdCopData(crv, tol, nOld, old.empty() ? nullptr : old.data(), &count, &data) : 0;
  if (g.crv || g.srf) CdNrbFree(nullptr, &g);
  if (!crv) return 0;
  if (upd != 0) {
    JkMemFree(&data);
    return DbErrLog(kDbErrBadArg, "CdNrbCopDataUpd: the curve's display list");
  }
  const int before = list->count;
  const int st = data ? Plines(count, data, list) : 0;
  JkMemFree(&data);
  if (st != 0) {
    FreeFrom(list, before);
    return DbErrLog(kDbErrNoMemory, "CdNrbCopDataUpd");
  }
  return 0;
}
