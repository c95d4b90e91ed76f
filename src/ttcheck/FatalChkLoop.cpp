// The loop and face steps of the fatal-error check: each loop's state, its
// pre-edges, its owning face and links, the pre-edges left on deleted loops
// and the loop trees of faces; then each face's state, loops, surface, box,
// shell, database index, label and flags.
#include <map>
#include <vector>

#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/ShlUnshare.h"
#include "table/TtUtil.h"
#include "table/check/TtChkNest.h"
#include "ttcheck/FatalChk.h"

namespace fatalchk {

namespace {

constexpr const char* kFile = "ttcheck/FatalChkLoop";

// The box holds a low and a high bound for each axis, so axis k uses entries 2k and 2k+1. Equal
// bounds pass: a flat box such as 0, 0, 1, 4 is good, while 2, 1, 0, 4 fails on its first axis.
bool BoxBad(const double* box, int dims) {
  for (int k = 0; k < dims; ++k) {
    if (box[2 * k] > box[2 * k + 1]) return true;
  }
  return false;
}

// The owning face of a loop, or null when the shell or face cannot be read
// or is DELETED (or the shell has no faces).
JsFace* OwningFace(JsApplTopTable* tt, const JsLoop* lp) {
  // Both halves of face_indx come from the record under test and may name nothing, so they are
  // looked up with TryAt and a null is a normal answer here.
  JsShell* shl = TryAt<JsShell>(tt->tbl_shell, lp->face_indx.a);
  if (!shl || shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) return nullptr;
  JsFace* fc = TryAt<JsFace>(shl->list_face, lp->face_indx.b);
  return fc && JkFaceGetMod(fc) != JK_TT_DELETED ? fc : nullptr;
}

// The first live face of a live shell whose loop tree holds the loop.
bool FindHolder(JsApplTopTable* tt, int loop, JsXRef2* face) {
  // Shells and then faces are taken in table order, so the lowest shell index wins, then the
  // lowest face index. The output is written only when true is returned.
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (shl->mod == JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
      if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
      int found = 0;
      // A nonzero status means the search itself failed, which is not the same as a loop that was
      // not found.
      if (JkLoopIsReachable(tt->tbl_loop, fc->lp_indx, loop, &found) != 0) Stop(kFile, __LINE__);
      if (found) {
        *face = {s, f};
        return true;
      }
    }
  }
  return false;
}

// A loop whose pre-edges are all gone: the face goes when it is the face's
// first loop, else the loop alone.
void RepairEmptyLoop(JsApplTopTable* tt, int l, JsXRef2 owner, int heal) {
  // The owner came in by value, so it keeps what the loop named while the deletes below change the
  // tables. Shell and face are fetched before heal is looked at, so an unreadable owner is met in
  // both modes.
  JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, owner.a, tt, kFile, __LINE__, 501, owner.a);
  JsFace* fc = nullptr;
  if (shl->mod != JK_TT_DELETED && JkTtCount(shl->list_face) > 0) {
    fc = FetchOr<JsFace>(shl->list_face, owner.b, tt, kFile, __LINE__, 505, owner.a, owner.b);
  }
  if (!heal) return;
  // With lp_indx 4, an empty loop 4 takes the whole face with it, while an empty loop 7 goes
  // alone. A deleted face, or a shell that gives no face, also leads to the single-loop delete.
  if (fc && JkFaceGetMod(fc) != JK_TT_DELETED && fc->lp_indx == l) {
    if (JkFaceDel(tt, &owner, &shl) != 0) Stop(kFile, __LINE__);
  } else if (JkLoopDelOne(tt, l) != 0) {
    Stop(kFile, __LINE__);
  }
}

void CheckLoop(JsApplTopTable* tt, int l, int heal) {
  JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
  StateTest(lp, tt, 323, l);
  bool live = false;
  // The scan ends at the first live pre-edge. An empty list leaves live false, so a loop without
  // pre-edges and one with only deleted ones are both reported as 306.
  for (int p = 0; p < JkTtCount(lp->list_uvcv) && !live; ++p) {
    live = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p)->mod != JK_TT_DELETED;
  }
  if (!live) {
    PuErrSet(3, 306, tt, l);
    RepairEmptyLoop(tt, l, lp->face_indx, heal);
    return;
  }
  // The two ways to lose the owner are kept apart: a null fc gives 305, and a face whose tree does
  // not hold the loop gives 312. With a null fc the search is skipped and inTree stays 0.
  JsFace* fc = OwningFace(tt, lp);
  int inTree = 0;
  if (fc && JkLoopIsReachable(tt->tbl_loop, fc->lp_indx, l, &inTree) != 0) Stop(kFile, __LINE__);
  if (!fc || !inTree) {
    PuErrSet(3, fc ? 312 : 305, tt, l);
    if (!heal) return;
    JsXRef2 holder{};
    // A loop that no live face holds has no place to go back to, so it is deleted and the checks
    // below are not run on it.
    if (!FindHolder(tt, l, &holder)) {
      if (JkLoopDelOne(tt, l) != 0) Stop(kFile, __LINE__);
      return;
    }
    lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    // If the loop named shell 2, face 5, but face 3 of shell 0 holds it, face_indx becomes {0, 3}.
    lp->face_indx = holder;
    JkTtTouch(lp);
    // The loop, given back to the face that holds it, goes through the
    // remaining checks, so that one healing run mends all of it.
  }
  DbIdxTest(lp, tt, 324, l);
  // Going by address lets one body test both links, choose the error code (326 for lp_nxt, 327 for
  // lp_in) and cut the link in place. A negative link means there is none and is not an error.
  for (int* link : {&lp->lp_nxt, &lp->lp_in}) {
    if (*link < 0) continue;
    JsLoop* to = TryAt<JsLoop>(tt->tbl_loop, *link);
    if (to && to->mod != JK_TT_DELETED) continue;
    PuErrSet(3, link == &lp->lp_nxt ? 326 : 327, tt, l);
    if (heal) {
      *link = -1;
      JkTtTouch(lp);
    }
  }
  if (BoxBad(lp->box, 2)) {
    PuErrSet(3, 325, tt, l);
    // This comes last because lp is not fetched again after the call; a step added below it should
    // fetch the loop first.
    if (heal && JkLoopSetUVBox(tt, l, 1) != 0) Stop(kFile, __LINE__);
  }
}

// The loop trees of the live faces of one live shell.
void CheckFaceTrees(JsApplTopTable* tt, int s, int heal) {
  JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
    if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
    // The index is kept rather than a pointer, because the loop is fetched again once
    // JkLoopChkNest, which gets heal, has run.
    const int first = fc->lp_indx;
    // The result is dropped on purpose: the fetch is there to meet an unreadable first loop before
    // the nest check starts from it.
    FetchOr<JsLoop>(tt->tbl_loop, first, tt, kFile, __LINE__, 301, first);
    if (JkLoopChkNest(tt, first, heal) != 0) Stop(kFile, __LINE__);
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, first, tt, kFile, __LINE__, 301, first);
    // The tree may have two levels: the first loop has no neighbour on its level (321), and the
    // loops inside it, chained by lp_nxt, hold no loops of their own (322). Both are reported here
    // and not mended.
    if (lp->lp_nxt != -1) PuErrSet(3, 321, tt, first);
    int steps = 0;
    for (int in = lp->lp_in; in >= 0; ++steps) {
      // A chain without a cycle cannot have more links than the table has loops. With 10 loops the
      // walk stops once steps reaches 11, instead of running for ever.
      if (steps > JkTtCount(tt->tbl_loop)) Stop(kFile, __LINE__);
      JsLoop* inner = FetchOr<JsLoop>(tt->tbl_loop, in, tt, kFile, __LINE__, 301, in);
      if (inner->lp_in != -1) PuErrSet(3, 322, tt, in);
      in = inner->lp_nxt;
    }
  }
}

}  // namespace

// The passes run from single loops to whole trees, so the tree pass sees owners and links already
// mended. The level filter applies to the first pass; the other two look at the whole table.
void FatalErrChkLoops(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->tbl_loop);
  if (n == 0) {
    PuErrSet(1, 302, tt);
    return;
  }
  for (int l = 0; l < n; ++l) {
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    if (!Checked(lp, level)) continue;
    CheckLoop(tt, l, heal);
    Poll(kFile, __LINE__);
  }
  for (int l = 0; l < n; ++l) {
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    // A null list must be skipped here, since the inner loop reads its count directly.
    if (lp->mod != JK_TT_DELETED || !lp->list_uvcv) continue;
    for (int p = 0; p < lp->list_uvcv->count; ++p) {
      JsPreEdge* pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
      if (pe->mod == JK_TT_DELETED) continue;
      // The error names the loop and not the pre-edge, so a deleted loop with three live pre-edges
      // gives 707 three times with the same index.
      PuErrSet(3, 707, tt, l);
      const JsXRef2 ref{l, p};
      // The delete gets the address of lp, and the loop condition reads the list through lp again
      // after each call.
      if (heal && JkPEdgDel(tt, &ref, &lp) != 0) Stop(kFile, __LINE__);
    }
    Poll(kFile, __LINE__);
  }
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) continue;
    CheckFaceTrees(tt, s, heal);
    Poll(kFile, __LINE__);
  }
}

namespace {

// The repair of a surface shared by two shells: the surfaces of the two
// shells' faces are unshared across shells.
int UnshareTwoShells(JsApplTopTable* tt, int a, int b) {
  // Each step runs only while the status is 0, so the first failure is the one returned. The list
  // is released on every path.
  JsListObj* shells = nullptr;
  int st = ttutil::IntListMk(2, 1, &shells);
  if (st == 0) st = JkListSet(shells, 0, &a);
  if (st == 0) st = JkListSet(shells, 1, &b);
  if (st == 0) st = JkShlsUnsharSfs(tt, shells, nullptr, 0, 1);
  JkListDel(&shells);
  return st;
}

// The checks run from fatal to minor: a face without a usable loop or surface leaves at once,
// healed or not, and the later checks can rely on both. The map and the queue belong to the caller
// and carry findings from face to face.
void CheckFace(JsApplTopTable* tt, int s, int f, int heal, std::map<int, int>* shellOfSurf, std::vector<int>* queue) {
  JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
  JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
  const JsXRef2 ref{s, f};
  // The range test relies on the state constants running in order from unmodified to added.
  if (fc->mod < JK_TT_UN_MODIFIED || fc->mod > JK_TT_ADDED) {
    PuErrSet(3, 607, tt, s, f);
    if (heal) JkFaceSetMod(fc, JK_TT_MODIFIED);
  }
  // A negative lp_indx means a face without loops, which is allowed.
  if (fc->lp_indx >= 0) {
    JsLoop* lp = TryAt<JsLoop>(tt->tbl_loop, fc->lp_indx);
    if (!lp || lp->mod == JK_TT_DELETED) {
      PuErrSet(3, 614, tt, s, f);
      if (heal && JkFaceDel(tt, &ref, &shl) != 0) Stop(kFile, __LINE__);
      return;
    }
  }
  // The surface is fetched only to prove that it can be read, and is freed again as soon as that
  // is known.
  JsNurbSurf* srf = nullptr;
  if (JkFaceGetSrf(tt, f, s, &srf) != 0 || !srf) {
    PuErrSet(3, 610, tt, s, f);
    if (heal && JkFaceDel(tt, &ref, &shl) != 0) Stop(kFile, __LINE__);
    return;
  }
  JkSrfFree(&srf);
  if (BoxBad(fc->box, 3)) {
    PuErrSet(3, 611, tt, s, f);
    if (heal) {
      // The new limits are written straight into the face's own box. The face is then fetched
      // again through its shell before it is marked.
      if (JkFaceGetLim(tt, &ref, 0, fc->box, nullptr) != 0) Stop(kFile, __LINE__);
      fc = FetchOr<JsFace>(FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s)->list_face, f, tt, kFile,
                           __LINE__, 505, s, f);
      JkFaceMarkMod(fc, 0);
    }
  }
  // The first shell seen with a surface becomes its recorded user. If surface 9 was met in shell
  // 0, a second face of shell 0 may use it too, but a face of shell 2 gives 606.
  auto it = shellOfSurf->find(fc->surf);
  if (it == shellOfSurf->end()) {
    (*shellOfSurf)[fc->surf] = s;
  } else if (it->second != s) {
    PuErrSet(3, 606, tt, s, f);
    if (heal) {
      if (UnshareTwoShells(tt, s, it->second) != 0) Stop(kFile, __LINE__);
      // The face must be read again after the unshare, because the map entry below has to record
      // the surface index that the face holds now.
      fc = FetchOr<JsFace>(FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s)->list_face, f, tt, kFile,
                           __LINE__, 505, s, f);
      (*shellOfSurf)[fc->surf] = s;
    }
  }
  if (fc->shell_indx != s) {
    PuErrSet(3, 605, tt, f, s, fc->shell_indx);
    if (heal) {
      fc->shell_indx = s;
      JkFaceMarkMod(fc, 0);
    }
  }
  DbIdxTest(fc, tt, 608, s, f);
  if (!fc->label && gLabelChk) PuErrSet(3, 609, tt, s, f);
  if (fc->face_dir != 1 && fc->face_dir != -1) {
    PuErrSet(3, 612, tt, s, f);
    // Only a healing run fills the queue, so a run that just reports goes on to the next shells
    // after a bad direction.
    if (heal) queue->push_back(f);
  }
  // The values 0, 1 and 2 pass; anything else, such as -1 or 3, is reset to 1.
  if (fc->solid_side < 0 || fc->solid_side > 2) {
    PuErrSet(3, 613, tt, s, f);
    if (heal) {
      fc->solid_side = 1;
      JkFaceMarkMod(fc, 0);
    }
  }
  // Here -1 is a valid value as well as 0 to 7, yet a bad one such as 8 is reset to 0 and not to
  // -1.
  if (fc->ft_indx < -1 || fc->ft_indx > 7) {
    PuErrSet(3, 615, tt, s, f);
    if (heal) {
      fc->ft_indx = 0;
      JkFaceMarkMod(fc, 0);
    }
  }
  // Any value other than -1 counts as an error in this check, for this field and for comp_indx_out
  // below.
  if (fc->comp_indx_in != -1) {
    PuErrSet(3, 616, tt, s, f);
    if (heal) {
      fc->comp_indx_in = -1;
      JkFaceMarkMod(fc, 0);
    }
  }
  if (fc->comp_indx_out != -1) {
    PuErrSet(3, 617, tt, s, f);
    if (heal) {
      fc->comp_indx_out = -1;
      JkFaceMarkMod(fc, 0);
    }
  }
}

}  // namespace

void FatalErrChkFaces(JsApplTopTable* tt, int heal, int level) {
  const int nShells = JkTtCount(tt->tbl_shell);
  if (nShells == 0) {
    PuErrSet(1, 502, tt);
    return;
  }
  // The map lives across all shells, since a surface shared between shells can only be seen by
  // comparing with the shells before.
  std::map<int, int> shellOfSurf;
  for (int s = 0; s < nShells; ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) continue;
    std::vector<int> queue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
      if (!Checked(fc, level)) continue;
      CheckFace(tt, s, f, heal, &shellOfSurf, &queue);
      // CheckFace may have deleted the face or unshared surfaces, so the shell is fetched again
      // before its face list is read for the next round.
      shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    }
    // A face direction cannot be repaired: the shell is looked at whole,
    // then the check stops.
    if (!queue.empty()) Stop(kFile, __LINE__);
  }
}

}  // namespace fatalchk
