// The datum feature symbols: the terminator shape by datum symbol, the
// straight leader of types 70 and 71 and the body in the evaluator frame.
#include "dimcalc/DmDatumFeat.h"

#include <cmath>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kOrientUp = 2, kOrientDown = 3;

using P = JsPoint2;

}  // namespace

int dmDatumFeatTermType(int symbol, int shape) {
  switch (symbol) {
    case 1: return 14;
    case 2: return 13;
    case 3: return 16;
    case 4: return 15;
    case 5:
    case 6:
    case 7: return 17;
    default: return shape;
  }
}

int dmDatumFeatStraightMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumFeatStraightMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < 2 || !tp->points.data)
    return DimenErrLog(kDimenErrBadArg, "dmDatumFeatStraightMk: two points");
  if (work->lines.count < 1 || work->crits.count < 1)
    return DimenErrLog(kDimenErrBadArg, "dmDatumFeatStraightMk: lists too short");
  const P* pts = static_cast<const P*>(tp->points.data);
  const P p0 = pts[0], p1 = pts[1];
  const bool vert = tp->type == 71;
  const P T = vert ? P{p0.u, p1.v} : P{p1.u, p0.v};
  const int orient = attr->txtPosMode;
  const double t = !vert ? 0.0 : orient == kOrientUp ? kPi / 2 : orient == kOrientDown ? 3 * kPi / 2 : 0.0;
  const double W = work->text1.width, H = work->text1.height;
  const double a = dmpt2::Angle(p0, T);
  int count = 0;
  P hits[2];
  double params[2];
  if (dmLnTxtBoxIsect(&T, W, H, t, &p0, &T, &count, hits, params) != 0) return 1;
  auto* line = static_cast<JsDmLine*>(work->lines.data);
  const double d = attr->gapLen * attr->scale;
  const P start{p0.u + d * std::cos(a), p0.v + d * std::sin(a)};
  if (count > 0) {
    line->words[kDmLineFlag] = kDmElemShown;
    line->x1 = start.u, line->y1 = start.v, line->x2 = hits[0].u, line->y2 = hits[0].v;
  }
  P c = T;
  if (!vert) {
    c.v = p0.v > p1.v ? T.v - H / 2 : T.v + H / 2;
  } else {
    const double half = orient == 1 ? W / 2 : H / 2;
    c.u = p1.u < p0.u ? T.u - half : T.u + half;
  }
  work->text1.angle = t;
  work->text1.x = c.u - (std::cos(t) * W / 2 - std::sin(t) * H / 2);
  work->text1.y = c.v - (std::sin(t) * W / 2 + std::cos(t) * H / 2);
  if (line->words[kDmLineFlag] == kDmElemShown) {
    JsDmCritPnt& cp = *static_cast<JsDmCritPnt*>(work->crits.data);
    cp.visible = kDmElemShown;
    cp.code = kDmDatFCodeLeader;
    cp.index = 0;
    cp.flag = 0;
    cp.x = start.u, cp.y = start.v;
  }
  return 0;
}

int dmEvalDatumFeature(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmEvalDatumFeature";
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  struct Keep {
    JsDimAttr* a;
    int32_t shape;
    ~Keep() { a->trmType1 = shape; }
  } keep{attr, attr->trmType1};
  const int circles = attr->dtmSymType > 4 ? 1 : 0;
  const JsDmEvalSizes sizes{3, 0, circles, 0, 0, 1, 6};
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  const JsDmEvalSizes room{4, 0, circles ? 2 : 0, 0, 0, 2, 7};
  if (dmEvalBodyLists(&room, before, &tp, work) != 0) return 1;
  work->lines.count = sizes.lines;
  work->shapes.count = sizes.shapes;
  work->terms.count = sizes.terms;
  work->crits.count = sizes.crits;
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  attr->trmType1 = dmDatumFeatTermType(attr->dtmSymType, attr->trmType1);
  int st = 1;
  if (tp.type == 70 || tp.type == 71)
    st = dmDatumFeatStraightMk(attr, &tp, work);
  else
    DimenErrLog(kDimenErrNoService, "dmEvalDatumFeature: this type's leader");
  if (st != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
