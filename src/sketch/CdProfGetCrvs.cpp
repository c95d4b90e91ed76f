// Gathering a 2D sketch's curves: the traces' curves when they give any,
// else the geometry, the references and the block references, each into an
// entry of an array sized from the counts and never written past its end;
// the profile made from them, the placement by mode and the 2D box.
#include "sketch/CdProfGetCrvs.h"

#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdTarg.h"
#include "access/CdObjAttr.h"
#include "access/CdObjLimits.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdNrb.h"
#include "access/CdObjVar.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "sketch/CdCrvGather.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProfInt.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdRdTxt.h"
#include "sketch/CdTrace.h"
#include "common/DbMsg.h"
#include "curve/CdWire.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db::ProfInt;

JsCdProfBlkCalls JgCdProfBlkCalls = {};

namespace {

using Halvern::Tarvo::Db::PointMsg::NonHeadMembers;

constexpr int kVarConstr = 9;  // a reference's construction word: 0 gathered
constexpr int kBoxBlkOption = 5;

using Halvern::Tarvo::Db::CrvGather::Gather;

// A 2D sketch takes curves of kinds 1 and 10.
bool Curve2(int kind) { return kind == 1 || kind == 10; }

// The curve of object idx appended (mode 0 leaves out blanked members).
int TakeCurve(int idx, int mode, Gather* g) {
  return Halvern::Tarvo::Db::CrvGather::TakeCurve(idx, mode == 0, Curve2, g,
                                                  "CdProfGetCurves: more curves than counted");
}

int NoCurves(JsObjHandle* sketch) {
  CdErrObjName(kCdPrfErrNoCrv, sketch);
  return 1;
}

// The trace group's curves appended to g (growing it).
int TraceCurves(int group, Gather* g) {
  std::vector<int> members;
  if (NonHeadMembers(group, &members) != 0) return 1;
  for (int t : members) {
    JsObjHandle h{t, nullptr, 0};
    if (CdTraceGetCrvs(&h, &g->count, &g->arr) != 0) return 1;
  }
  g->cap = g->count;
  return 0;
}

// The outline curves each text-along-curve object may give.
int TextCounts(const std::vector<int>& texts, std::vector<int>* counts) {
  counts->clear();
  for (int t : texts) {
    int n = 0;
    JsObjHandle h{t, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&n);
    if (CdRdTxtCntCrvs(&h, &m) != 0) return 1;
    counts->push_back(n);
  }
  return 0;
}

int BlockCount(const std::vector<int>& blocks, int* total) {
  *total = 0;
  if (blocks.empty()) return 0;
  if (!JgCdProfBlkCalls.crvNum) return DbErrLog(kDbErrNoService, "CdProfGetCurves: CdBlkRefGetCrvNum");
  for (int b : blocks) {
    JsObjHandle h{b, nullptr, 0};
    int n = 0;
    if (JgCdProfBlkCalls.crvNum(&h, &n) != 0) return 1;
    if (n < 0) return DbErrLog(kDbErrBadArg, "CdProfGetCurves: a block's curve count");
    *total += n;
  }
  return 0;
}

// Own box of a member (3D layout, 2D members with z 0).
int OwnBox(JsObjHandle* h, int cls, double box[6]) {
  JkBndBoxInit(3, box);
  if (cls == kCdClsPline) return CdObjInqLim(h, 0, box);
  if (cls == kCdClsLine2 || cls == kCdClsCircle2 || cls == kCdClsArc2) {
    // The forms these records hold give their fitting box directly.
    JsObjWire w;
    double b4[4], extra[2], corners[8];
    if (CdObjGetWire(h, &w) != 0 || CdWireBndBox2D(&w, b4, extra, corners) != 0) return 1;
    const double own[6] = {b4[0], b4[1], b4[2], b4[3], 0.0, 0.0};
    std::memcpy(box, own, sizeof own);
    return 0;
  }
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  int32_t option = cls == kCdClsBlkRef ? kBoxBlkOption : 4;
  m.arg5 = reinterpret_cast<uintptr_t>(&option);
  const int st = OmDocObjMsg(JgOm, ProfBin(), h, &m);
  if (st == 0 && box[4] > box[5]) box[4] = box[5] = 0.0;
  return st;
}

int BoxCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!h || !h->obj) return 0;
  switch (h->obj->classId) {
    case kCdClsNurbCurve:
    case kCdClsLine2:
    case kCdClsPline:
    case kCdClsCircle2:
    case kCdClsArc2:
    case kCdClsIcurv:
    case kCdClsBlkRef: break;
    default: return 0;
  }
  double own[6];
  if (OwnBox(h, h->obj->classId, own) != 0) return 1;
  if (own[0] > own[1]) return 0;  // nothing to add
  // A member whose class keeps no matrix of its own lies in the sketch's
  // plane as it stands.
  JfOmMethodFn getMat = nullptr;
  if (OmMethodGet(h->obj->classId, kOmMethodGetMat, &getMat) == 0 && getMat) {
    JsMat3 m{};
    if (CdObjGetMat2(h, &m) != 0) return 1;
    CdXformBox(&m, own);
  }
  return JkBndBoxMrg2(3, box, own);
}

}  // namespace

void CdProfCrvsFree(int* count, JsCdCrvRec** arr) {
  if (arr && *arr) {
    CdCrvRecFreeCurves(*arr, count ? *count : 0);
    JkMemFree(arr);
  }
  if (count) *count = 0;
}

int CdProfGetCurves(JsObjHandle* sketch, int mode, int* count, JsCdCrvRec** arr) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdProfGetCurves");
  *count = 0;
  if (arr) *arr = nullptr;
  try {
    JsCdProf r{};
    if (ProfRead(sketch, &r) != 0) return 1;
    if (r.geomGrp < 1 && r.refGrp < 1 && r.tacGrp < 1 && r.blkGrp < 1 && r.trcGrp < 1) return NoCurves(sketch);
    Gather g;
    // The traces' curves stand for the sketch's when there are any.
    if (r.trcGrp >= 1) {
      if (TraceCurves(r.trcGrp, &g) != 0) return 1;
      if (g.count > 0) {
        *count = g.count;
        if (arr) *arr = g.Release();
        return 0;
      }
    }
    std::vector<int> geom, refs, texts, blocks;
    if (NonHeadMembers(r.geomGrp, &geom) != 0 || NonHeadMembers(r.refGrp, &refs) != 0 ||
        NonHeadMembers(r.tacGrp, &texts) != 0 || NonHeadMembers(r.blkGrp, &blocks) != 0) {
      return 1;
    }
    std::vector<int> textCrvs;
    if (TextCounts(texts, &textCrvs) != 0) return 1;
    int textTotal = 0;
    for (int n : textCrvs) textTotal += n;
    int blockCrvs = 0;
    if (BlockCount(blocks, &blockCrvs) != 0) return 1;
    const int total = static_cast<int>(geom.size() + refs.size()) + textTotal + blockCrvs;
    if (!arr) {
      *count = total;
      return 0;
    }
    if (total > 0) {
      if (JkMemAlloc(sizeof(JsCdCrvRec) * static_cast<size_t>(total), &g.arr) != 0) return 1;
      std::memset(static_cast<void*>(g.arr), 0, sizeof(JsCdCrvRec) * static_cast<size_t>(total));
      g.cap = total;
    }
    for (int idx : geom)
      if (TakeCurve(idx, mode, &g) != 0) return 1;
    for (int idx : refs) {
      int64_t constr = 0;
      JsObjHandle h{idx, nullptr, 0};
      CdObjVarGet(&h, kVarConstr, &constr);
      if (constr == 0 && TakeCurve(idx, mode, &g) != 0) return 1;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      // A text appends at most its outline's members: room counted for it.
      if (textCrvs[i] > g.cap - g.count)
        return DbErrLog(kDbErrBadArg, "CdProfGetCurves: more text curves than counted");
      JsObjHandle h{texts[i], nullptr, 0};
      if (OmBinObjClassIdx(ProfBin(), texts[i]) != kCdClsTextOnCrv) continue;
      if (CdRdTxtGetCrvs(&h, 0, 0, nullptr, mode, &g.arr, &g.count) != 0) return 1;
    }
    for (int b : blocks) {
      if (!JgCdProfBlkCalls.getCrvs) return DbErrLog(kDbErrNoService, "CdProfGetCurves: CdBlkRefGetCrvs");
      // The block fills an array of its own, which it grows; its curves
      // are then moved into the room counted for it, never past it.
      JsObjHandle h{b, nullptr, 0};
      int n = 0;
      JsCdCrvRec* own = nullptr;
      const int st = JgCdProfBlkCalls.getCrvs(&h, 0, 0, 1, mode, &n, &own);
      if (st == 0 && n > g.cap - g.count) {
        CdProfCrvsFree(&n, &own);
        return DbErrLog(kDbErrBadArg, "CdProfGetCurves: more block curves than counted");
      }
      if (own && n > 0)
        std::memcpy(static_cast<void*>(g.arr + g.count), own, sizeof(JsCdCrvRec) * static_cast<size_t>(n));
      if (st != 0) {
        CdProfCrvsFree(&n, &own);
        return 1;
      }
      g.count += n;
      JkMemFree(&own);
    }
    if (g.count < 1) return NoCurves(sketch);
    *count = g.count;
    *arr = g.Release();
    return 0;
  } catch (...) {
    return DbErrCaught("CdProfGetCurves");
  }
}

int CdProfGeomXform(JsObjHandle* sketch, int view, int mode, JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdProfGeomXform");
  *out = JgIdentMat3;
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 1;
  if (mode < 0 || mode > 2) return 0;
  JsMat3 place = JgIdentMat3;
  if (r.mat >= 1 && CdObjGetMat(r.mat, &place) != 0) return 1;
  if (mode == 0) {
    *out = place;
    return 0;
  }
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (!dv) return DbErrLog(kDbErrNoService, "CdProfGeomXform: display settings");
  JsMat3 disp = dv->curMat;
  if (view == 0) diMultMat(&dv->curMat, &place, &disp);
  if (mode == 1) {
    *out = disp;
    return 0;
  }
  if (!JgTargObj) return DbErrLog(kDbErrNoTarget, "CdProfGeomXform");
  diMultMat(&JgTargObj->mat, &disp, out);
  return 0;
}

int CdProfGetGeom(JsObjHandle* sketch, int view, int mode, JsGeomPrf* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdProfGetGeom");
  *out = JsGeomPrf{};
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 1;
  if (r.geomGrp < 1 && r.refGrp < 1 && r.tacGrp < 1 && r.blkGrp < 1 && r.trcGrp < 1) return NoCurves(sketch);
  double* m4 = nullptr;
  if (JkMemAlloc(16 * sizeof(double), &m4) != 0) return 1;
  JsMat3 place{};
  if (CdProfGeomXform(sketch, view, mode, &place) != 0 || JkMat3ToMatrix(&place, m4) != 0) {
    JkMemFree(&m4);
    return 1;
  }
  // The sketch's own tolerance for the gathering only; JgTolPoint is put
  // back on every path.
  const double saved = JgTolPoint;
  const double own = r.tol;
  const double tol = own > 0.0 && own < saved ? own : saved;
  JgTolPoint = tol;
  int n = 0;
  JsCdCrvRec* crvs = nullptr;
  int st = 1;
  try {
    st = CdProfGetCurves(sketch, 0, &n, &crvs);
  } catch (...) {
    st = DbErrCaught("CdProfGetGeom");
  }
  JgTolPoint = saved;
  if (st == 0) {
    std::vector<const JsNurbCurv*> c(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) c[i] = crvs[i].curve;
    JsPrfMkSet set{};
    set.tol = tol;
    st = JkPrfMk(0, 0, n, c.data(), &set, out);
  }
  CdProfCrvsFree(&n, &crvs);
  if (st != 0) {
    JkPrfFree(out);
    JkMemFree(&m4);
    return 1;
  }
  out->mat = m4;
  return 0;
}

int CdProfGetGeomBndBox(JsObjHandle* sketch, double box[4]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdProfGetGeomBndBox");
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 1;
  double b[6];
  JkBndBoxInit(3, b);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(b);
  m.arg2 = reinterpret_cast<uintptr_t>(&BoxCb);
  if (CdProfTravGeom(sketch, &m) != 0) return 1;
  if (r.blkGrp >= 1 && OmDocGrpMsgIdx(JgOm, ProfBin(), r.blkGrp, &m) != 0) return 1;
  std::memcpy(box, b, 4 * sizeof(double));
  return 0;
}
