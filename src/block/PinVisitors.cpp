// The visitors of a block's point-index mesh: drawing, line picking, the
// pick of a request's best or every hit, and the colour-pick collection.
#include "block/PinVisitors.h"

#include <algorithm>

#include "core/JkNumeric.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "display/CdTargLimits.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"

namespace {

constexpr uint8_t kLineFlag = 1;
constexpr uint8_t kPointLineType = 3, kPointWidth = 1;
constexpr uint8_t kPolygonKind = 9;

YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }

// A primitive the entries miss counts as hit while the pick-all switch is on.
bool Missed(int answer) {
  const YeDispPubVars* pv = Pv();
  return answer == 0 && !(pv && pv->pickAll);
}

DiLineRec Line(const JsPoint* p0, const JsPoint* p1) {
  DiLineRec l{};
  l.flag = kLineFlag;
  l.p0[0] = static_cast<float>(p0->x);
  l.p0[1] = static_cast<float>(p0->y);
  l.p0[2] = static_cast<float>(p0->z);
  l.p1[0] = static_cast<float>(p1->x);
  l.p1[1] = static_cast<float>(p1->y);
  l.p1[2] = static_cast<float>(p1->z);
  return l;
}

// The display's answer for a line, a point and a closed triangle (nonzero:
// hit in a pick pass); 0 without the entry.
int LineHit(const JsPoint* p0, const JsPoint* p1) {
  YeDispPubVars* pv = Pv();
  if (!pv || !pv->fn.line) return 0;
  const DiLineRec l = Line(p0, p1);
  return pv->fn.line(-1, &l);
}

int PointHit(const JsPoint* p) {
  YeDispPubVars* pv = Pv();
  if (!pv || !pv->fn.marker) return 0;
  DiMarkerRec m{};
  m.lineType = kPointLineType;
  m.width = kPointWidth;
  m.x = static_cast<float>(p->x);
  m.y = static_cast<float>(p->y);
  m.z = static_cast<float>(p->z);
  return pv->fn.marker(&m);
}

int PolygonHit(const JsPoint* p0, const JsPoint* p1, const JsPoint* p2) {
  YeDispPubVars* pv = Pv();
  if (!pv || !pv->fn.pick) return 0;
  const JsPoint* c[4] = {p0, p1, p2, p0};
  float pts[12];
  for (int i = 0; i < 4; ++i) {
    pts[3 * i] = static_cast<float>(c[i]->x);
    pts[3 * i + 1] = static_cast<float>(c[i]->y);
    pts[3 * i + 2] = static_cast<float>(c[i]->z);
  }
  DiPlineRec r{};
  r.flag = kPolygonKind;
  r.precision = 1;
  r.count = 4;
  for (int k = 0; k < 3; ++k) {
    r.boxMin[k] = std::min(pts[k], std::min(pts[3 + k], pts[6 + k]));
    r.boxMax[k] = std::max(pts[k], std::max(pts[3 + k], pts[6 + k]));
  }
  r.points = pts;
  return pv->fn.pick(-1, &r);
}

}  // namespace

int PinDrawVisitor::VisitEdge(int, const JsPoint* p0, const JsPoint* p1) {
  LineHit(p0, p1);
  return 0;
}

int BlockPickPinVisitor::VisitEdge(int, const JsPoint* p0, const JsPoint* p1) {
  const int st = LineHit(p0, p1);
  if (st == 0) return 0;
  ++hits;
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (rec && rec->wantPnt) {
    const double a[3] = {p0->x, p0->y, p0->z}, b[3] = {p1->x, p1->y, p1->z};
    CdPickPntOnLine(a, b, rec);
  }
  return st;
}

// A hit of kind at point at: with keepBest the nearest along the view is
// kept (its point in the request) and the walk goes on; else the callback
// decides.
int PinPickVisitor::Hit(int kind, int idx, const JsPoint& at) {
  if (!req) return 0;
  if (req->keepBest) {
    double d[3] = {0, 0, 1};
    CdTargViewDir(d);
    const double depth = at.x * d[0] + at.y * d[1] + at.z * d[2];
    if (JkDoubleGreaterThan(depth, bestDepth)) {
      bestDepth = depth;
      bestObj = obj;
      bestEnt = idx;
      req->input.pnt[0] = at.x;
      req->input.pnt[1] = at.y;
      req->input.pnt[2] = at.z;
      req->input.pntSet = 1;
    }
    return 0;
  }
  return req->hit && req->hit(kind, obj, idx, req) != 0 ? 1 : 0;
}

int PinPickVisitor::VisitVtx(int v, const JsPoint* p) {
  if (Missed(PointHit(p))) return 0;
  return Hit(kPinPickVtx, v, *p);
}

int PinPickVisitor::VisitEdge(int e, const JsPoint* p0, const JsPoint* p1) {
  if (Missed(LineHit(p0, p1))) return 0;
  JsPoint at = *p0;
  if (req && req->keepBest) {
    // The point on the edge under the pick point, into a copy: only the
    // best hit's point is kept.
    JsPinPickInput probe = req->input;
    const double a[3] = {p0->x, p0->y, p0->z}, b[3] = {p1->x, p1->y, p1->z};
    if (CdPinPickPntOnEdge(a, b, &probe) == 0) at = JsPoint{probe.pnt[0], probe.pnt[1], probe.pnt[2]};
  }
  return Hit(kPinPickEdge, e, at);
}

int PinPickVisitor::VisitFace(int f, const JsPoint* p0, const JsPoint* p1, const JsPoint* p2) {
  if (Missed(PolygonHit(p0, p1, p2))) return 0;
  if (!req || !req->hit) return 0;
  return req->hit(kPinPickFace, obj, f, req);
}

int PinPickAllVisitor::Call(int kind, int idx) {
  if (!req || !req->hit) return 0;
  return req->hit(kind, obj, idx, req) > 0 ? 1 : 0;
}

int PinPickAllVisitor::VisitVtx(int v, const JsPoint*) { return Call(kPinPickVtx, v); }
int PinPickAllVisitor::VisitEdge(int e, const JsPoint*, const JsPoint*) { return Call(kPinPickEdge, e); }
int PinPickAllVisitor::VisitFace(int f, const JsPoint*, const JsPoint*, const JsPoint*) {
  return Call(kPinPickFace, f);
}

int PinColorPickVisitor::VisitFace(int f, const JsPoint* p0, const JsPoint* p1, const JsPoint* p2) {
  if (faces) faces->push_back(f);
  if (coords)
    for (const JsPoint* p : {p0, p1, p2}) {
      coords->push_back(static_cast<float>(p->x));
      coords->push_back(static_cast<float>(p->y));
      coords->push_back(static_cast<float>(p->z));
    }
  return 0;
}
