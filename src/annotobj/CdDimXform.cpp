// The transform of a dimension (method 77): a placed dimension takes the
// product into its matrix; any other has the definition points of its
// members moved in 2D, by type, and the members written back.
#include <algorithm>
#include <cmath>
#include <memory>

#include "access/CdObjMat.h"
#include "access/CdXform.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimInt.h"
#include "dimcalc/DmEvalDim.h"
#include "dimeval/JsDimOut.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdXformCrv.h"
#include "disp/DispMatrix.h"
#include "entity/CdPointMsg.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdDim;
constexpr int kClsPoint3 = 78;  // a label word naming a 3D point gets the message too

R* RecOf(JsObjHandle* h) { return Rec<R>(h); }

// How a type's members move.
enum class Moves { kNone, kPoints, kPointsButLast, kArcThenPoints, kArcOnly };

Moves MovesOf(int t) {
  if (t == 64 || t == 65 || t == 68 || t == 69) return Moves::kPointsButLast;
  if ((t >= 1 && t <= 30) || (t >= 48 && t <= 59) || t == 67 || (t >= 70 && t <= 74) || (t >= 77 && t <= 86) || t == 88)
    return Moves::kPoints;
  if (t == 31 || t == 35 || t == 39 || t == 44 || t == 60 || t == 76 || t == 87) return Moves::kArcThenPoints;
  if (t == 66) return Moves::kArcOnly;
  return Moves::kNone;
}

void MovePoints(const JsMat3* mat, JsPerDmAttr& m, int from, int to) {
  auto* p = static_cast<double*>(m.points.data);
  for (int k = from; k < to; ++k) CdXformPnt2(mat, p + 2 * k);
}

// The member's arc: its centre is the first point. A full circle (start
// equal to end) keeps both angles.
void MoveArc(const JsMat3* mat, JsPerDmAttr& m) {
  if (m.points.count < 1 || !m.points.data) return;
  auto* p = static_cast<double*>(m.points.data);
  // The arc form is {radius, start, end, cx, cy}.
  double arc[5] = {m.radius, m.startAngle, m.endAngle, p[0], p[1]};
  const bool full = m.startAngle == m.endAngle;
  CdXformArc2(mat, arc);
  m.radius = arc[0];
  if (!full) {
    m.startAngle = arc[1];
    m.endAngle = arc[2];
  }
  p[0] = arc[3];
  p[1] = arc[4];
}

void MoveMember(const JsMat3* mat, int type, JsPerDmAttr& m) {
  const int count = m.points.data ? m.points.count : 0;
  switch (MovesOf(type)) {
    case Moves::kPoints: MovePoints(mat, m, 0, count); break;
    case Moves::kPointsButLast: {
      // The last n points stay, n the member's radius field taken whole.
      const double r = std::isfinite(m.radius) ? m.radius : 0.0;
      const int n = static_cast<int>(std::clamp(r, 0.0, static_cast<double>(count)));
      MovePoints(mat, m, 0, count - n);
      break;
    }
    case Moves::kArcThenPoints:
      MoveArc(mat, m);
      MovePoints(mat, m, 1, count);
      break;
    case Moves::kArcOnly: MoveArc(mat, m); break;
    case Moves::kNone: break;
  }
}

// Every label word that names a 3D point gets the message.
void PassToLabelPoints(JsObjHandle* h, JsObjMsg* msg) {
  const JsOmObj* o = h->obj;
  if (!o->lbl) return;
  for (int k = 0; k < o->lblLen; ++k) {
    const int w = o->lbl[k];
    if (w >= 1 && OmBinObjClassIdx(ActiveBin(), w) == kClsPoint3) OmDocObjMsgIdx(JgOm, ActiveBin(), w, msg);
  }
}

// The dimension read (mode 1), its members moved, its label points moved
// with it, its text string converted and, unless it is not evaluated or its
// value is given, evaluated with its own attributes; then written back and
// its datum displays cleared.
int MoveMembers(JsObjHandle* h, JsObjMsg* msg, const JsMat3* mat) {
  JsDimInfo info{};
  struct Free {
    JsDimInfo* i;
    ~Free() { dmFreeDimInfo(i); }
  } free{&info};
  if (CdDimGet(1, h, &info) != 0) return 1;
  auto* members = static_cast<JsPerDmAttr*>(info.members.data);
  for (int k = 0; members && k < info.members.count; ++k) MoveMember(mat, info.type, members[k]);
  PassToLabelPoints(h, msg);
  if (CdDimStrConvert(h, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *RecOf(h);
  if (r.noEval == 0 && r.overrideMode == 0 && info.type >= 1) {
    auto at = std::make_unique<JsDimAttr>();
    if (CdDimGetAt(h, at.get()) != 0) return 1;
    JsDimOut out{};
    const int st = dmEvalDim(&info, at.get(), &out);
    dmFreeDimOut(&out);
    if (st != 0) return 1;
  }
  if (CdDimUpdInfo(h, &info) != 0) return 1;
  return r.datGrp >= 1 ? CdDatZeroDsp(r.datGrp) : 0;
}

}  // namespace

int CdDimXformMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdDim method 77");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "CdDim method 77: short record");
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdDim method 77");
  try {
    if (Touch(h) != 0) return 1;
    const R r = *Rec<R>(h);
    if (r.ftr >= 1 && r.ftr != r.disp) OmDocObjMsgIdx(JgOm, ActiveBin(), r.ftr, msg);
    if (OmUpdHandle(h) != 0) return 1;
    if (r.mat >= 1 && r.overrideMode == 0) {
      JsMat3 own = JgIdentMat3;
      if (CdObjGetMat(r.mat, &own) != 0) return 1;
      JsMat3 product{};
      if (diMultMat(mat, &own, &product) != 0) return 1;
      JsObjHandle m{r.mat, nullptr, 0};
      if (CdObjSetMat(&m, &product) != 0) return 1;
      return r.datGrp >= 1 ? CdDatZeroDsp(r.datGrp) : 0;
    }
    return MoveMembers(h, msg, mat);
  } catch (...) {
    return DbErrCaught("CdDim method 77");
  }
}
