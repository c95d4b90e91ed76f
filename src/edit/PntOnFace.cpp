// A line from a point against one face, and against the faces of a list or
// of every shell of a table.
#include "edit/PntOnFace.h"

#include <cmath>

#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "edit/IsectTrim.h"
#include "edit/PntOnFacePick.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomXform.h"
#include "query/IdxListItr.h"
#include "query/TtFilter.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtGeom.h"

namespace {

// What one face test holds until it ends.
struct FaceTest {
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* line = nullptr;
  JsListObj* hits = nullptr;
  void PurgeHits() {
    // The records are purged one by one before the list is reset, because what they hold is
    // released by JkGenIsectPurge and not by the list.
    for (int i = 0; i < JkTtCount(hits); ++i) {
      JsGenIsect* rec = nullptr;
      if (JkListGetPtr(hits, i, reinterpret_cast<void**>(&rec)) == 0 && rec) JkGenIsectPurge(rec);
    }
    JkListReset(hits);
  }
  ~FaceTest() {
    // Runs on every way out of the face test, exceptions included; the hits have to be purged
    // while their list still exists.
    PurgeHits();
    JkListDel(&hits);
    JkCrvFree(&line);
    JkSrfFree(&srf);
  }
};

// Answers -1 for an index outside the list or an unreadable entry, so a failure can be logged for
// a face or shell without a database entry.
int DbIdent(JsApplTopTable* tt, int dbIdx) {
  JsDbIdx* rec = nullptr;
  if (dbIdx < 0 || dbIdx >= JkTtCount(tt->list_idxs) || JkTtGetPtr(tt->list_idxs, dbIdx, &rec) != 0 || !rec) return -1;
  return rec->db;
}

// The failure of a face test: alert 4 with the face's database identifier,
// or 5 with the shell's when the face cannot be fetched.
int LogFailure(JsApplTopTable* tt, const JsXRef2& face, const double* p) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) == 0 && fc) {
    JkErrLogFmt(JkTopoErrID(), TOPO_ERR_PNT_ON_FACE, "", 0, DbIdent(tt, fc->db_idx), p[0], p[1], p[2]);
  } else {
    JsShell* shl = nullptr;
    const int db = JkTtGetPtr(tt->tbl_shell, face.a, &shl) == 0 && shl ? DbIdent(tt, shl->db_idx) : -1;
    JkErrLogFmt(JkTopoErrID(), TOPO_ERR_PNT_ON_SHELL, "", 0, db, p[0], p[1], p[2]);
  }
  // The constant 1 lets callers log and return the failure in one statement.
  return 1;
}

// Point hits of a one-way line within tol of its start are dropped.
int DropStartHits(FaceTest& ft, const double* point, double tol) {
  JsPoint end{};
  if (JkCrvEvalEndPnt(ft.line, 1, &end) != 0) return 1;
  const double dx = end.x - point[0], dy = end.y - point[1], dz = end.z - point[2];
  const double ratio = tol / std::sqrt(dx * dx + dy * dy + dz * dz);
  // Walked from the back, so deleting a node does not shift the hits still to be visited.
  for (int i = JkTtCount(ft.hits) - 1; i >= 0; --i) {
    JsGenIsect* rec = nullptr;
    if (JkListGetPtr(ft.hits, i, reinterpret_cast<void**>(&rec)) != 0 || !rec) return 1;
    // side[0] is the line's side of the hit, as the line is the first entity intersected. Hits
    // that are not points stay, even when they begin at the start.
    if (rec->side[0].type != JK_IGEOM_POINT || !(rec->side[0].par[0] < ratio)) continue;
    JkGenIsectPurge(rec);
    if (JkLnkLstDelNode(ft.hits, i) != 0) return 1;
  }
  return 0;
}

// Steps 2 to 11 of the face test; 1 on a failure (logged by the caller).
int FaceHit(const double* point, const double* direction, double len, JsApplTopTable* tt, const JsXRef2& face,
            double tol, int bothWays, int loose, int farthest, int keepStart, int* trimmed, JsPoint2* uv, JsPoint* pnt,
            FaceTest& ft) {
  // The strict test works with a tenth of the tolerance, for example 0.001 for a tol of 0.01.
  // Intersection, trimming and picking use ti, while the start hits are dropped by the full tol.
  const double ti = loose ? tol : tol * 0.1;
  const JsPoint p{point[0], point[1], point[2]};
  // len cannot be 0 here, since JkPntOnFace has already turned such a direction away.
  const JsPoint d{direction[0] / len, direction[1] / len, direction[2] / len};
  if (LineThruBndBox(&p, &d, bothWays, ft.srf->box, &ft.line) != 0 || !ft.line) return 1;
  JsGeomEnt lineEnt{};
  lineEnt.kind = JK_ENT_CURVE;
  lineEnt.crv = ft.line;
  lineEnt.id = -1;
  lineEnt.id2 = -1;
  JsGeomEnt srfEnt{};
  srfEnt.kind = JK_ENT_SURF;
  srfEnt.srf = ft.srf;
  // The ids carry the face and shell index; nothing else handed to TopTabIsectTrim names the face.
  // The line gets -1 for both because it is not in the table.
  srfEnt.id = face.b;
  srfEnt.id2 = face.a;
  if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 8, 8, 0, &ft.hits) != 0) return 1;
  JsTol2 t2{};
  t2.tol = ti;
  int done = 0;
  // The analytic intersection is tried first. Its failure is not fatal: partial hits are purged
  // and done is cleared, so that the general intersection starts from an empty list and no hit is
  // counted twice.
  if (IsectCSAnalyt(&lineEnt, &srfEnt, 0, &t2, ft.hits, &done) != 0) {
    ft.PurgeHits();
    done = 0;
  }
  if (!done && JkGeomIsect(1, &lineEnt, 1, &srfEnt, 0, &t2, ft.hits) != 0) return 1;
  if (!bothWays && !keepStart && DropStartHits(ft, point, tol) != 0) return 1;
  if (TopTabIsectTrim(tt, ti, trimmed, ft.hits) != 0) return 1;
  if (JkTtCount(ft.hits) == 0) {
    *uv = {0.0, 0.0};
    return JK_PNTFC_NO_HIT;
  }
  int taken = 0;
  if (JkPntOnFcPick(ft.hits, ft.line, ti, loose, farthest, uv, pnt, &taken) != 0) return 1;
  // Hits may remain after trimming and still none be taken, which counts as a miss and not as a
  // failure.
  return taken ? 0 : JK_PNTFC_NO_HIT;
}

}  // namespace

int JkPntOnFace(const double* point, const double* direction, JsApplTopTable* tt, const JsXRef2* face, double tol,
                int bothWays, int loose, int farthest, int keepStart, int* trimmedOut, double* uvOut, double* pntOut) {
  if (trimmedOut) *trimmedOut = 0;
  if (!point || !direction || !tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFace");
  try {
    const double len =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    // The negated comparison also turns away a NaN length. The separate test for 0 matters when
    // tol is 0, where 0 >= 0 would let a null direction through to the division by len.
    if (!(len >= tol) || len == 0.0) return JK_PNTFC_NO_HIT;
    // Owned here and not in FaceHit, so the hit list can still be counted after FaceHit has
    // returned.
    FaceTest ft;
    // A face whose surface cannot be obtained is a miss, not a logged failure, so a search over
    // many faces goes on past it.
    if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, face, nullptr, reinterpret_cast<void**>(&ft.srf)) != 0 || !ft.srf)
      return JK_PNTFC_NO_HIT;
    int trimmed = 0;
    JsPoint2 uv{};
    JsPoint pnt{};
    const int st =
        FaceHit(point, direction, len, tt, *face, tol, bothWays, loose, farthest, keepStart, &trimmed, &uv, &pnt, ft);
    // Handed out before the status is looked at, so the caller gets the trim flag for a miss or a
    // failure too.
    if (trimmedOut) *trimmedOut = trimmed;
    if (st == 1) return LogFailure(tt, *face, point);
    // With status 3 an empty hit list zeroes uvOut, while hits of which none was taken leave the
    // caller's values alone; pntOut is written on success only.
    if (st == 3 && JkTtCount(ft.hits) == 0 && uvOut) uvOut[0] = uvOut[1] = 0.0;
    if (st != 0) return st;
    if (uvOut) {
      uvOut[0] = uv.u;
      uvOut[1] = uv.v;
    }
    if (pntOut) {
      pntOut[0] = pnt.x;
      pntOut[1] = pnt.y;
      pntOut[2] = pnt.z;
    }
    return 0;
  } catch (...) {
    TopoErrCaught("JkPntOnFace");
    // face was checked before the try, and ft has already been released by the unwinding, so only
    // the arguments are used here.
    return LogFailure(tt, *face, point);
  }
}

namespace {

// The best hit of a search over many faces.
struct Best : JkPntOnFcBest {
  int mode;
  JsXRef2 face{-1, -1};
  // The starting distance is one that any ordinary hit beats: 1e20 when the smallest is wanted,
  // -1e20 otherwise.
  explicit Best(int m) : JkPntOnFcBest(m == JK_PNTFC_NEAREST ? 1e20 : -1e20), mode(m) {}
  // Takes the hit when it is better; true when the search is to stop.
  bool Offer(const double* p, const double* dir, const JsXRef2& f, int trim, const double* u, const double* q) {
    const double sd = JkPntOnFcSignedDist(p, dir, JsPoint{q[0], q[1], q[2]});
    // Signed values are compared, so in nearest mode a hit at -5 beats one at 2. The comparison is
    // strict, so of two faces at the same distance the one offered first stays.
    if (mode == JK_PNTFC_FIRST || (mode == JK_PNTFC_NEAREST ? sd < dist : sd > dist)) {
      face = f;
      Take(sd, trim, u, q);
    }
    return mode == JK_PNTFC_FIRST;
  }
};

// One face of the walk: 0 go on, 1 failure, kFaceStop stop (a first hit taken).
constexpr int kFaceStop = 2;
int TryFace(const double* point, const double* dir, JsApplTopTable* tt, const JsXRef2& ref, const JsFace* fc,
            const JsXRef2& reported, int bothWays, int loose, int mode, int keepStart, Best& best) {
  // The box test spares the full intersection for a face the line cannot reach; a missing face
  // record is passed over in the same way.
  if (!fc || !JkPntOnFcBoxPasses(fc->box, point, dir, bothWays)) return 0;
  int trim = 0;
  double uv[2], q[3];
  // mode goes in as the farthest argument, so one value steers both the choice among the hits of a
  // face and the choice among faces.
  const int st = JkPntOnFace(point, dir, tt, &ref, JgTolPoint, bothWays, loose, mode, keepStart, &trim, uv, q);
  // Tested before the general status, because a missed face is the normal case and must not end
  // the walk.
  if (st == JK_PNTFC_NO_HIT) return 0;
  if (st != 0) return 1;
  return best.Offer(point, dir, reported, trim, uv, q) ? kFaceStop : 0;
}

// The faces next hands out (0 a face, kJkListItrEnd the end, other a
// failure), each tested: 0 at the end, 1 on a failure, kFaceStop when a
// first hit stops the search.
template <class Next>
int EachFace(Next next, const double* point, const double* dir, JsApplTopTable* tt, int bothWays, int loose, int mode,
             int keepStart, Best& best) {
  for (;;) {
    // An interrupt counts as a failure: the caller gets 1 and the best hit so far is not handed
    // out.
    if (JkEscPoll()) return 1;
    JsXRef2 ref{-1, -1}, reported{-1, -1};
    JsFace* fc = nullptr;
    const int st = next(&ref, &reported, &fc);
    if (st == kJkListItrEnd) return 0;
    if (st != 0) return 1;
    if (const int r = TryFace(point, dir, tt, ref, fc, reported, bothWays, loose, mode, keepStart, best)) return r;
  }
}

int WalkList(const double* point, const double* dir, JsApplTopTable* tt, JsListObj* faceList, int bothWays, int loose,
             int mode, int keepStart, Best& best) {
  JsTtfFilter filter;
  JkTtfInit(&filter);
  JsListItr itr{};
  if (JkListItrInit2(faceList, 0, &itr) != 0) return 1;
  // For a list search the reported reference is not the shell and face but {-1, position in
  // faceList}, read from the iterator after its step.
  auto next = [&](JsXRef2* ref, JsXRef2* reported, JsFace** fc) {
    const int st = JkFcIdxListItr(tt, &itr, &filter, ref, nullptr, fc);
    *reported = {-1, itr.pos};
    return st;
  };
  // A first hit and the end of the list both give 0; best.taken tells the caller whether anything
  // was hit.
  return EachFace(next, point, dir, tt, bothWays, loose, mode, keepStart, best) == 1 ? 1 : 0;
}

int WalkShells(const double* point, const double* dir, JsApplTopTable* tt, int bothWays, int loose, int mode,
               int keepStart, Best& best) {
  JsTtfFilter filter;
  JkTtfInit(&filter);
  JsListItr sitr{};
  if (JkListItrInit2(nullptr, 0, &sitr) != 0) return 1;
  for (;;) {
    if (JkEscPoll()) return 1;
    int shell = -1;
    JsShell* shl = nullptr;
    const int st = JkShlIdxListItr(tt, &sitr, &filter, &shell, &shl);
    if (st == kJkListItrEnd) return 0;
    if (st != 0) return 1;
    // A shell whose box the line misses is left out with all its faces.
    if (!JkPntOnFcBoxPasses(shl->box, point, dir, bothWays)) continue;
    // The face iterator is made anew for each shell, so every shell is walked from its first face.
    JsListItr fitr{};
    if (JkListItrInit2(nullptr, 0, &fitr) != 0) return 1;
    auto next = [&](JsXRef2* ref, JsXRef2* reported, JsFace** fc) {
      int face = -1;
      const int fst = JkFcIdxListItr2(tt, shell, &fitr, &filter, &face, nullptr, fc);
      *ref = *reported = {shell, face};
      return fst;
    };
    // Reached with 0 the loop goes on to the next shell; a first hit ends the walk over all shells
    // with 0, a failure with 1.
    if (const int r = EachFace(next, point, dir, tt, bothWays, loose, mode, keepStart, best)) return r == 1 ? 1 : 0;
  }
}

}  // namespace

int JkPntOnFaces(const double* point, const double* direction, JsApplTopTable* tt, double tol, JsListObj* faceList,
                 int bothWays, int loose, int mode, int keepStart, int allShells, JsXRef2* faceOut, int* trimmedOut,
                 double* uvOut, double* pntOut) {
  if (faceOut) *faceOut = {-1, -1};
  if (trimmedOut) *trimmedOut = 0;
  if (uvOut) uvOut[0] = uvOut[1] = 0.0;
  if (pntOut) pntOut[0] = pntOut[1] = pntOut[2] = 0.0;
  if (!point || !direction || !tt || (!faceList && !allShells)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFaces");
  // The walks take no tolerance argument: TryFace reads JgTolPoint, so tol reaches the face tests
  // only through this scope.
  JkTolPointScope tolScope(tol);
  try {
    double dir[3] = {direction[0], direction[1], direction[2]};
    // A unit direction makes the signed distances of different faces comparable as lengths; a
    // direction that cannot be normalized ends the search here.
    if (JkV3Normalize(dir) != 0) return 1;
    Best best(mode);
    // A given faceList wins over allShells, which then has no effect.
    const int st = faceList ? WalkList(point, dir, tt, faceList, bothWays, loose, mode, keepStart, best)
                            : WalkShells(point, dir, tt, bothWays, loose, mode, keepStart, best);
    if (st != 0) return 1;
    // Nothing hit gives -1, apart from the 1 of a failure; the outputs keep the values cleared at
    // the start in both cases.
    if (!best.taken) return -1;
    if (faceOut) *faceOut = best.face;
    if (trimmedOut) *trimmedOut = best.trimmed;
    if (uvOut) {
      uvOut[0] = best.uv[0];
      uvOut[1] = best.uv[1];
    }
    if (pntOut)
      for (int k = 0; k < 3; ++k) pntOut[k] = best.pnt[k];
    return 0;
  } catch (...) {
    return TopoErrCaught("JkPntOnFaces");
  }
}
