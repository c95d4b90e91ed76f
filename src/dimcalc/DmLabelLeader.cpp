// The leader label (its leader, landing, further leaders, terminators and
// text placement), the origin mark of a label set and the label set's body.
#include "dimcalc/DmLabelLeader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dimcalc/DmDimPnts.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLeaderKit.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTextFmt.h"
#include "dimcalc/DmTxtLayout.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimInfo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAngTol = 1e-8;
constexpr int kOrientHorz = 1, kOrientUp = 2, kOrientDown = 3;
constexpr int kAlignAbove = 1, kAlignBelow = 3;

using P = JsPoint2;
using dmldr::AttrRestore;
using dmldr::Layout;
using dmldr::LayoutOf;

using dmpt2::Angle;
bool Near(double a, double b) { return std::fabs(a - b) <= kAngTol; }
bool Same(const P& a, const P& b) { return a.u == b.u && a.v == b.v; }

// The text angle from the direction of the leader's last segment; *clear
// set when a vertical segment in horizontal orientation clears the offset.
double TextAngle(double a, int orient, bool* clear) {
  *clear = false;
  // The axis cases come first, so rounding near pi/2 or pi can't flip the text in the quadrant
  // tests below.
  if (Near(a, 0) || Near(a, kPi) || Near(a, 2 * kPi)) return 0;
  if (Near(a, kPi / 2) || Near(a, 3 * kPi / 2)) {
    if (orient == kOrientHorz) *clear = true;
    return orient == kOrientUp ? kPi / 2 : orient == kOrientDown ? 3 * kPi / 2 : 0;
  }
  if (orient == kOrientHorz) return 0;
  // A leader running left would leave its text upside down, so the angle is turned by half a
  // circle: 120 degrees gives 300 and 200 gives 20, while 300 stays.
  if (a > kPi / 2 && a < kPi) return dmAngNorm(a + kPi);
  if (a >= kPi && a < 3 * kPi / 2) return dmAngNorm(a - kPi);
  return dmAngNorm(a);
}

// The leader label being built.
struct Label : dmldr::Kit {
  JsDimTextPlace* tp = nullptr;
  int Build();
};

int Label::Build() {
  const int m = l.m;
  const int orient = attr->txtPosMode;
  // With both suppLn flags set, both terminators go too. This writes to the caller's record;
  // AttrRestore in dmLabelLeaderMk puts it back.
  if (attr->suppLn1 != 0 && attr->suppLn2 != 0) attr->suppTrm1 = attr->suppTrm2 = 1;
  double pull = 0;
  if (dmTermExtLen(attr, 1, &pull, nullptr, nullptr, nullptr) != 0) return 1;
  const bool lead = m >= 2;
  // SetPl copies the vertices, so moving v[0] and v[m - 1] below leaves the record's own points as
  // they were for the terminator and the further leaders.
  if (lead && SetPl(0, std::vector<P>(pts, pts + m), "dmLabelLeaderMk") != 0) return 1;
  P* v = lead ? PlPts(0) : nullptr;
  if (lead) {
    const double a0 = Angle(pts[0], pts[1]);
    v[0] = P{pts[0].u + pull * std::cos(a0), pts[0].v + pull * std::sin(a0)};
  }
  const P last = pts[m - 1];
  const P prev = lead ? pts[m - 2] : last;
  const double a = lead ? Angle(prev, last) : 0.0;
  bool clear = false;
  const double t = TextAngle(a, orient, &clear);
  int offset = clear ? 0 : attr->txtOffset;
  // Aligned horizontal text without an offset is sent through the landing branch below with a
  // landing length of 0.
  if (attr->txtAlign >= 1 && offset == 0 && orient == kOrientHorz && attr->bentLeader == 0) {
    attr->bentLeader = 1;
    attr->bentLen = 0;
  }
  if (dmDimTextFmt(tp, attr, &w->text1) != 0) return 1;
  if (clear) w->text1.frameFlags &= ~2;
  const double W = w->text1.width, H = w->text1.height;
  // The leader's end: the nearer crossing of its last segment with the text
  // box centred on the last vertex.
  P E = last;
  if (lead) {
    int count = 0;
    P hits[2];
    double params[2];
    if (dmLnTxtBoxIsect(&last, W, H, t, &prev, &last, &count, hits, params) != 0) return 1;
    if (count > 0) E = hits[0];
  }
  // Shift of the leader's end from the text's centre height towards its aligned edge: H 10 and
  // lowerMargin 2 give 3 for above. An alignment other than above or below gives 0.
  const double s = attr->txtAlign == kAlignAbove   ? H / 2 - w->text1.lowerMargin
                   : attr->txtAlign == kAlignBelow ? -(H / 2 - w->text1.upperMargin)
                                                   : 0.0;
  const double sign = attr->aboveDimln < 0 ? -1.0 : 1.0;
  // With aboveDimln -2, scale 1, H 10 and groupOffset 0, o is -(2 + 5) = -7, which puts the text
  // on the other side.
  const double o = sign * (std::fabs(attr->aboveDimln) * attr->scale + H / 2 - w->text1.groupOffset);
  P c = last;  // the text centre
  bool landing = false;
  P landStart{0, 0};
  P end = E;  // the leader's last vertex
  if (offset != 0) {
    c = P{E.u - o * std::sin(t), E.v + o * std::cos(t)};
    if (lead) end = P{E.u + W * std::cos(a), E.v + W * std::sin(a)};
  } else if (attr->bentLeader != 0 && orient == kOrientHorz && lead) {
    const double Lg = attr->bentLen * attr->scale;
    const double side = E.u < prev.u ? -1.0 : 1.0;
    // offset is 0 here, so a non-zero txtOffset means that a vertical segment cleared it. The
    // landing then runs along the whole text: Lg 5 and W 20 make it 25 long, with the text centred
    // at 15.
    if (attr->txtOffset != 0) {
      SetLine(0, E, P{E.u + side * (Lg + W), E.v});
      c = P{E.u + side * (Lg + W / 2), E.v + o};
    } else {
      // E moves by s, then c takes s off again: from a crossing at height 20 with s 3, the landing
      // lies at 23 and the text's centre stays at 20.
      E.v += s;
      end = E;
      SetLine(0, E, P{E.u + side * Lg, E.v});
      c = P{E.u + side * (Lg + W / 2), E.v - s};
    }
    landing = true;
    landStart = E;
  } else {
    end = P{E.u - s * std::sin(t), E.v + s * std::cos(t)};
  }
  if (lead) v[m - 1] = end;
  // Terminator 0 at the labelled point, along the first segment as it now
  // runs (its end moves with a two-vertex leader).
  if (lead) {
    const double a0 = Angle(pts[0], m == 2 ? end : pts[1]);
    if (dmTermGeomMk(attr, 1, &pts[0], dmAngNorm(a0 + kPi), Term(0)) != 0) return 1;
    if (attr->suppTrm1 != 0) Term(0)->visible = kDmElemEmpty;
  }
  // The further leaders.
  int run = m;
  // run walks the vertices stored after the main leader's. With 6 points, k1 1 and a count of 2, m
  // is 3: points 0 to 2 are the main leader, 3 and 4 the further one, and 5 its entry.
  for (int i = 0; i < l.k1; ++i) {
    const int from = l.starts[static_cast<size_t>(i)], count = l.counts[static_cast<size_t>(i)];
    P start = pts[from];
    // The last vertex may have moved by now, so a leader branching there starts at the landing's
    // start or the shifted end; the record's own point could leave a gap.
    if (from == m - 1) start = landing ? landStart : (lead ? end : last);
    std::vector<P> f = {start};
    for (int k = 0; k < count; ++k) f.push_back(pts[run + k]);
    run += count;
    if (SetPl(i + 1, f, "dmLabelLeaderMk") != 0) return 1;
    const size_t q = f.size();
    // A count of 0 or a repeated last point gives no direction, so the polyline is kept but no
    // terminator is made for it.
    if (q >= 2 && !Same(f[q - 1], f[q - 2])) {
      const P tip = f[q - 1];
      const double b = Angle(f[q - 2], tip);
      PlPts(i + 1)[q - 1] = P{tip.u - pull * std::cos(b), tip.v - pull * std::sin(b)};
      // This leader runs towards its tip, so b already points outwards; the main leader starts at
      // its tip and needs the half turn above.
      if (dmTermGeomMk(attr, 1, &tip, b, Term(i + 1)) != 0) return 1;
      if (attr->suppTrm1 != 0) Term(i + 1)->visible = kDmElemEmpty;
    }
  }
  // The text: its origin the centre less the half box turned by t.
  w->text1.angle = t;
  // With W 20, H 10 and the centre at (50, 30), angle 0 gives the origin (40, 25) and pi/2 gives
  // (55, 20).
  w->text1.x = c.u - (W / 2 * std::cos(t) - H / 2 * std::sin(t));
  w->text1.y = c.v - (W / 2 * std::sin(t) + H / 2 * std::cos(t));
  // The critical points.
  if (landing) SetCrit(0, kDmLblCodeLanding, 0, 0, landStart);
  // Slot 0 belongs to the landing and is left out even when there is none. The slot and index
  // counters run on through all the leaders.
  int slot = 1, index = 0;
  if (lead) Vertices(0, kDmLblCodeVertex, &slot, &index);
  for (int i = 0; i < l.k1; ++i) Vertices(i + 1, kDmLblCodeVertex, &slot, &index);
  return 0;
}

}  // namespace

int dmLabelLeaderMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmLabelLeaderMk";
  if (!tp || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  // Made only after the null check, as it reads attr at once; its destructor covers each return
  // below.
  AttrRestore restore(attr);
  Label b;
  b.tp = tp;
  b.attr = attr;
  b.w = work;
  // A layout that passes has m of at least 1 and counts that fit the list, which lets Build index
  // pts without further checks.
  if (!LayoutOf(*tp, 0, &b.l)) return DimenErrLog(kDimenErrBadArg, "dmLabelLeaderMk: leader counts");
  if (work->lines.count < 1 || work->leaders.count < b.l.k1 + 1 || work->terms.count < b.l.k1 + 1)
    return DimenErrLog(kDimenErrBadArg, "dmLabelLeaderMk: lists too short");
  b.pts = static_cast<const P*>(tp->points.data);
  if (b.Build() == 0) return 0;
  JsDmPline* main = b.Pl(0);
  dmVLFree(&main->points);
  *main = JsDmPline{};
  return 1;
}

int dmLabelOriginMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmLabelOriginMk";
  if (!tp || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < 1 || !tp->points.data)
    return DimenErrLog(kDimenErrBadArg, "dmLabelOriginMk: no point");
  if (work->lines.count < 2 || work->terms.count < 2)
    return DimenErrLog(kDimenErrBadArg, "dmLabelOriginMk: lists too short");
  const P p = static_cast<const P*>(tp->points.data)[0];
  const P x{p.u + kDmLblOriginLen, p.v}, y{p.u, p.v + kDmLblOriginLen};
  auto* lines = static_cast<JsDmLine*>(work->lines.data);
  const P ends[2] = {x, y};
  for (int k = 0; k < 2; ++k) {
    lines[k].words[kDmLineFlag] = kDmElemShown;
    lines[k].x1 = p.u, lines[k].y1 = p.v, lines[k].x2 = ends[k].u, lines[k].y2 = ends[k].v;
  }
  auto* terms = static_cast<JsDmTerm*>(work->terms.data);
  if (dmTermGeomMk(attr, 1, &x, 0.0, &terms[0]) != 0 || dmTermGeomMk(attr, 2, &y, kPi / 2, &terms[1]) != 0) return 1;
  // Overrides the visibility left by the terminator builder, so both arrows are marked shown even
  // when the style suppresses terminators.
  terms[0].visible = terms[1].visible = kDmElemShown;
  if (tp->text.count < 1) return 0;
  if (dmDimTextFmt(tp, attr, &work->text1) != 0) return 1;
  work->text1.x = p.u;
  work->text1.y = p.v;
  if ((tp->mode == 3 || tp->mode == 4) && work->text1.lines.count > 0 && dmTextBlockLayout(attr, &work->text1) != 0)
    return 1;
  return 0;
}

int dmEvalLabelSet(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmEvalLabelSet";
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  // The first member is drawn from its origin point alone, so its fields are not read as leader
  // counts and k1 stays 0.
  const bool origin = before == 0;
  const int n = tp.points.count;
  int k1 = 0;
  if (!origin) {
    Layout l;
    if (!LayoutOf(tp, 0, &l)) {
      dmFreeDimVLists(&tp);
      return DimenErrLog(kDimenErrBadArg, "dmEvalLabelSet: leader counts");
    }
    k1 = l.k1;
  }
  // Each list has room for one element more than it holds.
  const JsDmEvalSizes room{3, k1 + 3, 0, 0, 0, k1 + 3, n + 3};
  // With k1 2 and 9 points there is room for 5 polylines, 5 terminators and 12 critical points, of
  // which 4, 4 and 11 are counted below.
  if (dmEvalBodyLists(&room, before, &tp, work) != 0) return 1;
  // The builders check these counts, not the room, so they have to be set before either one runs.
  work->lines.count = 2;
  work->leaders.count = k1 + 2;
  work->terms.count = k1 + 2;
  work->crits.count = n + 2;
  const auto fail = [&]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  if (origin) {
    if (dmLabelOriginMk(&tp, attr, work) != 0) return fail();
  } else {
    if (dmLabelLeaderMk(&tp, attr, work) != 0) return fail();
    if ((info->evalMode == 3 || info->evalMode == 4) && work->text1.lines.count > 0 &&
        dmTextBlockLayout(attr, &work->text1) != 0)
      return fail();
  }
  if (dmEvalBodyTextSize(info->evalMode, &work->text1) != 0) return fail();
  const int st = dmDimPntsAttrSet(attr, work);
  dmFreeDimVLists(&tp);
  return st != 0 ? 1 : 0;
}
