// The opposite-face search: rays from a point inside a face through the
// shell, the clean hits collected with their distances; a ray that meets a
// boundary or a face it does not cross cleanly is tilted by a fixed table.
#include "query/FacePair.h"

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "query/EdgEval.h"
#include "query/EdgGeomUtil.h"
#include "query/FacePtOn.h"
#include "query/LoopPtChk.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtGeom.h"

using tq::OwnedCrv;
using tq::OwnedSrf;

namespace {

// The tilt of ray k (k = 1..11): weights of the frame's x, y and z axes.
constexpr double kTilt[kPairMaxTilts][3] = {
    {-0.373487, 0.0599717, 0.925695},  {-0.62895, 0.284265, 0.723612},    {-0.872661, 0.20936, 0.441171},
    {-0.285407, -0.953253, 0.0992568}, {-0.226095, -0.833255, 0.504546},  {-0.620829, 0.747113, 0.237473},
    {-0.0864489, 0.418559, 0.904066},  {0.932922, -0.358968, 0.0282517},  {0.615018, -0.569355, 0.545516},
    {0.621457, 0.76185, 0.182693},     {-0.967165, -0.0717734, 0.243804},
};

JsPoint operator+(const JsPoint& a, const JsPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
JsPoint operator*(double s, const JsPoint& a) { return {s * a.x, s * a.y, s * a.z}; }
// a made a unit vector; false (a unchanged) for one of no length.
bool Unit(JsPoint& a) {
  const double l = std::hypot(a.x, a.y, a.z);
  // Written as a negated comparison so that a NaN length is refused along with zero. The second
  // test refuses an infinite one.
  if (!(l > 0.0) || !std::isfinite(l)) return false;
  a = (1.0 / l) * a;
  return true;
}

// The two weights add up to 1, so the probe lies at about 81.4 percent of each parameter range: 0
// to 10 gives about 8.14.
constexpr double kProbeHi = 0.8141592653589793;
constexpr double kProbeLo = 0.1858407346410207;

// The hits of one ray: faces and ray parameters, in the order of the hits,
// with the room the arrays would have.
struct Hits {
  // faces[i] and ts[i] belong to the same hit, so both must grow together. A face pierced twice
  // has two entries.
  std::vector<int> faces;
  std::vector<double> ts;
  int room = 0;
};

// One ray from p along dir (its far end p + dir): the clean hits in *hits,
// *bad when a hit was not clean. Before feature version 1700 the first bad
// hit ends the ray.
int CastRay(JsApplTopTable* tt, int shell, int face, JsShell* shl, const JsPoint& p, const JsPoint& dir, double tol,
            Hits* hits, bool* bad) {
  *bad = false;
  const JsPoint q = p + dir;
  const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
  OwnedCrv line;
  if (int st = JkNrbMkCrv(1, 3, a, b, JgTolPoint, &line.p)) return st;
  const int nf = JkTtCount(shl->list_face);
  for (int f = 0; f < nf; ++f) {
    // The ray starts on this face, so it would otherwise meet it at once.
    if (f == face) continue;
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(shl->list_face, f, &fc)) return st;
    if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
    // Skips faces whose stored box the ray misses before their surface is loaded and intersected.
    // The search therefore relies on face boxes that are up to date.
    if (!JkBndBoxIsect(3, fc->box, line.p->box, JgTolPoint)) continue;
    OwnedSrf srf;
    const JsXRef2 ref{shell, f};
    if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&srf.p))) return st;
    JsGeomEnt le{};
    le.kind = JK_ENT_CURVE;
    le.crv = line.p;
    le.id = le.id2 = -1;
    JsGeomEnt se{};
    se.kind = JK_ENT_SURF;
    se.srf = srf.p;
    se.id = se.id2 = -1;
    int n = 0;
    JsGenIsect* recs = nullptr;
    if (int st = JkNrbIsect(1, &le, 1, &se, 0, tol, &n, &recs)) return st;
    // Failures inside the record loop are kept in st instead of being returned there, so that the
    // intersection table is freed first.
    int st = 0;
    for (int i = 0; i < n && st == 0; ++i) {
      const JsGenIsect& r = recs[i];
      // Not a single point, or a point the record does not place on both
      // sides: a bad hit.
      if (r.kind != 0 || r.side[0].type != JK_IGEOM_POINT || r.side[1].type != JK_IGEOM_UV) {
        *bad = true;
        break;
      }
      const JsPoint2 uv{r.side[1].par[0], r.side[1].par[1]};
      int where = -1;
      if ((st = JkFaceInPtChk(tt, &uv, shell, f, tol, &where, nullptr, nullptr)) != 0) break;
      // A hit with where 0 spoils the ray, and 1 is a clean hit to collect. With other values the
      // point is passed over and the ray stays good.
      if (where == 0) {
        *bad = true;
        break;
      }
      if (where != 1) continue;
      // The vectors grow by themselves, and room only enforces the limit on candidates. It starts
      // at three per face, so in a shell of 12 faces the 37th hit doubles it from 36 to 72.
      if (static_cast<int>(hits->faces.size()) >= hits->room) {
        hits->room *= 2;
        if (hits->room > kPairMaxRoom) {
          st = TopoErrLog(TOPO_ERR_NO_MEMORY, "FindCandidatePairFaces: the candidate room is used up");
          break;
        }
      }
      hits->faces.push_back(f);
      hits->ts.push_back(r.side[0].par[0]);
    }
    FreeGenIsecTbl(n, recs);
    if (st != 0) return st;
    // From 1700 a bad hit ends only the records of this face. The remaining faces are still
    // tested, and hits collected so far are kept.
    if (*bad && JgFtrVersion < 1700) return 0;
  }
  return 0;
}

int Candidates(JsApplTopTable* tt, int shell, int face, int* count, int** faces, double** dists) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, &shl, &fc)) return st;
  // The direction is used as a factor in the ray's length below, so only 1 and -1 are meaningful.
  if (fc->face_dir != 1 && fc->face_dir != -1)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "FindCandidatePairFaces: the face's direction is not known");
  double uv[2] = {0.0, 0.0};
  if (JgFtrVersion < 2000) {
    if (int st = FaceGetPtOnFace(tt, shell, face, uv, nullptr)) return st;
  } else if (int st = FaceGetProbeUv(tt, shell, face, uv)) {
    return st;
  }
  double pnt[3] = {0, 0, 0}, nrm[3] = {0, 0, 0};
  if (int st = JkFaceEval(tt, face, shell, uv[0], uv[1], 1, pnt, nrm, nullptr, nullptr, nullptr)) return st;
  const JsPoint P{pnt[0], pnt[1], pnt[2]};
  JsPoint N{nrm[0], nrm[1], nrm[2]};
  if (!Unit(N)) return TopoErrLog(TOPO_ERR_GEOM, "FindCandidatePairFaces: no normal at the face's point");
  // L holds both the length and the sense of the ray. With a box size of 40, face_dir 1 gives -40,
  // against the normal, and face_dir -1 gives 40, along it.
  const double L = -fc->face_dir * JkBndBoxSize(3, shl->box);
  if (!(std::fabs(L) > 0.0) || !std::isfinite(L))
    return TopoErrLog(TOPO_ERR_GEOM, "FindCandidatePairFaces: the shell's box has no size");
  const double tol = JgFtrVersion >= 1710 ? JgTolPoint / 10.0 : JgTolPoint;
  const int room0 = 3 * JkTtCount(shl->list_face);
  JsPoint d = N;
  for (int k = 0;;) {
    // Made anew for each ray, so hits of a rejected ray do not mix with those of the next.
    Hits hits;
    hits.room = room0;
    bool bad = false;
    if (int st = CastRay(tt, shell, face, shl, P, L * d, tol, &hits, &bad)) return st;
    // Before 1700 a single bad hit has the ray cast again. From 1700 a bad ray is accepted if it
    // has at least one clean hit. A ray with neither hits nor bad hits is not repeated and ends
    // the search with 1.
    const bool again = JgFtrVersion < 1700 ? bad : (hits.faces.empty() && bad);
    if (!again) {
      if (hits.faces.empty()) return 1;
      const int n = static_cast<int>(hits.faces.size());
      int* fo = nullptr;
      double* dout = nullptr;
      if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &fo) != 0 || !fo)
        return TopoErrLog(TOPO_ERR_NO_MEMORY, "FindCandidatePairFaces");
      // The outputs are set only once both arrays exist, so a failure here has to free the first
      // array itself.
      if (JkMemAlloc(sizeof(double) * static_cast<size_t>(n), &dout) != 0 || !dout) {
        JkMemFree(&fo);
        return TopoErrLog(TOPO_ERR_NO_MEMORY, "FindCandidatePairFaces");
      }
      for (int i = 0; i < n; ++i) {
        fo[i] = hits.faces[static_cast<size_t>(i)];
        // The ray parameter is scaled by the ray's length: 0.25 on a ray of length 40 is a
        // distance of 10. L may be negative, hence the absolute value.
        dout[i] = hits.ts[static_cast<size_t>(i)] * std::fabs(L);
      }
      *count = n;
      *faces = fo;
      *dists = dout;
      return 0;
    }
    // k is still 0 after the untilted ray, so at most twelve rays are cast in all. Every tilt is
    // taken from N and not from the last direction, so tilts do not add up.
    if (++k > kPairMaxTilts) return 1;
    if (int st = PairRayTilt(k, &P, &N, &d)) return st;
  }
}

}  // namespace

int FindCandidatePairFaces(JsApplTopTable* tt, int shell, int face, int* count, int** faces, double** dists) {
  if (count) *count = 0;
  if (faces) *faces = nullptr;
  if (dists) *dists = nullptr;
  if (!tt || !count || !faces || !dists) return TopoErrLog(TOPO_ERR_BAD_ARG, "FindCandidatePairFaces");
  try {
    // Any status from the search becomes 1 here, so callers cannot tell an empty result from a
    // failed read.
    return Candidates(tt, shell, face, count, faces, dists) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught("FindCandidatePairFaces");
  }
}

int FindPairFaces(JsApplTopTable* tt, int shell, int face, int* pair) {
  if (!pair) return TopoErrLog(TOPO_ERR_BAD_ARG, "FindPairFaces");
  *pair = -1;
  int n = 0;
  int* faces = nullptr;
  double* dists = nullptr;
  if (FindCandidatePairFaces(tt, shell, face, &n, &faces, &dists) != 0) return 1;
  // A result of 0 guarantees at least one candidate, so index 0 is valid. The strict comparison
  // below keeps the earlier of two equal distances.
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (dists[i] < dists[best]) best = i;
  *pair = faces[best];
  JkMemFree(&faces);
  JkMemFree(&dists);
  return 0;
}

int FaceGetProbeUv(JsApplTopTable* tt, int shell, int face, double uv[2]) {
  if (!tt || !uv) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceGetProbeUv");
  try {
    OwnedSrf srf;
    const JsXRef2 ref{shell, face};
    if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&srf.p))) return st;
    double p[2] = {kProbeHi * srf.p->uk.t1 + kProbeLo * srf.p->uk.t0,
                   kProbeHi * srf.p->vk.t1 + kProbeLo * srf.p->vk.t0};
    // Evaluates the surface at the point before the face test, so a point that cannot be evaluated
    // ends the search with that status. Being outside the face is no failure and is reported only
    // through where.
    auto inside = [&](const double* at, int* where) {
      double pnt[3];
      if (int st = JkFaceEval(tt, face, shell, at[0], at[1], 0, pnt, nullptr, nullptr, nullptr, nullptr)) return st;
      const JsPoint2 c{at[0], at[1]};
      return JkFaceInPtChk(tt, &c, shell, face, JgTolPoint, where, nullptr, nullptr);
    };
    int where = -1;
    if (int st = inside(p, &where)) return st;
    if (where == 1) {
      uv[0] = p[0];
      uv[1] = p[1];
      return 0;
    }
    double q[2] = {0.0, 0.0};
    if (int st = FaceGetPtOnFace(tt, shell, face, q, nullptr)) return st;
    double du = 0.0, dv = 0.0;
    // Turns the point tolerance into one tolerance per parameter at q, since u and v can be scaled
    // differently.
    if (int st = JkSrfGetUVTol(srf.p, q, JgTolPoint, &du, &dv)) return st;
    for (int k = 0; k < kPairMaxTilts; ++k) {
      // Once p agrees with q in both parameters, further halving gains nothing and q is returned.
      // From p = 8 towards q = 4 the tries are 6, 5, 4.5 and so on. The step limit is the tilt
      // count, so changing that constant changes this search too.
      if (JkDoubleEqTol(p[0], q[0], du) && JkDoubleEqTol(p[1], q[1], dv)) break;
      p[0] = 0.5 * (p[0] + q[0]);
      p[1] = 0.5 * (p[1] + q[1]);
      if (int st = inside(p, &where)) return st;
      if (where == 1) {
        uv[0] = p[0];
        uv[1] = p[1];
        return 0;
      }
    }
    uv[0] = q[0];
    uv[1] = q[1];
    return 0;
  } catch (...) {
    return TopoErrCaught("FaceGetProbeUv");
  }
}

int PairRayTilt(int k, const JsPoint* P, const JsPoint* N, JsPoint* dir) {
  if (!P || !N || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "PairRayTilt");
  // The table is indexed with k - 1, so k = 0, the untilted ray, has no row and is refused.
  if (k < 1 || k > kPairMaxTilts) return TopoErrLog(TOPO_ERR_BAD_ARG, "PairRayTilt: no such tilt");
  double m[16];
  if (int st = JkPtDir2Frame(P, N, m)) return st;
  // The frame's axes are the columns of m, stored row by row, hence the step of 4 between the
  // components of one axis.
  const JsPoint X{m[0], m[4], m[8]}, Y{m[1], m[5], m[9]}, Z{m[2], m[6], m[10]};
  // From 1700 the x and y weights are scaled down, so early rays lean less away from Z: the factor
  // is 0.5 for k = 1 and about 0.917 for k = 11. Row 1 then has weights of about -0.187, 0.030 and
  // 0.926.
  const double s = JgFtrVersion >= 1700 ? static_cast<double>(k) / (k + 1) : 1.0;
  const double* w = kTilt[k - 1];
  JsPoint d = (s * w[0]) * X + (s * w[1]) * Y + w[2] * Z;
  // Scaling only two of the weights changes the vector's length, and the caller multiplies the
  // direction by L, so it must be a unit vector again for the distances to hold.
  if (!Unit(d)) return TopoErrLog(TOPO_ERR_GEOM, "PairRayTilt: a direction of no length");
  *dir = d;
  return 0;
}
