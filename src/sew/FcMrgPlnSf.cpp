// The plane face merge: faces of one shell on planes that merge, one plane
// surface under them, their internal edges deleted and the array compacted.
#include "sew/FcMrgPlnSf.h"

#include <vector>

#include "core/JkList.h"
#include "geom/GeomCylSeg.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "sew/FaceRepPlane.h"
#include "sew/FclstEdges.h"
#include "split/EdgeDeleteIfInternal.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

constexpr double kPlaneAngTol = 1e-12;
constexpr int kFormPlanar = 3;  // the form word of a surface known to be a plane
constexpr int kMergeApart = 2;  // JkPlaneMerge: the planes do not merge

bool Planar(const JsNurbSurf* s) { return s->kind == JK_SRF_PLANE || s->shape == kFormPlanar; }

// The live face record of ref: 0 with *live false for a DELETED shell or
// face; 1 when it cannot be read.
int LiveFace(JsApplTopTable* tt, const JsXRef2& ref, bool* live, int* surf) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, ref.a, ref.b, &shl, &fc) != 0 || !shl || !fc) return 1;
  *live = shl->mod != JK_TT_DELETED && JkFaceGetMod(fc) != JK_TT_DELETED;
  *surf = fc->surf;
  return 0;
}

// Removes the entries with face -1; answers how many of those left stood at
// positions up to and including upTo.
int Compact(int* count, JsXRef2* faces, int upTo) {
  int w = 0, before = 0;
  for (int r = 0; r < *count; ++r) {
    if (faces[r].b < 0) continue;
    if (r <= upTo) ++before;
    faces[w++] = faces[r];
  }
  *count = w;
  return before;
}

struct Merger {
  JsApplTopTable* tt;
  double tol;

  // The group's faces on the plane, its internal edges deleted, its members
  // left DELETED marked -1 in the array.
  int MergeGroup(const std::vector<int>& group, JsXRef2* faces, const JsPlaneDef& plane) {
    tq::OwnedSrf srf;
    if (JkNrbMkSrf(0, &plane, &srf.p) != 0 || !srf.p) return 1;
    int geomIdx = -1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, srf.p, -1, nullptr, &geomIdx) != 0) return 1;
    if (JkLocGeomCntSet(0, geomIdx, tt) != 0) return 1;
    std::vector<JsXRef2> refs;
    for (int pos : group) {
      refs.push_back(faces[pos]);
      if (JkFaceRepPlane(tt, faces[pos].a, faces[pos].b, srf.p, geomIdx) != 0) return 1;
    }
    tq::OwnedList all, bndry, shared, lone;
    if (FclstGetEdges(tt, static_cast<int>(refs.size()), refs.data(), &all.p, &bndry.p, &shared.p, &lone.p) != 0) {
      return 1;
    }
    for (int k = 0; k < JkTtCount(shared.p); ++k) {
      int edge = -1;
      if (JkListGet(shared.p, k, &edge) != 0) return 1;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
      if (e->type == JK_EDG_SEAM) continue;
      int kept = -1, loop = -1;
      if (JkEdgeDeleteIfInternal(tt, edge, 1, &kept, &loop) != 0) return 1;
    }
    for (int pos : group) {
      bool live = false;
      int surf = -1;
      if (LiveFace(tt, faces[pos], &live, &surf) != 0) return 1;
      if (!live) faces[pos].b = -1;
    }
    return 0;
  }

  int Run(int* count, JsXRef2* faces, int* flag) {
    std::vector<int> group;
    int i = 0;
    while (i < *count) {
      const JsXRef2 f = faces[i];
      bool live = false;
      int fSurf = -1;
      if (f.b < 0) {
        ++i;
        continue;
      }
      if (LiveFace(tt, f, &live, &fSurf) != 0) return 1;
      if (!live) {
        ++i;
        continue;
      }
      JsPlaneDef plane{};
      {
        tq::OwnedSrf srf;
        if (JkFaceGetSrf(tt, f.b, f.a, &srf.p) != 0 || !srf.p) return 1;
        if (!Planar(srf.p)) {
          ++i;
          continue;
        }
        if (JkNrb2Plane(srf.p, &plane) != 0) return 1;
      }
      group.assign(1, i);
      for (int j = i + 1; j < *count; ++j) {
        const JsXRef2 g = faces[j];
        if (g.b < 0 || g.a != f.a) continue;
        int gSurf = -1;
        if (LiveFace(tt, g, &live, &gSurf) != 0) return 1;
        if (!live || gSurf == fSurf) continue;
        tq::OwnedSrf srf;
        if (JkFaceGetSrf(tt, g.b, g.a, &srf.p) != 0 || !srf.p) return 1;
        if (!Planar(srf.p)) return 0;
        JsPlaneDef q{};
        if (JkNrb2Plane(srf.p, &q) != 0) return 1;
        const JsPlaneDef copy = plane;
        const int st = JkPlaneMerge(tol, kPlaneAngTol, &copy, &q, &plane);
        if (st == kMergeApart) {
          plane = copy;
          continue;
        }
        if (st != 0) return 1;
        group.push_back(j);
      }
      if (group.size() < 2) {
        ++i;
        continue;
      }
      if (MergeGroup(group, faces, plane) != 0) {
        Compact(count, faces, i);
        return 1;
      }
      *flag = 1;
      i = Compact(count, faces, i);
    }
    return 0;
  }
};

}  // namespace

int FcMrgPlnSf(double tol, JsApplTopTable* tt, int* count, JsXRef2* faces, int* flag) {
  const char* op = "FcMrgPlnSf";
  if (flag) *flag = 0;
  try {
    if (!tt || !count || !flag || (*count > 0 && !faces)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    Merger m{tt, tol};
    return m.Run(count, faces, flag);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
