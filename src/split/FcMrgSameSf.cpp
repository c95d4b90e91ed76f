// The same-surface merge of a face list: grouping by surface, one surface
// record per group, seams joined and shared edges deleted.
#include "split/FcMrgSameSf.h"

#include <algorithm>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EdgRepair.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "sew/FclstEdges.h"
#include "split/EdgeDeleteIfInternal.h"
#include "split/MergeSeam.h"
#include "split/SeamMark.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

constexpr int kVerPairs = 1710;       // from here the faces of each deleted edge leave, not the whole group
constexpr int kVerThin = 1800;        // from here seams are marked and those inside one loop kept
constexpr int kVerSkipDegen = 1810;   // from here degenerate and deleted edges are passed over
constexpr int kVerRecheckEnd = 1809;  // 1800 to this: every edge tested again after a geometric match

using Srf = tq::OwnedSrf;
using List = tq::OwnedList;

// The face's surface over its whole knot domain.
int WholeSurface(JsApplTopTable* tt, const JsXRef2& f, JsNurbSurf** out) {
  if (JkFaceGetSrf(tt, f.b, f.a, out) != 0 || !*out) return 1;
  JsNurbSurf* s = *out;
  s->uk.t0 = s->uk.knots[s->uk.degree];
  s->uk.t1 = s->uk.knots[s->uk.nknots - s->uk.degree - 1];
  s->vk.t0 = s->vk.knots[s->vk.degree];
  s->vk.t1 = s->vk.knots[s->vk.nknots - s->vk.degree - 1];
  return 0;
}

int FaceAt(JsApplTopTable* tt, const JsXRef2& f, JsFace** fc) {
  return JkFaceGet(tt, f.a, f.b, nullptr, fc) != 0 || !*fc ? 1 : 0;
}

// Removes the entries whose face is -1, keeping the order.
void Compact(int* count, JsXRef2* faces) {
  int n = 0;
  for (int k = 0; k < *count; ++k)
    if (faces[k].b != -1) faces[n++] = faces[k];
  *count = n;
}

// After a failure: the faces a deletion absorbed leave the list too. 1.
int Failed(JsApplTopTable* tt, int* count, JsXRef2* faces) {
  for (int k = 0; k < *count; ++k) {
    JsFace* fc = nullptr;
    if (faces[k].b >= 0 && FaceAt(tt, faces[k], &fc) == 0 && fc->mod == JK_TT_DELETED) faces[k].b = -1;
  }
  Compact(count, faces);
  return 1;
}

// Every member of the group on the leader's surface record.
int OneSurface(JsApplTopTable* tt, const JsXRef2* faces, const std::vector<int>& group, int surf) {
  for (int pos : group) {
    JsFace* fc = nullptr;
    if (FaceAt(tt, faces[pos], &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED || fc->surf == surf) continue;
    const int old = fc->surf;
    if (old >= 0) {
      int left = 0;
      if (JkLocGeomCntSub(1, old, tt, &left) != 0) return 1;
      if (left == 0 && JkLocGeomMark(JK_TT_DELETED, old, tt) != 0) return 1;
    }
    if (FaceAt(tt, faces[pos], &fc) != 0) return 1;
    fc->surf = surf;
    JkFaceMarkMod(fc, 1);
    if (JkLocGeomCntAdd(1, surf, tt) != 0) return 1;
  }
  return 0;
}

// The shared edges of the group, thinned from feature version 1800.
int SharedEdges(JsApplTopTable* tt, const JsXRef2* faces, const std::vector<int>& group, int lastSame,
                std::vector<int>* edges) {
  std::vector<JsXRef2> buf;
  for (int pos : group) buf.push_back(faces[pos]);
  List all, bndry, shared, lone;
  if (FclstGetEdges(tt, static_cast<int>(buf.size()), buf.data(), &all.p, &bndry.p, &shared.p, &lone.p) != 0) return 1;
  for (int k = 0; k < JkTtCount(shared.p); ++k) {
    int e = -1;
    if (JkListGet(shared.p, k, &e) != 0) return 1;
    edges->push_back(e);
  }
  const int ver = JgFtrVersion;
  if (ver >= kVerThin) {
    std::vector<int> kept;
    for (int edge : *edges) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
      if (!(ver >= kVerSkipDegen && e->type == JK_EDG_DEGEN)) {
        if (seammark::MarkSeamIfApart(tt, edge) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
      }
      bool oneLoop = false;
      if (e->type == JK_EDG_SEAM && JkTtCount(e->list_img) == 2) {
        JsXRef2* r0 = nullptr;
        JsXRef2* r1 = nullptr;
        if (JkTtGetPtr(e->list_img, 0, &r0) != 0 || JkTtGetPtr(e->list_img, 1, &r1) != 0) return 1;
        oneLoop = r0->a == r1->a;
      }
      if (!oneLoop) kept.push_back(edge);
    }
    *edges = kept;
  }
  if (ver >= kVerThin && ver <= kVerRecheckEnd && lastSame != 0)
    for (int edge : *edges)
      if (seammark::MarkSeamIfApart(tt, edge) != 0) return 1;
  return 0;
}

// The survivor's seams that no longer run apart in one loop become ordinary.
int ClearSeams(JsApplTopTable* tt, int shell, int face) {
  List edges;
  if (JkFaceGetEdges(tt, shell, face, &edges.p) != 0) return 1;
  for (int k = 0; k < JkTtCount(edges.p); ++k) {
    int edge = -1;
    JsEdge* e = nullptr;
    if (JkListGet(edges.p, k, &edge) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (e->mod == JK_TT_DELETED) continue;
    int answer = JK_SEAM_NONE;
    if (JkEdgCkSeamSpur(tt, e, 0, &answer) != 0) return 1;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (answer == JK_SEAM_NONE && e->type == JK_EDG_SEAM) {
      e->type = JK_EDG_STD;
      JkTtTouch(e);
    }
  }
  return 0;
}

struct Scan {
  JsApplTopTable* tt;
  double tol;
  int* count;
  JsXRef2* faces;
  int lastSame = 0;       // the answer of the last surface comparison of the call
  int lastSurvivor = -1;  // the last surviving face of the call
};

// The group led by position i: positions of the leader's shell, live, on
// its surface record or on the same surface.
int Group(Scan& sc, int i, std::vector<int>* group) {
  JsApplTopTable* tt = sc.tt;
  const JsXRef2 lead = sc.faces[i];
  JsFace* fa = nullptr;
  if (FaceAt(tt, lead, &fa) != 0) return 1;
  const int surf = fa->surf;
  Srf sa;
  group->push_back(i);
  for (int j = i + 1; j < *sc.count; ++j) {
    const JsXRef2 f = sc.faces[j];
    if (f.a != lead.a) continue;
    JsFace* fc = nullptr;
    if (FaceAt(tt, f, &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) continue;
    if (fc->surf == surf) {
      group->push_back(j);
      continue;
    }
    if (!sa.p && WholeSurface(tt, lead, &sa.p) != 0) return 1;
    Srf sj;
    if (WholeSurface(tt, f, &sj.p) != 0) return 1;
    JsGeomEnt ea{}, eb{};
    ea.kind = eb.kind = JK_ENT_SURF;
    ea.srf = sa.p;
    eb.srf = sj.p;
    ea.id = ea.id2 = eb.id = eb.id2 = -1;
    sc.lastSame = JkGeomSame(&ea, &eb, sc.tol);
    if (sc.lastSame == 1) group->push_back(j);
  }
  return 0;
}

int MergeGroup(Scan& sc, const std::vector<int>& group) {
  JsApplTopTable* tt = sc.tt;
  JsXRef2* faces = sc.faces;
  const int shell = faces[group[0]].a;
  const int ver = JgFtrVersion;
  JsFace* fa = nullptr;
  if (FaceAt(tt, faces[group[0]], &fa) != 0) return 1;
  if (OneSurface(tt, faces, group, fa->surf) != 0) return 1;
  std::vector<int> edges;
  if (SharedEdges(tt, faces, group, sc.lastSame, &edges) != 0) return 1;
  for (int edge : edges) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (ver >= kVerSkipDegen && (e->type == JK_EDG_DEGEN || e->mod == JK_TT_DELETED)) continue;
    bool seam = false;
    if (e->type == JK_EDG_SEAM) {
      if (JkMergeSeam(edge, tt) != 0) return 1;
      seam = true;
    }
    int found[2] = {-1, -1};  // the group positions of the edge's two faces
    if (ver >= kVerPairs) {
      JsXRef2* ef = nullptr;
      int n = 0;
      if (JkEdgGetFaces2(tt, edge, &ef, &n) != 0) return 1;
      if (n == 2) {
        for (int pos : group) {
          if (found[0] < 0 && faces[pos].b == ef[0].b)
            found[0] = pos;
          else if (found[1] < 0 && faces[pos].b == ef[1].b)
            found[1] = pos;
          if (found[0] >= 0 && found[1] >= 0) break;
        }
      }
      JkMemFree(&ef);
    }
    int survivor = -1, loop = -1;
    if (JkEdgeDeleteIfInternal(tt, edge, 1, &survivor, &loop) != 0) return 1;
    if (survivor >= 0) sc.lastSurvivor = survivor;
    if (ver >= kVerPairs && survivor >= 0) {
      if (seam && ClearSeams(tt, shell, survivor) != 0) return 1;
      for (int pos : found)
        if (pos >= 0 && faces[pos].b != sc.lastSurvivor) faces[pos].b = -1;
    }
  }
  if (ver < kVerPairs)
    for (int pos : group)
      if (faces[pos].b != sc.lastSurvivor) faces[pos].b = -1;
  return 0;
}

}  // namespace

int FcMrgSameSf(double tolerance, JsApplTopTable* tt, int* count, JsXRef2* faces, int* endedOnMerge) {
  const char* op = "FcMrgSameSf";
  if (endedOnMerge) *endedOnMerge = 0;
  if (!tt || !count || !endedOnMerge) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (*count <= 0) return 0;
  if (!faces) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    Scan sc{tt, tolerance, count, faces};
    for (int i = 0; i < *count; ++i) {
      std::vector<int> group;
      if (Group(sc, i, &group) != 0) return Failed(tt, count, faces);
      const bool merged = group.size() > 1;
      if (merged && MergeGroup(sc, group) != 0) return Failed(tt, count, faces);
      Compact(count, faces);
      if (i + 1 >= *count) {
        *endedOnMerge = merged ? 1 : 0;
        break;
      }
    }
    return 0;
  } catch (...) {
    Failed(tt, count, faces);
    return TopoErrCaught(op);
  }
}
