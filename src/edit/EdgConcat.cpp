// Edge concatenation: the checks and the pairing of the two edges'
// pre-images, the joined 3D and parameter-space curves, and the commit that
// appends every new record before it deletes the old ones.
#include "edit/EdgConcat.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgRepair.h"
#include "edit/EdgSplit.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/VtxAdj.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "query/EdgEval.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/VtxPreImage.h"
#include "table/DbIdx.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvFree>;
struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfFree>;

constexpr double kParamSame = 1e-9;
constexpr double kBoxSame = 1e-12;
constexpr double kOneDegree = 0.017453292519943295;

bool IsLine(const JsNurbCurv* c) { return c->kv.degree == 1; }
bool IsArc(const JsNurbCurv* c) {
  switch (c->kind) {
    case 2:
    case 11:
    case 15:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24: return true;
    default: return false;
  }
}

// A copy of an edge's 3D curve ({-1, edge}) or a pre-edge's parameter-space
// curve ({loop, pre-edge}) over its interval, its geometry loaded first; 1
// when it cannot be read.
int CurveCopy(JsApplTopTable* tt, int kind, const JsXRef2& ref, CrvPtr* out) {
  void* c = nullptr;
  if (JkTopTabGetGeom(tt, kind, &ref, nullptr, &c) != 0 || !c) return 1;
  out->reset(static_cast<JsNurbCurv*>(c));
  return 0;
}

// True when the first curve's end meets the second's start within
// JgTolPoint (a uv curve's z is 0).
bool EndsMeet(const JsNurbCurv* a, const JsNurbCurv* b) {
  JsPoint end{}, start{};
  if (JkCrvEvalEndPnt(a, 1, &end) != 0 || JkCrvEvalEndPnt(b, 0, &start) != 0) return false;
  return std::hypot(end.x - start.x, end.y - start.y, end.z - start.z) <= JgTolPoint;
}

// The parameter of an edge at the common vertex.
double EdgeParamAtVtx(const JsEdgConcatEdge& e, int which) {
  // The first edge meets the vertex at its end unless reversed, the second
  // at its start unless reversed.
  const bool atStart = which == 0 ? e.reversed != 0 : e.reversed == 0;
  return atStart ? e.rec.interval[0] : e.rec.interval[1];
}

// The pre-edge's ends in loop order.
double LoopEnd(const JsPreEdge& p) { return p.loop_dir == -1 ? p.interval[0] : p.interval[1]; }
double LoopStart(const JsPreEdge& p) { return p.loop_dir == -1 ? p.interval[1] : p.interval[0]; }

// Reads an edge and its live pre-images; declines (*ok false) an edge the
// join cannot take.
int ReadEdge(JsApplTopTable* tt, int edge, int vtx, int which, JsEdgConcatEdge* out, bool* ok) {
  *ok = false;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  out->edge = edge;
  out->rec = *e;
  out->nImg = 0;
  const JsEdge& r = out->rec;
  if (r.mod == JK_TT_DELETED || r.type == JK_EDG_DEGEN || !r.list_img) return 0;
  if (JgFtrVersion >= 1910 && r.vertices[0] != vtx && r.vertices[1] != vtx) return 0;
  if (r.vertices[0] == r.vertices[1]) return 0;
  out->reversed = which == 0 ? (r.vertices[0] == vtx ? 1 : 0) : (r.vertices[1] == vtx ? 1 : 0);
  if (JgFtrVersion < 1400 && r.list_img->count > 2) return 0;
  for (int i = 0; i < r.list_img->count; ++i) {
    JsXRef2 ref{-1, -1};
    if (JkListGet(r.list_img, i, &ref) != 0) return 1;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
    if (lp->mod == JK_TT_DELETED || pe->mod == JK_TT_DELETED) continue;
    if (out->nImg == 2) return 0;
    out->img[out->nImg++] = {ref.a, ref.b, lp->face_indx, *lp, *pe};
  }
  *ok = true;
  return 0;
}

bool Neighbours(const JsEdgConcatPImg& p, const JsEdgConcatPImg& q) {
  return p.loop == q.loop && (p.peRec.next == q.pe || q.peRec.next == p.pe);
}

// Pairs the second edge's pre-images with the first's, face by face.
bool Pair(JsEdgConcatEdge* e) {
  const int n = e[0].nImg;
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < n; ++i)
      if (e[k].img[i].face.a != e[0].img[0].face.a) return false;
  if (n == 1) return e[0].img[0].face == e[1].img[0].face;
  if (n != 2) return true;
  JsEdgConcatPImg* a = e[0].img;
  JsEdgConcatPImg* b = e[1].img;
  if (a[0].face == a[1].face) {
    if (Neighbours(a[0], b[0])) return true;
    if (!Neighbours(a[0], b[1])) return false;
    std::swap(b[0], b[1]);
    return true;
  }
  if (a[0].face == b[0].face && a[1].face == b[1].face) return true;
  if (a[0].face == b[1].face && a[1].face == b[0].face) {
    std::swap(b[0], b[1]);
    return true;
  }
  return false;
}

// One pair's new pre-edge, decided before the table changes.
struct NewPEdg {
  int32_t loop = -1;     // the loop of the pair
  int32_t first = -1;    // the position the new pre-edge takes
  int32_t second = -1;   // the other old pre-edge's position
  JsPreEdge rec{};       // the new record
  CrvPtr crv;            // the joined curve (null: the shared one)
  JsXRef2 face{-1, -1};  // the loop's face
};

}  // namespace

namespace {

int JoinEdgeCurves(JsApplTopTable* tt, const JsEdgConcatEdge* edges, int general, double angTol, int nPairs,
                   JsNurbCurv** out) {
  CrvPtr c[2];
  for (int k = 0; k < 2; ++k) {
    if (CurveCopy(tt, JK_TTG_EDGE_CRV, JsXRef2{-1, edges[k].edge}, &c[k]) != 0) return 1;
    if (edges[k].reversed && JkCrvRvrsDir(c[k].get()) != 0) return 1;
  }
  const bool v1400 = JgFtrVersion >= 1400;
  const bool line0 = IsLine(c[0].get()), line1 = IsLine(c[1].get());
  const bool arc0 = IsArc(c[0].get()), arc1 = IsArc(c[1].get());
  JsCrvPrim prim{};
  bool primitive = false;
  if (line0 && line1) {
    if (v1400 && CompatibleLines(c[0].get(), c[1].get(), JgTolPoint, &prim) != 0) {
      primitive = true;
    } else if (v1400 && !general) {
      return 0;
    }
  } else {
    if (!general && (line0 || line1)) return 0;
    if (v1400 && arc0 && arc1 && CompatibleArcs(c[0].get(), c[1].get(), JgTolPoint, &prim) != 0) {
      primitive = true;
    } else if (v1400 && !general && (arc0 || arc1)) {
      return 0;
    }
  }
  if (!primitive) {
    double tol = angTol;
    if (JgFtrVersion >= 1401 && tol < 0) tol = kOneDegree;
    if (JkCrvJoinTst2(c[0].get(), c[1].get(), JgTolPoint, tol) == 0) {
      if (JgFtrVersion >= 1401 || nPairs != 2) return 0;
      // Older documents: the exact edge geometry at the junction decides.
      double p0[3], t0[3], p1[3], t1[3];
      if (JkEdgEvalExct(tt, edges[0].edge, edges[0].reversed ? 0 : 1, p0, t0) != 0 ||
          JkEdgEvalExct(tt, edges[1].edge, edges[1].reversed ? 1 : 0, p1, t1) != 0)
        return 0;
      if (!std::isfinite(p0[0]) || std::hypot(p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]) > JgTolPoint) return 0;
      if (v1400 && edges[0].reversed != edges[1].reversed)
        for (double& x : t1) x = -x;
      const double sinTol = std::sin(std::fabs(tol));
      const int par =
          JgFtrVersion < 940 ? ParallelVectors(1.0, t0, t1, sinTol) : ParallelVectors2(1, 3, t0, t1, sinTol);
      if (par == 0) return 0;
    }
  }
  JsNurbCurv* joined = nullptr;
  if (primitive) {
    if (JkNrbPrim2Crv(&prim, &joined) != 0) return 1;
  } else {
    // Curves whose ends lie apart give none; a join of curves that meet
    // which still fails is a failure.
    if (!EndsMeet(c[0].get(), c[1].get())) return 0;
    const JsNurbCurv* both[2] = {c[0].get(), c[1].get()};
    if (JkNrbMkCrv(9, 3, both, JgTolPoint, &joined) != 0) {
      JkCrvFree(&joined);
      return 1;
    }
  }
  *out = joined;
  return 0;
}

}  // namespace

int EdgConcatCrv(JsApplTopTable* tt, const JsEdgConcatEdge* edges, int general, double angTol, int nPairs,
                 JsNurbCurv** out) {
  const char* op = "EdgConcatCrv";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt || !edges) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    return JoinEdgeCurves(tt, edges, general, angTol, nPairs, out);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int PEdgConcatCrv(JsApplTopTable* tt, int vtx, const JsEdgConcatPImg* first, const JsEdgConcatPImg* second,
                  JsNurbCurv** out) {
  const char* op = "PEdgConcatCrv";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt || !first || !second) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    CrvPtr c[2];
    const JsEdgConcatPImg* p[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
      if (CurveCopy(tt, JK_TTG_PEDGE_CRV, JsXRef2{p[k]->loop, p[k]->pe}, &c[k]) != 0) return 1;
      if (p[k]->peRec.loop_dir != 1 && JkCrvRvrsDir(c[k].get()) != 0) return 1;
    }
    if (JgFtrVersion >= 2100) {
      JsPoint2 end{}, start{};
      if (JkCrvEvalEndPnt(c[0].get(), 1, &end) != 0 || JkCrvEvalEndPnt(c[1].get(), 0, &start) != 0) return 1;
      if (!VtxUVsFormSingleVtxPreImage(tt, first->face, vtx, end, start)) return 0;
    }
    if (!EndsMeet(c[0].get(), c[1].get())) return 0;
    const JsNurbCurv* both[2] = {c[0].get(), c[1].get()};
    JsNurbCurv* joined = nullptr;
    if (JkNrbMkCrv(9, 2, both, JgTolPoint, &joined) != 0) {
      JkCrvFree(&joined);
      return 1;
    }
    CrvPtr keep(joined);
    JsNurbSurf* s = nullptr;
    if (JkFaceGetSrf(tt, first->face.b, first->face.a, &s) != 0) return 1;
    SrfPtr srf(s);
    if (SetCvClosureFlg(keep.get(), srf.get()) != 0) return 1;
    *out = keep.release();
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

namespace {

// The records the commit appended or counted, given back when a later step
// of the append phase fails.
struct Appended {
  explicit Appended(JsApplTopTable* t) : tt(t) {}
  JsApplTopTable* tt;
  std::vector<int32_t> geoms;   // geometry uses taken (new records or shared ones)
  std::vector<int32_t> dbIdxs;  // database index uses taken
  int32_t edge = -1;            // the new edge's index, once known
  bool appended = false;        // the new edge is in the edge list
  int32_t vtx[2] = {-1, -1};    // the vertices it was added to
  JsListObj* img = nullptr;     // the new pre-image list while not yet in the edge

  void Undo() {
    for (const int32_t v : vtx)
      if (v >= 0) JkVtxDrefEdg(tt, v, edge, 0);
    if (appended) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) == 0) {
        JkListDel(&e->list_img);
        e->mod = JK_TT_DELETED;
        e->geom_idx = -1;
        e->db_idx = -1;
        e->attrs = nullptr;
        e->vertices[0] = e->vertices[1] = -1;
      }
    }
    JkListDel(&img);
    for (const int32_t g : geoms) JkLocGeomRelease(g, tt);
    for (const int32_t d : dbIdxs) JkDbIdxCntSub(1, d, tt);
  }
};

// Takes one use of a geometry: a new record for a joined curve, else the
// shared one's.
int TakeGeom(Appended& done, int kind, const CrvPtr& crv, int shared, int32_t* idx) {
  if (crv) {
    int geom = -1;
    if (JkTopTabAddGeom(done.tt, kind, crv.get(), -1, nullptr, &geom) != 0) return 1;
    done.geoms.push_back(geom);
    *idx = geom;
    return 0;
  }
  if (shared >= 0) {
    if (JkLocGeomCntAdd(1, shared, done.tt) != 0) return 1;
    done.geoms.push_back(shared);
  }
  *idx = shared;
  return 0;
}

int TakeDbIdx(Appended& done, int dbIdx) {
  if (dbIdx < 0) return 0;
  if (JkDbIdxCntAdd(1, dbIdx, done.tt) != 0) return 1;
  done.dbIdxs.push_back(dbIdx);
  return 0;
}

// The face's 3D box from its loops, stored (and the face touched) when it
// moved by more than kBoxSame.
int FaceBoxUpdate(JsApplTopTable* tt, const JsXRef2& face) {
  double box[6];
  if (int st = JkFaceGetLim(tt, &face, 0, box, nullptr)) return st;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 1;
  bool moved = false;
  for (int k = 0; k < 6; ++k) moved = moved || std::fabs(fc->box[k] - box[k]) > kBoxSame;
  if (!moved) return 0;
  std::copy(box, box + 6, fc->box);
  JkTtTouch(fc);
  return 0;
}

int Concat(JsApplTopTable* tt, const int* edges, int vtx, int general, double angTol, int* newEdge) {
  JsEdgConcatEdge e[2]{};
  for (int k = 0; k < 2; ++k) {
    bool ok = false;
    if (int st = ReadEdge(tt, edges[k], vtx, k, &e[k], &ok)) return st;
    if (!ok) return 0;
  }
  if (e[0].edge == e[1].edge || e[0].nImg != e[1].nImg || !Pair(e)) return 0;
  const int nPairs = e[0].nImg;
  const int far0 = e[0].reversed ? e[0].rec.vertices[1] : e[0].rec.vertices[0];
  const int far1 = e[1].reversed ? e[1].rec.vertices[0] : e[1].rec.vertices[1];

  // The 3D curve: shared when both edges lie on one curve and meet there.
  JsEdge made{};
  JkEdgCpy(&e[0].rec, &made);
  made.vertices[0] = far0;
  made.vertices[1] = far1;
  CrvPtr crv3;
  const bool shared3 = JgFtrVersion >= 1400 && e[0].rec.geom_idx >= 0 && e[0].rec.geom_idx == e[1].rec.geom_idx &&
                       std::fabs(EdgeParamAtVtx(e[0], 0) - EdgeParamAtVtx(e[1], 1)) <= kParamSame;
  if (shared3) {
    made.interval[0] = std::min(e[0].rec.interval[0], e[1].rec.interval[0]);
    made.interval[1] = std::max(e[0].rec.interval[1], e[1].rec.interval[1]);
    if (e[0].reversed) std::swap(made.vertices[0], made.vertices[1]);
  } else {
    JsNurbCurv* c = nullptr;
    if (int st = EdgConcatCrv(tt, e, general, angTol, nPairs, &c)) return st;
    if (!c) return 0;
    crv3.reset(c);
    made.interval[0] = c->kv.t0;
    made.interval[1] = c->kv.t1;
  }

  // Each pair's new pre-edge, decided whole before anything changes.
  NewPEdg pairs[2];
  for (int i = 0; i < nPairs; ++i) {
    const JsEdgConcatPImg& p = e[0].img[i];
    const JsEdgConcatPImg& q = e[1].img[i];
    if (p.loop != q.loop) return 0;
    const JsEdgConcatPImg* a = nullptr;
    const JsEdgConcatPImg* b = nullptr;
    int firstEdge = 0;
    if (p.peRec.next == q.pe) {
      bool pFirst = true;
      if (q.peRec.next == p.pe) pFirst = (p.peRec.edge_dir == 1) != (e[0].reversed != 0);
      firstEdge = pFirst ? 0 : 1;
    } else if (q.peRec.next == p.pe) {
      firstEdge = 1;
    } else {
      return 0;
    }
    a = firstEdge == 0 ? &p : &q;
    b = firstEdge == 0 ? &q : &p;
    NewPEdg& np = pairs[i];
    np.loop = p.loop;
    np.first = a->pe;
    np.second = b->pe;
    np.face = p.face;
    np.rec = a->peRec;
    np.rec.next = b->peRec.next;
    const bool sharedUv = JgFtrVersion >= 1400 && a->peRec.uvcv >= 0 && a->peRec.uvcv == b->peRec.uvcv &&
                          std::fabs(LoopEnd(a->peRec) - LoopStart(b->peRec)) <= kParamSame;
    if (sharedUv) {
      np.rec.interval[0] = std::min(a->peRec.interval[0], b->peRec.interval[0]);
      np.rec.interval[1] = std::max(a->peRec.interval[1], b->peRec.interval[1]);
    } else {
      JsNurbCurv* c = nullptr;
      if (int st = PEdgConcatCrv(tt, vtx, a, b, &c)) return st;
      if (!c) return 0;
      np.crv.reset(c);
      np.rec.interval[0] = c->kv.t0;
      np.rec.interval[1] = c->kv.t1;
      np.rec.loop_dir = 1;
      if (a->peRec.loop_dir != 1) np.rec.edge_dir = -np.rec.edge_dir;
    }
    if (crv3 && e[firstEdge].reversed) np.rec.edge_dir = -np.rec.edge_dir;
    if (a->peRec.exact == 1 && b->peRec.exact != 1) np.rec.exact = 0;
  }

  // The new edge record.
  if (e[0].rec.cont != e[1].rec.cont) made.cont = -1;
  if (e[0].rec.exact != e[1].rec.exact) made.exact = JgFtrVersion >= 2200 ? -1 : 0;
  made.type = nPairs == 2 && pairs[0].face == pairs[1].face ? JK_EDG_SEAM : e[0].rec.type;
  if (made.mod == JK_TT_UN_MODIFIED) made.mod = JK_TT_MODIFIED;
  // The curve is new: its gap is measured again, its pre-images unsorted.
  made.tol = -1.0;
  made.sorted = 0;

  // Appends and counts, undone whole when one fails.
  Appended done(tt);
  auto fail = [&done]() {
    done.Undo();
    return 1;
  };
  int32_t geom = -1;
  if (TakeGeom(done, JK_ADDGEOM_CURVE, crv3, e[0].rec.geom_idx, &geom) != 0) return fail();
  made.geom_idx = geom;
  for (int i = 0; i < nPairs; ++i) {
    if (TakeGeom(done, JK_ADDGEOM_UVCURVE, pairs[i].crv, pairs[i].rec.uvcv, &geom) != 0) return fail();
    pairs[i].rec.uvcv = geom;
  }
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &done.img) != 0) return fail();
  for (int i = 0; i < nPairs; ++i) {
    const JsXRef2 ref{pairs[i].loop, pairs[i].first};
    if (JkListSet(done.img, i, &ref) != 0) return fail();
  }
  const int idx = JkTtCount(tt->tbl_edge);
  done.edge = idx;
  for (int k = 0; k < 2; ++k) {
    if (JkVtxAddEdg(tt, made.vertices[k], idx) != 0) return fail();
    done.vtx[k] = made.vertices[k];
  }
  made.list_img = done.img;
  if (JkTtSet(tt->tbl_edge, idx, &made) != 0) return fail();
  done.img = nullptr;
  done.appended = true;
  if (TakeDbIdx(done, made.db_idx) != 0) return fail();
  for (int i = 0; i < nPairs; ++i)
    if (TakeDbIdx(done, pairs[i].rec.db_idx) != 0) return fail();

  // The deletes: nothing below allocates.
  *newEdge = idx;
  JsEdge* first = nullptr;
  JsEdge* ne = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, e[0].edge, &first) != 0 || JkTtGetPtr(tt->tbl_edge, idx, &ne) != 0) return 1;
  // The attributes go with the record into the new edge.
  ne->attrs = first->attrs;
  first->attrs = nullptr;
  int status = 0;
  for (int i = 0; i < nPairs; ++i) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, pairs[i].loop, &lp) != 0) return 1;
    for (const int32_t at : {pairs[i].first, pairs[i].second}) {
      JsPreEdge* old = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, at, &old) != 0) return 1;
      old->edg_indx = -1;
      const JsXRef2 ref{pairs[i].loop, at};
      if (int st = JkPEdgDel(tt, &ref, &lp)) return st;
    }
    JsPreEdge& rec = pairs[i].rec;
    rec.edg_indx = idx;
    if (rec.mod == JK_TT_UN_MODIFIED) rec.mod = JK_TT_MODIFIED;
    if (JkTtSet(lp->list_uvcv, pairs[i].first, &rec) != 0) return 1;
  }
  for (int k = 0; k < 2; ++k)
    if (int st = JkEdgeDel(tt, e[k].edge)) return st;

  // Boxes of the loops and faces, now that the new pre-edges stand.
  for (int i = 0; i < nPairs; ++i) {
    if (int st = JkLoopSetUVBox(tt, pairs[i].loop, 0)) status = status ? status : st;
    if (int st = FaceBoxUpdate(tt, pairs[i].face)) status = status ? status : st;
  }
  if (JgFtrVersion >= 1800 && made.type == JK_EDG_SEAM) {
    if (JkTtGetPtr(tt->tbl_edge, idx, &ne) != 0) return 1;
    int answer = JK_SEAM_NONE;
    const int st = JkEdgCkSeamSpur(tt, ne, 0, &answer);
    if (JkTtGetPtr(tt->tbl_edge, idx, &ne) != 0) return 1;
    if (st != 0 || answer != JK_SEAM_SEAM) ne->type = JK_EDG_STD;
    if (st != 0 && status == 0) status = st;
  }
  return status;
}

}  // namespace

int JkEdgConcat(JsApplTopTable* tt, const int* edges, int vtx, int general, double angTol, int* newEdge) {
  const char* op = "JkEdgConcat";
  if (newEdge) *newEdge = -1;
  if (!tt || !edges || !newEdge) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    return Concat(tt, edges, vtx, general, angTol, newEdge);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
