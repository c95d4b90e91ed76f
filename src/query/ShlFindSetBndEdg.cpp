// The boundary edge of a face set in a shell, found by a depth-first walk
// over the set's faces kept on an explicit stack.
#include "query/ShlFindSetBndEdg.h"

#include <vector>

#include "table/TopoErr.h"

namespace {

// One face being searched: the loops of its tree still to walk, and where
// the walk of the current loop stands.
struct Frame {
  int face;
  std::vector<int> loops;  // loops still to walk, the next on top
  int loop = -1;           // the loop whose pre-edges are walked
  int pe = 0;              // the next pre-edge of loop
};

// Enters face: 1 when it has no loop.
int Enter(JsApplTopTable* tt, int shell, int face, std::vector<Frame>* stack) {
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
  if (!fc || fc->lp_indx < 0) return 1;
  stack->push_back(Frame{face, {fc->lp_indx}});
  return 0;
}

}  // namespace

int ShlFindSetBndEdg(JsApplTopTable* tt, int shell, int face, int32_t* state, int* inFace, int* outFace,
                     JsXRef2 refs[2]) {
  if (inFace) *inFace = face;
  JsShell* shl = nullptr;
  if (!tt || !state || !inFace || !outFace || !refs || JkFaceGet(tt, shell, -1, &shl, nullptr) != 0 || !shl ||
      face < 0 || face >= JkTtCount(shl->list_face))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlFindSetBndEdg");
  const int nFaces = JkTtCount(shl->list_face);
  const int nLoops = JkTtCount(tt->tbl_loop);
  try {
    std::vector<Frame> stack;
    if (int st = Enter(tt, shell, face, &stack)) return st;
    long steps = 0;
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.loop < 0) {
        if (f.loops.empty()) {
          stack.pop_back();
          continue;
        }
        // A loop tree holds each loop once: more steps than loops per face
        // means a cycle.
        if (++steps > static_cast<long>(nLoops) * (nFaces + 1))
          return TopoErrLog(TOPO_ERR_LOOP_TREE, "ShlFindSetBndEdg");
        f.loop = f.loops.back();
        f.loops.pop_back();
        f.pe = 0;
        JsLoop* lp = nullptr;
        if (int st = JkTtGetPtr(tt->tbl_loop, f.loop, &lp)) return st;
        if (lp->lp_nxt >= 0) f.loops.push_back(lp->lp_nxt);
        if (lp->lp_in >= 0) f.loops.push_back(lp->lp_in);
      }
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, f.loop, &lp)) return st;
      if (f.pe >= JkTtCount(lp->list_uvcv)) {
        f.loop = -1;
        continue;
      }
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, f.pe++, &pe)) return st;
      if (pe->mod == JK_TT_DELETED) continue;
      JsEdge* e = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
      if (e->type != JK_EDG_STD || JkTtCount(e->list_img) < 2) continue;
      JsXRef2 r[2]{};
      for (int k = 0; k < 2; ++k)
        if (int st = JkListGet(e->list_img, k, &r[k])) return st;
      if (r[0].a == f.loop && r[1].a == f.loop) continue;
      const int other = r[0].a != f.loop ? 0 : 1;
      JsLoop* nb = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, r[other].a, &nb)) return st;
      if (nb->face_indx.a != shell) continue;
      const int g = nb->face_indx.b;
      if (g < 0 || g >= nFaces) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlFindSetBndEdg: a neighbour outside the shell");
      if (state[g] == 2) continue;
      if (state[g] == 1) {
        state[g] = 2;
        if (int st = Enter(tt, shell, g, &stack)) return st;
        continue;
      }
      *inFace = f.face;
      *outFace = g;
      refs[0] = r[1 - other];
      refs[1] = r[other];
      return 0;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("ShlFindSetBndEdg");
  }
}

int ShlFindMarkEdg(JsApplTopTable* tt, int shell, int face, int32_t* marks, int* firstFace, int* otherFace,
                   JsXRef2* peFirst, JsXRef2* peOther) {
  if (otherFace) *otherFace = -1;
  JsXRef2 refs[2] = {{-1, -1}, {-1, -1}};
  const int st = ShlFindSetBndEdg(tt, shell, face, marks, firstFace, otherFace, refs);
  if (peFirst) *peFirst = refs[0];
  if (peOther) *peOther = refs[1];
  return st;
}
