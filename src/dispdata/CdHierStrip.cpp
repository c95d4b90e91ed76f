// The hierarchical strip tree (class 160): creation from a caller's tree
// (undone whole on failure), the queries and walks over a tree (each node
// met once: a stored cycle is refused, not followed), and the handlers.
#include "dispdata/CdHierStrip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "access/CdObjLimits.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "dispdata/DispDataInt.h"
#include "access/CdTargMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdHole.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"
#include "settings/DbPartDispSettings.h"
#include "tess/CdTriStrip.h"

using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdHierStripNode;
constexpr int kCls = kCdHierStripTreeClass;
constexpr int kMaxDepth = 10000;     // the deepest caller's tree taken
constexpr double kSegTol = 1e-12;    // the box slack of the segment walk
// Must differ from every status a visitor can return, since Visit tests for it before it treats a
// non-zero answer as the end of the walk.
constexpr int kPrune = -0x7ffffff0;  // a visit's answer: skip the node's subtree
constexpr int kOutputNoVbo = 5;      // the output mode that draws nothing here
constexpr int kPhaseEdges = 2;
constexpr int kStyleEdges = 2;  // the render style that draws the strips in the edge phase
constexpr int kContextShaded = 1;
constexpr int kMsgClass = 1266, kMsgLeft = 1267, kMsgRight = 1268, kMsgStrips = 1194, kMsgCounts = 1053;

// Copies the record out, so a visitor holds no pointer into the object manager while it makes
// further calls. An index below 1 (the -1 of an absent child) is refused before any lookup.
int Node(int index, R* out) {
  JsObjHandle h{index, nullptr, 0};
  const R* p = index >= 1 ? Of<R>(&h, kCls) : nullptr;
  if (!p) return 1;
  *out = *p;
  return 0;
}

// The tree from root, node first, then the left subtree, then the right;
// f(index, node) answers 0 to go on, kPrune to skip the node's subtree, or
// a value that ends the visit. 1 for a root or child that is not a node;
// 1 (logged) for a node met twice.
template <class F>
int Visit(int root, F f) {
  // An explicit stack instead of recursion, so a deep stored tree costs heap and not call stack.
  std::vector<int> stack{root};
  std::unordered_set<int> seen;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    // This refuses a child shared by two parents as well as a true cycle. The nodes before it have
    // already been given to f, so what f did for them stands.
    if (!seen.insert(i).second) return DbErrLog(kDbErrBadArg, "hierarchical strip tree: a node met twice");
    R n;
    if (Node(i, &n) != 0) return 1;
    const int st = f(i, n);
    if (st == kPrune) continue;
    if (st != 0) return st;
    // The right child goes on the stack first so that the left one comes off first. With root 1,
    // children 2 and 3, and 4 as the left child of 2, the order is 1, 2, 4, 3.
    if (n.right >= 1) stack.push_back(n.right);
    if (n.left >= 1) stack.push_back(n.left);
  }
  return 0;
}

// The strip object's header; 1 when it cannot be read.
int StripHdr(int strips, JsCdFacetHdr* hdr) {
  // After a 0 the caller releases the header with CdFctHdrFree, as the count and the buffer fill
  // do.
  JsObjHandle s{strips, nullptr, 0};
  int form = 0;
  return CdTriStrip2Inq(&s, &form, hdr);
}

// The strips a well formed word list holds (triples: their count); -1 when
// it is not well formed.
int StripCount(int form, const int32_t* w, int n) {
  // Six words of triples give 2 and seven give -1; an empty list gives 0 in either form.
  if (!form) return n % 3 == 0 ? n / 3 : -1;
  int count = 0;
  for (int at = 0; at < n; ++count) {
    // std::abs of INT32_MIN overflows, so that value is turned into 0, which the next test
    // refuses.
    const int len = w[at] == INT32_MIN ? 0 : std::abs(w[at]);
    // n - at - 1 words remain after the length word. For 3 a b c -4 d e f g (nine words), length 3
    // fits in 8 and moves at to 4, length 4 just fits in 4 and moves at to 9, and the count is 2.
    // A length of 2 passes although it makes no triangle.
    if (len < 2 || len > n - at - 1) return -1;
    at += 1 + len;
  }
  return count;
}

// What a create made, deleted again on failure: strip objects with their
// index lists, and nodes.
struct Made {
  std::vector<int> strips, nodes;
  void Undo() {
    for (int s : strips) {
      JsObjHandle h{s, nullptr, 0};
      // The list's index is stored in the strip object's record, so the list must be deleted
      // before the object. The record's presence and size are tested before it is read as a
      // JsCdHierStripRec.
      if (OmUpdHandle(&h) == 0 && h.obj->record && h.obj->size >= static_cast<int>(sizeof(JsCdHierStripRec)))
        OmDocObjDelIdx(JgOm, Bin(), static_cast<const JsCdHierStripRec*>(h.obj->record)->list);
      OmDocObjDelIdx(JgOm, Bin(), s);
    }
    for (int n : nodes) OmDocObjDelIdx(JgOm, Bin(), n);
  }
};

// The node's words copied out of its list (the list left as it is: a
// failure later in the tree loses nothing of the caller's), then its strip
// object.
int MakeStrips(const JsCdHierStripIn* in, int mesh, int* strips) {
  if (!in->words) return DbErrLog(kDbErrNullArg, "CdHierStripCreate: the strip words");
  if (in->words->elemSize != static_cast<int>(sizeof(int32_t))) return JkListSizeError();
  // A list longer than nWords is accepted; the words past the count are ignored.
  if (in->words->count < in->nWords) return DbErrLog(kDbErrBadArg, "CdHierStripCreate: fewer words than the count");
  std::vector<int32_t> w(static_cast<size_t>(in->nWords));
  for (int k = 0; k < in->nWords; ++k)
    if (JkListGet(in->words, k, &w[static_cast<size_t>(k)]) != 0) return 1;
  // The words are checked in full before any object is made, so malformed words leave nothing of
  // this node to undo.
  const int n = StripCount(in->kind, w.data(), in->nWords);
  if (n < 0) return DbErrLog(kDbErrBadArg, "CdHierStripCreate: strip words");
  return CdHierStripObjAdd(in->kind, w.data(), n, in->nWords, mesh, strips);
}

// Children are made before their parent because the parent's record must hold their indices when
// it is added. Everything added is entered in made, and a failure just returns 1 up the recursion:
// the cleaning up is left to CdHierStripCreate.
int MakeNode(const JsCdHierStripIn* in, int mesh, int depth, Made* made, int* index) {
  *index = -1;
  // The root has depth 1, so 10000 levels pass and the next is refused. The limit bounds the
  // recursion and also ends a caller's tree that loops back on itself.
  if (depth > kMaxDepth) return DbErrLog(kDbErrBadArg, "CdHierStripCreate: a tree deeper than 10000");
  R r{-1, -1, -1, 0, {}};
  // The box is taken as given, neither computed nor compared with the children's. Drawing, picking
  // and the segment walk skip whole subtrees by it, so the caller must supply one that covers
  // everything below the node.
  std::memcpy(r.box, in->box, sizeof r.box);
  if (in->left && MakeNode(in->left, mesh, depth + 1, made, &r.left) != 0) return 1;
  if (in->right && MakeNode(in->right, mesh, depth + 1, made, &r.right) != 0) return 1;
  // Without words the strip index stays -1, and in->words is not looked at, so it may be null.
  if (in->nWords > 0) {
    if (MakeStrips(in, mesh, &r.strips) != 0) return 1;
    made->strips.push_back(r.strips);
  }
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = static_cast<int32_t>(sizeof r);
  head.classWord = OmClassWord(kCls, kCdHierStripTreeRevision);
  if (OmDocObjAdd(JgOm, Bin(), &head, index) != 0) {
    *index = -1;
    return 1;
  }
  made->nodes.push_back(*index);
  return 0;
}

// The nodes a message is on its way through: a stored cycle would bring
// it back to one of them.
thread_local std::unordered_set<int> tActive;
// Keeps an index in tActive for the life of the scope. Only the scope that inserted it removes it:
// if a message returns to node 7, the inner insert fails, ok() is false, and the inner destructor
// leaves 7 in place for the outer scope.
class ActiveScope {
 public:
  explicit ActiveScope(int idx) : idx_(idx), ok_(tActive.insert(idx).second) {}
  ~ActiveScope() {
    if (ok_) tActive.erase(idx_);
  }
  // A copy would erase the index while the original is still active, and a cycle could then pass
  // unseen.
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;
  bool ok() const { return ok_; }

 private:
  int idx_;
  bool ok_;
};

// The message to each of the indices in turn (below 1 skipped); the first
// non-zero answer. 1 (logged) when the message comes back to h.
template <class Send>
int Pass(JsObjHandle* h, std::initializer_list<int> to, Send send) {
  // The scope stays open while the sends run, because the children's handlers come back into Pass
  // beneath it. Unlike Visit, this refuses only a cycle: a child shared by two parents has left
  // the set again by the time the second parent reaches it.
  ActiveScope scope(h->idx);
  if (!scope.ok()) return DbErrLog(kDbErrBadArg, "hierarchical strip tree: a node met twice");
  for (int i : to)
    if (i >= 1)
      if (const int st = send(i); st != 0) return st;
  return 0;
}
// The same msg goes to every member, so whatever a handler gathers in its arguments builds up over
// the subtree.
int ToMembers(JsObjHandle* h, JsObjMsg* msg, std::initializer_list<int> to) {
  return Pass(h, to, [&](int i) { return OmDocObjMsgIdx(JgOm, Bin(), i, msg); });
}

// Splits the stored min, max pairs into two corners in float: a box of 0 2 1 3 -1 4 gives lo (0,
// 1, -1) and hi (2, 3, 4).
bool Outside(const R& r) {
  const float lo[3] = {float(r.box[0]), float(r.box[2]), float(r.box[4])};
  const float hi[3] = {float(r.box[1]), float(r.box[3]), float(r.box[5])};
  return diBoxCheck(lo, hi) == 1;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtLim3(msg, r.box);
  CdPrtIdx(msg, Label(kMsgLeft), r.left);
  CdPrtIdx(msg, Label(kMsgRight), r.right);
  CdPrtIdx(msg, Label(kMsgStrips), r.strips);
  int strips = 0, tris = 0;
  // Counts the whole subtree, not just this node's strips. When it fails, the lines above have
  // already been printed.
  if (CdHierStripCount(h->idx, &strips, &tris) != 0) return 1;
  char line[160];
  // The last figure is triangles per strip: 6 strips with 30 triangles print 5. A subtree without
  // strips prints 0 instead of dividing by zero.
  std::snprintf(line, sizeof line, "%s : %d %d %g", Label(kMsgCounts), strips, tris,
                strips > 0 ? double(tris) / strips : 0.0);
  return CdPrtLine(msg, line);
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!Touch(h)) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->left) != 0 || OmIdxMap(&r->right) != 0 || OmIdxMap(&r->strips) != 0) return 1;
  return 1;  // marked changed
}

// Goes through OmNetMsgIdx rather than ToMembers, but keeps the guard of Pass against a stored
// cycle.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return Pass(h, {r.left, r.right, r.strips}, [&](int i) { return OmNetMsgIdx(i, msg); });
}

// Messages 6, 114 and 117.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Answering 0 without passing the message on skips the whole subtree, which is right only while
  // the box covers it. A missing pv also draws nothing and is no error.
  if (!pv || Outside(r) || pv->outputMode == kOutputNoVbo) return 0;
  if (pv->drawPhase == kPhaseEdges && pv->renderStyle != kStyleEdges) return 0;
  // Culling is set before the message goes on, because the node's own strips are the first to
  // receive it. While a dynamic section is enabled the culling state is left alone.
  if (pv->drawContext == kContextShaded && !DynSection::isEnabled()) {
    if (JgCdActOpenShellFlag || JgCdTransShell)
      diDrawSetupCullNone();
    else
      diDrawSetupCullBack();
  }
  return ToMembers(h, msg, {r.strips, r.left, r.right});
}

// Message 25: nothing when the box lies outside the pick region.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  // Only the box decides here; the phase, style and output mode that Draw tests play no part in
  // picking.
  const R r = *Rec<R>(h);
  if (Outside(r)) return 0;
  return ToMembers(h, msg, {r.strips, r.left, r.right});
}

// Message 14: the three indices must name live objects.
int Check(JsObjHandle* h, JsObjMsg*) {
  R* r = Rec<R>(h);
  for (int32_t R::*f : {&R::left, &R::right, &R::strips}) {
    // CdFixIdx works on a local, and the result is stored only after the handle has been updated
    // and the record fetched again, so no record pointer is carried across that call.
    int v = r->*f;
    if (CdFixIdx(h, kCdFixAnyClass, &v) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    r = Rec<R>(h);
    r->*f = v;
  }
  return 0;
}

// Overwrites the six doubles at arg2 with the stored box, which means this node's box stands for
// its whole subtree and no child is asked.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdHierStrip method 62");
  std::memcpy(out, Rec<R>(h)->box, sizeof(R::box));
  return 0;
}

// Here arg1 is both input and output: the node's box is merged into what is already there, so the
// sender must have initialised it.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdHierStrip method 73");
  JkBndBoxMrg(3, box, Rec<R>(h)->box, box);
  return 0;
}

// Message 77: the children transformed and their new boxes merged, then
// the strips' limits.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (!Touch(h)) return 1;
  // The copy keeps the child and strip indices usable while the messages below run.
  const R r = *Rec<R>(h);
  double box[6];
  JkBndBoxInit(3, box);
  const int st = Pass(h, {r.left, r.right, r.strips}, [&](int i) {
    double b[6];
    // The strip object is recognised by its index. It is only asked for its limits; the message
    // itself goes to the two children alone.
    if (i == r.strips) {
      JsObjHandle s{i, nullptr, 0};
      if (CdObjInqLim(&s, 0, b) != 0) return 1;
    } else {
      // The child must be sent the message before its record is read: its own Xform stores the new
      // box, which Node then fetches for the merge.
      if (const int s = OmDocObjMsgIdx(JgOm, Bin(), i, msg); s != 0) return s;
      R c;
      if (Node(i, &c) != 0) return 1;
      std::memcpy(b, c.box, sizeof b);
    }
    JkBndBoxMrg(3, box, b, box);
    return 0;
  });
  // Children handled before the failure keep their new state, while this node's box stays as it
  // was.
  if (st != 0) return st;
  // The handle is updated again because messages to other objects have run since Touch. A node
  // with neither children nor strips stores the box just as JkBndBoxInit left it.
  if (OmUpdHandle(h) != 0) return 1;
  std::memcpy(Rec<R>(h)->box, box, sizeof box);
  return 0;
}

// The walker must return int: 0 goes on, anything else is handled as a visitor's answer by Visit.
// A node without strips answers 0, so its children are still reached.
template <class W>
int WalkStrips(int index, W walk) {
  return Visit(index, [&](int, const R& n) {
    if (n.strips < 1) return 0;
    JsObjHandle s{n.strips, nullptr, 0};
    return walk(&s);
  });
}

}  // namespace

int CdHierStripCreate(const JsCdHierStripIn* node, int mesh, int* index) {
  // Set before the null test so that *index is -1 even when only node is null.
  if (index) *index = -1;
  if (!node || !index) return DbErrLog(kDbErrNullArg, "CdHierStripCreate");
  Made made;
  try {
    // A failure and an exception both fall through to the Undo below. The handler therefore logs
    // without returning; a return there would leave the objects already made in the bin.
    if (MakeNode(node, mesh, 1, &made, index) == 0) return 0;
  } catch (...) {
    DbErrCaught("CdHierStripCreate");
  }
  made.Undo();
  *index = -1;
  return 1;
}

int CdHierStripInqChild(int index, int* strips, int* left, int* right) {
  if (!strips || !left || !right) return DbErrLog(kDbErrNullArg, "CdHierStripInqChild");
  *strips = *left = *right = -1;
  R r;
  if (Node(index, &r) != 0) return 1;
  *strips = r.strips;
  *left = r.left;
  *right = r.right;
  return 0;
}

int CdHierStripFirstStrip(int index, int* strips) {
  if (!strips) return DbErrLog(kDbErrNullArg, "CdHierStripFirstStrip");
  int found = -1;
  const int st = Visit(index, [&](int, const R& n) {
    if (n.strips < 1) return 0;
    found = n.strips;
    // Any answer other than 0, 1 or kPrune would do: it stops the visit and stays distinct from
    // the 1 of a failed read. Nodes after the first strip object are not visited, so a repeated
    // node further on goes unnoticed.
    return 2;
  });
  if (st != 0 && st != 2) return st;
  // A tree without strips still answers 0, so a caller tells the two cases apart by presetting
  // *strips.
  if (found >= 1) *strips = found;
  return 0;
}

int CdHierStripInqTriVtx2(int index, int* vtx2) {
  if (!vtx2) return DbErrLog(kDbErrNullArg, "CdHierStripInqTriVtx2");
  *vtx2 = -1;
  // Preset because CdHierStripFirstStrip leaves it alone for a tree without strips, which the next
  // test turns into 1.
  int strips = -1;
  if (CdHierStripFirstStrip(index, &strips) != 0 || strips < 1) return 1;
  JsObjHandle s{strips, nullptr, 0};
  return CdHierStripGetTriVtx2(&s, vtx2);
}

int CdHierStripInqBox(int index, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdHierStripInqBox");
  R r;
  if (Node(index, &r) != 0) return 1;
  std::memcpy(box, r.box, sizeof r.box);
  return 0;
}

int CdHierStripTreeWalk1(int index, JfCdTriIdxCb cb, void* ctx) {
  if (!cb) return DbErrLog(kDbErrNullArg, "CdHierStripTreeWalk1");
  return WalkStrips(index, [&](JsObjHandle* s) { return CdHierStripWalk1(s, ctx, cb); });
}

int CdHierStripTreeWalk2(int index, JfCdTriPntCb cb, void* ctx) {
  if (!cb) return DbErrLog(kDbErrNullArg, "CdHierStripTreeWalk2");
  return WalkStrips(index, [&](JsObjHandle* s) { return CdHierStripWalk2(s, ctx, cb); });
}

int CdHierStripCount(int index, int* strips, int* triangles) {
  if (!strips || !triangles) return DbErrLog(kDbErrNullArg, "CdHierStripCount");
  *strips = *triangles = 0;
  // Summed in 64 bits so that the range test after the visit sees the true totals. The outputs
  // remain 0 if either total does not fit an int.
  long long ns = 0, nt = 0;
  const int st = Visit(index, [&](int, const R& n) {
    if (n.strips < 1) return 0;
    JsCdFacetHdr hdr{};
    if (StripHdr(n.strips, &hdr) != 0) return 1;
    ns += hdr.count;
    if (!hdr.strips) {
      nt += hdr.count;
    } else {
      // The words run length, indices, length, indices. With lengths 5 and -3, at goes 0, 6, 10
      // and the triangles add up to 3 + 1 = 4. The sign is dropped since a fan of m points makes m
      // - 2 triangles just as a strip does. The nIdx bound keeps at inside the list.
      for (int at = 0, k = 0; k < hdr.count && at < hdr.nIdx; ++k) {
        const int len = std::abs(hdr.idx[at]);
        if (len >= 3) nt += len - 2;
        at += 1 + len;
      }
    }
    CdFctHdrFree(&hdr);
    return 0;
  });
  if (st != 0) return st;
  if (ns > INT32_MAX || nt > INT32_MAX) return DbErrLog(kDbErrBadArg, "CdHierStripCount: too many triangles");
  *strips = static_cast<int>(ns);
  *triangles = static_cast<int>(nt);
  return 0;
}

int CdHierStripSegWalk(int index, const double segment[6], JfCdTriPntCb cb, void* ctx) {
  if (!segment || !cb) return DbErrLog(kDbErrNullArg, "CdHierStripSegWalk");
  const double* p = segment;
  // Not normalised, so t is 0 at the first point and 1 at the second, which the box test below
  // relies on.
  const double dir[3] = {segment[3] - p[0], segment[4] - p[1], segment[5] - p[2]};
  return Visit(index, [&](int, const R& n) {
    double t = 0;
    // The point test is needed for a segment that starts inside the box. With x from 0 to 10 and a
    // segment from 4 to 6, the line crosses the faces at t = -2 and t = 3, both outside 0 to 1.
    const bool meets =
        JkBndBoxPntTest(3, n.box, p, kSegTol) != 0 ||
        (JkBndBoxLnIsect(3, n.box, p, dir, kSegTol, &t, nullptr) != 0 && t >= -kSegTol && t <= 1.0 + kSegTol);
    if (!meets) return kPrune;
    if (n.strips < 1) return 0;
    JsObjHandle s{n.strips, nullptr, 0};
    // All the triangles of a node whose box is met are handed over, including those far from the
    // segment, so cb has to do the exact test itself.
    return CdHierStripWalk2(&s, ctx, cb);
  });
}

int CdHierStripVboFill(int file, int block, int index) {
  return Visit(index, [&](int, const R& n) {
    if (n.strips < 1) return 0;
    JsCdFacetHdr hdr{};
    if (StripHdr(n.strips, &hdr) != 0) return 1;
    // The status is held until the header has been freed, then any failure is turned into 1 to end
    // the visit.
    const int st = diVBOSTL_AddElements(file, block, n.strips, hdr.nIdx, hdr.idx);
    CdFctHdrFree(&hdr);
    return st != 0 ? 1 : 0;
  });
}

int CdHierStripHoleAdd(JsObjHandle* hole) { return CdHierStripHoleAddKind(1, hole); }

int CdHierStripHoleAddKind(int kind, JsObjHandle* hole) {
  // Tested first so that no hole is made when there is no bin to delete it from again.
  if (!Bin()) return 1;
  try {
    JsObjHandle h{-1, nullptr, 0};
    if (CdHoleCreate(kind, -1, -1, -1, &h) != 0) return 1;
    // CdTargAddTo gets a copy, so h still names the hole for the deletion or for the caller,
    // whatever that call does to its handle.
    JsObjHandle added = h;
    if (CdTargAddTo(&added, -1) != 0) {
      OmDocObjDelIdx(JgOm, Bin(), h.idx);
      return 1;
    }
    if (hole) *hole = h;
    return 0;
  } catch (...) {
    return DbErrCaught("CdHierStripHoleAddKind");
  }
}

void CdHierStripClassSetup() {
  OmReviseSet(kCls, nullptr, kCdHierStripTreeRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, Size<R>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  // One handler serves the three draw messages: Draw recognises the edge phase by the display's
  // drawPhase and not by the message number.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassName<kMsgClass>);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(kCls, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
}
