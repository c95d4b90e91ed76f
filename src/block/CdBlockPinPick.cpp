// The pick of a block's point-index mesh: the faces under the pick point
// tested by their edges, their triangles and the planes they lie in, or,
// for an entity-level pick, a colour pick or the line pick of every edge.
#include "block/CdBlockPinDraw.h"
#include "block/BlockHooks.h"
#include "block/CdBlockInt.h"
#include "block/CdBlockPin.h"
#include "block/CdPickTri.h"
#include "block/PinVisitors.h"

#include <cmath>
#include <vector>

#include "access/CdObjLimits.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "disp/DispVisible.h"
#include "display/CdDispRndr.h"
#include "geom/GeomTriPick.h"
#include "geom/GeomXform.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"
#include "pick/CdWiInput.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;

constexpr int kPickAnswer = 99999;
constexpr int kPickModeCallback = 2;  // pick each entity with callbacks
constexpr int kDrawKindObjectPass = 8;
constexpr uint8_t kPickEdgesOnly = 2;  // the record's pick mode that tests edges at the entity level
constexpr float kParFace = 1.0f, kParEdge = 2.0f;

float F(double v) { return static_cast<float>(v); }

// The faces under the pick point (none while the colour pick is missing).
std::vector<int> FacesUnder(JsObjHandle* block, JsPickRec* rec) {
  std::vector<int> faces;
  if (!JgCdBlockCalls.pickPinList) {
    DbErrLog(kDbErrNoService, "CdBlockPickPin: CdBlockPickPinList");
    return faces;
  }
  if (JgCdBlockCalls.pickPinList(block, rec, &faces) != 0) faces.clear();
  return faces;
}

// The plane of face f cut by the pick line: the cut point, the point-set
// flag and the view matrix into the record and, in callback mode, the
// callback. A face without area or a line parallel to it: nothing.
void PlaneCut(JsObjHandle* block, int f, JsPickRec* rec, JsObjMsg* msg) {
  const auto c = CdPinFaceVtxs(block, f);
  const JsPoint& p0 = std::get<0>(c);
  const JsPoint& p1 = std::get<1>(c);
  const JsPoint& p2 = std::get<2>(c);
  const double u[3] = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, w[3] = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
  double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  if (JkV3Normalize(n) != 0) return;
  double org[3], dir[3];
  if (CdPickTriRay(rec, org, dir) != 0) return;
  const double a[3] = {p0.x, p0.y, p0.z};
  double cut[3];
  if (IsectLinePlane2(org, dir, a, n, cut) == kJkIsectLinePlaneParallel) return;
  for (int k = 0; k < 3; ++k) rec->pnt[k] = cut[k];
  rec->pntSet = 1;
  if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) rec->mat = pv->curMat;
  if (rec->mode == kPickModeCallback && rec->test) rec->test(nullptr, msg);
}

// The triangle test of face f; true once the record holds a point.
bool TriangleHit(JsObjHandle* block, int f, JsPickRec* rec, JsObjMsg* msg) {
  const auto c = CdPinFaceVtxs(block, f);
  const float a[3] = {F(std::get<0>(c).x), F(std::get<0>(c).y), F(std::get<0>(c).z)};
  const float b[3] = {F(std::get<1>(c).x), F(std::get<1>(c).y), F(std::get<1>(c).z)};
  const float d[3] = {F(std::get<2>(c).x), F(std::get<2>(c).y), F(std::get<2>(c).z)};
  rec->par[0] = kParFace;
  rec->par[1] = static_cast<float>(f);
  JsObjMsg m = *msg;
  m.arg2 = reinterpret_cast<uintptr_t>(block);
  CdPickTriFace(a, b, d, &m);
  return rec->pntSet > 0;
}

// The line test of the three edges of face f; true once the record holds
// a point.
bool EdgesHit(JsObjHandle* block, int f, JsPickRec* rec, JsObjMsg* msg) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const auto e = CdPinFaceEdgeIdxs(block, f);
  for (int idx : {std::get<0>(e), std::get<1>(e), std::get<2>(e)}) {
    const auto ends = CdPinEdgeVtxs(block, idx);
    rec->par[0] = kParEdge;
    rec->par[1] = static_cast<float>(idx);
    DiLineRec l{};
    l.flag = 1;
    const double p0[3] = {ends.first.x, ends.first.y, ends.first.z};
    const double p1[3] = {ends.second.x, ends.second.y, ends.second.z};
    for (int k = 0; k < 3; ++k) {
      l.p0[k] = F(p0[k]);
      l.p1[k] = F(p1[k]);
    }
    if (!pv || !pv->fn.line || pv->fn.line(-1, &l) == 0) continue;
    if (rec->wantPnt) CdPickPntOnLine(p0, p1, rec);
    if (rec->test) rec->test(nullptr, msg);
    if (rec->pntSet > 0) return true;
  }
  return false;
}

int Pick(JsObjHandle* block, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdBlockPickPin");
  if (!Checked(block)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (rec->mode == kPickModeCallback) {
    const std::vector<int> faces = FacesUnder(block, rec);
    bool stopped = false;
    if (!CdDispRndrIsShade())
      for (int f : faces)
        if ((stopped = EdgesHit(block, f, rec, msg))) break;
    if (!stopped)
      for (int f : faces)
        if ((stopped = TriangleHit(block, f, rec, msg))) break;
    if (!stopped)
      for (int f : faces) {
        PlaneCut(block, f, rec, msg);
        if ((stopped = rec->pntSet > 0)) break;
      }
    return stopped ? kPickAnswer : 0;
  }
  if (pv && pv->drawKind == kDrawKindObjectPass) return kPickAnswer;
  double box[6];
  if (CdObjInqLim(block, 0, box) != 0) return 0;
  const float mn[3] = {F(box[0]), F(box[2]), F(box[4])}, mx[3] = {F(box[1]), F(box[3]), F(box[5])};
  if (diBoxCheck(mn, mx) == 1) return 0;
  if (CdWiEntActive() == 0) {
    const std::vector<int> faces = FacesUnder(block, rec);
    for (int f : faces)
      if (TriangleHit(block, f, rec, msg)) return kPickAnswer;
    for (int f : faces) {
      PlaneCut(block, f, rec, msg);
      if (rec->pntSet > 0) return kPickAnswer;
    }
    return 0;
  }
  if (rec->pickMode != kPickEdgesOnly) {
    std::vector<int> ids;
    if (!JgCdBlockCalls.pickPinColor) {
      DbErrLog(kDbErrNoService, "CdBlockPickPin: CdBlockPickPinColor");
      return 0;
    }
    if (JgCdBlockCalls.pickPinColor(block, rec->devPnt[0], rec->devPnt[1], &ids) != 0 || ids.empty()) return 0;
    // The picked point lies on the face hit, where the pick line cuts it.
    rec->pntSet = 0;
    const int saved = rec->mode;
    rec->mode = 0;
    PlaneCut(block, ids[0], rec, msg);
    rec->mode = saved;
    if (rec->pntSet <= 0) {
      const JsPoint p = std::get<0>(CdPinFaceVtxs(block, ids[0]));
      rec->pnt[0] = p.x;
      rec->pnt[1] = p.y;
      rec->pnt[2] = p.z;
      rec->pntSet = 1;
      if (pv) rec->mat = pv->curMat;
    }
    return kPickAnswer;
  }
  BlockPickPinVisitor v(msg);
  CdPinForEachEdge(block, v, false);
  return v.hits >= 1 ? kPickAnswer : 0;
}

}  // namespace

int CdBlockPickPin(JsObjHandle* block, JsObjMsg* msg) {
  if (!block || !msg) return DbErrLog(kDbErrNullArg, "CdBlockPickPin");
  try {
    return Pick(block, msg);
  } catch (const JK::JkExceptionBase&) {
    DbErrLog(kDbErrBadArg, "CdBlockPickPin: the block's mesh cannot be read");
    return 0;
  } catch (...) {
    DbErrCaught("CdBlockPickPin");
    return 0;
  }
}
