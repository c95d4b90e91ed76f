// The shell and shape steps of the fatal-error check: each shell's faces,
// record and links, the faces its first face cannot reach, shells outside
// every shape, faces of deleted shells and the shell trees; then each
// shape's record, its first shell and the one shape a table may hold.
#include <algorithm>
#include <set>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkSort.h"
#include "edit/EntDel.h"
#include "edit/ShapeMerge.h"
#include "query/FaceAdj.h"
#include "query/FaceLim.h"
#include "query/ShellTree.h"
#include "table/TopTabLife.h"
#include "table/check/TtChkNest.h"
#include "ttcheck/FatalChk.h"

namespace fatalchk {

namespace {

constexpr const char* kFile = "ttcheck/FatalChkShell";

// Only a low bound above its high bound is bad; a shell that is flat along an axis passes.
bool BoxBad(const double* box) {
  for (int k = 0; k < 3; ++k) {
    if (box[2 * k] > box[2 * k + 1]) return true;
  }
  return false;
}

// An index that names nothing and one that names a deleted shell give the same null, so callers
// treat both as a broken link.
JsShell* LiveShell(JsApplTopTable* tt, int s) {
  JsShell* shl = TryAt<JsShell>(tt->tbl_shell, s);
  return shl && shl->mod != JK_TT_DELETED ? shl : nullptr;
}

void CheckFaceList(JsApplTopTable* tt, int s, int heal) {
  JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
  // The two errors exclude each other: 510 is for a shell with no faces at all, 511 for one whose
  // faces are all deleted. Either one leads to the same delete below.
  bool bad = false;
  if (JkTtCount(shl->list_face) == 0) {
    PuErrSet(3, 510, tt, s);
    bad = true;
  } else {
    bool live = false;
    for (int f = 0; f < shl->list_face->count && !live; ++f) {
      live = JkFaceGetMod(FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f)) != JK_TT_DELETED;
    }
    if (!live) {
      PuErrSet(3, 511, tt, s);
      bad = true;
    }
  }
  // The call needs a place for this output, but nothing here reads it.
  int shape = -1;
  if (bad && heal && JkShlDelChk(tt, s, &shape) != 0) Stop(kFile, __LINE__);
}

void CheckShellRecord(JsApplTopTable* tt, int s, int heal) {
  JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
  StateTest(shl, tt, 515, s);
  DbIdxTest(shl, tt, 516, s);
  // The address tells which link is under test and so which code is reported, 518 for shl_nxt and
  // 517 for shl_in. Cutting it to -1 ends that chain at this shell.
  for (int* link : {&shl->shl_nxt, &shl->shl_in}) {
    if (*link < 0 || LiveShell(tt, *link)) continue;
    PuErrSet(3, link == &shl->shl_nxt ? 518 : 517, tt, s);
    if (heal) {
      *link = -1;
      JkTtTouch(shl);
    }
  }
  if (shl->comp_out != -1) {
    PuErrSet(3, 519, tt, s);
    if (heal) {
      shl->comp_out = -1;
      JkTtTouch(shl);
    }
  }
  if (shl->open_flag != 0 && shl->open_flag != 1) {
    PuErrSet(3, 524, tt, s);
    if (heal) {
      int err = 0;
      // The flag is the opposite of the answer: a closed shell gets 0 and an open one 1. If the
      // question itself fails, err is set and the bad flag is left as it is.
      const int closed = JkShlIsClsd(tt, s, &err);
      if (err == 0) {
        shl->open_flag = closed ? 0 : 1;
        JkTtTouch(shl);
      }
    }
  }
  if (BoxBad(shl->box)) {
    PuErrSet(3, 523, tt, s);
    if (heal) {
      if (JkShlSetBndBox(tt, s) != 0) Stop(kFile, __LINE__);
      // The box setter works by index, so the record is fetched again before the tests below write
      // to it.
      shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    }
  }
  // Layers from -1 to 255 pass; 256 or -2 is reset to -1.
  if (shl->layer < -1 || shl->layer > 255) {
    PuErrSet(3, 520, tt, s);
    if (heal) {
      shl->layer = -1;
      JkTtTouch(shl);
    }
  }
  if (shl->is_blanked > 2) {
    PuErrSet(3, 521, tt, s);
    if (heal) {
      shl->is_blanked = 0;
      JkTtTouch(shl);
    }
  }
  if (shl->at_custom > 3) {
    PuErrSet(3, 522, tt, s);
    if (heal) {
      shl->at_custom = 0;
      JkTtTouch(shl);
    }
  }
}

// The faces of a shell that its first live face cannot reach across shared
// edges. The two work arrays are kept over the shells and grown only when a
// shell has more faces than they hold.
struct Reach {
  std::vector<int> visited;
  std::vector<int> order;

  void Check(JsApplTopTable* tt, int s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    const int n = JkTtCount(shl->list_face);
    if (n == 0) return;
    // The 100 spare entries avoid growing for each slightly larger shell: one with 250 faces makes
    // room for 350, and later shells up to that size reuse it.
    if (static_cast<int>(visited.size()) < n) {
      visited.assign(static_cast<size_t>(n) + 100, 0);
      order.assign(static_cast<size_t>(n) + 100, -1);
    }
    // Marks from the shell before would make faces look visited, so they are cleared each time.
    // The order array needs no clearing, as only its first count entries are read.
    std::fill(visited.begin(), visited.end(), 0);
    int f0 = -1;
    for (int f = 0; f < n && f0 < 0; ++f) {
      // Deleted faces before the start are marked too. If faces 0 and 1 are deleted and 2 is live,
      // entries 0 to 2 are set and f0 is 2.
      visited[static_cast<size_t>(f)] = 1;
      if (JkFaceGetMod(FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f)) != JK_TT_DELETED) f0 = f;
    }
    // A shell with no live face has nowhere to start; CheckFaceList has already reported it.
    if (f0 < 0) return;
    int count = 0;
    if (JkFaceVstAdjFcs(tt, s, f0, visited.data(), &count, order.data()) != 0) Stop(kFile, __LINE__);
    if (count > 1 && SortInt(count, order.data()) != 0) Stop(kFile, __LINE__);
    std::set<int> reached(order.begin(), order.begin() + count);
    // The start face is added by hand, so it counts as reached whether or not the visit listed it.
    reached.insert(f0);
    // Faces below f0 are known to be deleted, so the comparison can begin after it. Unreached
    // faces are reported and not mended.
    for (int f = f0 + 1; f < n; ++f) {
      JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
      if (JkFaceGetMod(fc) != JK_TT_DELETED && !reached.count(f)) PuErrSet(3, 507, tt, s, f, f0);
    }
  }
};

// The shells reachable from a shell through shl_in and shl_nxt.
void ShpShls(JsApplTopTable* tt, int s, std::set<int>* set, int depth) {
  // Only steps inward recurse; neighbours are walked in the loop below, so a long chain of them
  // adds no depth.
  if (depth > JkTtCount(tt->tbl_shell)) Stop(kFile, __LINE__);
  // The set is both the result and the guard against cycles: an index already in it ends the walk.
  // An index goes in before the shell is tested, so the set may also hold a deleted shell.
  while (s >= 0 && set->insert(s).second) {
    JsShell* shl = LiveShell(tt, s);
    if (!shl) return;
    if (shl->shl_in >= 0 && !set->count(shl->shl_in)) ShpShls(tt, shl->shl_in, set, depth + 1);
    s = shl->shl_nxt;
  }
}

void CheckOrphans(JsApplTopTable* tt, int heal) {
  std::set<int> inShape;
  for (int h = 0; h < JkTtCount(tt->tbl_shape); ++h) {
    JsShape* shp = FetchOr<JsShape>(tt->tbl_shape, h, tt, kFile, __LINE__, 401, h);
    if (shp->mod != JK_TT_DELETED && shp->shl_indx >= 0) ShpShls(tt, shp->shl_indx, &inShape, 0);
  }
  std::vector<int> orphans;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (shl->mod == JK_TT_DELETED || inShape.count(s)) continue;
    PuErrSet(3, 512, tt, s);
    orphans.push_back(s);
  }
  if (orphans.empty() || !heal) return;
  // Every orphan starts as a root, and one that another orphan links to is dropped, since it comes
  // along with that one. With orphans 3, 4 and 5, where 3 links to 4, the roots are 3 and 5.
  std::set<int> attach(orphans.begin(), orphans.end());
  for (int s : orphans) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    for (int* link : {&shl->shl_nxt, &shl->shl_in}) {
      if (*link < 0) continue;
      // A link from an orphan into a shape's own tree is cut; otherwise attaching the orphan would
      // bring in a shell that already has its place.
      if (inShape.count(*link)) {
        *link = -1;
        JkTtTouch(shl);
      } else {
        attach.erase(*link);
      }
    }
  }
  // An orphan that no root reaches sits on a cycle of orphans (a shell
  // whose link leads back to itself among them): the links into it are cut
  // and it heads a chain of its own.
  std::set<int> reached;
  for (int s : attach) ShpShls(tt, s, &reached, 0);
  // If 6 links to 7 and 7 back to 6, neither is a root. At 6 the link from 7 is cut, 6 becomes a
  // root that still leads to 7, and both enter reached, so 7 is passed over.
  for (int s : orphans) {
    if (reached.count(s)) continue;
    for (int o : orphans) {
      JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, o, tt, kFile, __LINE__, 501, o);
      for (int* link : {&shl->shl_nxt, &shl->shl_in}) {
        if (*link != s) continue;
        *link = -1;
        JkTtTouch(shl);
      }
    }
    attach.insert(s);
    ShpShls(tt, s, &reached, 0);
  }
  int first = -1;
  // The shape is asked for only now, when there is something to attach and healing is on.
  if (JkFirstShp(tt, &first) != 0) Stop(kFile, __LINE__);
  for (int s : attach) {
    if (JkShpAtchShl(tt, first, s) != 0) Stop(kFile, __LINE__);
  }
}

}  // namespace

void FatalErrChkShells(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->tbl_shell);
  if (n == 0) {
    PuErrSet(1, 502, tt);
    return;
  }
  // The shell is fetched anew at each call, so every pass judges it by its present state, after
  // what earlier passes have changed.
  auto checked = [&](int s) { return Checked(FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s), level); };
  for (int s = 0; s < n; ++s) {
    if (!checked(s)) continue;
    CheckFaceList(tt, s, heal);
    Poll(kFile, __LINE__);
  }
  for (int s = 0; s < n; ++s) {
    if (!checked(s)) continue;
    CheckShellRecord(tt, s, heal);
    Poll(kFile, __LINE__);
  }
  Reach reach;
  for (int s = 0; s < n; ++s) {
    if (!checked(s)) continue;
    reach.Check(tt, s);
    Poll(kFile, __LINE__);
  }
  // This runs after the links were mended and before the nest check, so that attached orphans are
  // part of the shape's tree when it is checked. It ignores the level, since being outside all
  // shapes shows only over the whole table.
  CheckOrphans(tt, heal);
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    // From here the test is turned round: deleted shells are the ones looked at, for faces that
    // outlived them.
    if (shl->mod != JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
      if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
      PuErrSet(3, 506, tt, s, f);
      const JsXRef2 ref{s, f};
      if (heal && JkFaceDel(tt, &ref, &shl) != 0) Stop(kFile, __LINE__);
    }
    Poll(kFile, __LINE__);
  }
  for (int h = 0; h < JkTtCount(tt->tbl_shape); ++h) {
    JsShape* shp = FetchOr<JsShape>(tt->tbl_shape, h, tt, kFile, __LINE__, 401, h);
    if (shp->mod == JK_TT_DELETED || shp->shl_indx < 0) continue;
    if (JkShlChkNest(tt, shp->shl_indx, heal) != 0) Stop(kFile, __LINE__);
  }
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (!Checked(shl, level) || shl->shl_in < 0) continue;
    int steps = 0;
    for (int in = shl->shl_in; in >= 0; ++steps) {
      // More steps than there are shells can only mean a cycle along shl_nxt.
      if (steps > JkTtCount(tt->tbl_shell)) Stop(kFile, __LINE__);
      JsShell* inner = FetchOr<JsShell>(tt->tbl_shell, in, tt, kFile, __LINE__, 501, in);
      // Shells nest one level deep here, so an inner shell may hold none. The error names the
      // shell nested too deep, not the one that holds it.
      if (inner->shl_in != -1) PuErrSet(3, 514, tt, inner->shl_in);
      in = inner->shl_nxt;
    }
    Poll(kFile, __LINE__);
  }
}

void FatalErrChkShapes(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->tbl_shape);
  if (n == 0) {
    PuErrSet(1, 402, tt);
    return;
  }
  // This chooses which shape is kept as first. With live shapes 0, 1 and 2, all checked, it is 0
  // when set, and 1 and 2 are then reported as 409; when not set it is 2, and nothing after it
  // remains.
  const bool firstWins = JgFtrVersion >= 2000;
  int first = -1;
  for (int h = 0; h < n; ++h) {
    JsShape* shp = FetchOr<JsShape>(tt->tbl_shape, h, tt, kFile, __LINE__, 401, h);
    if (shp->mod == JK_TT_DELETED) continue;
    if (level == 0 && !firstWins && shp->mod == JK_TT_UN_MODIFIED) continue;
    StateTest(shp, tt, 405, h);
    DbIdxTest(shp, tt, 406, h);
    // The order of the two tests matters. With heal, a dead link gives 407, is cleared, then gives
    // 408 and the shape is deleted; without heal the index stays and only 407 is reported.
    if (shp->shl_indx >= 0 && !LiveShell(tt, shp->shl_indx)) {
      PuErrSet(3, 407, tt, h);
      if (heal) {
        shp->shl_indx = -1;
        JkTtTouch(shp);
      }
    }
    if (shp->shl_indx < 0) {
      PuErrSet(3, 408, tt, h);
      if (heal) {
        if (JkShapeDel(tt, h) != 0) Stop(kFile, __LINE__);
        // A shape just deleted must not become first, or the others would be merged into it.
        continue;
      }
    }
    if (first < 0 || !firstWins) first = h;
    Poll(kFile, __LINE__);
  }
  if (n < 2 || first < 0) return;
  for (int h = first + 1; h < JkTtCount(tt->tbl_shape); ++h) {
    JsShape* shp = FetchOr<JsShape>(tt->tbl_shape, h, tt, kFile, __LINE__, 401, h);
    if (shp->mod == JK_TT_DELETED) continue;
    PuErrSet(3, 409, tt, h);
    // Only a positive result stops the check; zero and negative ones go on to the next shape.
    if (heal && JkShapeMergeFix(tt, first, h) > 0) Stop(kFile, __LINE__);
    // The fetch is made for its check alone: the kept shape must still be readable after the
    // merge.
    FetchOr<JsShape>(tt->tbl_shape, first, tt, kFile, __LINE__, 401, first);
  }
}

}  // namespace fatalchk
