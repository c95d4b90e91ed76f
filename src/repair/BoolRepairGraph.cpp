// The cut-edge graph repair: loose ends are collected per face, close pairs
// are joined through the face running through both vertices, and the
// pre-edges of that face are relinked at the merged vertex.
#include "repair/BoolRepairGraph.h"

#include <cmath>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/ChkQuery.h"
#include "edit/VtxMerge.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

constexpr const char* kSrc = "src\\repair\\BoolRepairGraph";
constexpr const char* kSliver = "Sliver face between two seams. How is that possible?";

// A loose end: its end code (0 start, 1 end) and its cut edge, -1 once used.
struct LooseEnd {
  int32_t end;   // 0 the cut edge's start, 1 its end
  int32_t edge;  // the cut edge, -1 when used
};
static_assert(sizeof(LooseEnd) == 8, "a loose end is one list element of 8 bytes");

// The working lists, freed on every way out.
struct ListGuards {
  ttutil::ListGuard lists[4];
};

// True when the pre-edge runs out of vtx in loop order.
bool StartsAt(const JcTtPEHndl& pe, int vtx) {
  const JcTtEdgHndl e = pe.edg();
  const JsEdge* rec = e.entPtr();
  return rec->vertices[pe.loopCv3Use() > 0 ? 0 : 1] == vtx;
}

bool EndsAt(const JcTtPEHndl& pe, int vtx) {
  const JsEdge* rec = pe.edg().entPtr();
  return rec->vertices[pe.loopCv3Use() > 0 ? 1 : 0] == vtx;
}

// The end of a pre-edge's uv curve in loop direction with its tangent.
JsEvalCurv EndOf(const JsApplTopTable* tt, JsXRef2 ref, int line) {
  const JcTtPEHndl pe(tt, ref);
  JcTtCrvPtr crv = pe.loopDirCrv();
  JsEvalCurv ev{};
  if (!crv || JkCrvEvalGeom(crv.get(), crv->kv.t1, 1, 0, &ev) != 0) throw JK::JkException(kSrc, line);
  return ev;
}

// The position in arriving (and leaving) of the pair taken at a vertex.
size_t Choose(const JsApplTopTable* tt, const std::vector<JsXRef2>& arriving,
              const std::vector<JsXRef2>& otherArriving) {
  if (arriving.size() == 1) return 0;
  if (otherArriving.size() != 1) throw JK::JkException(kSrc, JK_BRG_LINE_SLIVER, kSliver);
  const JsEvalCurv a = EndOf(tt, arriving[0], JK_BRG_LINE_EVAL_A);
  const JsEvalCurv b = EndOf(tt, arriving[1], JK_BRG_LINE_EVAL_B);
  const JsEvalCurv q = EndOf(tt, otherArriving[0], JK_BRG_LINE_EVAL_Q);
  const JcTtPEHndl first(tt, arriving[0]);
  if (first.edg().type() == JK_EDG_SEAM) {
    JcTtCrvPtr crvA = first.loopDirCrv();
    const bool tall = crvA->box[3] - crvA->box[2] > crvA->box[1] - crvA->box[0];
    const double ca = tall ? a.pnt.x : a.pnt.y, cb = tall ? b.pnt.x : b.pnt.y, cq = tall ? q.pnt.x : q.pnt.y;
    return std::fabs(ca - cq) > std::fabs(cb - cq) ? 1 : 0;
  }
  const double du = q.pnt.x - a.pnt.x, dv = q.pnt.y - a.pnt.y;
  const double len = std::hypot(a.deriv[0].x, a.deriv[0].y);
  const double tu = len > 0.0 ? a.deriv[0].x / len : 0.0, tv = len > 0.0 ? a.deriv[0].y / len : 0.0;
  return du * tv - dv * tu > 0.0 ? 1 : 0;
}

// True when the face {shell, face} is among the faces of the two lists.
bool HasFace(JsListObj* faces, JsListObj* shells, int count, JsXRef2 face) {
  for (int k = 0; k < count; ++k) {
    int32_t f = -1, s = -1;
    if (JkListGet(faces, k, &f) != 0 || JkListGet(shells, k, &s) != 0) return false;
    if (s == face.a && f == face.b) return true;
  }
  return false;
}

// Join answers: joined, the pair cannot be joined, a query or the merge
// failed (nothing changed in either case but the last stops the repair).
enum : int { kJoined = 0, kNoJoin = 1, kJoinFailed = 2 };

// Joins end a of cut edge ci with end b of cut edge cj (shared face s, hint
// h), *done the face worked on. Throws what the pre-edge lists at the
// vertices throw.
int Join(JsApplTopTable* tt, JsCutEdge* ci, int a, JsCutEdge* cj, int b, JsXRef2 s, JsXRef2 h, JsXRef2* done) {
  const int va = ci->vtx_indx[a], vb = cj->vtx_indx[b];
  if (va < 0 || vb < 0) return kNoJoin;
  ListGuards g;
  int na = 0, nb = 0;
  if (JkVtxGetFaces(tt, va, &g.lists[0].list, &g.lists[1].list, &na) != 0) return kJoinFailed;
  if (JkVtxGetFaces(tt, vb, &g.lists[2].list, &g.lists[3].list, &nb) != 0) return kJoinFailed;
  JsXRef2 f{-1, -1};
  for (int k = 0; k < na && f.a < 0; ++k) {
    JsXRef2 c{-1, -1};
    if (JkListGet(g.lists[1].list, k, &c.a) != 0 || JkListGet(g.lists[0].list, k, &c.b) != 0) return kJoinFailed;
    if (c == s || c == h) continue;
    if (HasFace(g.lists[2].list, g.lists[3].list, nb, c)) f = c;
  }
  if (f.a < 0) return kNoJoin;
  std::vector<JsXRef2> arrA, leaveA, arrB, leaveB;
  GetPedgesOnFaceAtVtx(tt, va, &f, arrA, leaveA);
  GetPedgesOnFaceAtVtx(tt, vb, &f, arrB, leaveB);
  if (arrA.empty() || arrB.empty()) return kNoJoin;
  const size_t ka = Choose(tt, arrA, arrB), kb = Choose(tt, arrB, arrA);
  // The links cross between the two vertices: indices are per loop, so all
  // four pre-edges must lie in one loop of F.
  const int loop = arrA[ka].a;
  if (leaveA[ka].a != loop || arrB[kb].a != loop || leaveB[kb].a != loop) return kNoJoin;
  // Both vertices are live and readable here: a merge that fails could not
  // grow the kept vertex's edge list.
  if (JkVtxMerge(tt, va, vb) != 0) return kJoinFailed;
  const JcTtPEHndl peA(tt, arrA[ka]), peB(tt, arrB[kb]);
  peA.next(leaveB[kb].b);
  peB.next(leaveA[ka].b);
  cj->vtx_indx[b] = va;
  *done = f;
  return kJoined;
}

int Collect(JsShapeIsectTable* it, JsListObj* ends, JsListObj* faces) {
  YeShapeIsectWrapper w(it);
  const int n = JkTtCount(it->list_cut_edge);
  for (int i = 0; i < n; ++i) {
    const JsCutEdge& ce = w.CutEdgeAtConst(i);
    for (int e = 0; e < 2; ++e) {
      const int join = ce.join_edge[e];
      if (join != -1 && !(join == i && ce.vtx_indx[0] != ce.vtx_indx[1])) continue;
      const int np = JkTtCount(ce.list_preimg);
      for (int j = 0; j < np; ++j) {
        const JsCutPreImg& p = w.CutPreEdge(i, j);
        if (p.join_preimg[e] != -1) continue;
        const LooseEnd le{e, i};
        if (JkListIns(ends, JkTtCount(ends), &le) != 0 || JkListIns(faces, JkTtCount(faces), &p.face) != 0)
          return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolRepairGraph");
        break;
      }
    }
  }
  return 0;
}

}  // namespace

void GetPedgesOnFaceAtVtx(const JsApplTopTable* tt, int vtx, const JsXRef2* face, std::vector<JsXRef2>& arriving,
                          std::vector<JsXRef2>& leaving) {
  arriving.clear();
  leaving.clear();
  const JcTtVtxHndl v(tt, vtx);
  const int ne = v.nEdg();
  for (int i = 0; i < ne; ++i) {
    const JcTtEdgHndl e = v.edg(i);
    if (e.mod() == JK_TT_DELETED) continue;
    const int np = e.nPE();
    for (int k = 0; k < np; ++k) {
      const JcTtPEHndl pe = e.pe(k);
      const JsLoop* lp = pe.lp().entPtr();
      if (lp->mod == JK_TT_DELETED || pe.mod() == JK_TT_DELETED || !(lp->face_indx == *face)) continue;
      if (e.type() == JK_EDG_DEGEN) {
        arriving.clear();
        leaving.clear();
        return;
      }
      const bool starts = StartsAt(pe, vtx);
      if (starts) leaving.push_back(pe.xref());
      if (FtrBefore(kFtrV2000)) {
        if (!starts) arriving.push_back(pe.xref());
      } else if (EndsAt(pe, vtx)) {
        arriving.push_back(pe.xref());
      }
    }
  }
  if (arriving.size() != leaving.size()) throw JK::JkException(kSrc, JK_BRG_LINE_COUNTS);
  const size_t n = arriving.size();
  if (n != 1 && !(n == 2 && FtrFrom(kFtrV1810))) throw JK::JkException(kSrc, JK_BRG_LINE_NUMBER);
  if (n == 2) {
    const JcTtPEHndl first(tt, arriving[0]);
    if (arriving[0].a == leaving[1].a && first.entPtr()->next == leaving[1].b) std::swap(leaving[0], leaving[1]);
  }
}

int BoolRepairGraph(JsApplTopTable* tt, double tol, JsShapeIsectTable* it, JsListObj* out) {
  const char* op = "BoolRepairGraph";
  if (!tt || !it || !out || !it->list_cut_edge || !it->list_preimg || !(tol >= 0.0) ||
      out->elemSize != static_cast<int>(sizeof(JsXRef2)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    ListGuards g;
    JsListObj*& ends = g.lists[0].list;
    JsListObj*& faces = g.lists[1].list;
    if (JkListMk(3, 8, 10, 10, 0, &ends) != 0 || JkListMk(3, 8, 10, 10, 0, &faces) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    if (int st = Collect(it, ends, faces)) return st;
    YeShapeIsectWrapper w(it);
    const int n = JkTtCount(ends);
    for (int i = 0; i < n; ++i) {
      LooseEnd* ei = nullptr;
      JsXRef2 si{-1, -1};
      if (JkListGetPtr(ends, i, &ei) != 0 || JkListGet(faces, i, &si) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      for (int j = i + 1; j < n && ei->edge != -1; ++j) {
        LooseEnd* ej = nullptr;
        JsXRef2 sj{-1, -1};
        if (JkListGetPtr(ends, j, &ej) != 0 || JkListGet(faces, j, &sj) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
        if (ej->edge == -1 || !JkXRefEqual(&si, &sj)) continue;
        JsCutEdge& ci = w.CutEdgeAt(ei->edge);
        JsCutEdge& cj = w.CutEdgeAt(ej->edge);
        const JsPoint& pi = ci.end_pnt[ei->end];
        const JsPoint& pj = cj.end_pnt[ej->end];
        const double dx = pi.x - pj.x, dy = pi.y - pj.y, dz = pi.z - pj.z;
        if (dx * dx + dy * dy + dz * dz >= tol * tol) continue;
        JsXRef2 hint{-1, -1};
        if (FtrFrom(kFtrV1900) && ei->edge == ej->edge) {
          const int np = JkTtCount(ci.list_preimg);
          for (int k = 0; k < np && hint.a < 0; ++k) {
            const JsCutPreImg& p = w.CutPreEdge(ei->edge, k);
            if (!JkXRefEqual(&p.face, &si)) hint = p.face;
          }
        }
        // The face is recorded first, so that a failed append changes nothing
        // and a join always has its entry.
        const int at = JkTtCount(out);
        if (JkListIns(out, at, &si) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
        JsXRef2 done{-1, -1};
        int joined = kNoJoin;
        try {
          joined = Join(tt, &ci, ei->end, &cj, ej->end, si, hint, &done);
        } catch (...) {
          JkListDelElem(out, at, at);
          throw;
        }
        if (joined == kJoined) {
          JkListSet(out, at, &done);
          ei->edge = -1;  // end i is consumed by this join
        } else {
          JkListDelElem(out, at, at);
          if (joined == kJoinFailed) return 1;
        }
        ej->edge = -1;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
