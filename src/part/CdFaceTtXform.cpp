// What keeps a face in step with its table and its placement: the
// transform (message 77) with the recomputed box, the traversal callbacks
// of a brep's boxes and transform passes, the features of a brep's faces,
// and the edge representations and edge pairs of a face.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/CdXform.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "display/CdLoopInfo.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSplit.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmUndo.h"
#include "part/CdBrepOps.h"
#include "part/CdFace.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceOps.h"
#include "part/CdFaceQueryInt.h"
#include "part/CdFaceSlots.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "part/CdSlotCall.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::FaceEdge;
using namespace Halvern::Tarvo::Db::FaceQ;

namespace {

using R = JsCdFace;
constexpr double kInside = 1e-9;  // a loop side this far inside the surface's range cuts it
constexpr double kBoxEmptyMin = 1e20;
constexpr double kBoxEmptyMax = -1e20;
constexpr int32_t kXformDone = 1;       // scratch word of a transform pass: moved already
constexpr uint8_t kFlagProtected = 16;  // object-manager flag 16: the surface is not transformed
constexpr int kUndoModified = -3;

// The box (min x, y, z, max x, y, z) of a surface's control points.
void CtrlBox(const JsNurbSurf* s, double box[6]) {
  for (int k = 0; k < 3; ++k) {
    box[k] = kBoxEmptyMin;
    box[3 + k] = kBoxEmptyMax;
  }
  for (int i = 0; s->cps && i < s->ncp; ++i) {
    const double* p = s->cps + static_cast<size_t>(i) * s->stride;
    const double w = s->rational && p[s->stride - 1] != 0.0 ? p[s->stride - 1] : 1.0;
    for (int k = 0; k < 3; ++k) {
      const double c = p[k] / w;
      box[k] = std::min(box[k], c);
      box[3 + k] = std::max(box[3 + k], c);
    }
  }
}

// The face's box from its surface over its first loop's (u, v) box; the
// surface is cut to that box only when a side of it lies inside the
// surface's range. 1 when the loop box or the surface cannot be had.
int SurfaceBox(int face, int loop, double box[6]) {
  double uv[4] = {0, 0, 0, 0};
  if (CdLoopUvBox(loop, uv) != 0) return 1;
  JsNurbSurf* s = nullptr;
  if (CdFaceInqNrb(nullptr, face, 0, &s) != 0 || !s) return 1;
  const double range[4] = {s->uk.t0, s->uk.t1, s->vk.t0, s->vk.t1};
  for (int k = 0; k < 4; ++k) uv[k] = std::clamp(uv[k], range[k & 2], range[(k & 2) + 1]);
  const bool inside = uv[0] > range[0] + kInside || uv[1] < range[1] - kInside || uv[2] > range[2] + kInside ||
                      uv[3] < range[3] - kInside;
  if (inside) {
    JsNurbSurf* sub = nullptr;
    const double ur[2] = {uv[0], uv[1]};
    const double vr[2] = {uv[2], uv[3]};
    const int st = ExtractSubSf(s, ur, vr, &sub);
    JkSrfFree(&s);
    if (st != 0 || !sub) {
      JkSrfFree(&sub);
      return 1;
    }
    s = sub;
  }
  CtrlBox(s, box);
  JkSrfFree(&s);
  return 0;
}

// Recomputes the face's box (marking it and its sphere when it changed)
// and merges it into out (x min, x max, ... pairs; may be null).
int Recompute(JsObjHandle* h, double* out) {
  const R r = *Rec<R>(h);
  double box[6];
  if (int st = SurfaceBox(h->idx, r.idx_first_loop, box)) return st;
  if (std::memcmp(box, r.box, sizeof(box)) != 0) {
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    std::memcpy(Rec<R>(h)->box, box, sizeof(box));
    SphereOfBox(Rec<R>(h));
  }
  if (out) {
    for (int k = 0; k < 3; ++k) {
      out[2 * k] = std::min(out[2 * k], box[k]);
      out[2 * k + 1] = std::max(out[2 * k + 1], box[3 + k]);
    }
  }
  return 0;
}

// The message to the object at index when its class answers it; 0 when it
// does not.
int ToAnswering(int index, JsObjMsg* msg) {
  if (index < 1 || !OmObjValidMethodIdx(index, static_cast<int>(msg->method))) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), index, msg);
}

// The dependent at index receives the transform when it is of one of the
// classes given; otherwise it is recorded for undo (when undo is on).
int XformOrRecord(int index, JsObjMsg* msg, std::initializer_list<int> classes) {
  if (index < 1) return 0;
  const int cls = ClassOfIdx(index);
  for (int c : classes)
    if (cls == c) return ToAnswering(index, msg);
  if (JgOm->undoOn) OmDocXnAddOp(JgOm, Bin(), index, kUndoModified);
  return 0;
}

// Method 77 (word 1 the matrix, word 2 the box the new box is merged into,
// may be null): the face marked, the attached object, the surface once per
// pass, the cone axis, the vertex buffers, the display dependents, then the
// box recomputed.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdFace method 77");
  if (Touch(h) != 0) return 1;
  if (int st = ObjMsgFwdLinked(h, msg)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  JsObjHandle g{r.idx_geom, nullptr, 0};
  if (r.idx_geom >= 1 && OmUpdHandle(&g) == 0 && g.obj->tabEntry != kXformDone &&
      (g.obj->flags & kFlagProtected) == 0) {
    if (int st = ToAnswering(r.idx_geom, msg)) return st;
    if (OmUpdHandle(&g) == 0) g.obj->tabEntry = kXformDone;
  }
  if (OmUpdHandle(h) != 0) return 1;
  double axis[3];
  std::memcpy(axis, Rec<R>(h)->cone_axis, sizeof(axis));
  CdXformDirection(&mat->m[0][0], axis);
  std::memcpy(Rec<R>(h)->cone_axis, axis, sizeof(axis));
  if (int st = CdFaceVBORemove(h)) return st;
  if (int st = XformOrRecord(r.idx_vtx, msg, {kCdClsTriVtx, kCdClsTriVtx2})) return st;
  if (r.idx_tri >= 1 && JgOm->undoOn) OmDocXnAddOp(JgOm, Bin(), r.idx_tri, kUndoModified);
  if (int st = XformOrRecord(r.idx_facets, msg, {kCdClsFacetSet})) return st;
  if (int st = XformOrRecord(r.idx_disp, msg, {kCdClsPntStream3})) return st;
  if (int st = ToAnswering(r.idx_disp_aux, msg)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  double* box = Rec<R>(h)->box;
  for (int k = 0; k < 3; ++k) {
    box[k] = kBoxEmptyMin;
    box[3 + k] = kBoxEmptyMax;
  }
  return Recompute(h, reinterpret_cast<double*>(msg->arg2));
}

// Callback of the brep's feature repair (word 1 unused).
int FixFtrCb(JsObjHandle* h, JsObjMsg*) {
  const R* r = FaceQuiet(h);
  if (!r || r->idx_ftr < 1 || !OmObjInactiveIdx(r->idx_ftr)) return 0;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->idx_ftr = -1;
  return 0;
}

// The edges of the loop's coedges as {edge, coedge} in ring order.
int LoopEdgePairs(int loop, std::vector<std::pair<int, int>>* out) {
  int count = 0;
  int* coedges = nullptr;
  if (CdLoopPedgeList(loop, &count, &coedges) != 0) return 1;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    int edge = -1;
    st = CdPedgeInqEdge(coedges[k], &edge);
    if (st == 0) out->push_back({edge, coedges[k]});
  }
  JkMemFree(reinterpret_cast<void**>(&coedges));
  return st;
}

// Every {loop, edge, coedge} of the face's loops.
struct Use {
  int loop, edge, coedge;
};
int FaceUses(int face, std::vector<Use>* out) {
  int count = 0;
  int* loops = nullptr;
  if (int st = CdFaceGetLoops(face, &count, &loops)) return st;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    std::vector<std::pair<int, int>> pairs;
    st = LoopEdgePairs(loops[k], &pairs);
    for (const auto& p : pairs) out->push_back({loops[k], p.first, p.second});
  }
  JkMemFree(reinterpret_cast<void**>(&loops));
  return st;
}

}  // namespace

int CdFaceBoxCb(JsObjHandle* h, JsObjMsg* msg) {
  try {
    if (!FaceQuiet(h)) return 0;
    return Recompute(h, msg ? reinterpret_cast<double*>(msg->arg1) : nullptr);
  } catch (...) {
    return DbErrCaught("CdFaceBoxCb");
  }
}

int CdFaceXformDoneCb(JsObjHandle* h, JsObjMsg*) {
  const R* r = FaceQuiet(h);
  if (!r || r->idx_geom < 1) return 0;
  JsObjHandle g{r->idx_geom, nullptr, 0};
  if (OmUpdHandle(&g) == 0) g.obj->tabEntry = 0;
  return 0;
}

int CdBrepFixFtrIdx(int brep) {
  try {
    const JkValueSet<decltype(JgOmSkipAutoBackup)> skip(&JgOmSkipAutoBackup, 1);
    JsObjHandle b{brep, nullptr, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&FixFtrCb);
    CdBrepTravFaces(&b, &m);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBrepFixFtrIdx");
  }
}

int CdFaceAddEdgRep(JsApplTopTable* tt, const JsXRef2* face, int optionA, int optionB) {
  if (!tt || !face || !tt->tbl_loop) return DbErrLog(kDbErrNullArg, "CdFaceAddEdgRep");
  try {
    JsFace* f = nullptr;
    if (JkFaceGet(tt, face->a, face->b, nullptr, &f) != 0 || !f) return 1;
    const int first = f->lp_indx;
    JsLoop* lp = nullptr;
    if (first < 0 || JkTtGetPtr(tt->tbl_loop, first, &lp) != 0 || !lp) return 1;
    // The first loop, then the chain from its inner loop along the next
    // links; a chain that comes back ends the walk.
    std::vector<int> loops{first};
    std::set<int> seen{first};
    for (int l = lp->lp_in; l >= 0;) {
      if (!seen.insert(l).second) return DbErrLog(kDbErrBadArg, "CdFaceAddEdgRep: the loop chain comes back");
      loops.push_back(l);
      JsLoop* nl = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &nl) != 0 || !nl) return 1;
      l = nl->lp_nxt;
    }
    for (int l : loops) {
      JsLoop* rec = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &rec) != 0 || !rec) return 1;
      const int n = rec->list_uvcv ? rec->list_uvcv->count : 0;
      for (int k = 0; k < n; ++k) {
        JsLoop* again = nullptr;
        if (JkTtGetPtr(tt->tbl_loop, l, &again) != 0 || !again) return 1;
        JsPreEdge* pe = nullptr;
        if (JkTtGetPtr(again->list_uvcv, k, &pe) != 0 || !pe) return 1;
        const int edge = pe->edg_indx;
        if (int st = SlotCall(JgCdFaceTtCalls.edgeTtPline, "CdEdgeTtPline", tt, edge, optionA, optionB)) return st;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceAddEdgRep");
  }
}

int CdFaceEdgesBetween(int face, JsOmList* list, int second) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdFaceEdgesBetween");
  try {
    std::vector<Use> uses;
    if (int st = FaceUses(face, &uses)) return st;
    std::vector<Use> picked;
    if (second == -1) {
      picked = uses;
    } else if (second == face) {
      for (const Use& u : uses) {
        const auto n = std::count_if(uses.begin(), uses.end(), [&](const Use& o) { return o.edge == u.edge; });
        if (n > 1) picked.push_back(u);
      }
    } else {
      std::vector<Use> others;
      if (int st = FaceUses(second, &others)) return st;
      for (const Use& u : uses) {
        if (std::any_of(others.begin(), others.end(), [&](const Use& o) { return o.edge == u.edge; }))
          picked.push_back(u);
      }
    }
    for (const Use& u : picked) {
      if (OmAddToList(list, u.loop) != 0 || OmAddToList(list, u.edge) != 0) return 1;
    }
    if (picked.size() == 1) {
      return SlotCall(JgCdFaceTtCalls.edgeLblMk, "the edge label maker", picked[0].edge, picked[0].loop, -1);
    }
    for (const Use& u : picked) {
      int position = -1;
      if (int st = CdLoopPedgeOrder(u.loop, face, u.coedge, &position)) return st;
      if (int st = SlotCall(JgCdFaceTtCalls.edgeLblMk, "the edge label maker", u.edge, u.loop, u.coedge)) return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceEdgesBetween");
  }
}

void CdFaceTtMsgSetup(int c) {
  OmMethodSet(c, kOmMethodTtAdd, Guarded<R, FaceTtAdd>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
}
