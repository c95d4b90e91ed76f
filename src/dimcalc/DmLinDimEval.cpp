// The evaluator bodies of the linear dimension types: text information,
// lists sized by the member's breaks, the measured value, the value text
// and the geometry of the type.
#include "dimcalc/DmLinDimEval.h"

#include <cmath>

#include "common/DbVec3.h"
#include "dimcalc/DmEvalVal.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLinDim.h"
#include "dimcalc/DmTxtOffset.h"
#include "geom/GeomPntDir.h"

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;
constexpr double kPntMin = 1e-12;  // an axis shorter than this has no direction

// What a type's body reads of its member: the points before the breaks,
// the leader polylines it always allocates.
struct LinForm {
  int fixedPts;     // points before the first break point
  int needPts;      // points the body reads without breaks
  bool leadersAll;  // two leader polylines whatever the leader type
};

// The member being evaluated: its points and its break description.
struct Member {
  const JsPoint2* p;
  JsDmBreaks breaks;
  const JsDmBreaks* brk;  // &breaks, null when the member has none
};

// The geometry of a type, given the member, its text information and the
// work record.
using Geometry = int (*)(const Member& m, JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work);

// The member's points for its type and breaks; 1 when they are too few.
int MemberOf(const JsDimTextPlace& tp, const LinForm& f, Member* m) {
  if (tp.breakA < 0 || tp.breakB < 0) return 1;
  const int nb = tp.breakA + tp.breakB;
  // Each break is a pair of points: where the line stops, where it goes on.
  const int need = nb > 0 ? f.fixedPts + 2 * nb : f.needPts;
  if (tp.points.kind != kDmVLPoint2 || !tp.points.data || tp.points.count < need) return 1;
  m->p = static_cast<const JsPoint2*>(tp.points.data);
  m->breaks = JsDmBreaks{tp.breakA, tp.breakB, nb > 0 ? m->p + f.fixedPts : nullptr};
  m->brk = nb > 0 ? &m->breaks : nullptr;
  return 0;
}

bool Fixed(const JsDimTextPlace& tp) { return tp.fixed != 0 || tp.fixed2 != 0; }

// The points as x, y pairs for dmEvalLinDimVal.
int Measure(int type, const Member& m, double deg, JsDimTextPlace* tp) {
  double p[8] = {};
  const int n = dmEvalLinDimPntCnt(type);
  for (int i = 0; i < n; ++i) {
    p[2 * i] = m.p[i].u;
    p[2 * i + 1] = m.p[i].v;
  }
  return dmEvalLinDimVal(type, p, &deg, &tp->value, nullptr);
}

// The value measured unless it is fixed: 1 when it cannot be, -1 when the
// member draws nothing.
using Value = int (*)(const Member& m, JsDimTextPlace* tp);

// A linear body: text information, lists, value, text, geometry, end.
// A value step answering -1 ends the body successfully with nothing drawn.
int Body(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work, const LinForm& f, Value value, Geometry geometry,
         bool shift) {
  if (!info || !attr || !work) return 1;
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  Member m{};
  if (MemberOf(tp, f, &m) != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  const int nb = tp.breakA + tp.breakB;
  const JsDmEvalSizes sizes{nb + 6, (f.leadersAll || attr->leaderType > 1) ? 2 : 0, 0, 0, 0, 2, nb + 12};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  if (!Fixed(tp)) {
    const int st = value(m, &tp);
    if (st != 0) {
      dmFreeDimVLists(&tp);
      return st < 0 ? 0 : 1;
    }
  }
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  if (shift && work->text1.lines.count > 0 && dmTxtLinesShift(attr, &work->text1) != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  if (geometry(m, &tp, attr, work) != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}

// The member's direction in degrees as radians, normalised.
double DirOf(const JsDimTextPlace& tp) { return dmAngNorm(tp.ang[0] * kRadPerDeg); }

// The reference line P2 P3 of type 17.
double RefDir(const Member& m) {
  const JsPoint a{m.p[2].u, m.p[2].v, 0.0}, b{m.p[3].u, m.p[3].v, 0.0};
  double d = 0.0;
  dmAngLnXAxis(&a, &b, &d);
  return dmAngNorm(d);
}

// The first and second line of types 21 and 25 (the type in the second's
// line-type word).
void LinesOf(int type, const Member& m, JsDmLine* l1, JsDmLine* l2) {
  *l1 = JsDmLine{{0, 0, 0, 0}, m.p[0].u, m.p[0].v, m.p[1].u, m.p[1].v};
  if (type == 21) {
    *l2 = JsDmLine{{0, type, 0, 0}, m.p[2].u, m.p[2].v, m.p[3].u, m.p[3].v};
    return;
  }
  const JsPoint a{m.p[0].u, m.p[0].v, 0.0}, b{m.p[1].u, m.p[1].v, 0.0};
  double al = 0.0;
  dmAngLnXAxis(&a, &b, &al);
  const double hx = std::cos(al) / 2, hy = std::sin(al) / 2;
  *l2 = JsDmLine{{0, type, 0, 0}, m.p[2].u + hx, m.p[2].v + hy, m.p[2].u - hx, m.p[2].v - hy};
}

// The mirror point of P0 across the axis P1 P2; 1 for an axis without length.
int Mirror(const Member& m, JsPoint2* out) {
  const double p[2] = {m.p[0].u, m.p[0].v}, a[2] = {m.p[1].u, m.p[1].v}, b[2] = {m.p[2].u, m.p[2].v};
  if (std::hypot(b[0] - a[0], b[1] - a[1]) < kPntMin) return 1;
  double foot[2] = {0.0, 0.0};
  if (PrjPt2Line2D(a, b, p, foot, nullptr, nullptr) != 0) return 1;
  *out = JsPoint2{2 * foot[0] - p[0], 2 * foot[1] - p[1]};
  return 0;
}

}  // namespace

int dmEvalHorzLinDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(
      info, attr, work, {4, 3, false}, [](const Member& m, JsDimTextPlace* tp) { return Measure(1, m, 0.0, tp); },
      [](const Member& m, JsDimTextPlace*, JsDimAttr* a, JsDimWork* w) {
        return dmHorzDimGeomMk(a, &m.p[0], &m.p[1], &m.p[2], m.brk, 0, w);
      },
      false);
}

int dmEvalAlnLinDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(
      info, attr, work, {4, 3, false}, [](const Member& m, JsDimTextPlace* tp) { return Measure(9, m, 0.0, tp); },
      [](const Member& m, JsDimTextPlace*, JsDimAttr* a, JsDimWork* w) {
        return dmAlnDimGeom(a, &m.p[0], &m.p[1], &m.p[2], m.brk, w);
      },
      false);
}

int dmEvalChainMember(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(
      info, attr, work, {4, 3, true},
      [](const Member& m, JsDimTextPlace* tp) {
        // Both directed types measure along the member's own direction.
        const int type = tp->type == 19 ? 15 : tp->type;
        return Measure(type, m, tp->ang[0], tp);
      },
      [](const Member& m, JsDimTextPlace* tp, JsDimAttr* a, JsDimWork* w) {
        return dmChainDimGeom(a, tp->type, &m.p[0], &m.p[1], &m.p[2], DirOf(*tp), m.brk, w);
      },
      true);
}

int dmBaseLinMember(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  const int st = Body(
      info, attr, work, {4, 3, true},
      [](const Member& m, JsDimTextPlace* tp) {
        switch (tp->type) {
          case 2:
          case 6:
          case 10:
          case 14: return Measure(tp->type, m, tp->ang[0], tp);
          case 18: return Measure(14, m, tp->ang[0], tp);
          default: return -1;  // a type without geometry: nothing drawn
        }
      },
      [](const Member& m, JsDimTextPlace* tp, JsDimAttr* a, JsDimWork* w) {
        return dmBaseDimGeom(a, tp->type, &m.p[0], &m.p[1], &m.p[2], DirOf(*tp), m.brk, w);
      },
      true);
  if (st == 0 && (info->evalMode == 3 || info->evalMode == 4) && info->members.data && info->members.count > 0)
    static_cast<JsPerDmAttr*>(info->members.data)[info->members.count - 1].value2 = 0.0;
  return st;
}

int dmVertDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(
      info, attr, work, {4, 3, false}, [](const Member& m, JsDimTextPlace* tp) { return Measure(5, m, 0.0, tp); },
      [](const Member& m, JsDimTextPlace*, JsDimAttr* a, JsDimWork* w) {
        return dmVertDimGeomMk(a, &m.p[0], &m.p[1], &m.p[2], m.brk, 0, w);
      },
      false);
}

int dmAngLnrDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(
      info, attr, work, {4, 3, false},
      [](const Member& m, JsDimTextPlace* tp) { return Measure(13, m, tp->ang[0], tp); },
      [](const Member& m, JsDimTextPlace* tp, JsDimAttr* a, JsDimWork* w) {
        return dmDirLnrDimGeomMk(a, &m.p[0], &m.p[1], &m.p[2], DirOf(*tp), m.brk, w);
      },
      false);
}

int dmRefLnLnrDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(
      info, attr, work, {6, 5, false}, [](const Member& m, JsDimTextPlace* tp) { return Measure(17, m, 0.0, tp); },
      [](const Member& m, JsDimTextPlace*, JsDimAttr* a, JsDimWork* w) {
        return dmDirLnrDimGeomMk(a, &m.p[0], &m.p[1], &m.p[4], RefDir(m), m.brk, w);
      },
      false);
}

int dmLnLnDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (info && info->type != 21 && info->type != 25) return 1;
  const bool t21 = info && info->type == 21;
  const LinForm f = t21 ? LinForm{6, 5, false} : LinForm{5, 4, false};
  return Body(
      info, attr, work, f,
      [](const Member& m, JsDimTextPlace* tp) {
        // Lines that are not parallel draw nothing (and fail nothing).
        return Measure(tp->type, m, 0.0, tp) != 0 ? -1 : 0;
      },
      [](const Member& m, JsDimTextPlace* tp, JsDimAttr* a, JsDimWork* w) {
        JsDmLine l1{}, l2{};
        LinesOf(tp->type, m, &l1, &l2);
        return dmLnLnDimGeomMk(a, &l1, &l2, &m.p[tp->type == 21 ? 4 : 3], m.brk, w);
      },
      false);
}

int dmSymLnrDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!attr) return 1;
  const int supp2 = attr->suppLn2, trm2 = attr->suppTrm2;
  attr->suppLn2 = 1;
  attr->suppTrm2 = 1;
  const int st = Body(
      info, attr, work, {5, 4, false},
      [](const Member& m, JsDimTextPlace* tp) {
        JsPoint2 mir{};
        if (Mirror(m, &mir) != 0) return 1;
        return Measure(90, m, 0.0, tp);
      },
      [](const Member& m, JsDimTextPlace*, JsDimAttr* a, JsDimWork* w) {
        JsPoint2 mir{};
        if (Mirror(m, &mir) != 0) return 1;
        return dmSymLnrDimGeomMk(a, &m.p[0], &mir, &m.p[3], m.brk, w);
      },
      false);
  attr->suppLn2 = supp2;
  attr->suppTrm2 = trm2;
  return st;
}
