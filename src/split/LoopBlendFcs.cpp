// Filling a closed loop of boundary curves with new faces: the sides of the
// loop become a trimmed plane, a loft or an N-sided blend surface, made into
// the faces of a new shell and labelled from the boundary edges' labels.
#include "split/LoopBlendFcs.h"

#include <cmath>
#include <vector>

#include "common/DbCallbacks.h"
#include "common/DbFtrVersion.h"
#include "query/QueryHooks.h"
#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "core/JkMem.h"
#include "edit/FaceDirs.h"
#include "edit/TrmFaceUnq.h"
#include "geom/GeomBlendSrf.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomPlnPrj.h"
#include "geom/GeomSplit.h"
#include "geom/GeomXform.h"
#include "query/LoopFaceQry.h"
#include "sew/ShlMerge.h"
#include "sew/ShlSew.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Tangent sides: the cosine of the angle at their joint above this.
constexpr double kTangentCos = 0.995;
// JkShlMk's arguments for the new shell: ADDED, room for one face.
constexpr int kShellMod = JK_TT_ADDED;
constexpr int kShellFaces = 1;
// Feature versions of the branches.
constexpr int kVerLoftAbs = kFtrV600;
constexpr int kVerClosedFlag = kFtrV2000;
constexpr int kVerSrfValid = kFtrV2200;

// Frees what one side record owns and zeroes it.
void FreeSide(JsLpBlndSect* s) {
  JkCrvFree(&s->crv);
  // lastSup is the index of the last support, not a count, hence the <=. A zeroed record has no
  // sup and skips the loop.
  for (int k = 0; s->sup && k <= s->lastSup; ++k)
    for (JsGeomEnt& h : s->sup[k].half) JkGeomEntPurge(&h);
  JkMemFree(&s->sup);
  JkMemFree(&s->edge);
  *s = JsLpBlndSect{};
}

// A side on an owned curve with the first edge of from (its support empty).
int MakeSide(JsNurbCurv* crv, const JsLpBlndSect& from, JsLpBlndSect* out) {
  *out = JsLpBlndSect{};
  out->crv = crv;
  out->faceFlag = from.faceFlag;
  if (JkMemAlloc(sizeof(JsLpBlndSup), &out->sup) != 0 || !out->sup || JkMemAlloc(sizeof(int32_t), &out->edge) != 0 ||
      !out->edge) {
    FreeSide(out);
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "loop blend side");
  }
  // The reset above leaves lastSup at 0, which matches the single support allocated here. A side
  // with more supports would have to raise it, or FreeSide would miss them.
  for (JsGeomEnt& h : out->sup->half) h = JsGeomEnt{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  *out->edge = from.edge ? *from.edge : -1;
  return 0;
}

// Hands the result surfaces over to the blend data.
int SetResult(JsNBlndDat* dat, int n, JsNurbSurf** srfs) {
  // Only the pointers are copied. After a 0 return the surfaces belong to dat and go with
  // NBlndDatFree; after a failure they are still the caller's. An array already in dat would be
  // overwritten, so this runs once per blend.
  JsNurbSurf** arr = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf*) * static_cast<size_t>(n), &arr) != 0 || !arr)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "loop blend surfaces");
  for (int i = 0; i < n; ++i) arr[i] = srfs[i];
  dat->surfaces = arr;
  dat->surfCount = n;
  return 0;
}

// The unit tangent of a curve at its start or end.
bool Tangent(const JsNurbCurv* c, bool atEnd, double* t) {
  JsPoint d[2];
  if (JkCrvEvalDeriv(c, atEnd ? c->kv.t1 : c->kv.t0, 1, d) != 0) return false;
  const double l = std::sqrt(d[1].x * d[1].x + d[1].y * d[1].y + d[1].z * d[1].z);
  // Written as a negation so that a NaN length is refused together with a zero one.
  if (!(l > 0.0)) return false;
  t[0] = d[1].x / l;
  t[1] = d[1].y / l;
  t[2] = d[1].z / l;
  return true;
}

// 1 when side a's end runs on tangentially into side b's start.
int Tangential(const JsLpBlndSect& a, const JsLpBlndSect& b) {
  double ta[3], tb[3];
  if (!a.crv || !b.crv || !Tangent(a.crv, true, ta) || !Tangent(b.crv, false, tb)) return 0;
  // The limit is an angle of about 5.7 degrees: a joint turning by 5 degrees (cosine 0.996)
  // passes, one turning by 10 (0.985) does not. A side without a curve or without a usable tangent
  // counts as a corner.
  return ta[0] * tb[0] + ta[1] * tb[1] + ta[2] * tb[2] > kTangentCos ? 1 : 0;
}

// Joins side k + 1 (index next) onto side k: the joined side takes k's place
// and k's first edge; the later sides move down.
int JoinSides(JsNBlndDat* dat, int k, int next) {
  JsLpBlndSect& a = dat->sect[k];
  JsLpBlndSect& b = dat->sect[next];
  JsNurbCurv* joined = nullptr;
  if (const int st = JkCrvConcat(a.crv, b.crv, JgTolPoint, &joined); st != 0) return st;
  JsLpBlndSect side{};
  if (const int st = MakeSide(joined, a, &side); st != 0) {
    JkCrvFree(&joined);
    return st;
  }
  // Both old sides can go only now, because the concatenation read their curves and MakeSide read
  // the first one's edge and face flag.
  FreeSide(&a);
  FreeSide(&b);
  a = side;
  // Records move down by plain copy, so the vacated last slot is zeroed to keep each curve under
  // one owner. With four sides and next = 2, slot 3 moves to slot 2, slot 3 is cleared and count
  // becomes 3.
  for (int i = next; i + 1 < dat->count; ++i) dat->sect[i] = dat->sect[i + 1];
  dat->sect[dat->count - 1] = JsLpBlndSect{};
  --dat->count;
  return 0;
}

}  // namespace

// The planar case is an attempt: sides that are not flat, or do not form exactly one profile, give
// status 0 with *planar 0, and the caller goes on to a loft or blend. Only a bad record or a
// failure in building the plane or storing the result is returned as an error.
int NBlndPlnCvCk(double tol, JsNBlndDat* dat, int* planar) {
  const char* op = "NBlndPlnCvCk";
  if (planar) *planar = 0;
  if (!dat || !planar) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  std::vector<const JsNurbCurv*> crvs;
  std::vector<JsPoint> pts;
  double box[6];
  JkBndBoxInit(3, box);
  for (int i = 0; dat->sect && i < dat->count; ++i) {
    const JsNurbCurv* c = dat->sect[i].crv;
    if (!c) continue;
    crvs.push_back(c);
    JkBndBoxMrg(3, box, c->box, box);
    for (int k = 0; k < c->ncp; ++k) {
      const double* q = c->cps + static_cast<size_t>(k) * c->stride;
      // Rational points are stored multiplied by their weight, which comes last, so they are
      // divided before the flatness test. With stride 4 and rational set, dim is 3; a
      // two-dimensional curve gets z = 0.
      const double w = c->rational ? q[c->stride - 1] : 1.0;
      const int dim = c->stride - (c->rational ? 1 : 0);
      pts.push_back({q[0] / w, q[1] / w, dim > 2 ? q[2] / w : 0.0});
    }
  }
  if (crvs.empty()) return TopoErrLog(TOPO_ERR_BAD_ARG, "NBlndPlnCvCk: no side has a curve");
  // Coplanar when every control point lies within tol of the plane fitted to
  // them (the curves lie in the hull of their control points).
  double fr[16];
  // Points to which no frame can be fitted count as not planar rather than as an error.
  if (JkPntsGetFrame(static_cast<int>(pts.size()), pts.data(), tol, fr) != 0) return 0;
  const JsPoint o{fr[3], fr[7], fr[11]}, x{fr[0], fr[4], fr[8]}, z{fr[2], fr[6], fr[10]};
  for (const JsPoint& p : pts)
    if (std::fabs((p.x - o.x) * z.x + (p.y - o.y) * z.y + (p.z - o.z) * z.z) > tol) return 0;
  JsNurbSurf* plane = nullptr;
  if (const int st = JkPrjBoxInfPln(box, &o, &z, &x, &plane); st != 0) return st;
  int count = 0;
  JsTrmBndNode* loops = nullptr;
  // More than one profile cannot become the single trimmed face made here, so it is given up like
  // a failed projection, and the plane and loops are released.
  if (JkCvsPrjPlnPrf(static_cast<int>(crvs.size()), crvs.data(), plane, tol, &count, &loops) != 0 || count != 1) {
    JkCvsPrjPlnPrfFree(count, &loops);
    JkSrfFree(&plane);
    return 0;
  }
  // From here the loops belong to the plane and are released with it, so the failure path below
  // frees the plane alone.
  plane->ntrim = 1;
  plane->trim = loops;
  if (const int st = SetResult(dat, 1, &plane); st != 0) {
    JkSrfFree(&plane);
    return st;
  }
  *planar = 1;
  return 0;
}

int NBlndSplitSide(JsNBlndDat* dat) {
  const char* op = "NBlndSplitSide";
  if (!dat || !dat->sect || dat->count != 1 || !dat->sect[0].crv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLpBlndSect& s = dat->sect[0];
  // The cut is at the middle of the parameter range, not of the length: a range of 0 to 4 is cut
  // at 2, wherever that point lies on the curve.
  const double t0 = s.crv->kv.t0, t1 = s.crv->kv.t1, tm = 0.5 * (t0 + t1);
  JsNurbCurv* a = nullptr;
  JsNurbCurv* b = nullptr;
  JsLpBlndSect sa{}, sb{};
  int st = ExtractSubCurve(s.crv, t0, tm, &a);
  if (st == 0) st = ExtractSubCurve(s.crv, tm, t1, &b);
  if (st == 0 && (st = MakeSide(a, s, &sa)) == 0) a = nullptr;
  if (st == 0 && (st = MakeSide(b, s, &sb)) == 0) b = nullptr;
  if (st != 0) {
    JkCrvFree(&a);
    JkCrvFree(&b);
    FreeSide(&sa);
    FreeSide(&sb);
    return st;
  }
  // The original side is released only after both halves have copied its edge and face flag. Both
  // halves therefore carry the same first edge, and labelling meets that edge twice.
  FreeSide(&s);
  dat->sect[0] = sa;
  // The second half goes into slot 1, so the section array needs room for two records even though
  // count was 1.
  dat->sect[1] = sb;
  dat->count = 2;
  return 0;
}

int NBlndLoft2Sides(JsNBlndDat* dat, int blendMode, double blendValue) {
  const char* op = "NBlndLoft2Sides";
  if (!dat || !dat->sect || dat->count != 2 || !dat->sect[0].crv || !dat->sect[1].crv)
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  double value = std::fabs(blendValue);
  // Before that version the sign depends on the mode: a blendValue of 2 becomes -2 in mode 1, 0 in
  // mode 0 and stays 2 in other modes. From it on, the mode is ignored and the magnitude is used.
  if (FtrBefore(kVerLoftAbs)) value = blendMode == 1 ? -blendValue : (blendMode == 0 ? 0.0 : blendValue);
  // The sides follow each other round the loop, so the second runs back towards the start of the
  // first. Reversing it makes both sections run the same way and keeps the loft from twisting. The
  // curve in dat itself is changed.
  if (const int st = JkCrvRvrsDir(dat->sect[1].crv); st != 0) return st;
  const JsNurbCurv* secs[2] = {dat->sect[0].crv, dat->sect[1].crv};
  JsNurbSurf* srf = nullptr;
  if (const int st = JkLoft(2, secs, value, &srf); st != 0) return st;
  if (const int st = SetResult(dat, 1, &srf); st != 0) {
    JkSrfFree(&srf);
    return st;
  }
  return 0;
}

int NBlndMrgSides(JsNBlndDat* dat) {
  if (!dat || (dat->count > 0 && !dat->sect)) return TopoErrLog(TOPO_ERR_BAD_ARG, "NBlndMrgSides");
  // k stays put after a join, so the lengthened side is tested against its new neighbour and a run
  // of tangent sides collapses into one. The count may fall to 1 or 2, which changes the surface
  // the caller builds.
  for (int k = 0; k + 1 < dat->count;) {
    if (!Tangential(dat->sect[k], dat->sect[k + 1])) {
      ++k;
      continue;
    }
    if (const int st = JoinSides(dat, k, k + 1); st != 0) return st;
  }
  if (dat->count > 1 && Tangential(dat->sect[dat->count - 1], dat->sect[0])) {
    // The last side runs on into the first: joined at position 0.
    JsLpBlndSect last = dat->sect[dat->count - 1];
    // Rotating by one puts the pair next to each other in loop order: A, B, C becomes C, A, B and
    // then CA, B. The joined side keeps C's first edge, which later supplies its label.
    for (int i = dat->count - 1; i > 0; --i) dat->sect[i] = dat->sect[i - 1];
    dat->sect[0] = last;
    if (const int st = JoinSides(dat, 0, 1); st != 0) return st;
  }
  return 0;
}

int NBlndFacLblMk(JsApplTopTable* tt, int shell, JsNBlndDat* dat, const int* faces, JsListObj* edgeLabels) {
  const char* op = "NBlndFacLblMk";
  (void)faces;  // the new faces are the last surfCount faces of the shell
  if (!tt || !dat || !edgeLabels || edgeLabels->elemSize != static_cast<int>(sizeof(int32_t)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  const int nFaces = JkTtCount(shl->list_face);
  const int nEdges = JkTtCount(tt->tbl_edge);
  // The label of a side's first edge; false (with *stop) for an edge outside
  // the table.
  auto sideLabel = [&](int side, int32_t* lbl, bool* stop) {
    *stop = false;
    const JsLpBlndSect& s = dat->sect[side];
    const int e = s.edge ? *s.edge : -1;
    // Such an edge is reported through *stop with a true return; false means that reading the list
    // failed. With one surface the labels gathered so far are still used, with several the
    // labelling ends with 0 and the remaining faces stay as they are.
    if (e < 0 || e >= nEdges) {
      *stop = true;
      return true;
    }
    return JkListGet(edgeLabels, e, lbl) == 0;
  };
  auto give = [&](int face, int count, int32_t* labels) {
    if (!JkDbLblCompound) return TopoErrLog(TOPO_ERR_NO_HOOK, "NBlndFacLblMk: JkDbLblCompound");
    int32_t* made = nullptr;
    int n = count;
    if (const int st = JkDbLblCompound(&n, labels, &made, nullptr); st != 0) return st;
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, face, &fc) != 0) {
      JkMemFree(&made);
      return 1;
    }
    // The face's old label is released only once a replacement exists. When the service succeeds
    // without giving one, the face keeps what it has.
    if (made) {
      JkMemFree(&fc->label);
      fc->label = made;
    }
    return 0;
  };
  if (dat->surfCount <= 0 || dat->count <= 0 || !dat->sect) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (dat->surfCount == 1) {
    std::vector<int32_t> lbls;
    for (int i = 0; i < dat->count; ++i) {
      int32_t l = 0;
      bool stop = false;
      if (!sideLabel(i, &l, &stop)) return 1;
      if (stop) break;
      if (l != 0) lbls.push_back(l);
    }
    if (lbls.empty()) return TopoErrLog(TOPO_ERR_BAD_ARG, "NBlndFacLblMk: no edge label");
    return give(nFaces - 1, static_cast<int>(lbls.size()), lbls.data());
  }
  // Face k touches sides k - 1 and k; a surface past the last side has no
  // pair of its own and is left as it is.
  const int n = std::min(dat->surfCount, dat->count);
  for (int k = 0; k < n; ++k) {
    // Adding count before the remainder keeps the index from going negative: with four sides, face
    // 0 takes sides 3 and 0, and face 2 takes sides 1 and 2.
    const int sides[2] = {(k + dat->count - 1) % dat->count, k};
    int32_t pair[2];
    for (int j = 0; j < 2; ++j) {
      bool stop = false;
      if (!sideLabel(sides[j], &pair[j], &stop)) return 1;
      if (stop) return 0;
      if (pair[j] == 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "NBlndFacLblMk: a zero edge label");
    }
    // The new faces are found by position from the end of the shell's list, in surface order: with
    // 6 faces and 4 surfaces, k = 1 is face 3.
    if (const int st = give(nFaces - dat->surfCount + k, 2, pair); st != 0) return st;
  }
  return 0;
}

int NBlndShlClnUp(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "NBlndShlClnUp");
  // The flag has to be brought up to date first, since open_flag decides below between directing
  // the whole shell and spreading from one face.
  if (const int st = JkShlSetClsdFlg(tt, shell); st != 0) return st;
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  if (shl->open_flag == 0) return JkShlSetFcDirs(tt, shell, 0);
  int face = -1;
  if (const int st = JkShlGetFace(tt, shell, &face); st != 0) return st;
  const int n = JkTtCount(shl->list_face);
  int* visited = nullptr;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n > 0 ? n : 1), &visited) != 0 || !visited)
    return JK_NBLND_NO_MEMORY;
  for (int i = 0; i < (n > 0 ? n : 1); ++i) visited[i] = 0;
  // The starting face is marked beforehand because its direction is the reference the neighbours
  // are set from.
  if (face >= 0 && face < n) visited[face] = 1;
  const int st = JkFcSetAdjFcDir(tt, shell, face, visited, 1);
  JkMemFree(&visited);
  return st;
}

int NBlndDatFree(JsNBlndDat* dat) {
  if (!dat) return 0;
  // The surfaces go before the array that holds their pointers, and the side records last through
  // JkLpBlndFree.
  for (int i = 0; dat->surfaces && i < dat->surfCount; ++i) JkSrfFree(&dat->surfaces[i]);
  JkMemFree(&dat->surfaces);
  dat->surfCount = 0;
  return JkLpBlndFree(dat);
}

// The sides are collected into dat, turned into surfaces, and the surfaces into faces of one
// shell, which are then sewn and labelled. Once the arguments are accepted, each return passes
// through done, which releases dat.
int JkLpBlendFcs(int noLabels, JsApplTopTable* tt, JsListObj* loopData, JsListObj* edgeLabels, int skipPlanar,
                 int blendMode, double blendValue, int mergeSides, int shape, int* shell) {
  const char* op = "JkLpBlendFcs";
  if (shell) *shell = -1;
  if (!tt || !loopData || !shell) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const double tol = JgTolPoint;
  JsNBlndDat dat{};
  std::vector<int> faces;
  int idx = -1;
  auto done = [&](int st) {
    NBlndDatFree(&dat);
    return st;
  };
  if (const int st = JkLpBlndInit(tol, tt, loopData, skipPlanar, &idx, &dat); st != 0) return done(st);
  int planar = 0;
  if (!skipPlanar)
    if (const int st = NBlndPlnCvCk(tol, &dat, &planar); st != 0) return done(st);
  if (!planar) {
    int st = 0;
    // The order of these steps matters: merging may leave one side, which is then split, and the
    // two halves go on to the loft. Three tangent sides can so end as a single lofted surface.
    if (dat.count > 2 && mergeSides) st = NBlndMrgSides(&dat);
    if (st == 0 && dat.count == 1) st = NBlndSplitSide(&dat);
    if (st == 0 && dat.count == 2) {
      st = NBlndLoft2Sides(&dat, blendMode, blendValue);
    } else if (st == 0) {
      std::vector<const JsNurbCurv*> sides;
      for (int i = 0; i < dat.count; ++i) sides.push_back(dat.sect[i].crv);
      int n = 0;
      JsNurbSurf** srfs = nullptr;
      st = JkCrvsBlendSrf(dat.count, sides.data(), blendMode, blendValue, tol, &n, &srfs);
      if (st == 0) {
        // The array returned by the blend call is taken over as it is, so SetResult is not needed
        // and NBlndDatFree releases it.
        dat.surfaces = srfs;
        dat.surfCount = n;
      }
    }
    if (st != 0) return done(st);
  }
  // The surfaces are checked before the shell is made, so an invalid one leaves nothing behind in
  // the table.
  if (FtrFrom(kVerSrfValid))
    for (int i = 0; i < dat.surfCount; ++i)
      if (!JkSrfValid(dat.surfaces[i])) return done(TopoErrLog(TOPO_ERR_GEOM, "JkLpBlendFcs: an invalid surface"));
  if (const int st = JkShlMk(tt, kShellMod, kShellFaces, shape, shell); st != 0) return done(st);
  for (int i = 0; i < dat.surfCount; ++i) {
    int face = -1;
    // Faces are made in surface order, which the labelling relies on when it pairs face k with its
    // sides.
    if (const int st = TrmFaceMkUnqWkr(tol, tt, *shell, dat.surfaces[i], 0, -1, 1, &face); st != 0) return done(st);
    faces.push_back(face);
  }
  // A single face has no neighbour to be sewn to. Several are separate until this step joins them
  // along their common edges.
  if (dat.surfCount > 1) {
    JsListObj* shells = nullptr;
    if (ttutil::IntListMk(1, 1, &shells) != 0) return done(1);
    int st = JkListSet(shells, 0, shell) != 0 ? 1 : 0;
    if (st == 0) st = JkShlSew(tt, shells, kSewListed, tol, 1, kSewOrientFail, 0, 0, 0, 1, nullptr);
    JkListDel(&shells);
    if (st != 0) return done(st);
  }
  if (!noLabels) {
    if (FtrFrom(kVerClosedFlag))
      if (const int st = JkShlSetClsdFlg(tt, *shell); st != 0) return done(st);
    // edgeLabels may be null only when noLabels is set, because this call refuses a null list.
    if (const int st = NBlndFacLblMk(tt, *shell, &dat, faces.data(), edgeLabels); st != 0) return done(st);
  }
  return done(0);
}
