// Face seeding: the breadth-first growth of a face set from its seeds, the
// neighbour rule of one face by the flags, and the depth-first spread over a
// feature the host recognises.
#include "split/FaceSeed.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "base/ApBase.h"
#include "common/JkException.h"
#include "core/JkEsc.h"
#include "core/JkIntSet.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/EdgGeomUtil.h"
#include "query/EntDbIdx.h"
#include "query/FaceProf.h"
#include "query/RefSet.h"
#include "split/FaceFllt.h"
#include "split/FlltPatch.h"
#include "split/FlltXsect.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"

namespace {

// Grows a set of faces outward from seed faces, crossing shared edges within one shell. The public
// entries all end in Seed, which turns the excluded edges into a set, starts the visited set from
// the blocked faces, and runs one breadth-first queue per seed. For a face taken from the queue,
// SeedNbrs either lets the host's recognition spread over a whole feature or tests the face's
// edges one by one against the flags. Both ways enter a face through the same visited set, so a
// face lands in the result once even when several seeds or edges lead to it. Status codes travel
// up unchanged until Seed folds them to 1, and guard objects release the lists and sets on early
// returns.
constexpr int kRecogKindRound = 3;  // the recognised kind whose first edge must be concave
constexpr int kRecogAngleAt = 200;  // byte of the record's angle (degrees)
constexpr int kRecogSizeAt = 168;   // byte of the record's size word
constexpr int kFlltFlag = 5;        // the fillet flag (and fillet kind) of a fillet face
constexpr int kAttrOwnerSet = 0;    // the owner of the face-set attribute of JkSeedFtrFaces
constexpr int kAttrOwnerKind = 1;   // the owner of the fillet-kind attribute

using ListGuard = tq::OwnedList;
// Owns the visited set. Copying is deleted because two guards holding the same pointer would both
// delete it.
struct RefSetGuard {
  JsListObj* p = nullptr;
  RefSetGuard() = default;
  RefSetGuard(const RefSetGuard&) = delete;
  RefSetGuard& operator=(const RefSetGuard&) = delete;
  ~RefSetGuard() { JkRefSetDel(&p); }
};

// The excluded edges (absent: none).
struct EdgeSet {
  // The destructor purges the set only when made is true, so made must be set right after a
  // successful init. Without excluded edges the set is never initialised and Has answers false
  // without touching it.
  JsIntSet set{};
  bool made = false;
  EdgeSet() = default;
  EdgeSet(const EdgeSet&) = delete;
  EdgeSet& operator=(const EdgeSet&) = delete;
  ~EdgeSet() {
    if (made) JkIntSetPurge(&set);
  }
  bool Has(int e) const { return made && JkIntSetContains(&set, e) != 0; }
};

// The state of one call.
struct Ctx {
  // Nothing here is owned: visited and excluded point at locals of Seed and must outlive this
  // struct. The visited set changes during the spread although the struct is passed as const,
  // since only the pointer is const.
  JsApplTopTable* tt;
  int flags;
  JsListObj* visited;
  const EdgeSet* excluded;
};

// The face's fillet kind: the fillet test, else the patch test.
int FlltKind(JsApplTopTable* tt, int shell, int face) {
  const JsXRef2 f{shell, face};
  const int k = JkFaceIsFllt(tt, &f);
  return k != 0 ? k : JkFcIsFlltPatch(tt, &f);
}

// The face's blend method as stored (or asked for); 1 on failure.
int FlltMethod(JsApplTopTable* tt, int shell, int face, int* method) {
  const JsXRef2 f{shell, face};
  *method = 0;
  return JkFcGtFlltFlg(tt, &f, method);
}

// The fillet flag: the blend method when it is 5, else the patch test.
int FlltFlag(JsApplTopTable* tt, int shell, int face, int* flag) {
  if (int st = FlltMethod(tt, shell, face, flag)) return st;
  const JsXRef2 f{shell, face};
  // A stored method other than 5 is dropped in favour of the patch test. With method 2 and a patch
  // result of 0 the flag is 0, not 2.
  if (*flag != kFlltFlag) *flag = JkFcIsFlltPatch(tt, &f);
  return 0;
}

// The value of the face's first attribute of an owner; false when it has none.
bool AttrValue(JsApplTopTable* tt, int shell, int face, int owner, int* value) {
  const JsXRef2 f{shell, face};
  // Only the first attribute of the owner counts; further ones on the same face are not looked at.
  const JsTtAttr* a = JkFcAttrGet(tt, &f, owner);
  if (!a) return false;
  *value = a->id;
  return true;
}

// The two pre-images of an edge as {loop, pre-edge}; false unless exactly two.
bool TwoImages(JsApplTopTable* tt, int edge, JsXRef2 img[2], int* st) {
  *st = 0;
  JsEdge* e = nullptr;
  if ((*st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return false;
  // A false return with *st at 0 means the edge has some other number of images, for example a
  // border edge with one, and callers skip it. A false return with *st non-zero is a failed query,
  // so callers must check *st before going on.
  if (JkTtCount(e->list_img) != 2) return false;
  for (int k = 0; k < 2; ++k)
    if ((*st = JkListGet(e->list_img, k, &img[k])) != 0) return false;
  return true;
}

// The face across an edge from face f of the shell (-1: none across).
int Across(JsApplTopTable* tt, int face, const JsXRef2 img[2], int* nb) {
  *nb = -1;
  // The images name loops, and the loops name their faces. If both loops belong to the given face,
  // as on a seam, the answer is that face itself; it is already in the visited set by then, so it
  // is not entered again.
  JsLoop* lp[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k)
    if (int st = JkTtGetPtr(tt->tbl_loop, img[k].a, &lp[k])) return st;
  *nb = lp[0]->face_indx.b == face ? lp[1]->face_indx.b : lp[0]->face_indx.b;
  return 0;
}

// Fetches the loop that heads the face, for the first-loop rule and for the check on the first
// edge of a recognised feature.
int FirstLoop(JsApplTopTable* tt, int shell, int face, int* loop) {
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
  *loop = fc->lp_indx;
  return 0;
}

// Whether the edge e (images img) from face f to neighbour n passes the
// flag tests of the general spread, in their order.
int EdgePasses(const Ctx& c, int shell, int f, int fKind, int e, const JsXRef2 img[2], int n, bool* pass) {
  // The flags combine as a conjunction: each set bit can refuse the edge, and an edge that meets
  // no refusal passes. A refusal returns 0 with *pass still false, while a non-zero return is a
  // failed query that ends the whole growth.
  JsApplTopTable* tt = c.tt;
  const int fl = c.flags;
  const JsXRef2 nref{shell, n};
  *pass = false;
  if (fl & (JK_SEED_NO_CNVX0 | JK_SEED_NO_CNVX1)) {
    int cnvx = -1;
    if (int st = JkEdgGetCnvx(tt, e, JgTolAngCos, &cnvx)) return st;
    if ((fl & JK_SEED_NO_CNVX0) && cnvx == 0) return 0;
    if ((fl & JK_SEED_NO_CNVX1) && cnvx == 1) return 0;
  }
  if (fl & JK_SEED_FIRST_LOOPS) {
    int lf = -1, ln = -1;
    if (int st = FirstLoop(tt, shell, f, &lf)) return st;
    if (int st = FirstLoop(tt, shell, n, &ln)) return st;
    // The edge's two images must lie on the head loops of both faces, so an edge on a later loop
    // of either face is not crossed.
    auto onEdge = [&](int lp) { return lp == img[0].a || lp == img[1].a; };
    if (!onEdge(lf) || !onEdge(ln)) return 0;
  }
  if (fl & JK_SEED_FLLT_ONLY) {
    int v = 0;
    if (int st = FlltMethod(tt, shell, n, &v)) return st;
    // The tests run from the stored method to the fillet test to the patch test, and the first
    // non-zero answer admits the neighbour.
    if (v == 0) v = JkFaceIsFllt(tt, &nref);
    if (v == 0) v = JkFcIsFlltPatch(tt, &nref);
    if (v == 0) return 0;
  }
  if (fl & JK_SEED_KIND2) {
    int v = 0;
    if (int st = FlltMethod(tt, shell, n, &v)) return st;
    if (v == 0) v = JkFaceIsFllt(tt, &nref);
    if (v != kFlltFlag) v = JkFcIsFlltPatch(tt, &nref);
    if (v != 2) return 0;
  }
  if (fl & JK_SEED_FLAG5) {
    int v = 0;
    if (int st = FlltFlag(tt, shell, n, &v)) return st;
    if (v != kFlltFlag) return 0;
  }
  if (fl & JK_SEED_ATTR1_NOT5) {
    int v = -1;
    // A neighbour without the attribute is refused, just like one whose value is negative or 5.
    if (!AttrValue(tt, shell, n, kAttrOwnerKind, &v) || v < 0 || v == kFlltFlag) return 0;
    if (JkEdgGetCont(tt, e) < 1) return 0;
  }
  if (fl & JK_SEED_ATTR1_IS5) {
    int v = -1;
    if (!AttrValue(tt, shell, n, kAttrOwnerKind, &v) || v != kFlltFlag) return 0;
  }
  if (fl & JK_SEED_ATTR0_SAME) {
    // Both faces need the attribute, so a current face without one does not spread under this
    // flag. Seeds enter the result without passing through here.
    int vf = 0, vn = 0;
    if (!AttrValue(tt, shell, f, kAttrOwnerSet, &vf) || !AttrValue(tt, shell, n, kAttrOwnerSet, &vn) || vf != vn)
      return 0;
  }
  // fKind can be relied on here because SeedNbrs works it out whenever this flag is set. A current
  // face of another kind is not restricted by this rule.
  if ((fl & JK_SEED_KIND5_FLAG5) && fKind == kFlltFlag) {
    int v = 0;
    if (int st = FlltFlag(tt, shell, n, &v)) return st;
    if (v != kFlltFlag) return 0;
  }
  *pass = true;
  return 0;
}

// Both functions are looked up afresh on each call and may be null, so callers test the pointer
// before using it.
JkSeedRecogFn* RecogFn() { return ApBaseCast<JkSeedRecogFn>(ApBaseGetFunction(ApBase(kJkSeedFnRecog))); }
JkSeedReleaseFn* ReleaseFn() { return ApBaseCast<JkSeedReleaseFn>(ApBaseGetFunction(ApBase(kJkSeedFnRelease))); }

// The depth-first spread over a recognised feature from face: every
// neighbour the host still recognises with the record (every one without a
// recognising function) is entered, and the spread goes on from it at once;
// the stack keeps the order of a recursion.
int RecogNbrs(const Ctx& c, int shell, int face, void* rec, std::vector<int>* nbrs) {
  JkSeedRecogFn* recog = RecogFn();
  struct Frame {
    int face = -1;
    ListGuard edges;
    int pos = 0;
  };
  // A deque builds frames in place and does not move the existing ones when it grows, so each
  // frame's edge list stays with its guard until the frame is popped.
  std::deque<Frame> stack;
  auto push = [&](int f) -> int {
    stack.emplace_back();
    stack.back().face = f;
    return JkFaceGetEdges(c.tt, shell, f, &stack.back().edges.p);
  };
  if (int st = push(face)) return st;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.pos >= JkTtCount(top.edges.p)) {
      stack.pop_back();
      continue;
    }
    if (JkEscPoll()) return 1;
    int e = -1;
    // The position advances before any descent, so the frame resumes at its next edge once the
    // faces below it are finished.
    if (int st = JkListGet(top.edges.p, top.pos++, &e)) return st;
    if (c.excluded->Has(e)) continue;
    JsXRef2 img[2];
    int st = 0;
    if (!TwoImages(c.tt, e, img, &st)) {
      if (st) return st;
      continue;
    }
    int n = -1;
    if ((st = Across(c.tt, top.face, img, &n)) != 0) return st;
    if (recog) {
      int db = -1;
      if ((st = JkFaceGetDbIdx(c.tt, shell, n, &db)) != 0) return st;
      // The same record goes into each call, so a neighbour is judged against the feature
      // recognised at the starting face. The edge flags are not applied on this path; excluded
      // edges and the visited set still are.
      if (recog(JgTolPoint, db, rec) == 0) continue;
    }
    int added = 0;
    if (JkRefSetAdd(c.visited, shell, n, &added) != 0) return 1;
    if (!added) continue;
    nbrs->push_back(n);
    if ((st = push(n)) != 0) return st;
  }
  return 0;
}

// The recognised spread of JkSeedNbrs: *done when the host recognised face
// (the neighbours found then are the whole answer).
int RecogSpread(const Ctx& c, int shell, int face, std::vector<int>* nbrs, bool* done) {
  *done = false;
  JkSeedRecogFn* recog = RecogFn();
  if (!recog) return 0;
  int db = -1;
  if (int st = JkFaceGetDbIdx(c.tt, shell, face, &db)) return st;
  alignas(8) unsigned char rec[kJkSeedRecogRecSize] = {};
  const int32_t none = -1;
  // The host expects -1 in the first four bytes and zeros elsewhere. The fields are copied in and
  // out with memcpy because the record is a raw byte buffer with fixed offsets.
  std::memcpy(rec, &none, sizeof none);
  // An unrecognised face leaves *done false with status 0 and no record to release. From here on,
  // every exit must release the record.
  if (recog(JgTolPoint, db, rec) == 0) return 0;
  JkSeedReleaseFn* release = ReleaseFn();
  int32_t kind = 0;
  double angle = 0.0, size = 0.0;
  std::memcpy(&kind, rec, sizeof kind);
  std::memcpy(&angle, rec + kRecogAngleAt, sizeof angle);
  std::memcpy(&size, rec + kRecogSizeAt, sizeof size);
  // A record of kind 3 with an angle of 180 degrees and a size of practically zero needs a further
  // check: the first edge of the face's head loop must be concave. If it is not, the function
  // returns with *done false and no neighbours added, so SeedNbrs can fall back to the flag rules.
  if (kind == kRecogKindRound && std::fabs(angle - 180.0) < 1e-12 && size < 1e-12) {
    int loop = -1;
    if (int st = FirstLoop(c.tt, shell, face, &loop)) {
      if (release) release(rec);
      return st;
    }
    ListGuard edges;
    int st = JkListMk(2, sizeof(JsXRef2), 5, 5, 0, &edges.p);
    if (st == 0) st = JkLoopGetEdges(c.tt, loop, edges.p);
    JsXRef2 first{-1, -1};
    if (st == 0 && JkTtCount(edges.p) > 0) st = JkListGet(edges.p, 0, &first);
    int cnvx = -1;
    if (st == 0 && first.b >= 0) st = JkEdgGetCnvx(c.tt, first.b, JgTolAngCos, &cnvx);
    if (st != 0 || cnvx != JK_CNVX_CONCAVE) {
      if (release) release(rec);
      return st;
    }
  }
  const int st = RecogNbrs(c, shell, face, rec, nbrs);
  if (release) release(rec);
  *done = st == 0;
  return st;
}

// The new neighbours of face by the flags, each added to the visited set.
int SeedNbrs(const Ctx& c, int shell, int face, std::vector<int>* nbrs) {
  JsApplTopTable* tt = c.tt;
  const int fl = c.flags;
  int kind = 0;
  bool haveKind = false;
  if (fl & (JK_SEED_FLLT_STOP | JK_SEED_SIDE0_STOP | JK_SEED_SIDE1_STOP)) {
    kind = FlltKind(tt, shell, face);
    haveKind = true;
    // The stop rules return success with no neighbours: the face stays in the result but nothing
    // grows from it.
    if ((fl & JK_SEED_FLLT_STOP) && kind != 0) return 0;
    if ((fl & (JK_SEED_SIDE0_STOP | JK_SEED_SIDE1_STOP)) && (kind == 1 || kind == 2)) {
      const JsXRef2 f{shell, face};
      int side = -1;
      // A failed side query counts as side -1, which matches neither stop rule, so the face
      // spreads as usual rather than ending the call.
      if (FlltXsectDirCnvx(tt, &f, &side) != 0) side = -1;
      if ((fl & JK_SEED_SIDE1_STOP) && side == 1) return 0;
      if ((fl & JK_SEED_SIDE0_STOP) && side == 0) return 0;
    }
  }
  if (!haveKind && (fl & (JK_SEED_KIND5_FLAG5 | JK_SEED_RECOG))) kind = FlltKind(tt, shell, face);
  // With JK_SEED_RECOG alone, recognition is tried on any face. Combined with other bits it is
  // tried only on faces of fillet kind 0, and fillet faces go straight to the edge rules below.
  if ((fl & JK_SEED_RECOG) && (fl == JK_SEED_RECOG || kind == 0)) {
    bool done = false;
    if (int st = RecogSpread(c, shell, face, nbrs, &done)) return st;
    // With no other bit set there are no edge rules to fall back on, so an unrecognised face
    // simply has no neighbours.
    if (done || fl == JK_SEED_RECOG) return 0;
  }
  ListGuard edges;
  if (int st = JkFaceGetEdges(tt, shell, face, &edges.p)) return st;
  for (int i = 0; i < JkTtCount(edges.p); ++i) {
    int e = -1;
    if (int st = JkListGet(edges.p, i, &e)) return st;
    if (c.excluded->Has(e)) continue;
    JsXRef2 img[2];
    int st = 0;
    if (!TwoImages(tt, e, img, &st)) {
      if (st) return st;
      continue;
    }
    int n = -1;
    if ((st = Across(tt, face, img, &n)) != 0) return st;
    bool pass = false;
    if ((st = EdgePasses(c, shell, face, kind, e, img, n, &pass)) != 0) return st;
    if (!pass) continue;
    int added = 0;
    // A face is marked visited only after its edge has passed, so a neighbour refused across one
    // edge can still be entered across another edge it shares with this face.
    if (JkRefSetAdd(c.visited, shell, n, &added) != 0) return 1;
    if (added) nbrs->push_back(n);
  }
  return 0;
}

int AppendRef(JsListObj* list, int shell, int face) {
  const JsXRef2 r{shell, face};
  // Writing at the index equal to the current count appends.
  return JkListSet(list, JkTtCount(list), &r);
}

int Seed(JsApplTopTable* tt, JsListObj* seeds, JsListObj* givens, JsListObj* blocked, JsListObj* edges, int flags,
         int limit, JsListObj** result) {
  // JkTtCount is asked before any list is read, so null lists pass as empty ones and the loops
  // below skip them.
  if (JkTtCount(seeds) == 0 && JkTtCount(givens) == 0) return 0;
  EdgeSet excluded;
  if (JkTtCount(edges) > 0) {
    if (JkIntSetInit(&excluded.set) != 0) return 1;
    excluded.made = true;
    for (int i = 0; i < JkTtCount(edges); ++i) {
      int e = -1;
      if (JkListGet(edges, i, &e) != 0 || JkIntSetAdd(&excluded.set, e) != 0) return 1;
    }
    if (JkIntSetOptimize(&excluded.set) != 0) return 1;
  }
  RefSetGuard visited;
  // Starting from the blocked faces makes them look already visited, so the growth needs no
  // separate test for them.
  if (JkRefSetMk(blocked, &visited.p) != 0) return 1;
  ListGuard res;
  if (JkListMk(2, sizeof(JsXRef2), 5, 5, 0, &res.p) != 0) return 1;
  const Ctx c{tt, flags, visited.p, &excluded};
  // Givens go in before the seeds, so they lead the result. A face that is both given and a seed
  // is listed once but still spreads, since the seed loop fills its queue regardless of added.
  for (int i = 0; i < JkTtCount(givens); ++i) {
    if (JkEscPoll()) return 1;
    JsXRef2 g{};
    if (JkListGet(givens, i, &g) != 0) return 1;
    if (g.a < 0 || g.b < 0) continue;
    int added = 0;
    if (JkRefSetAdd(visited.p, g.a, g.b, &added) != 0) return 1;
    if (added && AppendRef(res.p, g.a, g.b) != 0) return 1;
  }
  for (int i = 0; i < JkTtCount(seeds); ++i) {
    if (JkEscPoll()) return 1;
    JsXRef2 s{};
    if (JkListGet(seeds, i, &s) != 0) return 1;
    if (s.a < 0 || s.b < 0) continue;
    int added = 0;
    if (JkRefSetAdd(visited.p, s.a, s.b, &added) != 0) return 1;
    if (added && AppendRef(res.p, s.a, s.b) != 0) return 1;
    // The queue holds bare face indices because growth stays in the seed's shell s.a.
    std::vector<int> queue{s.b};
    size_t pos = 0, levelEnd = 1;
    int level = 0;
    bool stop = false;
    while (pos < queue.size() && !stop) {
      if (JkEscPoll()) return 1;
      // levelEnd marks where the current distance from the seed ends in the queue. With limit 1,
      // the seed is expanded at level 0; then pos equals levelEnd at 1, level becomes 1 and the
      // loop breaks, leaving the seed and its direct neighbours. Limit 0 keeps the seed alone, and
      // a negative limit never matches. Faces found by one recognised spread count as a single
      // level.
      if (pos == levelEnd) {
        ++level;
        levelEnd = queue.size();
      }
      if ((flags & JK_SEED_DEPTH) && level == limit) break;
      const int f = queue[pos++];
      std::vector<int> nbrs;
      if (SeedNbrs(c, s.a, f, &nbrs) != 0) return 1;
      for (int n : nbrs) {
        queue.push_back(n);
        if (AppendRef(res.p, s.a, n) != 0) return 1;
      }
      // The count is tested after all neighbours of a face are appended, so the result can exceed
      // the limit: with limit 3, a lone seed with four new neighbours gives five faces. Givens and
      // the faces of earlier seeds count too, and a later seed is still added and expanded once
      // before the test stops it.
      stop = (flags & JK_SEED_COUNT) && JkTtCount(res.p) >= limit;
    }
  }
  if (JkTtCount(res.p) > 0) {
    *result = res.p;
    // Clearing the guard's pointer passes ownership to the caller; otherwise the guard would
    // delete the list just handed out.
    res.p = nullptr;
  }
  return 0;
}

// A list of JsXRef2 or int made from a vector (null for none or empty).
template <class T>
int FromVector(const std::vector<T>* v, ListGuard* out) {
  if (!v || v->empty()) return 0;
  if (JkListMk(2, sizeof(T), static_cast<int>(v->size()), 5, 0, &out->p) != 0) return 1;
  for (size_t i = 0; i < v->size(); ++i)
    if (JkListSet(out->p, static_cast<int>(i), &(*v)[i]) != 0) return 1;
  return 0;
}

}  // namespace

int JkSeedFaces(JsApplTopTable* tt, JsListObj* seeds, JsListObj* givens, JsListObj* blocked, JsListObj* edges,
                int flags, int limit, JsListObj** result) {
  if (result) *result = nullptr;
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSeedFaces");
  try {
    // Exceptions such as a failed vector allocation are stopped here, after unwinding has released
    // the guards, and become a status.
    return Seed(tt, seeds, givens, blocked, edges, flags, limit, result) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught("JkSeedFaces");
  }
}

int JkSeedFtrFaces(JsApplTopTable* tt, JsListObj* faceSet, JsListObj* seeds, JsListObj** result) {
  if (result) *result = nullptr;
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSeedFtrFaces");
  // The attributes added here, so that exactly these come off again.
  struct Added {
    JsXRef2 face;
    JsTtAttr* attr;
  };
  std::vector<Added> added;
  int st = 0;
  try {
    // Reserving first keeps push_back from allocating, so it cannot throw between attaching an
    // attribute and recording it, which would leave that attribute on the face.
    added.reserve(static_cast<size_t>(JkTtCount(faceSet)));
    for (int i = 0; i < JkTtCount(faceSet) && st == 0; ++i) {
      JsXRef2 f{};
      if ((st = JkListGet(faceSet, i, &f)) != 0) break;
      JsTtAttr* a = JkTtAttr(kAttrOwnerSet, 0, 1);
      if (!a) {
        st = TopoErrLog(TOPO_ERR_NO_MEMORY, "JkSeedFtrFaces");
        break;
      }
      if ((st = JkFcAttrAdd(tt, &f, a)) != 0) {
        // An attribute that could not be attached still belongs to this function, so it is deleted
        // here and not recorded.
        JkTtAttrDel(&a);
        break;
      }
      added.push_back({f, a});
    }
    if (st == 0) st = JkSeedFaces(tt, seeds, nullptr, nullptr, nullptr, JK_SEED_ATTR0_SAME, -1, result);
  } catch (...) {
    st = TopoErrCaught("JkSeedFtrFaces");
  }
  // This runs after the catch, so the attributes come off after success, failure or an exception
  // alike. Removal goes by attribute pointer, which leaves other attributes of the same owner in
  // place.
  for (Added& a : added) JkFcAttrDel(tt, &a.face, a.attr);
  return st == 0 ? 0 : 1;
}

namespace JK::topo {

std::vector<JsXRef2> Face::Seed(JsApplTopTable* tt, const std::vector<JsXRef2>* seeds,
                                const std::vector<JsXRef2>* givens, const std::vector<JsXRef2>* blocked,
                                const std::vector<int>* edges, int flags, int limit) {
  constexpr const char* kFile = "src\\face\\JkSeedFaces";
  constexpr int kLine = 62;
  std::vector<JsXRef2> out;
  bool failed = false;
  {
    ListGuard ls, lg, lb, le, res;
    // The chain stops at the first failure, so the growth runs only when all four input lists were
    // built. A null or empty vector leaves its list null, which JkSeedFaces takes as none.
    failed = FromVector(seeds, &ls) != 0 || FromVector(givens, &lg) != 0 || FromVector(blocked, &lb) != 0 ||
             FromVector(edges, &le) != 0 || JkSeedFaces(tt, ls.p, lg.p, lb.p, le.p, flags, limit, &res.p) != 0;
    for (int i = 0; !failed && i < JkTtCount(res.p); ++i) {
      JsXRef2 r{};
      if (JkListGet(res.p, i, &r) != 0)
        failed = true;
      else
        out.push_back(r);
    }
  }
  if (failed) throw JK::JkException(kFile, kLine);
  return out;
}

}  // namespace JK::topo
