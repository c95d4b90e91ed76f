// The cylinder face merge: groups of faces on one cylinder, the common
// surface of their merged segment, the seam splits and marks, and the
// faces handed back.
#include "sew/FcMrgCylSf.h"

#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCylSeg.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "query/EdgGeomUtil.h"
#include "query/FaceLim.h"
#include "query/FaceProf.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceGeom.h"
#include "sew/FaceRepCyl.h"
#include "sew/FclstEdges.h"
#include "split/EdgeDeleteIfInternal.h"
#include "split/FaceSplitUv.h"
#include "split/FlltFaceChk.h"
#include "table/EdgFaceList.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace {

// Joins faces of one shell that lie on the same cylinder onto a single new surface. FcMrgCylSf
// runs Scan, which grows a group and its cylinder segment from each unused entry and passes groups
// with differing surface indices to MergeGroup. That enters the surface, splits members at its
// seam, puts them on it, marks seam edges and, with a non-zero option, offers the other shared
// edges for deletion. Entries taken into a merged group get face index -1 in the caller's array,
// while surviving faces collect in out. Failures travel as exceptions and become status 1 at the
// entry function.
constexpr int kListRoom = 5;
constexpr int kListGrow = 5;
constexpr double kEndTol = 1e-9;  // a meeting this close to a range end is the face's own boundary

[[noreturn]] void Throw(int line) { throw JK::JkException(kFcMrgCylSfFile, line); }

// A keyed list of elemSize elements owned by the scope; raises when it
// cannot be made.
struct KeyedList : ttutil::ListGuard {
  explicit KeyedList(int elemSize) {
    if (JkListMk(0, elemSize, kListRoom, kListGrow, 0, &list) != 0 || !list) Throw(__LINE__);
  }
};

// A face in hand: its surface bounded to its uv box, surface index and state.
struct FaceInfo {
  tq::OwnedSrf srf;
  int surf = -1;
  bool live = false;
};

void ReadFace(JsApplTopTable* tt, const JsXRef2& f, FaceInfo* info, bool withSrf) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, f.a, f.b, &shl, &fc) != 0 || !shl || !fc) Throw(__LINE__);
  info->live = shl->mod != JK_TT_DELETED && JkFaceGetMod(fc) != JK_TT_DELETED;
  info->surf = fc->surf;
  if (!info->live || !withSrf) return;
  if (JkFaceGetSrf(tt, f.b, f.a, &info->srf.p) != 0 || !info->srf.p) Throw(__LINE__);
  double box[4];
  if (JkFaceGetUvBox(tt, f.a, f.b, box) != 0) Throw(__LINE__);
  // The range is cut down to the face's box, so the segment made from it spans just the part of
  // the cylinder this face occupies, not the whole surface.
  info->srf.p->uk.t0 = box[0];
  info->srf.p->uk.t1 = box[1];
  info->srf.p->vk.t0 = box[2];
  info->srf.p->vk.t1 = box[3];
}

// 1 when the surface's normal at the middle of its range points away from
// the segment's axis.
int SideFlag(const JsNurbSurf* s, const JsCylSeg& seg) {
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(s, 0.5 * (s->uk.t0 + s->uk.t1), 0.5 * (s->vk.t0 + s->vk.t1), 1, &ev) != 0) Throw(__LINE__);
  const JsPoint n{ev.su.y * ev.sv.z - ev.su.z * ev.sv.y, ev.su.z * ev.sv.x - ev.su.x * ev.sv.z,
                  ev.su.x * ev.sv.y - ev.su.y * ev.sv.x};
  // On a cylinder the normal is square to the axis, so the part of r that runs along the axis adds
  // nothing to the product; the frame point need not be level with the surface point.
  const JsPoint r{ev.pnt.x - seg.frame[3], ev.pnt.y - seg.frame[7], ev.pnt.z - seg.frame[11]};
  return n.x * r.x + n.y * r.y + n.z * r.z > 0.0 ? 1 : 0;
}

int DirFlag(JsApplTopTable* tt, const JsXRef2& f) {
  int d = 0;
  if (JkFaceGetDirFlg(tt, f.b, f.a, &d) != 0) Throw(__LINE__);
  return d;
}

struct CylMerge {
  double tol;
  JsApplTopTable* tt;
  int option;
  std::vector<JsXRef2> out;

  // The merged group put on the new surface of seg.
  void MergeGroup(KeyedList& group, const JsCylSeg& seg) {
    tq::OwnedSrf srf;
    if (JkCylSeg2Nrb(tol, &seg, &srf.p) != 0 || !srf.p) Throw(__LINE__);
    int geomIdx = -1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, srf.p, -1, nullptr, &geomIdx) != 0) Throw(__LINE__);
    if (JkLocGeomCntSet(0, geomIdx, tt) != 0) Throw(__LINE__);
    // Splitting comes before the members are copied, since it adds pieces to group.list that must
    // be put on the surface as well.
    FcMrgCylSfSplitAtSeam(tt, tol, srf.p, group.list);
    std::vector<JsXRef2> members(static_cast<size_t>(JkTtCount(group.list)));
    bool fillets = true;
    for (size_t k = 0; k < members.size(); ++k) {
      if (JkListGet(group.list, static_cast<int>(k), &members[k]) != 0) Throw(__LINE__);
      int method = 0;
      // One member without method 1 or 2, or one whose flag cannot be read, turns this off for the
      // whole group. The flags are read before the faces are rebuilt and edges deleted.
      if (fillets && (JkFcGtFlltFlg(tt, &members[k], &method) != 0 || (method != 1 && method != 2))) fillets = false;
    }
    for (const JsXRef2& m : members) {
      if (JkFaceRepCyl(tol, tt, &m, &seg, srf.p, geomIdx) != 0) Throw(__LINE__);
    }
    tq::OwnedList all, bndry, shared, lone;
    if (FclstGetEdges(tt, static_cast<int>(members.size()), members.data(), &all.p, &bndry.p, &shared.p, &lone.p) !=
        0) {
      Throw(__LINE__);
    }
    // Seams have to be marked before the deletion below, which skips only edges of that type;
    // unmarked, a seam edge would be offered for deletion.
    FcMrgCylMarkSeam(tt, tol, shared.p);
    if (option != 0) {
      for (int k = 0; k < JkTtCount(shared.p); ++k) {
        int edge = -1;
        JsEdge* e = nullptr;
        if (JkListGet(shared.p, k, &edge) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) Throw(__LINE__);
        if (e->type == JK_EDG_SEAM) continue;
        int kept = -1, loop = -1;
        if (JkEdgeDeleteIfInternal(tt, edge, 1, &kept, &loop) != 0) Throw(__LINE__);
      }
    }
    for (const JsXRef2& m : members) {
      // Deleting an edge can leave a member DELETED, so the state is read again and only live
      // faces are handed back.
      FaceInfo info;
      ReadFace(tt, m, &info, false);
      if (!info.live) continue;
      out.push_back(m);
      int isFllt = 0;
      if (JkFaceFlltChk(tt, &m, 0, &isFllt) != 0) Throw(__LINE__);
      if (FtrFrom(kFcMrgCylFlltVer) && isFllt != 0 && fillets && JkFcSetFlltFlg(tt, &m, 2) != 0) {
        Throw(__LINE__);
      }
    }
  }

  void Scan(int n, JsXRef2* faces) {
    KeyedList group(sizeof(JsXRef2));
    for (int i = 0; i < n; ++i) {
      if (faces[i].b == -1) continue;
      const JsXRef2 f = faces[i];
      FaceInfo fi;
      ReadFace(tt, f, &fi, true);
      if (!fi.live) continue;
      if (fi.srf.p->kind != JK_SRF_CYLINDER) {
        out.push_back(f);
        continue;
      }
      JsCylSeg s{};
      if (JkNrb2CylSeg(fi.srf.p, &s) != 0) Throw(__LINE__);
      const int s0 = SideFlag(fi.srf.p, s), d0 = DirFlag(tt, f);
      JkSrfFree(&fi.srf.p);
      if (JkListReset(group.list) != 0 || JkListSet(group.list, 0, &f) != 0) Throw(__LINE__);
      std::vector<int> taken;
      bool mergeMark = false, sameSurf = true;
      for (int j = i + 1; j < n; ++j) {
        const JsXRef2 g = faces[j];
        if (g.b == -1 || g.a != f.a) continue;
        FaceInfo gi;
        ReadFace(tt, g, &gi, true);
        if (!gi.live || gi.srf.p->kind != JK_SRF_CYLINDER) continue;
        const JsCylSeg a = s;
        JsCylSeg b{};
        int ok = 0;
        if (JkNrb2CylSeg(gi.srf.p, &b) != 0 || CylSegChkMrg(tol, &a, &b, option, &ok) != 0) Throw(__LINE__);
        const int sg = SideFlag(gi.srf.p, s), dg = DirFlag(tt, g);
        // Two faces belong together only if both look away from the axis or both towards it,
        // counting the direction flag. With d0 1 and s0 1, a face with flag -1 and side 0 fits,
        // while flag -1 and side 1 is apart.
        const bool apart = (dg * d0 == -1 && sg == s0) || (dg * d0 == 1 && sg != s0);
        // A face refused here is not tried again after the segment has grown; its entry stays and
        // gets its own turn as i.
        if (apart || !ok) continue;
        mergeMark = true;
        if (taken.empty()) faces[i].b = -1;
        if (JkListSet(group.list, JkTtCount(group.list), &g) != 0) Throw(__LINE__);
        faces[j].b = -1;
        taken.push_back(j);
        if (gi.surf != fi.surf) sameSurf = false;
        if (CylSegMerge(tol, &a, &b, option, &s) != 0) Throw(__LINE__);
      }
      if (mergeMark && !sameSurf) {
        // Set before the work starts, so the caller sees 1 even if MergeGroup fails part way.
        merged = 1;
        MergeGroup(group, s);
        continue;
      }
      // Nothing to merge: the consumed entries come back.
      faces[i] = f;
      // taken[k] belongs to list entry k + 1 because entry 0 is f. Restored faces are scanned
      // again as starting faces, so only f goes to out here.
      for (size_t k = 0; k < taken.size(); ++k) {
        JsXRef2 g{};
        if (JkListGet(group.list, static_cast<int>(k) + 1, &g) != 0) Throw(__LINE__);
        faces[taken[k]] = g;
      }
      out.push_back(f);
    }
  }

  int merged = 0;
};

}  // namespace

int FcMrgCylSf(double tol, JsApplTopTable* tt, int n, JsXRef2* faces, int option, int* merged, int* outCount,
               JsXRef2** out) {
  const char* op = "FcMrgCylSf";
  if (merged) *merged = 0;
  if (out) *out = nullptr;
  if (!tt || !merged || !outCount || !out || n < 0 || (n > 0 && !faces)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  CylMerge m{tol, tt, option, {}};
  int st = 0;
  try {
    m.Scan(n, faces);
  } catch (...) {
    st = 1;
  }
  *merged = m.merged;
  // Runs after a failure too: groups finished before it have changed the table, and their faces
  // are still handed back with status 1.
  if (!m.out.empty()) {
    JsXRef2* arr = nullptr;
    if (JkMemAlloc(m.out.size() * sizeof(JsXRef2), &arr) != 0 || !arr) return 1;
    for (size_t k = 0; k < m.out.size(); ++k) arr[k] = m.out[k];
    *out = arr;
    *outCount = static_cast<int>(m.out.size());
  }
  return st;
}

void FcMrgCylSfSplitAtSeam(JsApplTopTable* tt, double tol, const JsNurbSurf* srf, JsListObj* faces) {
  if (!tt || !srf || !faces) Throw(__LINE__);
  if (!srf->uk.closed && !srf->vk.closed) return;
  // The direction of degree below 2 is the straight one, along the axis. The seam line is taken at
  // the start of the other direction, with its point halfway along.
  const bool uAxis = srf->uk.degree < 2;
  JsEvalSurf ev{};
  const double u = uAxis ? 0.5 * (srf->uk.t0 + srf->uk.t1) : srf->uk.t0;
  const double v = uAxis ? srf->vk.t0 : 0.5 * (srf->vk.t0 + srf->vk.t1);
  if (JkSrfEvalGeom(srf, u, v, 1, &ev) != 0) Throw(__LINE__);
  const JsPoint dir = uAxis ? ev.su : ev.sv;
  if (!(std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z) > 0.0)) Throw(__LINE__);
  // The count is fixed first, so pieces appended at the end are not split again. With 3 faces,
  // splitting face 1 in two puts the first piece at 1 and the second at 3.
  const int n0 = JkTtCount(faces);
  KeyedList split(sizeof(int32_t));
  for (int k = 0; k < n0; ++k) {
    JsXRef2 ref{};
    if (JkListGet(faces, k, &ref) != 0) Throw(__LINE__);
    JsNurbSurf* fs = nullptr;
    if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&fs)) != 0 || !fs) {
      Throw(__LINE__);
    }
    tq::OwnedSrf own;
    own.p = fs;
    const bool low = fs->uk.degree < 2;
    const double m = low ? 0.5 * (fs->uk.t0 + fs->uk.t1) : 0.5 * (fs->vk.t0 + fs->vk.t1);
    const JsIsoDef iso{fs, low ? 1 : 0, m};
    tq::OwnedCrv crv;
    // The curve runs round the cylinder halfway along the straight direction, so the parameter t
    // where the seam line meets it is also the parameter to split the face at.
    if (JkNrbMkCrv(10, 3, &iso, tol, &crv.p) != 0 || !crv.p) Throw(__LINE__);
    double t = 0.0;
    if (Calc3dConParam(crv.p, &dir, &ev.pnt, tol, &t) != 0) continue;
    const double span = crv.p->kv.t1 - crv.p->kv.t0;
    // The margin grows with the range, 4e-9 for a span of 3. At or beyond an end there is no strip
    // to cut off.
    if (t - crv.p->kv.t0 <= kEndTol * (1.0 + std::fabs(span)) ||
        crv.p->kv.t1 - t <= kEndTol * (1.0 + std::fabs(span))) {
      continue;
    }
    if (JkListReset(split.list) != 0) Throw(__LINE__);
    if (JkFaceSplitUv(tt, &ref, fs->uk.degree > 1 ? 1 : 0, t, tol, split.list) != 0) Throw(__LINE__);
    for (int p = 0; p < JkTtCount(split.list); ++p) {
      int32_t idx = -1;
      if (JkListGet(split.list, p, &idx) != 0) Throw(__LINE__);
      const JsXRef2 piece{ref.a, idx};
      if (JkListSet(faces, p == 0 ? k : JkTtCount(faces), &piece) != 0) Throw(__LINE__);
    }
  }
}

void FcMrgCylMarkSeam(JsApplTopTable* tt, double tol, JsListObj* edges) {
  if (!tt || !edges) Throw(__LINE__);
  for (int k = 0; k < JkTtCount(edges); ++k) {
    int edge = -1;
    JsEdge* e = nullptr;
    if (JkListGet(edges, k, &edge) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) Throw(__LINE__);
    if (e->type == JK_EDG_SEAM) continue;
    tq::OwnedList fl, sl;
    int count = 0;
    if (JkEdgGetFaces(tt, edge, &fl.p, &sl.p, &count) != 0) Throw(__LINE__);
    if (count != 2) continue;
    int f0 = -1, f1 = -1, s0 = -1;
    // One shell index is enough for both faces, as Scan groups faces of the same shell only.
    if (JkListGet(fl.p, 0, &f0) != 0 || JkListGet(fl.p, 1, &f1) != 0 || JkListGet(sl.p, 0, &s0) != 0) Throw(__LINE__);
    JsFace* a = nullptr;
    JsFace* b = nullptr;
    if (JkFaceGet(tt, s0, f0, nullptr, &a) != 0 || JkFaceGet(tt, s0, f1, nullptr, &b) != 0 || !a || !b) {
      Throw(__LINE__);
    }
    if (a->surf != b->surf) continue;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkTtCount(e->list_img) < 2) Throw(__LINE__);
    JsXRef2 r0{}, r1{};
    if (JkListGet(e->list_img, 0, &r0) != 0 || JkListGet(e->list_img, 1, &r1) != 0) Throw(__LINE__);
    tq::OwnedCrv c0, c1;
    if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &r0, nullptr, reinterpret_cast<void**>(&c0.p)) != 0 || !c0.p ||
        JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &r1, nullptr, reinterpret_cast<void**>(&c1.p)) != 0 || !c1.p) {
      Throw(__LINE__);
    }
    // On one surface an ordinary edge has both parameter curves in the same place; at the seam
    // they lie at opposite ends of the range, so boxes that do not meet mark a seam.
    if (JkBndBoxIsect(3, c0.p->box, c1.p->box, tol) == 0) {
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) Throw(__LINE__);
      e->type = JK_EDG_SEAM;
      JkTtTouch(e);
    }
  }
}
