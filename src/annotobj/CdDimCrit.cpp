// The interactive side of a dimension: critical points highlighted, a
// point by index, a pick snapped to the nearest text and the placed box
// merged over a traversal.
#include "annotobj/CdDimCrit.h"

#include <cmath>

#include "access/CdObjMat.h"
#include "access/CdXform.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimDispDat.h"
#include "annotobj/CdDimInt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "dimcalc/DmEvalDim.h"
#include "dimeval/JsDimOut.h"
#include "disp/DispPubVars.h"
#include "geom/GeomBox.h"
#include "geom/GeomPoint.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

// Answers the display and pick layers for a dimension, from its stored record or from a fresh
// evaluation. CdDimEvalOwn feeds both the highlighter and the point-by-index method, which read
// the critical points it leaves in the output and then free the records. The box merge and the
// snap start from the datum group instead, or fall back to it. The variable below steers the snap:
// while it is non-zero, text points are not computed and the message goes on to the datum group.
int JgCdDatPickFilt = 0;

namespace {

constexpr int kTypeSegCentre = 86;  // centre lines of a clipped segment: points by the evaluated output
constexpr int kEvalSingle = 3;      // evaluation mode of one dimension
constexpr int kOutElems = 2;        // output mode that keeps the element lists
constexpr int kFailIndex = -1;      // the answer and the index of a point that is not there
constexpr double kFar = 1e20;       // the start of the nearest-point search

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Refreshes the handle before looking at the object, then checks class, record and size, so a
// non-null answer can be read as a whole JsCdDim. The pointer aims into the live record and must
// not be kept.
const JsCdDim* Open(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdClsDim || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return nullptr;
  return static_cast<const JsCdDim*>(h->obj->record);
}

}  // namespace

// Releases nothing itself: the caller frees info and out whatever the status. A failed read gives
// 1, otherwise the evaluator's own status comes back.
int CdDimEvalOwn(JsObjHandle* h, JsDimInfo* info, JsDimAttr* at, JsDimOut* out) {
  if (CdDimGet(0, h, info) != 0 || CdDimGetAt(h, at) != 0) return 1;
  info->evalMode = kEvalSingle;
  info->outMode = kOutElems;
  info->type = CdDimEvalType(info->type);
  return dmEvalDim(info, at, out);
}

void CdHiCritSquares(double x, double y) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return;
  // Dividing by the scale keeps the squares the same size on screen: at scale 2 the half sizes are
  // 2.0 and 1.5 in model units.
  const double s = pv->viewScale;
  if (!std::isfinite(s) || s <= 0.0) return;
  const struct {
    double half;
    DiColor colour;
  } squares[2] = {{4.0 / s, {0x5B, 0x5B, 0x5B}}, {3.0 / s, {0x00, 0x7F, 0xFF}}};
  for (const auto& q : squares) {
    const double c[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    float pts[10];
    for (int i = 0; i < 5; ++i) {
      pts[2 * i] = static_cast<float>(x + c[i][0] * q.half);
      pts[2 * i + 1] = static_cast<float>(y + c[i][1] * q.half);
    }
    if (pv->fn.wireAt) {
      const DiWireAttr at{0, {q.colour.r, q.colour.g, q.colour.b}, 0, 1};
      pv->fn.wireAt(&at);
    }
    if (pv->fn.polyline2) {
      DiPlineRec rec{};
      rec.flag = 1;
      rec.precision = 1;
      rec.count = 5;
      rec.points = pts;
      pv->fn.polyline2(0, &rec);
    }
  }
}

void CdDimHiDmCritPnt(JsObjHandle* dim) {
  try {
    const JsCdDim* r = Open(dim);
    if (!r) return;
    // Datums with their own critical-point display would otherwise get their marks drawn twice.
    if (r->datGrp >= 1 && CdDatHasCritDisp(r->datGrp) == 1) return;
    JsDimInfo info{};
    JsDimAttr at{};
    JsDimOut out{};
    if (CdDimEvalOwn(dim, &info, &at, &out) == 0) {
      const auto* c = static_cast<const JsDmCritPnt*>(out.crits.data);
      for (int i = 0; c && i < out.crits.count; ++i)
        if (c[i].visible == 1) CdHiCritSquares(c[i].x, c[i].y);
    }
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
  } catch (...) {
    DbErrCaught("CdDimHiDmCritPnt");
  }
}

int CdDimXformMrgBox(JsObjHandle* h, JsObjMsg* blk) {
  try {
    auto* box = blk ? reinterpret_cast<double*>(blk->arg2) : nullptr;
    if (!box) return DbErrLog(kDbErrNullArg, "CdDimXformMrgBox");
    const JsCdDim* r = Open(h);
    // Type 0 marks an invalid dimension and negative types are application texts; both answer 0 so
    // that the traversal goes on.
    if (!r || r->type < 1 || r->datGrp < 1) return 0;
    const int mat = r->mat;
    double own[6];
    if (CdDatGrpBox(r->datGrp, own) != 0) return 0;
    if (mat >= 1) {
      JsMat3 m = JgIdentMat3;
      // A matrix that cannot be read drops the box, since merging it unplaced would stretch the
      // result to the wrong spot.
      if (CdObjGetMat(mat, &m) != 0) return 0;
      CdXformBox(&m, own);
    }
    JkBndBoxMrg2(3, box, own);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDimXformMrgBox");
  }
}

int CdDimCritPntMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* index = msg ? reinterpret_cast<int*>(msg->arg1) : nullptr;
  auto* point = msg ? reinterpret_cast<double*>(msg->arg2) : nullptr;
  if (!index || !point) return DbErrLog(kDbErrNullArg, "dimension method 30");
  const JsCdDim* r = Open(h);
  if (!r) return 1;
  if (r->type != kTypeSegCentre) {
    if (*index >= 1) {
      *index = kFailIndex;
      return kFailIndex;
    }
    // Zeroed before the message is passed on, so a dimension without a matrix answers the origin
    // with status 0.
    point[0] = point[1] = point[2] = 0.0;
    return r->mat >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r->mat, msg) : 0;
  }
  JsDimInfo info{};
  JsDimAttr at{};
  JsDimOut out{};
  int st = CdDimEvalOwn(h, &info, &at, &out);
  if (st == 0) {
    const auto* c = static_cast<const JsDmCritPnt*>(out.crits.data);
    // With three critical points the indices 0 to 2 are valid and 3 answers -1. After a failed
    // evaluation this test is not reached, and index and point stay as they were.
    if (!c || *index < 0 || *index >= out.crits.count) {
      *index = kFailIndex;
      st = kFailIndex;
    } else {
      point[0] = c[*index].x;
      point[1] = c[*index].y;
      point[2] = 0.0;
    }
  }
  dmFreeDimOut(&out);
  dmFreeDimInfo(&info);
  return st;
}

int CdDimSnapMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!rec) return DbErrLog(kDbErrNullArg, "dimension method 28");
  const JsCdDim* r = Open(h);
  if (!r) return 1;
  // Copied before the text points are computed, so the record pointer is not read again after that
  // evaluation.
  const int group = r->datGrp;
  int n = 0;
  double* pts = nullptr;
  if (JgCdDatPickFilt == 0 && CdDimGetTxtPnt(h, &n, &pts) == 0 && pts && n >= 1) {
    const JsPoint at{rec->pnt[0], rec->pnt[1], rec->pnt[2]};
    double best = kFar;
    int nearest = 0;
    for (int i = 0; i < n; ++i) {
      const JsPoint p{pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]};
      const double d = JkPt3Dist2Pnt(&p, &at);
      // The strict comparison lets the first of several equally near texts win.
      if (d < best) {
        best = d;
        nearest = i;
      }
    }
    rec->pnt[0] = pts[3 * nearest];
    rec->pnt[1] = pts[3 * nearest + 1];
    rec->pnt[2] = 0.0;
    rec->snap[0] = 0.0f;
    rec->snap[1] = static_cast<float>(rec->path.count);
    JkMemFree(&pts);
    return 0;
  }
  JkMemFree(&pts);
  return group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0;
}
