// The feature control frame: list sizes, the free leader with its
// landings, further leaders, extension leader, terminators, all-around
// circle and critical points, and the body run in the evaluator frame.
#include "dimcalc/DmFcsDim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLeaderKit.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kAlignAbove = 1, kAlignBelow = 3;
constexpr int kStyleVert = 2, kStyleHorz = 3;

using P = JsPoint2;
using dmpt2::Angle;
using dmpt2::Dist;

// The frame being built.
struct Fcs : dmldr::Kit {
  double W = 0, H = 0;
  JsDmCircle* Circle(int k) const { return static_cast<JsDmCircle*>(w->shapes.data) + k; }
  // The crossing of the line from a towards the frame point with the text
  // box nearer a; false when there is none.
  bool BoxHit(const P& c, const P& a, P* at) const {
    int count = 0;
    P hits[2];
    double params[2];
    if (dmLnTxtBoxIsect(&c, W, H, 0.0, &a, &c, &count, hits, params) != 0 || count < 1) return false;
    *at = hits[0];
    return true;
  }
  int Build();
};

int Fcs::Build() {
  constexpr const char* kOp = "dmFcsLeaderMk";
  const int m = l.m, k1 = l.k1, k2 = l.k2;
  if (m >= 2 && attr->txtAlign > 0 && attr->bentLeader == 0) {
    attr->bentLeader = 1;
    attr->bentLen = 0;
  }
  double pull1 = 0, pull2 = 0;
  if (dmTermExtLen(attr, 1, &pull1, nullptr, nullptr, nullptr) != 0 ||
      dmTermExtLen(attr, 2, &pull2, nullptr, nullptr, nullptr) != 0)
    return 1;
  const P c = pts[m - 1];  // the frame point
  const bool lead = m >= 2;
  if (lead && SetPl(0, std::vector<P>(pts, pts + m), kOp) != 0) return 1;
  P* v = lead ? PlPts(0) : nullptr;
  const double s = attr->txtAlign == kAlignAbove   ? H / 2 - w->text1.lowerMargin
                   : attr->txtAlign == kAlignBelow ? -(H / 2 - w->text1.upperMargin)
                                                   : 0.0;
  // The landings: line 0 on the main leader's side, line 1 opposite. A
  // lone vertex has no vertex before it: the mirrored side.
  const bool landing = attr->bentLeader != 0;
  if (landing) {
    const double Lg = attr->bentLen * attr->scale;
    const double side = lead && c.u > pts[m - 2].u ? -1.0 : 1.0;
    SetLine(0, P{c.u + side * (W / 2 + Lg), c.v + s}, P{c.u + side * W / 2, c.v + s});
    SetLine(1, P{c.u - side * (W / 2 + Lg), c.v + s}, P{c.u - side * W / 2, c.v + s});
  }
  const P land0{Line(0)->x1, Line(0)->y1}, land1{Line(1)->x1, Line(1)->y1};
  if (lead) {
    if (landing) {
      v[m - 1] = land0;
    } else {
      P at{};
      if (BoxHit(c, pts[m - 2], &at)) v[m - 1] = at;
    }
    const double a0 = Angle(pts[0], v[1]);
    v[0] = P{pts[0].u + pull1 * std::cos(a0), pts[0].v + pull1 * std::sin(a0)};
    if (dmTermGeomMk(attr, 1, &pts[0], dmAngNorm(a0 + kPi), Term(0)) != 0) return 1;
  }
  // All around.
  if (attr->allAround != 0 && (landing || m >= 3)) {
    JsDmCircle* ci = Circle(0);
    const P at = landing ? land0 : v[m - 2];
    ci->visible = kDmElemShown;
    ci->filled = 0;
    ci->radius = attr->charHgt * attr->scale / 2;
    ci->cx = at.u, ci->cy = at.v;
  }
  // The further leaders.
  int run = m;
  for (int i = 0; i < k1; ++i) {
    const int from = l.starts[static_cast<size_t>(i)], count = l.counts[static_cast<size_t>(i)];
    P start = pts[from];
    if (from == m - 1 && landing) {
      start = land0;
    } else if (!lead && count > 0) {
      P at{};
      if (BoxHit(c, pts[run], &at)) start = at;
    } else if (from == m - 1) {
      start = v[m - 1];
    }
    std::vector<P> f = {start};
    for (int k = 0; k < count; ++k) f.push_back(pts[run + k]);
    run += count;
    if (SetPl(i + 1, f, kOp) != 0) return 1;
    const size_t q = f.size();
    if (q >= 2 && Dist(f[q - 1], f[q - 2]) > 0) {
      const P tip = f[q - 1];
      const double b = Angle(f[q - 2], tip);
      PlPts(i + 1)[q - 1] = P{tip.u - pull1 * std::cos(b), tip.v - pull1 * std::sin(b)};
      if (dmTermGeomMk(attr, 1, &tip, b, Term(i + 1)) != 0) return 1;
    }
  }
  // The extension leader: from its free end to the frame's other side.
  if (k2 >= 1) {
    std::vector<P> e(pts + m + l.sum, pts + m + l.sum + k2);
    P end = e.back();
    if (landing)
      end = land1;
    else
      BoxHit(c, e.back(), &end);
    e.push_back(end);
    const P tip = e[0];
    if (Dist(e[0], e[1]) > 0) {
      const double b = Angle(e[1], e[0]);
      e[0] = P{tip.u - pull2 * std::cos(b), tip.v - pull2 * std::sin(b)};
      if (dmTermGeomMk(attr, 2, &tip, b, Term(k1 + 1)) != 0) return 1;
    }
    if (SetPl(k1 + 1, e, kOp) != 0) return 1;
  } else {
    Line(1)->words[kDmLineFlag] = kDmElemEmpty;
  }
  // The text and the critical points.
  w->text1.angle = 0;
  w->text1.x = c.u - W / 2;
  w->text1.y = c.v - H / 2;
  if (Line(0)->words[kDmLineFlag] == kDmElemShown) SetCrit(0, kDmFcsCodeLanding, 0, 0, land0);
  int slot = 1, index = 0;
  if (lead) Vertices(0, kDmFcsCodeVertex, &slot, &index);
  for (int i = 0; i < k1; ++i) Vertices(i + 1, kDmFcsCodeVertex, &slot, &index);
  for (int k = 1; k < k2; ++k) SetCrit(slot++, kDmFcsCodeExt, index++, 1, pts[m + l.sum + k]);
  return 0;
}

// The feature points of the spine styles: the main leader's first vertex
// and each further leader's last (a leader without vertices has none:
// its slot stays empty).
struct Feature {
  P p;
  int slot;  // 0 the main leader, i the further leader i
};
std::vector<Feature> Features(const Fcs& b) {
  std::vector<Feature> f = {{b.pts[0], 0}};
  int run = b.l.m;
  for (int i = 0; i < b.l.k1; ++i) {
    run += b.l.counts[static_cast<size_t>(i)];
    if (b.l.counts[static_cast<size_t>(i)] > 0) f.push_back({b.pts[run - 1], i + 1});
  }
  return f;
}

// A spine style: horz 1 for leaders that meet a vertical spine
// horizontally (style 3), 0 for leaders that meet a horizontal spine
// vertically (style 2).
int Spine(Fcs& b, bool horz) {
  constexpr const char* kOp = "dmFcsLeaderMk";
  JsDimAttr* attr = b.attr;
  JsDimWork* w = b.w;
  double pull1 = 0, pull2 = 0;
  if (dmTermExtLen(attr, 1, &pull1, nullptr, nullptr, nullptr) != 0 ||
      dmTermExtLen(attr, 2, &pull2, nullptr, nullptr, nullptr) != 0)
    return 1;
  const double W = b.W, H = b.H;
  const P c = b.pts[b.l.m - 1];
  const double s = attr->txtAlign == kAlignAbove   ? H / 2 - w->text1.lowerMargin
                   : attr->txtAlign == kAlignBelow ? -(H / 2 - w->text1.upperMargin)
                                                   : 0.0;
  const double Y = c.v + s;
  const double Lm = std::max(attr->charHgt * attr->scale / 2, attr->bentLen * attr->scale);
  const double r = attr->charHgt * attr->scale / 2;
  const std::vector<Feature> f = Features(b);
  const double d = b.pts[0].u > c.u ? 1.0 : -1.0;  // the main leader's side
  const double edge = c.u + d * W / 2;
  double lo = Y, hi = Y;
  for (const Feature& q : f) lo = std::min(lo, horz ? q.p.v : q.p.u), hi = std::max(hi, horz ? q.p.v : q.p.u);
  int circles = 0;
  const auto circle = [&](const P& at) {
    if (attr->allAround == 0 || circles >= w->shapes.count) return;
    JsDmCircle* ci = b.Circle(circles++);
    ci->visible = kDmElemShown;
    ci->filled = 0;
    ci->radius = r;
    ci->cx = at.u, ci->cy = at.v;
  };
  P outer{edge + d * Lm, Y};
  if (horz) {
    b.SetLine(0, P{edge, Y}, outer);
    if (b.SetPl(0, {P{outer.u, lo}, P{outer.u, hi}}, kOp) != 0) return 1;
    circle(outer);
  } else {
    lo = std::min(f.front().p.u, f.back().p.u), hi = lo;
    for (const Feature& q : f) lo = std::min(lo, q.p.u), hi = std::max(hi, q.p.u);
    // Line 0 from the frame's edge to the spine's nearer end; a spine that
    // reaches under the frame gets line 0 of length Lm.
    const double near = d > 0 ? lo : hi;
    outer = P{d * (near - edge) > 0 ? near : edge + d * Lm, Y};
    b.SetLine(0, P{edge, Y}, outer);
    if (b.SetPl(0, {P{std::min(lo, outer.u), Y}, P{std::max(hi, outer.u), Y}}, kOp) != 0) return 1;
  }
  b.SetCrit(0, kDmFcsCodeLanding, 0, 0, outer);
  // One straight leader per feature point, its terminator at the point.
  for (const Feature& q : f) {
    const P foot = horz ? P{outer.u, q.p.v} : P{q.p.u, Y};
    const double gap = horz ? q.p.u - foot.u : q.p.v - foot.v;
    if (std::fabs(gap) <= 1e-6) continue;
    const double a = horz ? (gap > 0 ? 0.0 : kPi) : (gap > 0 ? kPi / 2 : 3 * kPi / 2);
    const P from{q.p.u - pull1 * std::cos(a), q.p.v - pull1 * std::sin(a)};
    b.SetLine(2 + q.slot, from, foot);
    if (dmTermGeomMk(attr, 1, &q.p, a, b.Term(q.slot)) != 0) return 1;
    if (!horz) circle(foot);
  }
  // The extension leader from the landing on the frame's other side.
  if (b.l.k2 >= 1) {
    const P e = b.pts[b.l.m + b.l.sum];
    const P edge1{c.u - d * W / 2, Y}, out1{c.u - d * (W / 2 + Lm), Y};
    b.SetLine(1, edge1, out1);
    const P bend = horz ? P{out1.u, e.v} : P{e.u, Y};
    const double gap = horz ? e.u - bend.u : e.v - bend.v;
    const double a = horz ? (gap >= 0 ? 0.0 : kPi) : (gap >= 0 ? kPi / 2 : 3 * kPi / 2);
    const P tip{e.u - pull2 * std::cos(a), e.v - pull2 * std::sin(a)};
    if (b.SetPl(b.l.k1 + 1, {out1, bend, tip}, kOp) != 0) return 1;
    if (std::fabs(gap) > 1e-6 && dmTermGeomMk(attr, 2, &e, a, b.Term(b.l.k1 + 1)) != 0) return 1;
  }
  w->text1.angle = 0;
  w->text1.x = c.u - W / 2;
  w->text1.y = c.v - H / 2;
  return 0;
}

// The layout of a frame's points (k2 from the second field).
bool FcsLayout(const JsDimTextPlace& tp, dmldr::Layout* l) { return dmldr::LayoutOf(tp, dmldr::Whole(tp.ang[1]), l); }

// The frame's counts checked against its points and lists; 0, or 1
// (logged).
int FcsStart(const char* op, JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work, Fcs* b) {
  if (!tp || !attr || !work) return DimenErrLog(kDimenErrNullArg, op);
  b->attr = attr;
  b->w = work;
  if (!FcsLayout(*tp, &b->l)) return DimenErrLog(kDimenErrBadArg, "dmFcsLeaderMk: leader counts");
  const int k1 = b->l.k1;
  if (work->lines.count < k1 + b->l.k2 + 4 || work->leaders.count < k1 + 2 || work->shapes.count < 1 ||
      work->terms.count < k1 + 2)
    return DimenErrLog(kDimenErrBadArg, "dmFcsLeaderMk: lists too short");
  b->pts = static_cast<const P*>(tp->points.data);
  b->W = work->text1.width;
  b->H = work->text1.height;
  return 0;
}

int SpineMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work, bool horz) {
  Fcs b;
  if (FcsStart(horz ? "dmFcsLeaderHorzMk" : "dmFcsLeaderVertMk", tp, attr, work, &b) != 0) return 1;
  if (b.l.n - b.l.k1 - b.l.k2 < 2) return DimenErrLog(kDimenErrBadArg, "dmFcsLeaderMk: a spine needs two points");
  dmldr::AttrRestore restore(attr);
  return Spine(b, horz) != 0 ? 1 : 0;
}

}  // namespace

int dmFcsLeaderMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work) {
  Fcs b;
  if (FcsStart("dmFcsLeaderMk", tp, attr, work, &b) != 0) return 1;
  dmldr::AttrRestore restore(attr);
  return b.Build() != 0 ? 1 : 0;
}

int dmFcsLeaderVertMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work) { return SpineMk(tp, attr, work, false); }
int dmFcsLeaderHorzMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work) { return SpineMk(tp, attr, work, true); }

int dmEvalFcs(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmEvalFcs";
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  dmldr::Layout l;
  if (!FcsLayout(tp, &l)) {
    dmFreeDimVLists(&tp);
    return DimenErrLog(kDimenErrBadArg, "dmEvalFcs: leader counts");
  }
  const int k1 = l.k1, k2 = l.k2, n = l.n;
  const JsDmEvalSizes sizes{k1 + k2 + 5, k1 + 3, k1 + 3, 0, 0, k1 + 3, n - k1 + 3};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  work->lines.count = k1 + k2 + 4;
  work->leaders.count = k1 + 2;
  work->shapes.count = k1 + 2;
  work->terms.count = k1 + 2;
  work->crits.count = n - k1 + 2;
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  const bool spine = n - k1 - k2 >= 2;
  const int st = spine && attr->bentLeader == kStyleVert   ? dmFcsLeaderVertMk(&tp, attr, work)
                 : spine && attr->bentLeader == kStyleHorz ? dmFcsLeaderHorzMk(&tp, attr, work)
                                                           : dmFcsLeaderMk(&tp, attr, work);
  if (st != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
