// The split of a loop at a vertex it passes twice: the walk into two parts,
// their judgement, the drop of a small part and the split into two faces.
#include "repair/VtxSpltLp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbCallbacks.h"
#include "common/DbFtrVersion.h"
#include "query/QueryHooks.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/FaceRmLp.h"
#include "edit/LoopDirs.h"
#include "edit/LoopLinks.h"
#include "edit/LoopTreeMrg.h"
#include "edit/LpTreeSetFaceRef.h"
#include "edit/SrfToFace.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/LoopArea.h"
#include "query/LoopInner.h"
#include "query/ShellTree.h"
#include "repair/LoopFromEdges.h"
#include "table/EdgFaceList.h"
#include "sew/ShlSew.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "query/LoopGetLpDir.h"
#include "table/TtUtil.h"

namespace {

// One region of the loop: its pre-edges in loop order with their edges, and
// the position of the pre-edge that ends at the vertex (-1 unset).
struct Part {
  std::vector<int> pes;    // pre-edge positions in the loop
  std::vector<int> edges;  // their edges
  int mark = -1;           // position in pes of the pre-edge ending at the vertex
};

struct Ctx {
  JsApplTopTable* tt;
  int loop;
  JsXRef2 face;
  double t, du, dv;
};

struct SrfHold {
  JsNurbSurf* srf = nullptr;
  ~SrfHold() { JkSrfFree(&srf); }
};

// Walks the loop from its first live pre-edge into the two parts.
int Walk(const Ctx& c, int vertex, Part parts[2]) {
  JsLoop* lp = nullptr;
  int start = -1;
  // A loop without a live pre-edge has no parts.
  if (JkLoopGetPEdg(c.tt, c.loop, &lp, &start, nullptr) != 0) return 0;
  const int n = JkTtCount(lp->list_uvcv);
  int cur = start, part = 0;
  for (int step = 0; step < n; ++step) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, cur, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) break;
    parts[part].pes.push_back(cur);
    parts[part].edges.push_back(pe->edg_indx);
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(c.tt->tbl_edge, pe->edg_indx, &e)) return st;
    if (e->type != JK_EDG_DEGEN) {
      const int end = pe->loop_dir == pe->edge_dir ? e->vertices[1] : e->vertices[0];
      if (end == vertex && (parts[0].mark < 0 || parts[1].mark < 0)) {
        Part& marked = parts[0].mark < 0 ? parts[0] : parts[1];
        marked.mark = static_cast<int>(marked.pes.size()) - 1;
        part = 1 - part;
      }
    }
    cur = pe->next;
    if (cur == start) break;
  }
  return 0;
}

// Whether the part leaves and re-enters the vertex along one edge.
bool ReEnters(const Part& p) {
  const size_t m = static_cast<size_t>(p.mark);
  return p.edges[m] == p.edges[(m + 1) % p.edges.size()];
}

// Whether a one-pre-edge part's uv curve closes within min(du, dv).
int OneClosed(const Ctx& c, const Part& p, bool* closed) {
  *closed = true;
  if (p.pes.size() != 1) return 0;
  JsNurbCurv* crv = nullptr;
  if (int st = JkPEdgGetCrv2d(c.tt, p.pes[0], c.loop, &crv)) return st;
  JsPoint2 a{}, b{};
  int st = JkCrvEvalEndPnt(crv, 0, &a);
  if (st == 0) st = JkCrvEvalEndPnt(crv, 1, &b);
  JkCrvFree(&crv);
  if (st != 0) return st;
  *closed = std::hypot(a.u - b.u, a.v - b.v) <= std::min(c.du, c.dv);
  return 0;
}

// The 3D area of a part: its edges' sample points in loop order projected
// onto the plane of the frame fitted to them.
int PartArea(const Ctx& c, const Part& p, double* area) {
  *area = 0.0;
  std::vector<JsPoint> pts;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp)) return st;
  for (size_t i = 0; i < p.pes.size(); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, p.pes[i], &pe)) return st;
    const bool reversed = pe->edge_dir != pe->loop_dir;
    JsNurbCurv* crv = nullptr;
    if (int st = JkEdgGetCrv(c.tt, p.edges[i], &crv)) return st;
    int n = 0;
    JsPoint* s = nullptr;
    const int st = NmPrCrvSampl(crv, &n, &s);
    JkCrvFree(&crv);
    if (st != 0) return st;
    for (int k = 0; k < n; ++k) pts.push_back(s[reversed ? n - 1 - k : k]);
    JkMemFree(&s);
  }
  double f[16];
  if (int st = JkPntsGetFrame(static_cast<int>(pts.size()), pts.data(), c.t, f)) return st;
  std::vector<JsPoint2> q;
  for (const JsPoint& x : pts) {
    const double d[3] = {x.x - f[3], x.y - f[7], x.z - f[11]};
    q.push_back({d[0] * f[0] + d[1] * f[4] + d[2] * f[8], d[0] * f[1] + d[1] * f[5] + d[2] * f[9]});
  }
  q.push_back(q.front());
  double sum = 0.0;
  for (size_t i = 0; i + 1 < q.size(); ++i) sum += (q[i].v + q[i + 1].v) / 2.0 * (q[i + 1].u - q[i].u);
  *area = std::fabs(sum);
  return 0;
}

// Whether each part is small (step 5 of the judgement).
int Judge(const Ctx& c, const Part parts[2], int ratio, bool small[2]) {
  double area[2], box[2][4];
  for (int i = 0; i < 2; ++i) {
    if (int st =
            JkUVCrvsArea2(c.tt, c.loop, static_cast<int>(parts[i].pes.size()), parts[i].pes.data(), box[i], &area[i]))
      return st;
    area[i] = std::fabs(area[i]);
  }
  for (int i = 0; i < 2; ++i) {
    bool s = area[i] < 4.0 * c.du * c.dv;
    std::vector<int> sorted = parts[i].edges;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) s = true;
    if (FtrFrom(kFtrV800) && FtrBefore(kFtrV1810) && ratio && area[i] < 0.05 * area[1 - i]) s = true;
    if (FtrFrom(kFtrV1010) && (box[i][1] - box[i][0] < c.du || box[i][3] - box[i][2] < c.dv)) s = true;
    if (s && !ratio && FtrFrom(kFtrV1100)) {
      double a3 = 0.0;
      if (PartArea(c, parts[i], &a3) == 0 && a3 > 16.0 * c.t * c.t) s = false;
    }
    small[i] = s;
  }
  return 0;
}

// Drops the part: its pre-edges deleted, the other part's mark linked to the
// pre-edge after it, from 2000 its edges sewn in the shell.
int RmPart(const Ctx& c, const Part& drop, const Part& other, int* result) {
  std::vector<int> edges;
  for (size_t i = 0; i < drop.pes.size(); ++i) {
    edges.push_back(drop.edges[i]);
    const JsXRef2 ref{c.loop, drop.pes[i]};
    if (int st = JkPEdgDel(c.tt, &ref, nullptr)) return st;
  }
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp)) return st;
  const size_t m = static_cast<size_t>(other.mark);
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, other.pes[m], &pe)) return st;
  pe->next = other.pes[(m + 1) % other.pes.size()];
  JkTtTouch(pe);
  ++*result;
  if (FtrBefore(kFtrV2000)) return 0;
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  JsListObj* shells = nullptr;
  if (ttutil::IntListMk(1, 1, &shells) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkVtxSpltLp");
  const int32_t shell = c.face.a;
  int st = JkListSet(shells, 0, &shell);
  if (st == 0) st = JkShlSewEdges(c.tt, shells, static_cast<int>(edges.size()), edges.data(), 1, 0, c.t);
  JkListDel(&shells);
  return st;
}

// A new loop and face on the split face's surface from the part.
int MkFace(const Ctx& c, const Part& p, int* newLoop, int* newFace) {
  int nl = -1;
  if (int st = JkLoopFromEdges(c.tt, static_cast<int>(p.edges.size()), p.edges.data(), 0, &nl)) return st;
  *newLoop = nl;
  for (size_t i = 0; i < p.pes.size(); ++i) {
    JsLoop* old = nullptr;
    if (int st = JkTtGetPtr(c.tt->tbl_loop, c.loop, &old)) return st;
    JsPreEdge* src = nullptr;
    if (int st = JkTtGetPtr(old->list_uvcv, p.pes[i], &src)) return st;
    const JsPreEdge from = *src;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(c.tt->tbl_loop, nl, &lp)) return st;
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, static_cast<int>(i), &pe)) return st;
    pe->uvcv = from.uvcv;
    pe->interval[0] = from.interval[0];
    pe->interval[1] = from.interval[1];
    pe->exact = from.exact;
    JkTtTouch(pe);
    if (from.uvcv >= 0) {
      if (int st = JkLocGeomCntAdd(1, from.uvcv, c.tt)) return st;
    }
  }
  if (FtrUpTo(kFtrV1000)) {
    if (int st = JkLoopSetUVBox(c.tt, nl, 1)) return st;
  }
  SrfHold srf;
  if (int st = JkFaceGetSrf(c.tt, c.face.b, c.face.a, &srf.srf)) return st;
  int fc = -1;
  if (int st = JkSrfToFace(c.tt, c.face.a, srf.srf, nl, 0, 1, &fc)) return st;
  *newFace = fc;
  const JsXRef2 ref{c.face.a, fc};
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(c.tt->tbl_loop, nl, &lp)) return st;
  lp->face_indx = ref;
  JkTtTouch(lp);
  if (FtrFrom(kFtrV600)) {
    double box[6];
    if (int st = JkFaceGetLim(c.tt, &ref, 0, box, nullptr)) return st;
    JsFace* f = nullptr;
    if (int st = JkFaceGet(c.tt, ref.a, ref.b, nullptr, &f)) return st;
    std::copy(box, box + 6, f->box);
  }
  for (size_t i = 0; i < p.pes.size(); ++i) {
    if (int st = JkPEdgSetEdgDir(c.tt, static_cast<int>(i), nl)) return st;
  }
  if (int st = JkLoopSetLpDirs(c.tt, nl, 0)) return st;
  JsFace* split = nullptr;
  if (int st = JkFaceGet(c.tt, c.face.a, c.face.b, nullptr, &split)) return st;
  const int dir = split->face_dir;
  JsFace* f = nullptr;
  if (int st = JkFaceGet(c.tt, ref.a, ref.b, nullptr, &f)) return st;
  f->face_dir = dir;
  if (FtrFrom(kFtrV1001)) {
    if (int st = JkLoopSetUVBox(c.tt, nl, 1)) return st;
  }
  int inner = 0;
  if (FtrBefore(kFtrV2300)) {
    int d = 0;
    if (int st = LoopGetLpDirDEPRECATED2300(JgTolPoint, c.tt, nl, &d)) return st;
    inner = d == -1 ? 1 : 0;
  } else if (int st = JkLoopIsInner(c.tt, nl, &inner)) {
    return st;
  }
  if (inner) {
    if (int st = JkLoopRvrsDir(c.tt, nl)) return st;
    if (int st = JkFaceGet(c.tt, ref.a, ref.b, nullptr, &f)) return st;
    f->face_dir = -f->face_dir;
    JkTtTouch(f);
  }
  return 0;
}

// Moves the loop's holes under the new loop that holds the first of them,
// else under the other, with their subtrees' face references.
int MoveHoles(const Ctx& c, const int loops[2], const int faces[2]) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp)) return st;
  const int first = lp->lp_in;
  if (first < 0) return 0;
  int inside = -1;
  if (int st = JkLpInLpPtChk(c.tt, loops[0], first, &inside)) return st;
  const int k = inside == 1 ? 0 : 1;
  if (int st = LpTreeSetFaceRef(c.tt, first, JsXRef2{c.face.a, faces[k]})) return st;
  JsLoop* host = nullptr;
  if (int st = JkTtGetPtr(c.tt->tbl_loop, loops[k], &host)) return st;
  host->lp_in = first;
  JkTtTouch(host);
  if (int st = JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp)) return st;
  lp->lp_in = -1;
  JkTtTouch(lp);
  return 0;
}

// Marks the shell open and changed.
int ShellOpen(const Ctx& c, int open) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(c.tt->tbl_shell, c.face.a, &shl)) return st;
  shl->open_flag = open;
  JkTtTouch(shl);
  return 0;
}

// The split into two faces (step 8); made[] collects the faces made.
int SplitFaces(const Ctx& c, const Part parts[2], int delFace, int* loop1, int* loop2, int* result,
               std::vector<int>* made) {
  int loops[2] = {-1, -1}, faces[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    const int st = MkFace(c, parts[i], &loops[i], &faces[i]);
    if (faces[i] >= 0) made->push_back(faces[i]);
    if (st != 0) return st;
  }
  *loop1 = loops[0];
  *loop2 = loops[1];
  if (FtrFrom(kFtrV1810)) {
    std::vector<int> shared;
    for (int e : parts[0].edges)
      if (std::find(parts[1].edges.begin(), parts[1].edges.end(), e) != parts[1].edges.end()) shared.push_back(e);
    for (int e : shared) {
      JsEdge* rec = nullptr;
      if (int st = JkTtGetPtr(c.tt->tbl_edge, e, &rec)) return st;
      if (rec->type != JK_EDG_SEAM) continue;
      int answer = 0;
      if (int st = JkEdgCkSeamSpur(c.tt, rec, 1, &answer)) return st;
      if (answer != JK_SEAM_NONE) continue;
      if (int st = JkTtGetPtr(c.tt->tbl_edge, e, &rec)) return st;
      rec->type = JK_EDG_STD;
      JkTtTouch(rec);
    }
    for (int f : faces) {
      const JsXRef2 ref{c.face.a, f};
      double box[6];
      if (int st = JkFaceGetLim(c.tt, &ref, 0, box, nullptr)) return st;
      JsFace* fc = nullptr;
      if (int st = JkFaceGet(c.tt, ref.a, ref.b, nullptr, &fc)) return st;
      std::copy(box, box + 6, fc->box);
    }
  }
  if (int st = MoveHoles(c, loops, faces)) return st;
  if (int st = JkDbLblFaceSplit(c.tt, c.face.a, c.face.b, 2, faces)) return st;
  if (delFace) {
    if (int st = JkFaceDel(c.tt, &c.face, nullptr)) return st;
  }
  if (delFace || FtrFrom(kFtrV600)) {
    if (int st = ShellOpen(c, 1)) return st;
  }
  *result = JK_VSPLT_FACES;
  return 0;
}

int SpltLp(const Ctx& c, int vertex, int delFace, int ratio, int keep, int* loop1, int* loop2, int* result) {
  Part parts[2];
  if (int st = Walk(c, vertex, parts)) return st;
  // A loop that does not pass the vertex twice has no second region.
  if (parts[0].pes.empty() || parts[1].pes.empty() || parts[1].mark < 0) return 0;
  if (!keep && (ReEnters(parts[0]) || ReEnters(parts[1]))) return 0;
  for (const Part& p : parts) {
    bool closed = true;
    if (int st = OneClosed(c, p, &closed)) return st;
    if (!closed) return 0;
  }
  bool small[2] = {false, false};
  if (int st = Judge(c, parts, ratio, small)) return st;
  if (small[0] && small[1]) {
    // Two slivers: the loop goes whole (dropping both parts in turn would
    // leave the loop's chain running through deleted pre-edges).
    int outcome = 0;
    if (int st = JkFaceRmLp(c.tt, c.face.a, c.face.b, c.loop, &outcome)) return st;
    *result = JK_VSPLT_BOTH;
    return 0;
  }
  if (small[0] || small[1]) {
    const int k = small[0] ? 0 : 1;
    if (int st = RmPart(c, parts[k], parts[1 - k], result)) return st;
    int status = 0;
    const int closed = JkShlIsClsd(c.tt, c.face.a, &status);
    if (status != 0) return status;
    if (int st = ShellOpen(c, closed ? 0 : 1)) return st;
    if (FtrFrom(kFtrV1810) && keep) (k == 0 ? *loop2 : *loop1) = c.loop;
    return 0;
  }
  int level = -1;
  if (int st = JkLoopGetLevel(c.tt, c.loop, &level)) return st;
  if (level != 0) return 0;
  if (!JkDbLblFaceSplit) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkVtxSpltLp: JkDbLblFaceSplit");
  std::vector<int> made;
  int st = 0;
  try {
    st = SplitFaces(c, parts, delFace, loop1, loop2, result, &made);
  } catch (...) {
    // A throwing step (the older loop direction, the containment) is a
    // failure like any other: the faces made go again below.
    st = TopoErrCaught("JkVtxSpltLp");
  }
  if (st != 0 && FtrFrom(kFtrV530)) {
    for (int f : made) {
      const JsXRef2 ref{c.face.a, f};
      JkFaceDel(c.tt, &ref, nullptr);
    }
    *loop1 = -1;
    *loop2 = -1;
    *result = JK_VSPLT_NONE;
  }
  return st;
}

}  // namespace

int JkVtxSpltLp(JsApplTopTable* tt, int loop, int vertex, const JsTol2* tol, int delFace, int ratio, int keep,
                int* loop1, int* loop2, int* result) {
  const char* op = "JkVtxSpltLp";
  if (loop1) *loop1 = -1;
  if (loop2) *loop2 = -1;
  if (result) *result = JK_VSPLT_NONE;
  if (!tt || !tol || !loop1 || !loop2 || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    if (lp->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const Ctx c{tt, loop, lp->face_indx, tol->tol, tol->du0, tol->dv0};
    return SpltLp(c, vertex, delFace, ratio, keep, loop1, loop2, result);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
