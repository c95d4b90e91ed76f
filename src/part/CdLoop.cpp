// The loop object's queries: its links, its coedges and their curves, its
// box and centre, the walks over its loop tree, the profile export, the
// ordering of loop points and the writing from a table loop.
#include "part/CdLoop.h"

#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "access/CdErr.h"
#include "access/CdVersion.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmClass.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "part/TtChkReport.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db::Topo;

namespace {

using R = JsCdLoop;
constexpr int kVersionKeyWeight = 1100;  // from: the second coordinate is weighted in the key
constexpr double kKeyWeight = 0.3823659824652364;
constexpr int kCrvKinds[] = {JK_CRV_CIRCLE, JK_CRV_CIRCLE3, JK_CRV_CIRCLE2};

// Copies the record out, so the walks hold no pointer into the document while they send messages
// or call other queries. A non-loop raises the class error here; callers that want a quiet miss
// call Copy with false instead.
bool Rec(int index, R* out) { return Copy<R>(index, kCdLoopClass, out); }

// Releases n curve records and the array.
void FreeCurves(JsNurbCurv** curves, int n) {
  // Purges what the records hold, then frees the block they stand in. n may be less than the
  // number allocated, so a half-filled array is released by passing the records made so far. A
  // null array is accepted.
  for (int k = 0; *curves && k < n; ++k) JkCrvPurge(&(*curves)[k]);
  JkMemFree(reinterpret_cast<void**>(curves));
}

// The coedges of the ring from the group's first coedge along the next
// links: false when a link names no coedge or the walk exceeds bound.
bool Ring(int group, int bound, std::vector<int>* ring) {
  ring->clear();
  int first = -1;
  // A failed lookup and a group without coedges both answer true with an empty ring. Callers that
  // need to tell a damaged group from an empty one compare the ring's size with the group's count.
  if (OmGrpFirstByClass(group, kCdPedgeClass, &first) != 0 || first < 1) return true;
  int at = first;
  do {
    // Tested before the push, so a ring of exactly bound coedges still passes. It also ends a
    // chain that never returns to its start: 1, 2, 3 and back to 2 stops at bound 3 with false.
    if (static_cast<int>(ring->size()) >= bound) return false;
    JsCdPedge p{};
    if (!Copy<JsCdPedge>(at, kCdPedgeClass, &p, false)) return false;
    ring->push_back(at);
    at = p.next;
  } while (at != first);
  return true;
}

// The loops of a tree from loop in pre-order (the loop, its inner subtree,
// its next loops); false when the tree comes back to a loop it visited.
// visit(loop) answering false ends the walk early (true is answered).
// withInner / withNext false leave out the inner or the next loops at
// every level.
template <class Visit>
bool Preorder(int loop, Visit visit, bool withInner = true, bool withNext = true) {
  // An explicit stack replaces recursion, so a deep or long loop tree does not use up the call
  // stack.
  std::vector<int> stack;
  std::unordered_set<int> seen;
  if (loop >= 1) stack.push_back(loop);
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    if (!seen.insert(at).second) return false;
    R r{};
    if (!Rec(at, &r)) return false;
    // Ending early counts as success here. A visitor that stops because of an error must therefore
    // keep its own status, and its caller must look at that status before this answer.
    if (!visit(at, r)) return true;
    // The next loop is pushed first so that the inner one is popped first. Loop 1 with inner 2 and
    // next 3, where 2 has next 4, is visited as 1, 2, 4, 3.
    if (withNext && r.nextOuter >= 1) stack.push_back(r.nextOuter);
    if (withInner && r.firstInner >= 1) stack.push_back(r.firstInner);
  }
  return true;
}

}  // namespace

namespace Halvern::Tarvo::Db::Topo {
int GroupCoedges(int group, int* count, int** members) {
  *count = 0;
  *members = nullptr;
  // A loop that has no coedges yet has group -1, which counts as an empty list and not as an
  // error.
  if (group < 1) return 0;
  return OmGrpListByClass(group, kCdPedgeClass, count, members);
}
}  // namespace Halvern::Tarvo::Db::Topo

void CdPrfLoopListFree(JsCdPrfLoopList* list) {
  if (!list) return;
  for (int k = 0; list->entries && k < list->count; ++k) FreeCurves(&list->entries[k].crvs, list->entries[k].ncrv);
  JkMemFree(reinterpret_cast<void**>(&list->entries));
  list->capacity = list->count = 0;
}

int CdLoopInqFace(int loop, int* face) {
  if (!face) return DbErrLog(kDbErrNullArg, "CdLoopInqFace");
  *face = -1;
  R r{};
  if (!Rec(loop, &r)) return 1;
  *face = r.face;
  return 0;
}

int CdLoopInqLpNxt(int loop, int* next) {
  if (!next) return DbErrLog(kDbErrNullArg, "CdLoopInqLpNxt");
  *next = -1;
  R r{};
  if (!Rec(loop, &r)) return 1;
  *next = r.nextOuter;
  return 0;
}

int CdLoopInqLpIn(int loop, int* inner) {
  if (!inner) return DbErrLog(kDbErrNullArg, "CdLoopInqLpIn");
  *inner = -1;
  R r{};
  if (!Rec(loop, &r)) return 1;
  *inner = r.firstInner;
  return 0;
}

int CdLoopInqPedge(int loop, int* group) {
  if (!group) return DbErrLog(kDbErrNullArg, "CdLoopInqPedge");
  *group = -1;
  R r{};
  if (!Copy<R>(loop, kCdLoopClass, &r, false)) return 1;
  *group = r.pedgeGrp;
  return 0;
}

int CdLoopInqCrvs(int loop, int* count, JsNurbCurv** curves) {
  if (!count || !curves) return DbErrLog(kDbErrNullArg, "CdLoopInqCrvs");
  *count = 0;
  *curves = nullptr;
  R r{};
  if (!Rec(loop, &r)) return 1;
  return CdLoopCrvs(r.pedgeGrp, count, curves);
}

int CdLoopCrvs(int group, int* count, JsNurbCurv** curves) {
  if (!count || !curves) return DbErrLog(kDbErrNullArg, "CdLoopCrvs");
  *count = 0;
  *curves = nullptr;
  try {
    int n = 0;
    int* members = nullptr;
    // The member list is wanted only for its count. The order of the curves comes from the ring,
    // since the group's order need not follow the next links.
    if (int st = GroupCoedges(group, &n, &members)) return st;
    JkMemFree(reinterpret_cast<void**>(&members));
    if (n == 0) return 0;
    std::vector<int> ring;
    // The count serves as bound and as required length. In a group of 4, a ring that closes after
    // 3 coedges is refused just as one that does not close within 4.
    const bool whole = Ring(group, n, &ring) && static_cast<int>(ring.size()) == n;
    JsNurbCurv* arr = nullptr;
    if (!whole) {
      CdErrInt(kDbErrLoopWalk, group);
      return 1;
    }
    if (int st = JkMemAlloc(static_cast<size_t>(n) * sizeof(JsNurbCurv), reinterpret_cast<void**>(&arr))) return st;
    std::memset(static_cast<void*>(arr), 0, static_cast<size_t>(n) * sizeof(JsNurbCurv));
    for (int k = 0; k < n; ++k) {
      JsObjHandle p{ring[static_cast<size_t>(k)], nullptr, 0};
      JsNurbCurv* c = nullptr;
      if (CdPedgeGetNrb2(&p, &c) != 0 || !c) {
        // Only the k records already moved in are purged; the rest of the array holds nothing yet.
        FreeCurves(&arr, k);
        CdErrInt(kDbErrLoopWalk, group);
        return 1;
      }
      arr[k] = *c;  // the record's arrays move into the array
      // Frees the record's own block and nothing more, because arr[k] now owns its arrays.
      // CdLoopUvBox keeps nothing of the curve and so uses JkCrvFree.
      JkMemFree(reinterpret_cast<void**>(&c));
    }
    *count = n;
    *curves = arr;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLoopCrvs");
  }
}

int CdLoopTravPedges(JsObjHandle* loop, JsObjMsg* request) {
  if (!loop || !request) return DbErrLog(kDbErrNullArg, "CdLoopTravPedges");
  const R* r = Quiet<R>(loop, kCdLoopClass);
  if (!r) return 0;
  int n = 0;
  int* members = nullptr;
  if (int st = GroupCoedges(r->pedgeGrp, &n, &members)) return st;
  int st = 0;
  // Runs in group order over a list fetched beforehand. A failure ends the loop but still passes
  // the release of the list below.
  for (int k = 0; k < n && st == 0; ++k) st = OmDocObjMsgIdx(JgOm, Bin(), members[k], request);
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

int CdLoopGetPedges(int group, JsOmList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdLoopGetPedges");
  try {
    std::vector<int> ring;
    // The result is held back until the coedges found have been added, so a broken ring still
    // delivers the part that was walked.
    const bool ok = Ring(group, kCdLoopPedgeMax, &ring);
    for (int p : ring) {
      if (OmAddToList(list, p) != 0) return 1;
    }
    return ok ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdLoopGetPedges");
  }
}

int CdLoopPedgeList(int loop, int* count, int** coedges) {
  if (!count || !coedges) return DbErrLog(kDbErrNullArg, "CdLoopPedgeList");
  *count = 0;
  *coedges = nullptr;
  R r{};
  if (!Rec(loop, &r)) return 1;
  return GroupCoedges(r.pedgeGrp, count, coedges);
}

int CdLoopUvBox(int loop, double box[4]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdLoopUvBox");
  try {
    // Set up before anything can fail. A loop without coedges answers 0 with the box just as this
    // call leaves it.
    JkBndBoxInit(2, box);
    R r{};
    if (!Rec(loop, &r)) return 1;
    int n = 0;
    int* members = nullptr;
    if (int st = GroupCoedges(r.pedgeGrp, &n, &members)) return st;
    JkMemFree(reinterpret_cast<void**>(&members));
    std::vector<int> ring;
    // The same agreement between ring and group that CdLoopCrvs demands, checked before the first
    // curve is merged. A curve that fails later leaves the box covering only the curves before it.
    if (!Ring(r.pedgeGrp, n, &ring) || static_cast<int>(ring.size()) != n) {
      CdErrInt(kDbErrLoopBoxWalk, loop);
      return 1;
    }
    for (int p : ring) {
      JsObjHandle h{p, nullptr, 0};
      JsNurbCurv* c = nullptr;
      if (CdPedgeGetNrb2(&h, &c) != 0 || !c) {
        CdErrInt(kDbErrLoopBoxWalk, loop);
        return 1;
      }
      const int st = JkCrvMrgExtremumBox(c, box);
      JkCrvFree(&c);
      if (st != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdLoopUvBox");
  }
}

int CdLoopUvCentre(int loop, double point[2]) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdLoopUvCentre");
  point[0] = point[1] = 0.0;
  int n = 0;
  JsNurbCurv* curves = nullptr;
  if (int st = CdLoopInqCrvs(loop, &n, &curves)) return st;
  double su = 0.0, sv = 0.0;
  int taken = 0;
  for (int k = 0; k < n; ++k) {
    const JsNurbCurv& c = curves[k];
    // For a rational curve the stride counts the weight as well: stride 3 gives two coordinates
    // and a weight.
    const int dim = c.stride - c.rational;
    // Leaving out the last point counts each shared corner once. Four lines round (0,0), (4,0),
    // (4,2), (0,2) give four points and the centre (2,1).
    for (int i = 0; i + 1 < c.ncp; ++i) {
      const double* cp = c.cps + static_cast<ptrdiff_t>(i) * c.stride;
      // Rational points are stored multiplied by their weight, so (6, 4) with weight 2 stands for
      // (3, 2).
      const double w = c.rational ? cp[c.stride - 1] : 1.0;
      su += cp[0] / w;
      sv += dim >= 2 ? cp[1] / w : 0.0;
      ++taken;
    }
  }
  // Released before the test for no points, so both exits leave nothing behind.
  FreeCurves(&curves, n);
  if (taken == 0) return 1;
  point[0] = su / taken;
  point[1] = sv / taken;
  return 0;
}

int CdLoopCrvIsKind(int loop, const int* which, int* count) {
  if (!count) {
    DbErrLog(kDbErrNullArg, "CdLoopCrvIsKind");
    return kCdLoopCrvIsKindFailed;
  }
  int n = 0;
  JsNurbCurv* curves = nullptr;
  *count = 0;
  if (CdLoopInqCrvs(loop, &n, &curves) != 0) return kCdLoopCrvIsKindFailed;
  *count = n;
  const int at = which ? *which : 0;
  int answer = 0;
  // A number outside the curves is no failure: the answer stays 0, and *count already tells how
  // many there are.
  if (at >= 0 && at < n) {
    for (int kind : kCrvKinds) answer |= curves[at].kind == kind ? 1 : 0;
  }
  FreeCurves(&curves, n);
  return answer;
}

int CdLoopTreeCount(int loop, int stop, int* counter) {
  if (!counter) return DbErrLog(kDbErrNullArg, "CdLoopTreeCount");
  try {
    // The stop loop is tested before it is counted. Loop 1 with inner 2 and next 3, stopped at 3,
    // adds 2. The counter is added to and not reset, so the caller sets its start value.
    const bool ok = Preorder(loop, [&](int at, const R&) {
      if (at == stop) return false;
      ++*counter;
      return true;
    });
    return ok ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdLoopTreeCount");
  }
}

int CdLoopMsgEdges(int loop, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdLoopMsgEdges");
  if (loop < 1) return 0;
  try {
    int st = 0;
    // A failure is kept in st and ends the walk by answering false, which Preorder reports as
    // success. That is why st is tested before ok after the walk.
    const bool ok = Preorder(loop, [&](int, const R& r) {
      int n = 0;
      int* members = nullptr;
      if ((st = GroupCoedges(r.pedgeGrp, &n, &members)) != 0) return false;
      for (int k = 0; k < n && st == 0; ++k) {
        JsCdPedge p{};
        // Coedges that cannot be read, or that have no edge, are passed over quietly. An edge used
        // by two coedges of the tree gets the message twice.
        if (Copy<JsCdPedge>(members[k], kCdPedgeClass, &p, false) && p.edge >= 1) {
          st = OmDocObjMsgIdx(JgOm, Bin(), p.edge, msg);
        }
      }
      JkMemFree(reinterpret_cast<void**>(&members));
      return st == 0;
    });
    if (st != 0) return st;
    return ok ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdLoopMsgEdges");
  }
}

int CdLoopGetEdges(int loop, JsOmList* list, int withInner, int withNext) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdLoopGetEdges");
  if (loop < 1) return 0;
  try {
    int st = 0;
    const bool ok = Preorder(
        loop,
        [&](int, const R& r) {
          int n = 0;
          int* members = nullptr;
          if ((st = GroupCoedges(r.pedgeGrp, &n, &members)) != 0) return false;
          for (int k = 0; k < n && st == 0; ++k) {
            int edge = -1;
            // Unlike in CdLoopMsgEdges, a coedge whose edge cannot be read ends the walk with that
            // status. Only a missing edge, below 1, is passed over.
            if ((st = CdPedgeInqEdge(members[k], &edge)) == 0 && edge >= 1) st = OmAddToList(list, edge);
          }
          JkMemFree(reinterpret_cast<void**>(&members));
          return st == 0;
        },
        withInner != 0, withNext != 0);
    if (st != 0) return st;
    return ok ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdLoopGetEdges");
  }
}

int CdLoopAddNew(JsObjHandle* owner, JsObjHandle* handle) {
  (void)owner;  // objects belong to the active bin; the owner links the loop itself
  // The answers here are truth values, 1 for success, so the logged error is followed by 0 and its
  // status is not handed on.
  if (!handle) {
    DbErrLog(kDbErrNullArg, "CdLoopAddNew");
    return 0;
  }
  *handle = JsObjHandle{-1, nullptr, 0};
  int idx = -1;
  if (CdLoopCreate(&idx) != 0 || idx < 1) return 0;
  handle->idx = idx;
  return OmUpdHandle(handle) == 0 ? 1 : 0;
}

int CdLoopAddCoedge(JsObjHandle* loop, JsObjHandle* coedge, int word) {
  if (!loop || !coedge) return DbErrLog(kDbErrNullArg, "CdLoopAddCoedge");
  try {
    // Both classes are checked before the first change, so a wrong handle changes neither object.
    if (!Err<JsCdPedge>(coedge, kCdPedgeClass) || !Err<R>(loop, kCdLoopClass)) return 1;
    int g = static_cast<const R*>(loop->obj->record)->pedgeGrp;
    if (g < 1) {
      // The coedge starts the group: the loop is marked first, so a refused
      // mark leaves the loop and the coedge as they were.
      if (!Touch<R>(loop)) return 1;
      // With g below 1 the add makes a new group and returns its number in g. The handle is
      // refreshed before the record is written through it, since the group was added after the
      // loop was marked.
      if (OmGrpAdd2(&g, coedge->idx) != 0 || OmUpdHandle(loop) != 0) return 1;
      static_cast<R*>(loop->obj->record)->pedgeGrp = g;
    } else if (OmGrpAdd2(&g, coedge->idx) != 0) {
      return 1;
    }
    // Comes last, so the coedge names the loop only once it is in the loop's group.
    return CdCoedgeSetLoopRef(coedge, loop->idx, word) == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdLoopAddCoedge");
  }
}

int CdLoopInqFlds(int index, int* inner, int* next) {
  if (!inner || !next) return DbErrLog(kDbErrNullArg, "CdLoopInqFlds");
  if (index < 1) return 0;
  R r{};
  if (!Rec(index, &r)) return 1;
  *inner = r.firstInner;
  *next = r.nextOuter;
  return 0;
}

int CdLoopFindCoedge(int loop, int id, int* steps) {
  if (!steps) return DbErrLog(kDbErrNullArg, "CdLoopFindCoedge");
  *steps = 1;
  try {
    R r{};
    if (!Rec(loop, &r)) return 1;
    if (r.pedgeGrp < 1) return 0;
    int first = -1;
    if (OmGrpFirstByClass(r.pedgeGrp, kCdPedgeClass, &first) != 0) return 1;
    if (first < 1) return 0;
    // Along the next links once round the ring; a link that leaves the
    // coedges or a ring that does not come back ends the search unfound.
    int at = first;
    // The bound ends a chain that circles without passing the first coedge again, which the test
    // against first would never notice.
    for (int taken = 0; taken <= kCdPedgeChainMax; ++taken) {
      JsCdPedge p{};
      if (!Copy<JsCdPedge>(at, kCdPedgeClass, &p, false)) return 1;
      // *steps already counts the coedge at hand: in a ring 10, 11, 12 an edge found on 12 gives
      // 3.
      if (p.edge == id) return 0;
      at = p.next;
      if (at == first || at < 1) return 1;
      ++*steps;
    }
    CdErrInt(kDbErrChainRunaway, id);
    return 1;
  } catch (...) {
    return DbErrCaught("CdLoopFindCoedge");
  }
}

namespace {

// Appends an entry with the loop's curves; false (alert for a loop without
// curves) when it cannot be made.
bool AppendEntry(int loop, const R& r, JsCdPrfLoopList* list) {
  JsCdPrfLoopEnt e{0, -1, -1, nullptr};
  if (CdLoopCrvs(r.pedgeGrp, &e.ncrv, &e.crvs) != 0 || e.ncrv == 0) {
    // CdLoopCrvs zeroes the count when it fails, so the alert is raised for unreadable curves as
    // well as for a loop that has none.
    if (e.ncrv == 0) CdErrInt(kDbErrLoopNoCurves, loop);
    return false;
  }
  // Capacity 4 with growStep 4 becomes 8 at the fifth entry. A step of 0 or less counts as 1, so
  // that the new block always has room for the entry.
  if (list->count >= list->capacity) {
    const int grow = list->growStep > 0 ? list->growStep : 1;
    const size_t bytes = static_cast<size_t>(list->capacity + grow) * sizeof(JsCdPrfLoopEnt);
    JsCdPrfLoopEnt* bigger = nullptr;
    if (JkMemAlloc(bytes, reinterpret_cast<void**>(&bigger)) != 0) {
      FreeCurves(&e.crvs, e.ncrv);
      return false;
    }
    // The copy takes the curve pointers along, so the old block is freed without purging any
    // curves.
    if (list->count > 0) std::memcpy(bigger, list->entries, static_cast<size_t>(list->count) * sizeof(JsCdPrfLoopEnt));
    JkMemFree(reinterpret_cast<void**>(&list->entries));
    list->entries = bigger;
    list->capacity += grow;
  }
  list->entries[list->count++] = e;
  return true;
}

}  // namespace

int CdLoopToPrf(int loop, int noInner, JsCdPrfLoopList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdLoopToPrf");
  // Marks where this call's entries begin, so that a failure can take back these and leave the
  // earlier ones.
  const int start = list->count;
  try {
    // Each pending loop names the entry and the link that will hold its
    // position; a loop's next subtree is appended before its inner one.
    struct Pending {
      int loop;
      int owner;  // entry whose link it fills; -1 for the first
      bool inner;
    };
    // The owner is kept as a position and not as a pointer, because AppendEntry may replace the
    // entries block while loops are pending.
    std::vector<Pending> stack{{loop, -1, false}};
    std::unordered_set<int> seen;
    bool ok = true;
    while (ok && !stack.empty()) {
      const Pending at = stack.back();
      stack.pop_back();
      R r{};
      if (!seen.insert(at.loop).second || !Rec(at.loop, &r) || !AppendEntry(at.loop, r, list)) {
        ok = false;
        break;
      }
      const int pos = list->count - 1;
      if (at.owner >= 0) (at.inner ? list->entries[at.owner].inner : list->entries[at.owner].next) = pos;
      // Pushed first and so popped last, the reverse of Preorder. Loop A with inner B and next C
      // gives the entries A 0, C 1, B 2, with A's next 1 and inner 2.
      if (r.firstInner >= 1 && noInner == 0) stack.push_back({r.firstInner, pos, true});
      if (r.nextOuter >= 1) stack.push_back({r.nextOuter, pos, false});
    }
    if (ok) return 0;
  } catch (...) {
    DbErrCaught("CdLoopToPrf");
  }
  // Reached after a refused step and after an exception alike. Only links of entries from start on
  // were filled, so the entries that stay refer to nothing released here. Capacity gained stays
  // with the list.
  for (int k = start; k < list->count; ++k) FreeCurves(&list->entries[k].crvs, list->entries[k].ncrv);
  list->count = start;
  return 1;
}

int CdLoopCmpEntPnt2(const double* p1, const double* p2) {
  if (!p1 || !p2) return DbErrLog(kDbErrNullArg, "CdLoopCmpEntPnt2");
  // The weight can turn the order round. For (a, b) of (1, 2) and (2, 0) the plain keys are 3 and
  // 2, which gives -1; the weighted keys are about 1.76 and 2, which gives 1 if the tolerance is
  // below that gap.
  const double w = CdVersionLessThan(kVersionKeyWeight) ? 1.0 : kKeyWeight;
  const double k1 = p1[1] + w * p1[2];
  const double k2 = p2[1] + w * p2[2];
  if (std::fabs(k2 - k1) >= JgCdLoopOrderTol) return k2 > k1 ? 1 : -1;
  // Two points with equal a and keys within the tolerance give -1 whichever comes first.
  return p2[1] > p1[1] ? 1 : -1;
}

int CdLoopCreate(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdLoopCreate");
  *index = -1;
  if (!Bin()) return DbErrLog(kDbErrNullArg, "CdLoopCreate: no active document");
  try {
    JsCdLoop r{};
    // -1 stands for none in all five fields; the zeros of the initialiser remain only in the box.
    r.tableIdx = r.face = r.nextOuter = r.firstInner = r.pedgeGrp = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof(r));
    head.classWord = OmClassWord(kCdLoopClass, kCdLoopRevision);
    return OmDocObjAdd(JgOm, Bin(), &head, index) == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdLoopCreate");
  }
}

int CdLoopSetFromTt(JsObjHandle* h, JsTtBrepCtx* ctx, const JsLoop* tl, int tableIdx) {
  if (!h || !ctx || !tl) return DbErrLog(kDbErrNullArg, "CdLoopSetFromTt");
  try {
    if (!Err<R>(h, kCdLoopClass)) return 1;
    int face = -1, next = -1, inner = -1;
    int first = 0, end = 0;
    // Without an entry list no face can be found, so the call ends at the alert below.
    if (ctx->ents) {
      if (CdTtBrepEntRange(ctx, kCdClsFace, tl->face_indx.b, &first, &end) != 0) return 1;
      for (int i = first; i < end && face < 0; ++i) {
        JsTtBrepEnt e{};
        if (JkListGet(ctx->ents, i, &e) != 0) return 1;
        // The first fitting entry wins. An entry with -1 in unused fits any face_indx.a, otherwise
        // the two must be equal.
        if (e.cls == kCdClsFace && e.pos == tl->face_indx.b && (e.unused == -1 || e.unused == tl->face_indx.a)) {
          face = e.obj;
        }
      }
    }
    if (face < 0) {
      CdErrInt(kDbErrLoopNoFace, h->idx);
      return 1;
    }
    // Every lookup is finished before Touch marks the loop, so a reference that cannot be mapped
    // leaves the record unmarked and unwritten.
    if (CtxObjOf(ctx, kCdLoopClass, tl->lp_nxt, &next) != 0 || CtxObjOf(ctx, kCdLoopClass, tl->lp_in, &inner) != 0) {
      return 1;
    }
    R* r = Touch<R>(h);
    if (!r) return 1;
    for (int k = 0; k < 4; ++k) r->box[k] = tl->box[k];
    r->face = face;
    r->nextOuter = next;
    r->firstInner = inner;
    r->tableIdx = tableIdx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLoopSetFromTt");
  }
}

int CdLoopTtCompare(void* check, int position, const JsLoop* tl, JsObjHandle* h) {
  if (!tl || !h) return DbErrLog(kDbErrNullArg, "CdLoopTtCompare");
  const R* p = Err<R>(h, kCdLoopClass);
  if (!p) return 1;
  // The values compared are taken from a copy, as the reports below are handed h itself.
  const R r = *p;
  // Differences go into check alone. The answer stays 0 for a loop that does not match, so the
  // caller has to read the report.
  TtChkReportIdx(check, position, r.tableIdx, h);
  TtChkReportRef(check, r.nextOuter, -1, tl->lp_nxt, "next-outer-loop", h);
  TtChkReportRef(check, r.firstInner, -1, tl->lp_in, "first-inner-loop", h);
  return 0;
}
