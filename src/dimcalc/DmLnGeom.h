#pragma once
// Internal: what the dimension line and extension line builders share:
// the plane point arithmetic on 2D points, the calls into the landed line
// geometry (which takes 3D points: the 2D points are copied, never cast), a
// line element and the terminator lengths of both ends.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JsGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimOut.h"

namespace dmpt2 {

inline JsPoint2 Add(const JsPoint2& a, const JsPoint2& b) { return {a.u + b.u, a.v + b.v}; }
inline JsPoint2 Sub(const JsPoint2& a, const JsPoint2& b) { return {a.u - b.u, a.v - b.v}; }
inline JsPoint2 Mul(double s, const JsPoint2& a) { return {s * a.u, s * a.v}; }
inline double Dot(const JsPoint2& a, const JsPoint2& b) { return a.u * b.u + a.v * b.v; }
inline double Cross(const JsPoint2& a, const JsPoint2& b) { return a.u * b.v - a.v * b.u; }
inline double Dist(const JsPoint2& a, const JsPoint2& b) { return std::hypot(a.u - b.u, a.v - b.v); }
inline JsPoint2 Mid(const JsPoint2& a, const JsPoint2& b) { return {(a.u + b.u) / 2.0, (a.v + b.v) / 2.0}; }
// The unit vector at an angle.
inline JsPoint2 Dir(double a) { return {std::cos(a), std::sin(a)}; }
// p turned about c by a, counterclockwise.
inline JsPoint2 Rot(const JsPoint2& p, const JsPoint2& c, double a) {
  const double cs = std::cos(a), sn = std::sin(a), du = p.u - c.u, dv = p.v - c.v;
  return {c.u + du * cs - dv * sn, c.v + du * sn + dv * cs};
}
inline JsPoint P3(const JsPoint2& p) { return JsPoint{p.u, p.v, 0.0}; }
// The angle of a -> b in [0, 2 pi) (0 for points within 1e-6).
inline double Angle(const JsPoint2& a, const JsPoint2& b) {
  const JsPoint pa = P3(a), pb = P3(b);
  double out = 0.0;
  dmAngLnXAxis(&pa, &pb, &out);
  return out;
}
// The parameter of p along a -> b (dmGetTval); its status.
inline int Tval(const JsPoint2& a, const JsPoint2& b, const JsPoint2& p, double* t) {
  const JsPoint pa = P3(a), pb = P3(b), pp = P3(p);
  return dmGetTval(&pa, &pb, &pp, t);
}

// The elements of a list of the kind when it holds at least n, else null.
template <class T>
T* Slots(JsDimVList& l, int kind, int n) {
  if (l.kind != kind || !l.data || n < 1 || l.count < n || l.count > l.capacity) return nullptr;
  return static_cast<T*>(l.data);
}

// A line element from a to b with its flag word (the display words 0).
inline JsDmLine LineOf(const JsPoint2& a, const JsPoint2& b, int flag) {
  JsDmLine l{};
  l.words[kDmLineFlag] = flag;
  l.x1 = a.u;
  l.y1 = a.v;
  l.x2 = b.u;
  l.y2 = b.v;
  return l;
}

// The ends of an extension line's pieces as its critical points from slot
// crit (own + 2 of them, when the list holds them): each with the flag and
// the line slot first + min(i, last) of its piece; slots past the ends
// emptied.
inline void PieceEndCrits(JsDimWork* work, int crit, int own, int first, int last, const std::vector<JsPoint2>& ends,
                          int flag) {
  JsDmCritPnt* cp = Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, crit + own + 2);
  if (!cp) return;
  for (int i = 0; i <= own + 1; ++i) {
    JsDmCritPnt& c = cp[crit + i];
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    if (i >= static_cast<int>(ends.size())) continue;
    c.visible = flag;
    c.index = first + std::min(i, last);
    c.x = ends[i].u;
    c.y = ends[i].v;
  }
}

// What a terminator takes from and adds to its end of the line.
struct TermEnd {
  double shorten = 0.0;
  double size = 0.0;
  int suppressed = 0;
  double extension = 0.0;
};
// Both ends' lengths (dmTermExtLen); its status.
inline int TermEnds(const JsDimAttr* attr, TermEnd* e1, TermEnd* e2) {
  if (dmTermExtLen(attr, 1, &e1->shorten, &e1->size, &e1->suppressed, &e1->extension) != 0) return 1;
  return dmTermExtLen(attr, 2, &e2->shorten, &e2->size, &e2->suppressed, &e2->extension);
}

// The gap of a text set above the line: |Above_DimLin| x Scale plus half
// the text height less its lift, negative for a negative offset.
inline double SignedAboveGap(const JsDimAttr& a, const JsDimTextBndl& t) {
  const double g = std::fabs(a.aboveDimln) * a.scale + t.height / 2.0 - t.groupOffset;
  return a.aboveDimln < 0.0 ? -g : g;
}

// An open, shown circle element of radius r about at.
inline void CircleAt(JsDmCircle* c, const JsPoint2& at, double r) {
  c->filled = 0;
  c->visible = kDmElemShown;
  c->radius = r;
  c->cx = at.u;
  c->cy = at.v;
}

// The value text's bundle centred at c, turned by t.
inline void TextCentredAt(JsDimWork* work, const JsPoint2& c, double t) {
  const double W = work->text1.width, H = work->text1.height;
  work->text1.angle = t;
  work->text1.x = c.u - (std::cos(t) * W / 2 - std::sin(t) * H / 2);
  work->text1.y = c.v - (std::sin(t) * W / 2 + std::cos(t) * H / 2);
}

// A shown critical point at p of its code, line index and flag.
inline JsDmCritPnt CritOf(uint8_t code, int index, const JsPoint2& p, int flag = 1) {
  JsDmCritPnt k{};
  k.visible = kDmElemShown;
  k.code = code;
  k.index = index;
  k.flag = flag;
  k.x = p.u;
  k.y = p.v;
  return k;
}

}  // namespace dmpt2
