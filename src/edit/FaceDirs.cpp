// Face directions in a shell. The seed face's direction comes from the
// parity of a ray's crossings with the shell's faces on either side of the
// face; the walk then carries it across every manifold edge, so that the two
// uses of each such edge run in opposite senses.
#include "edit/FaceDirs.h"

#include <cmath>
#include <new>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/LoopDirs.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "query/LoopFaceQry.h"
#include "query/LoopPtChk.h"
#include "query/ProbeDir.h"
#include "query/RayCast.h"
#include "table/TopoErr.h"

namespace {

bool gRejectAll = false;
int gRayCount = 0;

constexpr const char* kFcDirSrc = "src/face/JkFcSetAdjFcDir";
constexpr int kLineDeleted = 56;
constexpr int kLineOtherShell = 111;
constexpr int kLineMarkEdges = 133;
// Probe directions tried in turn after the normal itself.
constexpr int kReplaceRays = 11;

void Normalise(double* v) {
  const double d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (d > 0.0)
    for (int k = 0; k < 3; ++k) v[k] /= d;
}

// A parameter point strictly inside the face: the middle of its first loop's
// box, else the first inner point of a 7 x 7 grid over that box.
int FacePtInside(JsApplTopTable* tt, int shell, int face, JsPoint2* uv) {
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
  JsLoop* lp = nullptr;
  if (fc->lp_indx < 0 || JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp) != 0) return 1;
  const double b[4] = {lp->box[0], lp->box[1], lp->box[2], lp->box[3]};
  if (!(b[0] <= b[1]) || !(b[2] <= b[3])) return 1;
  for (int g = -1; g < 49; ++g) {
    const double fu = g < 0 ? 0.5 : (g % 7 + 1) / 8.0, fv = g < 0 ? 0.5 : (g / 7 + 1) / 8.0;
    const JsPoint2 p{b[0] + fu * (b[1] - b[0]), b[2] + fv * (b[3] - b[2])};
    int r = -1;
    if (int st = JkFaceInPtChk(tt, &p, shell, face, JgTolPoint, &r, nullptr, nullptr)) return st;
    if (r == 1) {
      *uv = p;
      return 0;
    }
  }
  return 1;
}

struct RayHits {
  bool usable = true;
  std::vector<double> par;
};

// Casts the segment from p - len d to p + len d (p at parameter 0.5)
// against the shell's faces: each point intersection inside a face records
// its ray parameter; an overlap, a special point or a hit on a face boundary
// makes the ray unusable and ends the scan.
int CastRay(JsApplTopTable* tt, int shell, const double* p, double len, const double* d, RayHits* hits) {
  const double a[3] = {p[0] - len * d[0], p[1] - len * d[1], p[2] - len * d[2]};
  const double b[3] = {p[0] + len * d[0], p[1] + len * d[1], p[2] + len * d[2]};
  return JkRaySegEachFace(tt, shell, a, b, [&](int f, const JsFace&, const JsGeomEnt& ray, bool* stopFaces) {
    const int st =
        JkRayFaceIsects(tt, shell, f, ray, JgTolPoint, [&](const JsGenIsect& rec, const JsNurbSurf*, bool* stop) {
          if (rec.kind != 0 || rec.side[1].sub != 0) {
            hits->usable = false;
          } else {
            const JsPoint2 uv{rec.side[1].par[0], rec.side[1].par[1]};
            int r = -1;
            if (int s2 = JkFaceInPtChk(tt, &uv, shell, f, JgTolPoint, &r, nullptr, nullptr)) return s2;
            if (r == 0)
              hits->usable = false;
            else if (r == 1)
              hits->par.push_back(rec.side[0].par[0]);
          }
          *stop = !hits->usable;
          return 0;
        });
    *stopFaces = !hits->usable;
    return st;
  });
}

int DirFromPars(const double* par, int n, int reverse, int* direction) {
  int below = 0, above = 0, at = 0;
  for (int i = 0; i < n; ++i) {
    if (par[i] < 0.499999999)
      ++below;
    else if (par[i] > 0.500000001)
      ++above;
    else
      ++at;
  }
  if (at != 1) return 1;
  int dir = 0;
  if (below % 2 == 1 && above % 2 == 0)
    dir = 1;
  else if (below % 2 == 0 && above % 2 == 1)
    dir = -1;
  else
    return 1;
  *direction = reverse ? -dir : dir;
  return 0;
}

int SeedDir(JsApplTopTable* tt, int shell, int face, int reverse, int* direction) {
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  JsPoint2 uv{};
  if ((st = FacePtInside(tt, shell, face, &uv)) != 0) return st;
  double p[3], n[3], d1[6];
  if ((st = JkFaceEval(tt, face, shell, uv.u, uv.v, 1, p, n, d1, nullptr, nullptr)) != 0) return st;
  Normalise(n);
  const double* b = shl->box;
  const double dx = b[1] - b[0], dy = b[3] - b[2], dz = b[5] - b[4];
  double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(len > JgTolPoint)) len = 1.0;
  double d[3] = {n[0], n[1], n[2]};
  for (int attempt = 0;; ++attempt) {
    if (attempt > kReplaceRays) return 1;
    if (attempt > 0) {
      // A probe that cannot be made leaves the last direction.
      JsPoint probe{d[0], d[1], d[2]};
      FcDirProbeDir(attempt, JsPoint{p[0], p[1], p[2]}, JsPoint{n[0], n[1], n[2]}, &probe);
      d[0] = probe.x;
      d[1] = probe.y;
      d[2] = probe.z;
    }
    RayHits hits;
    ++gRayCount;
    if ((st = CastRay(tt, shell, p, len, d, &hits)) != 0) return st;
    if (gRejectAll) hits.usable = false;
    if (hits.usable) return DirFromPars(hits.par.data(), static_cast<int>(hits.par.size()), reverse, direction);
  }
}

// Both uses of a manifold edge: 0 and the other use's {loop, pre-edge},
// 1 when the edge does not carry a direction across.
int OtherUse(JsApplTopTable* tt, const JsEdge* e, const JsXRef2& self, JsXRef2* other) {
  if (e->type != JK_EDG_STD || JkTtCount(e->list_img) != 2) return 1;
  JsXRef2 r[2]{};
  if (JkListGet(e->list_img, 0, &r[0]) != 0 || JkListGet(e->list_img, 1, &r[1]) != 0) return 1;
  (void)tt;
  if (r[0].a != self.a) {
    *other = r[0];
    return 0;
  }
  if (r[1].a != self.a) {
    *other = r[1];
    return 0;
  }
  return 1;
}

// The direction the face of use b must have: -(face_dir of a * edge_dir a *
// loop_dir a * edge_dir b * loop_dir b).
int Wanted(JsApplTopTable* tt, int faceDir, const JsXRef2& a, const JsXRef2& b, int* w) {
  int ea = 0, eb = 0, la = 0, lb = 0;
  if (int st = JkPEdgGetEdgDir(tt, a.b, a.a, &ea)) return st;
  if (int st = JkPEdgGetEdgDir(tt, b.b, b.a, &eb)) return st;
  if (int st = JkPEdgGetLpDir(tt, a.b, a.a, &la)) return st;
  if (int st = JkPEdgGetLpDir(tt, b.b, b.a, &lb)) return st;
  *w = -(faceDir * ea * la * eb * lb);
  return 0;
}

// The loops of a face's tree in walk order (a loop, its inner tree, then its
// next sibling), bounded by the loop table.
int FaceLoops(JsApplTopTable* tt, int first, std::vector<int>* loops) {
  std::vector<int> stack;
  if (first >= 0) stack.push_back(first);
  while (!stack.empty()) {
    const int l = stack.back();
    stack.pop_back();
    if (static_cast<int>(loops->size()) >= JkTtCount(tt->tbl_loop))
      return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFcSetAdjFcDir");
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    loops->push_back(l);
    if (lp->lp_nxt >= 0) stack.push_back(lp->lp_nxt);
    if (lp->lp_in >= 0) stack.push_back(lp->lp_in);
  }
  return 0;
}

[[noreturn]] void Raise(int line) { throw JK::JkException(kFcDirSrc, line); }

// One edge of the walk from 2300 on: the adjacent face across it (or -1)
// and whether it conflicts; the adjacent face is re-oriented when the mode
// allows.
int EdgSetAdjFcDir(JsApplTopTable* tt, int shell, int face, const JsFace* cur, const JsXRef2& use, const int* visited,
                   int mode, bool* conflict) {
  JsPreEdge* pe = nullptr;
  JsLoop* lp = nullptr;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, use.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, use.b, &pe) != 0 ||
      JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0)
    JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  if (e->type != JK_EDG_STD || JkTtCount(e->list_img) != 2) return -1;
  JsXRef2 r[2]{};
  if (JkListGet(e->list_img, 0, &r[0]) != 0 || JkListGet(e->list_img, 1, &r[1]) != 0)
    JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  JsLoop* l0 = nullptr;
  JsLoop* l1 = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, r[0].a, &l0) != 0 || JkTtGetPtr(tt->tbl_loop, r[1].a, &l1) != 0)
    JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const JsXRef2 here{shell, face};
  JsXRef2 a{}, b{};
  JsXRef2 fb{};
  if (l0->face_indx != here) {
    b = r[0], a = r[1], fb = l0->face_indx;
  } else if (l1->face_indx != here) {
    b = r[1], a = r[0], fb = l1->face_indx;
  } else {
    return -1;
  }
  if (fb.a != shell) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "Connected faces from different shells found");
    Raise(kLineOtherShell);
  }
  JsFace* bf = nullptr;
  if (JkFaceGet(tt, shell, fb.b, nullptr, &bf) != 0 || !bf) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  int w = 0;
  if (Wanted(tt, cur->face_dir, a, b, &w) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  if (bf->face_dir != w && (mode != 0 || JkFaceGetMod(bf) != JK_TT_UN_MODIFIED)) {
    if (visited[fb.b]) {
      *conflict = true;
    } else {
      bf->face_dir = w;
      JkFaceMarkMod(bf, 1);
      if (JkFaceMarkEdgsMod(tt, shell, fb.b) != 0) Raise(kLineMarkEdges);
    }
  }
  return fb.b;
}

int WalkFrom2300(JsApplTopTable* tt, int shell, int face, int* visited, int mode) {
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const int nFace = JkTtCount(shl->list_face);
  if (face < 0 || face >= nFace) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  visited[face] = 1;
  std::vector<int> stack{face};
  bool conflict = false;
  while (!stack.empty()) {
    const int f = stack.back();
    stack.pop_back();
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, shell, f, nullptr, &fc) != 0 || !fc) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    if (JkFaceGetMod(fc) == JK_TT_DELETED) Raise(kLineDeleted);
    std::vector<int> loops;
    if (FaceLoops(tt, fc->lp_indx, &loops) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    for (int l : loops) {
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
      for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
        JsPreEdge* pe = nullptr;
        if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
        if (pe->mod == JK_TT_DELETED) continue;
        const JsFace cur = *fc;
        const int adj = EdgSetAdjFcDir(tt, shell, f, &cur, {l, i}, visited, mode, &conflict);
        if (adj >= 0 && adj < nFace && !visited[adj]) {
          visited[adj] = 1;
          stack.push_back(adj);
        }
        if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
        if (JkFaceGet(tt, shell, f, nullptr, &fc) != 0 || !fc) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
      }
    }
  }
  return conflict ? JK_FCDIR_CONFLICT : 0;
}

// The walk of older documents: depth first, as a recursion over faces and
// their loop trees would run it, kept on an explicit stack of frames.
struct Frame {
  int loop;   // the loop whose pre-edges are walked
  int pos;    // the next pre-edge
  int phase;  // 0 pre-edges, 1 inner tree pending, 2 next sibling pending
};

// The face step: 1 for a deleted face, no direction or no loop; else the
// loop frame of its first loop is pushed.
int OldFaceStep(JsApplTopTable* tt, int shell, int face, std::vector<Frame>* frames) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  if (int st = JkTtGetPtr(shl->list_face, face, &fc)) return st;
  if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->face_dir == 0 || fc->lp_indx < 0) return 1;
  frames->push_back({fc->lp_indx, 0, 0});
  return 0;
}

int WalkBefore2300(JsApplTopTable* tt, int shell, int face, int* visited, int mode) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  const int nFace = JkTtCount(shl->list_face);
  bool conflict = false;
  std::vector<Frame> frames;
  if (int st = OldFaceStep(tt, shell, face, &frames)) return st;
  // Each face is entered once, so no walk starts more loops than the table
  // holds; a cyclic loop tree would.
  int loopsStarted = 0;
  while (!frames.empty()) {
    Frame& fr = frames.back();
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, fr.loop, &lp)) return st;
    if (fr.phase == 1) {
      fr.phase = 2;
      if (lp->lp_in >= 0) frames.push_back({lp->lp_in, 0, 0});
      continue;
    }
    if (fr.phase == 2) {
      const int nxt = lp->lp_nxt;
      frames.pop_back();
      if (nxt >= 0) frames.push_back({nxt, 0, 0});
      continue;
    }
    if (fr.pos == 0) {
      if (++loopsStarted > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFcSetAdjFcDir");
      JsFace* lf = nullptr;
      if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) return JK_FCDIR_DELETED;
      if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &lf) != 0 || !lf) return 1;
      if (JkFaceGetMod(lf) == JK_TT_DELETED) return JK_FCDIR_DELETED;
    }
    if (fr.pos >= JkTtCount(lp->list_uvcv)) {
      fr.phase = 1;
      continue;
    }
    const int i = fr.pos++;
    const int l = fr.loop;
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
    if (e->mod == JK_TT_DELETED) return JK_FCDIR_DELETED;
    JsXRef2 other{};
    if (OtherUse(tt, e, {l, i}, &other) != 0) continue;
    JsLoop* ol = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, other.a, &ol)) return st;
    const int adjShell = JgFtrVersion >= 1910 ? ol->face_indx.a : lp->face_indx.a;
    const int adj = ol->face_indx.b;
    // The visited array belongs to the walked shell; a face of another shell
    // cannot be marked in it and is left alone.
    if (adjShell != shell || adj < 0 || adj >= nFace) continue;
    JsFace* af = nullptr;
    if (int st = JkFaceGet(tt, adjShell, adj, nullptr, &af)) return st;
    if (!af || JkFaceGetMod(af) == JK_TT_DELETED) continue;
    if (mode != 1 && JkFaceGetMod(af) == JK_TT_UN_MODIFIED) {
      if (visited[adj]) continue;
      visited[adj] = 1;
    } else {
      JsFace* cf = nullptr;
      if (int st = JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &cf)) return st;
      int w = 0;
      if (int st = Wanted(tt, cf->face_dir, {l, i}, other, &w)) return st;
      if (visited[adj]) {
        if (af->face_dir != w) conflict = true;
        continue;
      }
      visited[adj] = 1;
      if (af->face_dir != w) {
        af->face_dir = w;
        JkFaceMarkMod(af, 1);
        if (int st = JkFaceMarkEdgsMod(tt, shell, adj)) return st;
      }
    }
    if (int st = OldFaceStep(tt, shell, adj, &frames)) return st;
  }
  return conflict ? JK_FCDIR_CONFLICT : 0;
}

}  // namespace

int JkFcSetAdjFcDir(JsApplTopTable* tt, int shell, int face, int* visited, int mode) {
  if (!tt || !visited) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcSetAdjFcDir");
  if (JgFtrVersion >= 2300) {
    try {
      return WalkFrom2300(tt, shell, face, visited, mode);
    } catch (...) {
      return TopoErrCaught("JkFcSetAdjFcDir");
    }
  }
  try {
    return WalkBefore2300(tt, shell, face, visited, mode);
  } catch (...) {
    return TopoErrCaught("JkFcSetAdjFcDir");
  }
}

int JkShlFxFcSetDir(JsApplTopTable* tt, int shell, int face, int flip, int mode) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlFxFcSetDir");
  try {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || !shl->list_face || JkTtCount(shl->list_face) == 0) return 1;
    const int n = JkTtCount(shl->list_face);
    if (face < 0 || face >= n) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlFxFcSetDir");
    if (flip) {
      JsFace* fc = nullptr;
      if (int st = JkTtGetPtr(shl->list_face, face, &fc)) return st;
      fc->face_dir = -fc->face_dir;
      JkFaceSetMod(fc, JK_TT_MODIFIED);
      if (int st = JkFaceMarkEdgsMod(tt, shell, face)) return st;
    }
    std::vector<int> visited;
    try {
      visited.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc&) {
      TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShlFxFcSetDir");
      return JK_FCDIR_NO_MEMORY;
    }
    visited[static_cast<size_t>(face)] = 1;
    return JkFcSetAdjFcDir(tt, shell, face, visited.data(), flip ? 1 : mode);
  } catch (...) {
    return TopoErrCaught("JkShlFxFcSetDir");
  }
}

int JkFaceSetFcDir(JsApplTopTable* tt, int shell, int face, int reverse, int* direction) {
  if (!tt || !direction) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceSetFcDir");
  gRayCount = 0;
  try {
    return SeedDir(tt, shell, face, reverse, direction);
  } catch (...) {
    return TopoErrCaught("JkFaceSetFcDir");
  }
}

int JkShlSetFcDirs(JsApplTopTable* tt, int shell, int reverse) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSetFcDirs");
  try {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
    if (shl->open_flag != 0 || !shl->list_face || JkTtCount(shl->list_face) == 0) return 1;
    int seed = -1;
    if (int st = JkShlGetFace(tt, shell, &seed)) return st;
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(shl->list_face, seed, &fc)) return st;
    if (fc->face_dir > 1) fc->face_dir = 1;
    if (fc->face_dir < -1) fc->face_dir = -1;
    int w = 0;
    bool flip = false;
    if (JkFaceSetFcDir(tt, shell, seed, reverse, &w) == 0) {
      if (JkTtGetPtr(shl->list_face, seed, &fc) != 0) return 1;
      flip = fc->face_dir != w;
    }
    return JkShlFxFcSetDir(tt, shell, seed, flip ? 1 : 0, 1);
  } catch (...) {
    return TopoErrCaught("JkShlSetFcDirs");
  }
}

#ifdef TARVO_TEST_HOOKS
void JkFaceSetFcDirTestRejectAll(bool on) { gRejectAll = on; }
int JkFaceSetFcDirTestRayCount() { return gRayCount; }
int JkFaceDirFromRayParsTest(const double* par, int n, int reverse, int* direction) {
  if (!direction || (n > 0 && !par)) return 1;
  return DirFromPars(par, n, reverse, direction);
}
#endif
