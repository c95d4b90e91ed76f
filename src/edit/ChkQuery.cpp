// The read-only queries of the table checks: pre-image counts, pre-edge
// states, vertex faces, the check-error lookup and the parameter-domain test
// of a pre-edge curve.
#include "edit/ChkQuery.h"

#include <algorithm>
#include <set>
#include <utility>

#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"
#include "table/check/PuErr.h"

namespace {

// Looks up facts in a topology table: pre-image counts, a pre-edge's state, the faces around a
// vertex, and whether a parameter curve leaves its surface's domain. Records are fetched by index
// through JkTtGetPtr, and deleted entries keep their slots, so the walks over edges, loops and
// pre-edges test mod themselves. PuErrInq reads the shared store PuErrors instead, choosing a row
// of kFamilies by group and matching records against it. JkPEdgIsOutBound gathers curve and
// surface, lets Refined prepare the pre-edge's reference geometry, and leaves the sampling to
// OutBound.
struct Family {
  int group;
  int lo;
  int hi;
  int32_t (PuErrRec::*pair)[2];  // the entity slot pair; null: ival[0]
};

// The group code lies just below its own range, so a record carrying 203 itself is not matched by
// group 203, while 204 to 243 are. Groups 303 and 701 share the loop slot and are told apart by
// their code ranges alone.
const Family kFamilies[] = {
    {5, 6, 18, nullptr},
    {23, 24, 26, nullptr},
    {103, 104, 127, &PuErrRec::vtx},
    {203, 204, 243, &PuErrRec::edg},
    {303, 304, 347, &PuErrRec::loop},
    {403, 404, 409, &PuErrRec::shape},
    {503, 504, 525, &PuErrRec::shell},
    {601, 602, 617, &PuErrRec::face},
    {701, 702, 723, &PuErrRec::loop},
};

// Takes the first of the two slots; an entity named in the second slot of a pair is not matched.
int EntitySlot(const Family& f, const PuErrRec& r) { return f.pair ? (r.*f.pair)[0] : r.ival[0]; }

// The surface's parameter domain in one direction: the knot at the degree
// and the knot at count minus degree minus one.
void Domain(const JsKnotVec& k, double* lo, double* hi) {
  *lo = k.knots[k.degree];
  *hi = k.knots[k.nknots - k.degree - 1];
}

// The curve evaluated at ten even parameters leaves the domain by more than
// kSlack; ref (may be null) is the pre-edge's refined geometry on the same
// curve, evaluated through its reference (tolerance tol, factor 100).
int OutBound(const JsNurbCurv* crv, const JsNurbSurf* srf, const JsGeomEnt* ref, double tol) {
  constexpr double kSlack = 1e-9;
  double ua, ub, va, vb;
  Domain(srf->uk, &ua, &ub);
  Domain(srf->vk, &va, &vb);
  double box[4];
  JkBndBoxInit(2, box);
  // Without a box nothing can be decided, and undecided counts as inside.
  if (JkCrvMrgExtremumBox(crv, box) != 0) return 0;
  // A box within the domain settles the question without sampling. A box reaching outside is not
  // yet an answer: a sampled point must be found outside too.
  if (box[0] >= ua - kSlack && box[1] <= ub + kSlack && box[2] >= va - kSlack && box[3] <= vb + kSlack) return 0;
  const JsRefineCtx ctx{const_cast<JsNurbSurf*>(srf), tol};
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  for (int i = 0; i < 10; ++i) {
    // Dividing by 9.0 puts both curve ends among the ten points: a curve from 2 to 11 is sampled
    // at 2, 3 and so on up to 11.
    const double t = t0 + (i / 9.0) * (t1 - t0);
    JsEvalCurv ev{};
    // A point that cannot be evaluated is passed over and does not count as outside.
    if ((ref ? JkCvEvalRefine(ref, t, 0, &ctx, 100.0, &ev) : JkCrvEvalGeom(crv, t, 0, 0, &ev)) != 0) continue;
    const double u = ev.pnt.x, v = ev.pnt.y;
    if (u < ua - kSlack || u > ub + kSlack || v < va - kSlack || v > vb + kSlack) return 1;
  }
  return 0;
}

// The pre-edge's refined geometry on crv, made with JkPEdgMkRefine; false
// when it cannot be made (plain evaluation then).
struct Refined {
  JsGeomEnt ent{};
  JsNurbCurv* own = nullptr;  // the entity's own curve while crv stands in
  bool made = false;
  Refined(JsApplTopTable* tt, int pe, int loop, const JsNurbCurv* crv, const JsNurbSurf* srf) {
    if (!tt || pe < 0 || loop < 0) return;
    if (JkPEdgMkRefine(tt, pe, loop, const_cast<JsNurbSurf*>(srf), &ent) != 0) {
      JkGeomEntPurge(&ent);
      return;
    }
    if (!ent.ref) return;
    own = ent.crv;
    // The evaluation must run on the curve under test but through this entity's reference, so the
    // curves are swapped. The destructor has to put own back before the purge, or the purge would
    // release the caller's curve and lose the entity's own.
    ent.crv = const_cast<JsNurbCurv*>(crv);
    made = true;
  }
  ~Refined() {
    if (made) ent.crv = own;
    ent.srf = nullptr;  // the surface stays the caller's
    JkGeomEntPurge(&ent);
  }
  // A copy would purge the same entity a second time.
  Refined(const Refined&) = delete;
  Refined& operator=(const Refined&) = delete;
};

}  // namespace

// An unknown group and a search without a match both give status 0 with code 0, so callers must
// look at code and not at the status.
int PuErrInq(int group, JsApplTopTable* tt, int entity, int* code) {
  if (!code) return TopoErrLog(TOPO_ERR_BAD_ARG, "PuErrInq");
  *code = 0;
  const Family* fam = nullptr;
  for (const Family& f : kFamilies) {
    if (f.group == group) fam = &f;
  }
  if (!fam) return 0;
  for (int i = 0; i < JkTtCount(PuErrors.list); ++i) {
    PuErrRec* r = nullptr;
    if (JkTtGetPtr(PuErrors.list, i, &r) != 0) break;
    // The store holds records of several tables, hence the test on toptbl. For group 103 and
    // entity 7, a record of this table with code 110 and 7 in its first vertex slot answers 110.
    if (r->toptbl != tt || r->errnum < fam->lo || r->errnum > fam->hi || EntitySlot(*fam, *r) != entity) continue;
    *code = r->errnum;
    return 0;
  }
  return 0;
}

int JkPEdgIsOutBound(JsApplTopTable* tt, int pe, int loop, double tol, const double*, const JsNurbCurv* crv,
                     const JsNurbSurf* srf) {
  try {
    JsNurbCurv* ownCrv = nullptr;
    JsNurbSurf* ownSrf = nullptr;
    bool validPe = false;
    JsLoop* lp = nullptr;
    if (tt && JkTtGetPtr(tt->tbl_loop, loop, &lp) == 0) {
      if (lp->mod == JK_TT_DELETED) return 0;
      JsPreEdge* pr = nullptr;
      // A deleted or unreadable pre-edge does not end the test; it merely turns the refined
      // evaluation off.
      validPe = JkTtGetPtr(lp->list_uvcv, pe, &pr) == 0 && pr->mod != JK_TT_DELETED;
    }
    // With both curve and surface given, the loop is not needed, and tt may even be null.
    // Otherwise the missing one is fetched into ownCrv or ownSrf, which this function must free.
    if (!srf || !crv) {
      if (!lp) return 0;
      if (!crv && (JkPEdgGetCrv2d(tt, pe, loop, &ownCrv) != 0 || !ownCrv)) return 0;
      if (!srf && (JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &ownSrf) != 0 || !ownSrf)) {
        JkCrvFree(&ownCrv);
        return 0;
      }
    }
    const JsNurbCurv* c = crv ? crv : ownCrv;
    const JsNurbSurf* s = srf ? srf : ownSrf;
    int out = 0;
    {
      // The inner block ends the life of ref before the curve and surface it points to are freed
      // below.
      const Refined ref(validPe ? tt : nullptr, pe, loop, c, s);
      out = OutBound(c, s, ref.made ? &ref.ent : nullptr, tol);
    }
    JkCrvFree(&ownCrv);
    JkSrfFree(&ownSrf);
    return out;
  } catch (...) {
    TopoErrCaught("JkPEdgIsOutBound");
    return 0;
  }
}

int JkEdgMaxImgCnt(JsApplTopTable* tt, int* count) {
  const char* op = "JkEdgMaxImgCnt";
  if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *count = 0;
  if (!tt->tbl_edge) return 1;
  for (int e = 0; e < tt->tbl_edge->count; ++e) {
    JsEdge* edge = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &edge)) return st;
    // Live edges with 2 and 3 pre-images and a deleted one with 4 give 3.
    if (edge->mod == JK_TT_DELETED) continue;
    *count = std::max(*count, JkTtCount(edge->list_img));
  }
  return 0;
}

// The state is reported for deleted pre-edges too, and the loop's own state is not looked at. On a
// failed read *state is left as it was.
int JkPEdgGetModAt(JsApplTopTable* tt, int loop, int position, int* state) {
  const char* op = "JkPEdgGetModAt";
  if (!tt || !state) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, position, &pe)) return st;
  *state = pe->mod;
  return 0;
}

int JkVtxGetFaces(JsApplTopTable* tt, int vertex, JsListObj** faces, JsListObj** shells, int* count) {
  const char* op = "JkVtxGetFaces";
  if (!tt || !faces || !shells || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *faces = *shells = nullptr;
  *count = 0;
  auto fail = [&](int st) {
    JkListDel(faces);
    JkListDel(shells);
    *count = 0;
    return st;
  };
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vertex, &v)) return st;
  if (int st = ttutil::IntListMk(4, 4, faces)) return fail(st);
  if (int st = ttutil::IntListMk(4, 4, shells)) return fail(st);
  // The key needs the shell as well as the face: face 2 of shell 0 and face 2 of shell 1 are two
  // entries, giving faces 2, 2 and shells 0, 1.
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int edge = -1;
    if (int st = JkListGet(v->edges, i, &edge)) return fail(st);
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return fail(st);
    if (e->mod == JK_TT_DELETED) continue;
    for (int k = 0; k < JkTtCount(e->list_img); ++k) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, k, &img)) return fail(st);
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return fail(st);
      JsPreEdge* pe = nullptr;
      // An unreadable pre-edge is skipped like a deleted one, whereas an unreadable loop above
      // fails the whole query.
      if (lp->mod == JK_TT_DELETED || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0 || pe->mod == JK_TT_DELETED) continue;
      const JsXRef2 fc = lp->face_indx;
      if (!seen.insert({fc.a, fc.b}).second) continue;
      const int32_t f = fc.b, s = fc.a;
      // Both lists are appended to in the same step, so equal positions describe the same face.
      if (int st = JkListSet(*faces, (*faces)->count, &f)) return fail(st);
      if (int st = JkListSet(*shells, (*shells)->count, &s)) return fail(st);
    }
  }
  *count = (*faces)->count;
  return 0;
}
