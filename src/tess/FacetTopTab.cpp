// The table facetter JkFacetTopTab: the three passes over a table's faces,
// the collection of each face's facets, the output check and repair, and
// the release of what the passes hang on the faces.
#include "tess/FacetTopTab.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "common/JkException.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "table/TableHooks.h"
#include "table/TtUtil.h"
#include "tess/CellTri.h"
#include "tess/EdgBndMatch.h"
#include "tess/FaceDivIso.h"
#include "tess/FaceGridNodes.h"
#include "tess/FaceLoopTurn.h"
#include "tess/FaceTri.h"
#include "tess/FacetClose.h"
#include "tess/FacetPrompt.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/IsoCrossNodes.h"
#include "tess/StlRepair.h"
#include "tess/StlVerify.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"
#include "tess/TriCellsDrive.h"

namespace {

constexpr double kSmallFactor = 1e-7;
constexpr double kMinLength = 1e-9;
constexpr int kBadEvents = 102;  // a face whose pre-edge events failed: left out
constexpr int kLookupFailed = 110;
constexpr int kRangeGrow = 16;
constexpr int kFacetGrow = 256;
constexpr int kKeyedList = 0;  // the per-face and range lists are keyed by face

// What the passes keep of one face taking part.
struct FaceState {
  int noInner = 0;
  bool prepared = false;  // its FaceRep hangs on it (until released)
  FaceLoopTurn turn;
};

struct Run {
  double t = 0, small = 0;
  JsApplTopTable* tt = nullptr;
  int perFace = 0;
  JsListObj* perFaceList = nullptr;
  JsListObj* facetList = nullptr;
  JsListObj* rangeList = nullptr;
  std::map<std::pair<int, int>, FaceState> faces;  // {shell, face} of every face reached in pass 1
  int total = 0;                                   // N, the faces of the live shells
  bool anyFailed = false;
};

using ttutil::FaceAt;
using ttutil::ShellAt;

// Whether the face takes part, and its per-face value.
bool TakesPart(Run& r, const JsXRef2& face, int* noInner) {
  *noInner = 0;
  if (!r.perFace) return true;
  const int db = JcTtFcHndl(r.tt, face).dbIdx();
  void* rec = nullptr;
  if (db < 0 || JkListGetPtr(r.perFaceList, db, &rec) != 0 || !rec) return false;
  const auto* v = static_cast<const JsFacetFaceVal*>(rec);
  if (v->key != db) return false;
  *noInner = v->noInner;
  return true;
}

// Calls fn(face ref, record, state) for every live face of every live
// shell that takes part; a non-zero answer of fn ends the walk with it.
template <class Fn>
int ForFaces(Run& r, Fn fn) {
  const int shells = JkTtCount(r.tt->tbl_shell);
  for (int s = 0; s < shells; ++s) {
    JsShell* shl = ShellAt(r.tt, s);
    if (!shl) return kLookupFailed;
    if (shl->mod == JK_TT_DELETED) continue;
    const int n = JkTtCount(shl->list_face);
    for (int f = 0; f < n; ++f) {
      shl = ShellAt(r.tt, s);
      JsFace* fc = shl ? FaceAt(shl, f) : nullptr;
      if (!fc) return kLookupFailed;
      if (int st = fn(JsXRef2{s, f}, fc)) return st;
    }
  }
  return 0;
}

void ProgressPerPart(Run& r, int k, bool third) {
  if (JgCrtStlPrt < 0) JgCrtStlPrt = 0;
  const int p = JgCrtStlPrt, n = std::max(r.total, 1);
  int value = 95;
  if (p < JgStlPrtNum) {
    value =
        third ? ((((2 * p + 1) * n + k) * 40 / n) / JgStlPrtNum + 15) : (((k + 2 * p * n) * 40 / n) / JgStlPrtNum + 15);
  }
  JkProgress(value);
}

// Whether the pre-edge events failed for want of memory.
bool OutOfMemory(const JK::JkException& e) {
  if (e.file() != kGenPreEdgEventsUnit) return false;
  return e.line() == kGenEvLineNodes || e.line() == kGenEvLineBndPnts || e.line() == kGenEvLineList;
}

// Pass 1 for one face: the FaceRep hung on it, its pre-edge events and its
// division at isolines.
int FaceFacetPrep(const double* tol, JsApplTopTable* tt, const JsXRef2& face, double t, int noInner, FaceState& state) {
  const double work = std::min(t, JgTolPoint);
  const double small = work * kSmallFactor;
  JsFace* fc = JcTtFcHndl(tt, face).entPtrNE();
  if (!fc) return kLookupFailed;
  FaceRep* rep = nullptr;
  if (JkMemAlloc(sizeof(FaceRep), &rep) != 0) return TessErrLog(TESS_ERR_NO_MEMORY, "JkFacetTopTab");
  std::memset(static_cast<void*>(rep), 0, sizeof *rep);
  fc->app.data = rep;
  state.prepared = true;
  // Loops that cannot be turned to the face's side give no boundary either.
  bool events = state.turn.Turn(tt, fc) == 0;
  try {
    if (events) GenPreEdgEvents(1, tt, &face, noInner, work, 2 * small, 2 * small);
  } catch (const JK::JkException& e) {
    // Memory running out is no bad loop: it ends the run.
    if (OutOfMemory(e)) return TessErrLog(TESS_ERR_NO_MEMORY, "JkFacetTopTab");
    events = false;
  }
  if (!events) {
    FacetBadLoopPrompt(tt, face, "ERROR");
    TessErrLog(TESS_ERR_FACE_EVENTS, "JkFacetTopTab");
    return kBadEvents;
  }
  const double settings[2] = {*tol, 0.0};
  try {
    FaceDivIso(settings, tt, &face, noInner);
  } catch (const JK::JkException&) {
    JkErrLogFmt(JkTessErrID(), TESS_ERR_FACE_DIV, "", 0, face.b);
    return kFacetTopDivision;
  }
  return IsoShiftOffStraightPEs(JcTtFcHndl(tt, face).entPtr(), tt);
}

// Releases what the passes hung on one face and puts its loops back.
void FaceRelease(JsApplTopTable* tt, const JsXRef2& face, FaceState& state) {
  if (!state.prepared) return;
  state.turn.Restore(tt);
  FaceFacetDataFree(tt, &face, state.noInner);
  state.prepared = false;
}

// Records the face's facets, those after the previously recorded face's, in
// the range list at the face's index within its shell (a range the slot
// held, from another shell's face of that index, is freed first).
int FaceFacetsCollect(int faceIdx, int prevLast, JsTriCellsParams* params, JsListObj** ranges) {
  JsListObj* facets = params->fac.facets;
  JsFacetRange rec{nullptr, prevLast + 1, facets->count - 1, 0};
  rec.count = rec.last - rec.first + 1;
  if (rec.count > 0) {
    if (JkMemAlloc(sizeof(JsStlFacet) * static_cast<size_t>(rec.count), &rec.facets) != 0) {
      return TessErrLog(TESS_ERR_NO_MEMORY, "FaceFacetsCollect");
    }
    for (int i = 0; i < rec.count; ++i) {
      if (int st = JkListGet(facets, rec.first + i, &rec.facets[i])) {
        JkMemFree(&rec.facets);
        return st;
      }
    }
  }
  void* old = nullptr;
  if (JkListGetPtr(*ranges, faceIdx, &old) == 0 && old) JkMemFree(&static_cast<JsFacetRange*>(old)->facets);
  if (int st = JkListSet(*ranges, faceIdx, &rec)) {
    JkMemFree(&rec.facets);
    return st;
  }
  return 0;
}

// Whether pass 3 takes the shell.
int ShellShows(Run& r, int s, const JsShell* shl, int allShells, bool* shows) {
  *shows = true;
  if (allShells) return 0;
  if (shl->is_blanked) {
    *shows = false;
    return 0;
  }
  if (!JkDbInqShellVis) return 0;
  int visible = 1;
  if (int st = JkDbInqShellVis(r.tt, s, &visible)) return st;
  *shows = visible != 0;
  return 0;
}

// Pass 3 for one face: its grid nodes and its triangles appended to the
// facet list. 0, or 1 when a step failed or threw.
int FaceTriangulate(Run& r, const JsXRef2& face, JsTriCellsParams* params) {
  try {
    JsFace* fc = JcTtFcHndl(r.tt, face).entPtr();
    if (FaceRepSortIsoNodes(fc) != 0 || FaceRepAddGridNodes(r.tt, fc) != 0 || FaceRepSortIsoNodes(fc) != 0) return 1;
    return TriCellsDrive(r.tt, &face, params) == 0 ? 0 : 1;
  } catch (...) {
    TessErrCaught("JkFacetTopTab");
    return 1;
  }
}

// Pass 3 with its progress and escape polling.
int Pass3(Run& r, int allShells, JsTriCellsParams* params) {
  double threshold = 10.0;
  int k = 0;
  int prevLast = -1;
  const int shells = JkTtCount(r.tt->tbl_shell);
  for (int s = 0; s < shells; ++s) {
    JsShell* shl = ShellAt(r.tt, s);
    if (!shl) return kLookupFailed;
    if (shl->mod == JK_TT_DELETED) continue;
    bool shows = true;
    if (int st = ShellShows(r, s, shl, allShells, &shows)) return st;
    if (!shows) continue;
    const int n = JkTtCount(shl->list_face);
    for (int f = 0; f < n; ++f) {
      auto it = r.faces.find({s, f});
      if (it != r.faces.end() && it->second.prepared) {
        const JsXRef2 face{s, f};
        const int before = r.facetList->count;
        if (FaceTriangulate(r, face, params) != 0) {
          // The face contributes nothing: what its cells gave is taken back.
          if (r.facetList->count > before) JkListDelElem(r.facetList, before, r.facetList->count - 1);
          JkErrLogFmt(JkTessErrID(), TESS_ERR_FACE_TRI, "", 0, JcTtFcHndl(r.tt, face).dbIdx());
          FacetBadLoopPrompt(r.tt, face, "WARNING");
          r.anyFailed = true;
        }
        if (r.rangeList) {
          if (int st = FaceFacetsCollect(f, prevLast, params, &r.rangeList)) return st;
          prevLast = r.facetList->count - 1;
        }
      }
      if (JgApplIndicateVerifyOn == 1) {
        const double value = 20.0 + 80.0 * k / std::max(r.total, 1);
        if (value >= threshold) {
          JkProgress(static_cast<int>(value));
          threshold += 5.0;
        }
      } else if (JgStlPrtNum != 0) {
        ProgressPerPart(r, k, true);
      }
      ++k;
      ++JgEscNumChk;
      if ((JgEscNumChk > JgEscMaxChk && JkEscCheck()) || (JgEscapeFlag && !JgEscapeDisable)) return 1;
    }
  }
  return 0;
}

// The output check and repair of the facet list, as the settings ask.
int OutputCheck(JsListObj** list) {
  if (JgFacetUseQuad != 0 || !(JgApplStockLoad || JgApplStlVerify)) return 0;
  int n = 0;
  JsStlFacet* arr = nullptr;
  if (int st = JkListCnvrtArr(static_cast<int>(sizeof(JsStlFacet)), *list, &n, &arr)) return st;
  int capacity = n;
  int st = 0;
  if (JgApplStockLoad && n < kFacetStockRepairMax) {
    st = STLRepairFacets(&n, &capacity, &arr);
  }
  if (st == 0 && JgApplStlFix && !JgApplStockLoad) {
    JkPrintf("Attempting to repair STL facets\n");
    if (STLRepairFacets(&n, &capacity, &arr) != 0) JkPrintf("Problem refining STL facets\n");
  }
  if (st == 0 && JgApplStlVerify && !JgApplStockLoad) {
    JkPrintf("Verifying STL output\n");
    int bad = 0, badTol = 0;
    if (STLVerifyFacets(n, arr, &bad, &badTol) != 0) {
      JkPrintf("Error during STL Verify\n");
    } else if (bad > 0) {
      JkPrintf("STL output is BAD\n");
      JkPrintf("%d unmatched triangles\n", bad);
      JkPrintf("%d unmatched triangles using tolerance\n", badTol);
    } else {
      JkPrintf("STL output is GOOD\n");
    }
  }
  if (st != 0 || n == 0) {
    JkMemFree(&arr);
    return st;
  }
  // The facets go back into a list of their own; the emptied one goes.
  JsListObj* back = nullptr;
  if (int ws = JkListWrapArr(static_cast<int>(sizeof(JsStlFacet)), n, kFacetGrow, arr, &back)) {
    JkMemFree(&arr);
    return ws;
  }
  JkListDel(list);
  *list = back;
  return 0;
}

int Body(const double* tol, Run& r, int nPerFace, const JsFacetFaceVal* values, JsListObj** facets, JsListObj** ranges,
         int allShells) {
  r.t = *tol;
  r.small = r.t * kSmallFactor;
  JsApplTopTable* tt = r.tt;
  if (JkTtCount(tt->tbl_shell) < 1) return 1;
  if (r.perFace) {
    if (nPerFace < 0 || (nPerFace > 0 && !values)) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetTopTab");
    if (int st = JkListMk(kKeyedList, static_cast<int>(sizeof(JsFacetFaceVal)), std::max(nPerFace, 1), 16, 0,
                          &r.perFaceList))
      return st;
    for (int i = 0; i < nPerFace; ++i) {
      if (values[i].key < 0) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetTopTab: a negative face key");
      if (int st = JkListSet(r.perFaceList, values[i].key, &values[i])) return st;
    }
  }
  // N: the faces of every shell that is not DELETED; without such a shell
  // there is nothing to facet.
  bool live = false;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = ShellAt(tt, s);
    if (!shl) return kLookupFailed;
    if (shl->mod == JK_TT_DELETED) continue;
    live = true;
    r.total += JkTtCount(shl->list_face);
  }
  if (!live) return 1;
  // Pass 1.
  int k = 0;
  int st = ForFaces(r, [&](const JsXRef2& face, JsFace* fc) -> int {
    if (JgStlPrtNum != 0 && JgApplIndicateVerifyOn != 1) ProgressPerPart(r, k, false);
    ++k;
    fc->app.data = nullptr;
    int noInner = 0;
    if (!TakesPart(r, face, &noInner) || fc->mod == JK_TT_DELETED) return 0;
    FaceState& state = r.faces[{face.a, face.b}];
    state.noInner = noInner;
    const int prep = FaceFacetPrep(tol, tt, face, r.t, noInner, state);
    if (prep == kBadEvents) {
      // Left out: released now, so that no later step takes it for prepared.
      try {
        FaceRelease(tt, face, state);
      } catch (...) {
        TessErrCaught("JkFacetTopTab");
        state.prepared = false;
        fc->app.data = nullptr;
      }
      return 0;
    }
    if (prep != 0) return prep;
    return JkEscCheck() ? 1 : 0;
  });
  if (st != 0) return st;
  if (int m = TopTabEdgBndMatch(tt, r.perFace, r.perFaceList, r.t, r.small, r.small, 1)) return m;
  // Pass 2.
  for (auto& [key, state] : r.faces) {
    if (!state.prepared) continue;
    const JsXRef2 face{key.first, key.second};
    if (FacePreEdgRepsMk(tt, &face, 0, kCrossModeTable) != 0) {
      TessErrLog(TESS_ERR_DELETED_LOOP, "JkFacetTopTab");
      FacetBadLoopPrompt(tt, face, "ERROR");
      return kFacetTopPreEdges;
    }
  }
  if (int m = TopTabEdgBndMatch(tt, r.perFace, r.perFaceList, r.t, r.small, r.small, 1)) return m;
  if (!facets && !ranges) return 1;
  if (int ls = JkListMk(2, static_cast<int>(sizeof(JsStlFacet)), kFacetGrow, kFacetGrow, 0, &r.facetList)) return ls;
  if (!facets) {
    if (int ls = JkListMk(kKeyedList, static_cast<int>(sizeof(JsFacetRange)), kRangeGrow, kRangeGrow, 0, &r.rangeList))
      return ls;
  }
  JsTriCellsParams params{};
  params.mode = kTriOutFacets;
  params.fac = JsTriOutFacets{kMinLength, r.t, r.facetList};
  if (int p3 = Pass3(r, allShells, &params)) return p3;
  if (facets) {
    if (int cl = FacetListClose(&r.facetList, r.t)) return cl;
    if (int oc = OutputCheck(&r.facetList)) return oc;
    *facets = r.facetList;
    r.facetList = nullptr;
  } else {
    *ranges = r.rangeList;
    r.rangeList = nullptr;
  }
  return r.anyFailed ? kFacetTopFaceFailed : 0;
}

void FreeRanges(JsListObj** list) {
  if (!*list) return;
  auto* recs = static_cast<JsFacetRange*>((*list)->data);
  for (int i = 0; recs && i < (*list)->count; ++i) JkMemFree(&recs[i].facets);
  JkListDel(list);
}

}  // namespace

int JkFacetTopTab(const double* tol, JsApplTopTable* tt, int perFace, int nPerFace, const JsFacetFaceVal* values,
                  JsListObj** facets, JsListObj** ranges, int allShells) {
  if (facets) *facets = nullptr;
  if (ranges) *ranges = nullptr;
  if (!tol || !tt) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetTopTab");
  Run r;
  r.tt = tt;
  r.perFace = perFace;
  int st = 0;
  {
    const JkEscScope esc(-1);
    try {
      st = Body(tol, r, nPerFace, values, facets, ranges, allShells);
    } catch (...) {
      st = TessErrCaught("JkFacetTopTab");
    }
  }
  for (auto& [key, state] : r.faces) {
    try {
      FaceRelease(tt, JsXRef2{key.first, key.second}, state);
    } catch (...) {
      const int caught = TessErrCaught("JkFacetTopTab");
      if (st == 0) st = caught;
    }
  }
  JkListDel(&r.facetList);
  FreeRanges(&r.rangeList);
  JkListDel(&r.perFaceList);
  if (JgStlPrtNum == 0) JkProgress(-1);
  return st == kLookupFailed ? 1 : st;
}
