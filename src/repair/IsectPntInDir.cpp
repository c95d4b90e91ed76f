// The direction of two faces' intersection at a point: candidates from the
// normals (or the common tangents of touching surfaces), scored on each face
// by the side they leave its boundary or parameter range to.
#include "repair/IsectPntInDir.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomTanDir.h"
#include "geom/GeomXform.h"
#include "query/EdgEval.h"
#include "query/EdgFcUvPe.h"
#include "query/EdgTToPEdgT.h"
#include "repair/HealCorner.h"
#include "sew/SewUtil.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

using healcorner::CrvEnt;

using sewutil::CrvPtr;
using sewutil::SrfPtr;

constexpr int kMaxCand = 4;                // room for the common tangents of touching surfaces
constexpr double kSideEps = 1e-9;          // nearness to a side of the parameter range
constexpr double kAlong = 0.5;             // the score of a step along a side or boundary
constexpr double kBendWeight = 0.75;       // a side decided by bending counts less
constexpr double kNoTangent = 1e-12;       // an edge tangent shorter than this decides nothing
constexpr int kFoundNoneVersion = 2310;    // from it, no candidate means not found
constexpr double kParallelFactor = 100.0;  // the normals' parallel test
constexpr double kParallelTol = 0.1;

// Holds what Run gathers for one face: its surface, the evaluation at the point, and uvDir, whose
// index matches both the candidate list and the score list.
struct Face {
  SrfPtr srf;
  JsEvalSurf ev{};
  std::vector<JsPoint2> uvDir;  // per candidate
};

// The short parameter-plane step from p along d.
int Step(const double p[2], const JsPoint2& d, double tol, CrvPtr* out) {
  // Each 2D point is written as an x, y, 0 triple. The segment starts at p and runs the full
  // length of d: p (1, 2) with d (0.1, 0) ends at (1.1, 2). The callers classify it at its own
  // start parameter.
  const double ends[6] = {p[0], p[1], 0.0, p[0] + d.u, p[1] + d.v, 0.0};
  JsNurbCurv* raw = nullptr;
  const int st = JkNrbMkCrv(1, 3, ends, tol, &raw);
  out->reset(raw);
  return st;
}

// Adds the weight of a classification (status st, side res) to score.
int Count(int st, int res, double* score) {
  // A decided side is a full vote: +1 entering the face, -1 leaving it, 0.5 running along the
  // boundary.
  double w = 1.0;
  if (st == JK_CLSFY_UNDECIDED) {
    // An undecided classification is scored as running along, whatever res holds, so it adds 0.5
    // instead of failing the call.
    res = 0;
  } else if (st == JK_CLSFY_BY_BENDING) {
    // Scales the whole vote, so a step decided by bending adds 0.75, -0.75 or, running along,
    // 0.375.
    w = kBendWeight;
  } else if (st != 0) {
    // Other non-zero statuses are real failures. They reach the caller and leave the score as it
    // was.
    return st;
  }
  *score += res > 0 ? w : res < 0 ? -w : kAlong * w;
  return 0;
}

// Off every edge: the sides of the surface's parameter range.
void ScoreSides(const JsNurbSurf* s, const double uv[2], const std::vector<JsPoint2>& dirs,
                std::vector<double>* score) {
  const double lo[2] = {s->uk.t0, s->vk.t0}, hi[2] = {s->uk.t1, s->vk.t1};
  for (size_t c = 0; c < dirs.size(); ++c) {
    const double d[2] = {dirs[c].u, dirs[c].v};
    for (int k = 0; k < 2; ++k) {
      // A point inside the range matches neither side and adds nothing, while one at a corner of
      // the range collects a vote for u and another for v.
      const bool atLo = uv[k]<lo[k] + kSideEps, atHi = uv[k]> hi[k] - kSideEps;
      for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? atLo : atHi)) continue;
        // Flips the sign at the upper side so that positive means inward on both sides. At the
        // upper u side a step of -0.2 gives in = 0.2 and adds 0.2 to the score; a step of +0.2
        // subtracts 0.2.
        const double in = side == 0 ? d[k] : -d[k];  // positive: into the range
        (*score)[c] += in > kSideEps ? std::fabs(d[k]) : in < -kSideEps ? -std::fabs(d[k]) : kAlong;
      }
    }
  }
}

// The uv curve of {loop, pe} and whether it runs along its loop.
struct Bnd {
  CrvPtr crv;
  // The parameter of crv at which it meets the vertex, one of its two ends.
  double t = 0.0;
  int fwd = 0;
};

// At vertex v: every non-degenerate edge with a pre-edge on the face.
int ScoreVertex(JsApplTopTable* tt, double tol, const JsIsectDirPnt& rec, int k, int v, const Face& f,
                std::vector<double>* score) {
  JsVertex* vr = sewutil::VtxAt(tt, v);
  if (!vr) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectPntInDir");
  std::vector<int> edges;
  if (int st = sewutil::ReadInts(vr->edges, &edges)) return st;
  std::vector<Bnd> bnd;
  for (int e : edges) {
    const JsEdge* er = sewutil::EdgeAt(tt, e);
    // Degenerate edges are passed over with the deleted ones; if no other edge of the face remains
    // at v, the call ends in the error below.
    if (!er || er->mod == JK_TT_DELETED || er->type == JK_EDG_DEGEN) continue;
    const bool atStart = er->vertices[0] == v;
    for (int i = 0; i < JkTtCount(er->list_img); ++i) {
      // An entry of list_img names one pre-edge of the edge: a is the loop, b the pre-edge's index
      // in that loop.
      JsXRef2 img{};
      if (int st = JkListGet(er->list_img, i, &img)) return st;
      const JsLoop* lp = sewutil::LoopAt(tt, img.a);
      const JsPreEdge* pe = sewutil::PEdgAt(tt, img.a, img.b);
      if (!lp || !pe || lp->mod == JK_TT_DELETED || pe->mod == JK_TT_DELETED) continue;
      // Keeps the pre-edges whose loop lies on the face being scored. A neighbouring face's
      // pre-edge of the same edge lives in another parameter plane and could not be compared with
      // the step.
      if (!(lp->face_indx == rec.face[k])) continue;
      Bnd b;
      JsNurbCurv* raw = nullptr;
      const int st = JkPEdgGetCrv2d(tt, img.b, img.a, &raw);
      b.crv.reset(raw);
      if (st != 0) return st;
      // The uv curve starts at the vertex when the edge starts there and edge_dir is 1, or when
      // the edge ends there and edge_dir is not 1. An edge that ends at v with edge_dir 1
      // therefore takes t1.
      const bool crvStart = atStart == (pe->edge_dir == 1);
      b.t = crvStart ? b.crv->kv.t0 : b.crv->kv.t1;
      b.fwd = pe->loop_dir == 1 ? 1 : 0;
      bnd.push_back(std::move(b));
    }
  }
  if (bnd.empty()) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectPntInDir: no edge of the face at the vertex");
  // The classifier takes parallel arrays with one entry per boundary curve. The entities are built
  // from curves that bnd owns, so bnd has to stay alive until the last classification.
  std::vector<JsGeomEnt> ents;
  std::vector<double> ts;
  std::vector<int> fwd;
  for (Bnd& b : bnd) {
    ents.push_back(CrvEnt(b.crv.get()));
    ts.push_back(b.t);
    fwd.push_back(b.fwd);
  }
  const double tols[2] = {tol, tol};
  for (size_t c = 0; c < f.uvDir.size(); ++c) {
    CrvPtr seg;
    if (int st = Step(rec.uv[k], f.uvDir[c], tol, &seg)) return st;
    const JsGeomEnt se = CrvEnt(seg.get());
    int res = 0;
    const int st = JkNMVtxIsctClfy(static_cast<int>(ents.size()), ents.data(), ts.data(), fwd.data(), nullptr, &se,
                                   seg->kv.t0, 0, tols, &res);
    if (int bad = Count(st, res, &(*score)[c])) return bad;
  }
  return 0;
}

// On edge rec.edge[k] at rec.t[k].
int ScoreEdge(JsApplTopTable* tt, double tol, const JsIsectDirPnt& rec, int k, const Face& f,
              std::vector<double>* score) {
  const int edge = rec.edge[k];
  const double t = rec.t[k];
  const JsEdge* er = sewutil::EdgeAt(tt, edge);
  if (!er) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectPntInDir");
  const int v0 = er->vertices[0], v1 = er->vertices[1];
  CrvPtr crv;
  JsNurbCurv* raw = nullptr;
  int st = JkEdgGetCrv(tt, edge, &raw);
  crv.reset(raw);
  if (st != 0) return st;
  if (!crv) return TopoErrLog(TOPO_ERR_GEOM, "IsectPntInDir");
  JsEvalCurv ec{};
  if ((st = JkCrvEvalGeom(crv.get(), t, 1, 0, &ec)) != 0) return st;
  const JsPoint& d = ec.deriv[0];
  const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Without a usable tangent the tolerance cannot be turned into a parameter distance. The face
  // then casts no vote, and the choice rests on the other face.
  if (len < kNoTangent) return 0;
  // Dividing by the tangent length turns the 3D tolerance into a parameter distance: tol 0.01 and
  // length 2 give 0.005, so a point 0.004 past t0 is handled as the start vertex. The start is
  // tested first and wins on an edge so short that both ends are within reach.
  if (tol / len > t - crv->kv.t0) return ScoreVertex(tt, tol, rec, k, v0, f, score);
  if (tol / len > crv->kv.t1 - t) return ScoreVertex(tt, tol, rec, k, v1, f, score);
  const JsPoint2 hint{rec.uv[k][0], rec.uv[k][1]};
  int pe = -1, loop = -1;
  // The point's uv position goes along as a hint, because a seam edge can have two pre-edges on
  // the same face.
  if ((st = JkEdgFcGetUvPe(tt, edge, rec.face[k].b, rec.face[k].a, &hint, t, &pe, &loop)) != 0) return st;
  const JsPreEdge* pr = sewutil::PEdgAt(tt, loop, pe);
  if (!pr) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectPntInDir: no pre-edge of the edge on the face");
  const int fwd = pr->loop_dir == 1 ? 1 : 0;
  double s = 0.0;
  // Edge and uv curve have their own parameters, so t is mapped to s first. The step then starts
  // from the uv curve's own point at s rather than from rec.uv, which keeps its start on the curve
  // it is classified against.
  if ((st = JkEdgTToPEdgT(tt, edge, t, pe, loop, &s)) != 0) return st;
  double p[3] = {0, 0, 0};
  if ((st = JkPEdgEvalPt2D(tt, pe, loop, s, 0, p, nullptr, nullptr)) != 0) return st;
  CrvPtr uv;
  raw = nullptr;
  st = JkPEdgGetCrv2d(tt, pe, loop, &raw);
  uv.reset(raw);
  if (st != 0) return st;
  const JsGeomEnt be = CrvEnt(uv.get());
  const double tols[2] = {tol, tol};
  for (size_t c = 0; c < f.uvDir.size(); ++c) {
    CrvPtr seg;
    if ((st = Step(p, f.uvDir[c], tol, &seg)) != 0) return st;
    const JsGeomEnt se = CrvEnt(seg.get());
    int res = 0;
    const int cs = JkIntIsectClsfy(&be, s, fwd, nullptr, &se, seg->kv.t0, 0, tols, 0, &res);
    if (int bad = Count(cs, res, &(*score)[c])) return bad;
  }
  return 0;
}

// Evaluates both surfaces, collects candidate directions, projects them into both parameter planes
// and adds both faces' votes into one score list. dir and *found are written only after the last
// step that can fail.
int Run(JsApplTopTable* tt, double tol, JsIsectDirPnt* rec, int* found) {
  Face f[2];
  for (int k = 0; k < 2; ++k) {
    JsNurbSurf* raw = nullptr;
    const int st = JkFaceGetSrf(tt, rec->face[k].b, rec->face[k].a, &raw);
    // Ownership is taken before the status is checked, so a surface handed out by a failing call
    // is still freed.
    f[k].srf.reset(raw);
    if (st != 0) return st;
    if (!f[k].srf) return TopoErrLog(TOPO_ERR_GEOM, "IsectPntInDir");
    if (int e = JkSrfEvalGeom(f[k].srf.get(), rec->uv[k][0], rec->uv[k][1], 1, 1, 1, 1, &f[k].ev)) return e;
  }
  std::vector<JsPoint> cand;
  if (!ParallelVectors(kParallelFactor, &f[0].ev.norm.x, &f[1].ev.norm.x, kParallelTol)) {
    const JsPoint& a = f[0].ev.norm;
    const JsPoint& b = f[1].ev.norm;
    // The cross product is tangent to both surfaces, but its sign is arbitrary, so both directions
    // compete. Normals (0, 0, 1) and (1, 0, 0) give (0, 1, 0) and (0, -1, 0). The vector is not
    // normalised.
    const JsPoint n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    cand = {n, {-n.x, -n.y, -n.z}};
  } else {
    // With parallel normals the cross product is near zero and gives no direction, so both
    // surfaces are evaluated afresh for the search for common tangents.
    JsEvalSurf e2[2]{};
    for (int k = 0; k < 2; ++k) {
      if (int e = JkSrfEvalGeom(f[k].srf.get(), rec->uv[k][0], rec->uv[k][1], 2, 1, 1, 1, &e2[k])) return e;
    }
    int n = 0;
    JsPoint dirs[kMaxCand]{};
    if (int e = SSiDegenCvTan1(&e2[0], &e2[1], tol, &n, dirs)) return e;
    // No common tangent leaves cand empty. The scoring below is then skipped and dir becomes zero.
    cand.assign(dirs, dirs + std::min(n, kMaxCand));
  }
  for (int k = 0; k < 2; ++k) {
    for (const JsPoint& c : cand) {
      JsPoint2 d{};
      // Projects the 3D candidate into this face's parameter plane. The push order keeps uvDir[c]
      // belonging to cand[c].
      if (int e = SrfPrjVec(&f[k].ev, &c, &d)) return e;
      f[k].uvDir.push_back(d);
    }
  }
  std::vector<double> score(cand.size(), 0.0);
  for (int k = 0; k < 2 && !cand.empty(); ++k) {
    // ScoreSides cannot fail, so the comma expression supplies status 0 for it.
    const int st = rec->edge[k] < 0 ? (ScoreSides(f[k].srf.get(), rec->uv[k], f[k].uvDir, &score), 0)
                                    : ScoreEdge(tt, tol, *rec, k, f[k], &score);
    if (st != 0) return st;
  }
  int best = -1;
  for (size_t c = 0; c < cand.size(); ++c) {
    // The strict comparison keeps the earlier candidate on a tie.
    if (best < 0 || score[c] > score[static_cast<size_t>(best)]) best = static_cast<int>(c);
  }
  const JsPoint dir = best >= 0 ? cand[static_cast<size_t>(best)] : JsPoint{0, 0, 0};
  rec->dir[0] = dir.x;
  rec->dir[1] = dir.y;
  rec->dir[2] = dir.z;
  if (found) {
    *found = 1;
    // Applies to exactly two candidates: scores -1 and 0 report not found, although dir still
    // holds the better one. Scores 2 and -2 report found.
    if (cand.size() == 2 && score[0] <= 0.0 && score[1] <= 0.0) *found = 0;
    if (JgFtrVersion >= kFoundNoneVersion && best < 0) *found = 0;
  }
  return 0;
}

}  // namespace

int IsectPntInDir(JsApplTopTable* tt, double tol, JsIsectDirPnt* rec, int* found) {
  if (found) *found = 0;
  if (!tt || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectPntInDir");
  try {
    // Exceptions such as a failed vector allocation end at this boundary and become a status.
    return Run(tt, tol, rec, found);
  } catch (...) {
    return TopoErrCaught("IsectPntInDir");
  }
}
