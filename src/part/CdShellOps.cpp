// The shell's links and contents: its chain and tree links, its faces and
// edges, the entities it uses and whether it is open.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceOps.h"
#include "part/CdIdxArray.h"
#include "part/CdLoop.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "part/CdShellInt.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::Shell;
using Halvern::Tarvo::Db::Part::IdxArray;

namespace {

// The members of the shell's face group, in ring order.
bool Faces(const JsCdShell& r, std::vector<int>* faces) {
  faces->clear();
  // A shell without a face group counts as a shell with no faces, not as a failure. Callers then
  // answer 0 faces, no single face and not open.
  if (r.faceGrp < 1) return true;
  IdxArray members;
  if (OmDocGrpList(JgOm, Bin(), r.faceGrp, &members.n, &members.p) != 0) return false;
  members.To(faces);
  return true;
}

// The loops of a face: its first loop and, depth first, the loops inside
// and beside it, each once.
void Loops(int face, std::vector<int>* out) {
  int first = -1;
  // A face without a loop adds nothing to the list. That is no error, so the caller goes on with
  // the next face.
  if (CdFaceInqLoop(face, &first) != 0 || first < 1) return;
  std::vector<int> stack{first};
  std::unordered_set<int> seen;
  while (!stack.empty()) {
    const int l = stack.back();
    stack.pop_back();
    JsCdLoop r{};
    // The loop is marked before its record is read. Links that lead back end here instead of
    // running forever, and a loop that cannot be read is neither listed nor followed.
    if (!seen.insert(l).second || !Copy<JsCdLoop>(l, kCdClsLoop, &r, false)) continue;
    out->push_back(l);
    // The stack hands back the last entry first, so the neighbour goes in before the inner loop.
    // With loop 5 holding 8 and followed by 6, the list reads 5, 8, 6.
    if (r.nextOuter >= 1) stack.push_back(r.nextOuter);
    if (r.firstInner >= 1) stack.push_back(r.firstInner);
  }
}

// The edges of a loop's coedges (one entry per coedge); false when the
// coedges cannot be listed.
bool LoopEdges(int loop, std::vector<int>* out) {
  IdxArray coedges;
  if (CdLoopPedgeList(loop, &coedges.n, &coedges.p) != 0) return false;
  for (int k = 0; k < coedges.n; ++k) {
    int e = -1;
    // A coedge without an edge is passed over. Repeats are kept on purpose, because CdShellInqOpen
    // counts how often each edge turns up.
    if (CdPedgeInqEdge(coedges.p[k], &e) == 0 && e >= 1) out->push_back(e);
  }
  return true;
}

// Every coedge's edge of the shell, one entry per coedge.
bool CoedgeEdges(const JsCdShell& r, std::vector<int>* edges) {
  std::vector<int> faces;
  if (!Faces(r, &faces)) return false;
  // An edge between two faces comes out twice. A box gives 6 faces of 4 coedges, so 24 entries for
  // 12 edges. Callers that want each edge once pass the list through Unique. On a false return the
  // list may be partly filled and must not be used.
  for (int f : faces) {
    std::vector<int> loops;
    Loops(f, &loops);
    for (int l : loops)
      if (!LoopEdges(l, edges)) return false;
  }
  return true;
}

// Hands the object to the request: a traversal's callback, else the
// message itself.
int Deliver(int idx, JsObjMsg* request) {
  if (request->method == static_cast<uint32_t>(kOmMethodTrav)) {
    auto cb = reinterpret_cast<JfOmTravCb>(request->arg2);
    if (!cb) return DbErrLog(kDbErrNullArg, "shell traversal: no callback");
    JsObjHandle h{idx, nullptr, 0};
    // An object that is gone is skipped with 0, so the traversal goes on to the next one.
    if (OmUpdHandle(&h) != 0) return 0;
    return cb(&h, request);
  }
  return OmDocObjMsgIdx(JgOm, Bin(), idx, request);
}
// Works on a list gathered beforehand, so a callback that alters the shell's faces does not
// disturb the walk. The stop answer ends it as a success, any other non-zero answer is passed up,
// and both leave the remaining objects unvisited.
int DeliverAll(const std::vector<int>& objects, JsObjMsg* request) {
  for (int o : objects) {
    const int st = Deliver(o, request);
    if (st == kOmTravStop) return 0;
    if (st != 0) return st;
  }
  return 0;
}

// Keeps the first occurrence of each value and the order of the input: 7, 3, 7 becomes 7, 3.
std::vector<int> Unique(const std::vector<int>& v) {
  std::vector<int> out;
  std::unordered_set<int> seen;
  for (int x : v) {
    if (seen.insert(x).second) out.push_back(x);
  }
  return out;
}

}  // namespace

int CdShellNextShell(int shell, int* next) {
  if (!next) return DbErrLog(kDbErrNullArg, "CdShellNextShell");
  *next = -1;
  JsCdShell r{};
  if (!Copy<JsCdShell>(shell, kCdShellClass, &r)) return 1;
  *next = r.nextShell;
  return 0;
}

int CdShellAddFace(int shell, int face) {
  try {
    JsObjHandle s{shell, nullptr, 0};
    if (!Err<JsCdShell>(&s, kCdShellClass)) return 1;
    JsObjHandle f{face, nullptr, 0};
    if (!Err<JsCdFace>(&f, kCdClsFace)) return 1;
    int field = Rec(&s)->faceGrp;
    const int before = field;
    if (int st = OmDocGrpAddTo(JgOm, Bin(), nullptr, &f, &field)) return st;
    // The group call works on a local copy of the group number, so a new number must be written
    // back or the shell would not know its group. When the number stays the same the shell's
    // record is left alone.
    if (field != before) {
      if (OmUpdHandle(&s) != 0) return 1;
      JsCdShell* r = Touch<JsCdShell>(&s);
      if (!r) return 1;
      r->faceGrp = field;
    }
    return CdFaceSetShellRef(face, shell, -1);
  } catch (...) {
    return DbErrCaught("CdShellAddFace");
  }
}

int CdShellAddInner(int outer, int inner) {
  try {
    JsObjHandle o{outer, nullptr, 0};
    JsObjHandle i{inner, nullptr, 0};
    if (!Err<JsCdShell>(&o, kCdShellClass) || !Err<JsCdShell>(&i, kCdShellClass)) return 1;
    // Both links are tested. The last shell of a sibling list has no next sibling but does have an
    // outer, and a leftover sibling link would pull further shells into outer's tree, since
    // nothing below clears it.
    if (Rec(&i)->outer >= 1 || Rec(&i)->nextSibling >= 1)
      return DbErrLog(kDbErrBadArg, "CdShellAddInner: already enclosed");
    int root = -1;
    // After the test above inner has no outer, so it is the root of its own tree. Outer therefore
    // lies below inner exactly when outer's root is inner: if 4 encloses 9, adding 4 to 9 finds
    // root 4 and is refused.
    if (outer == inner || CdShellInqRootShell(outer, &root) != 0 || root == inner)
      return DbErrLog(kDbErrBadArg, "CdShellAddInner: the shell would enclose itself");
    // The last of outer's inner shells, or outer itself when it has none.
    int last = -1;
    // Looks for the end of the sibling list so that the new shell goes last and the existing order
    // stays. The step limit ends a list whose links run in a circle.
    for (int s = Rec(&o)->firstInner, steps = 0; s >= 1; ++steps) {
      if (steps > kShellWalkMax) return DbErrLog(kDbErrBadArg, "CdShellAddInner: the sibling links do not end");
      last = s;
      JsCdShell r{};
      if (!Copy<JsCdShell>(s, kCdShellClass, &r, false)) break;
      s = r.nextSibling;
    }
    JsObjHandle at{last >= 1 ? last : outer, nullptr, 0};
    JsCdShell* a = Touch<JsCdShell>(&at);
    if (!a) return 1;
    (last >= 1 ? a->nextSibling : a->firstInner) = inner;
    if (OmUpdHandle(&i) != 0) return 1;
    JsCdShell* r = Touch<JsCdShell>(&i);
    if (!r) return 1;
    r->outer = outer;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShellAddInner");
  }
}

int CdShellInqTree(int shell, int* count, int** shells) {
  if (!count || !shells) return DbErrLog(kDbErrNullArg, "CdShellInqTree");
  *count = 0;
  *shells = nullptr;
  try {
    JsCdShell top{};
    if (!Copy<JsCdShell>(shell, kCdShellClass, &top)) return 0;
    std::vector<int> out;
    // The start shell counts as met, so a link back to it does not list it. Only its first inner
    // link is followed, as its own siblings are not below it.
    std::unordered_set<int> seen{shell};
    std::vector<int> stack;
    if (top.firstInner >= 1) stack.push_back(top.firstInner);
    while (!stack.empty()) {
      const int s = stack.back();
      stack.pop_back();
      JsCdShell r{};
      if (!seen.insert(s).second || !Copy<JsCdShell>(s, kCdShellClass, &r, false)) continue;
      out.push_back(s);
      // Depth first: the inner shells before the next sibling.
      if (r.nextSibling >= 1) stack.push_back(r.nextSibling);
      // Pushed last and so taken first: if the first inner shell 2 holds 5 and has the sibling 3,
      // the list reads 2, 5, 3.
      if (r.firstInner >= 1) stack.push_back(r.firstInner);
    }
    if (out.empty()) return 0;
    if (JkMemAlloc(out.size() * sizeof(int), reinterpret_cast<void**>(shells)) != 0) return 1;
    for (size_t k = 0; k < out.size(); ++k) (*shells)[k] = out[k];
    *count = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    JkMemFree(reinterpret_cast<void**>(shells));
    *count = 0;
    return DbErrCaught("CdShellInqTree");
  }
}

int CdShellInqRootShell(int shell, int* root) {
  if (!root) return DbErrLog(kDbErrNullArg, "CdShellInqRootShell");
  *root = -1;
  JsCdShell r{};
  if (!Copy<JsCdShell>(shell, kCdShellClass, &r)) return 1;
  int at = shell;
  std::unordered_set<int> seen{shell};
  // With 4 and 7 naming each other as outer, a start at 4 moves up to 7, finds 4 already met and
  // answers 7.
  while (r.outer >= 1 && seen.insert(r.outer).second) {
    JsCdShell up{};
    // An outer link to a shell that cannot be read ends the climb, and the last readable shell is
    // the root.
    if (!Copy<JsCdShell>(r.outer, kCdShellClass, &up, false)) break;
    at = r.outer;
    r = up;
  }
  *root = at;
  return 0;
}

int CdShellTravFaces(int shell, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdShellTravFaces");
  try {
    JsCdShell r{};
    if (!Copy<JsCdShell>(shell, kCdShellClass, &r)) return 1;
    std::vector<int> faces;
    if (!Faces(r, &faces)) return 1;
    return DeliverAll(faces, request);
  } catch (...) {
    return DbErrCaught("CdShellTravFaces");
  }
}

int CdShellTravEdges(int shell, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdShellTravEdges");
  try {
    JsCdShell r{};
    if (!Copy<JsCdShell>(shell, kCdShellClass, &r)) return 1;
    std::vector<int> edges;
    // All edges are gathered before the first one is delivered, so a loop that cannot be listed
    // gives 1 with no edge told yet.
    if (!CoedgeEdges(r, &edges)) return 1;
    return DeliverAll(Unique(edges), request);
  } catch (...) {
    return DbErrCaught("CdShellTravEdges");
  }
}

int CdShellNumFaces(int shell) {
  JsCdShell r{};
  std::vector<int> faces;
  // The 0 also stands for a face group that cannot be listed, so it does not prove that the shell
  // is empty.
  if (!Copy<JsCdShell>(shell, kCdShellClass, &r, false) || !Faces(r, &faces)) return 0;
  return static_cast<int>(faces.size());
}

int CdShellInqSnglFace(int shell, int* face) {
  if (!face) return DbErrLog(kDbErrNullArg, "CdShellInqSnglFace");
  *face = -1;
  JsCdShell r{};
  if (!Copy<JsCdShell>(shell, kCdShellClass, &r)) return 1;
  std::vector<int> faces;
  if (!Faces(r, &faces)) return 1;
  if (faces.size() == 1) *face = faces[0];
  return 0;
}

int CdShellEnt(int shell, int, int* count, int** entities) {
  if (!count || !entities) return DbErrLog(kDbErrNullArg, "CdShellEnt");
  *count = 0;
  *entities = nullptr;
  try {
    JsCdShell r{};
    if (!Copy<JsCdShell>(shell, kCdShellClass, &r)) return 1;
    std::vector<int> faces;
    if (!Faces(r, &faces)) return 1;
    // The result starts with the shell, then has each face's geometry and loops, then each edge
    // followed by its vertices and geometry. The faces themselves are not added.
    std::vector<int> all{shell};
    std::vector<int> edges;
    for (int f : faces) {
      JsCdFace fr{};
      if (Copy<JsCdFace>(f, kCdClsFace, &fr, false) && fr.idx_geom >= 1) all.push_back(fr.idx_geom);
      std::vector<int> loops;
      Loops(f, &loops);
      for (int l : loops) {
        all.push_back(l);
        if (!LoopEdges(l, &edges)) return 1;
      }
    }
    for (int e : Unique(edges)) {
      all.push_back(e);
      JsCdEdge er{};
      // An edge whose record cannot be read stays in the list but adds no vertices or geometry.
      if (!Copy<JsCdEdge>(e, kCdClsEdge, &er, false)) continue;
      for (int v : er.vertex) {
        if (v >= 1) all.push_back(v);
      }
      if (er.geom >= 1) all.push_back(er.geom);
    }
    // Edges that meet share a vertex, and several faces or edges may name one geometry, so the
    // whole list is reduced once more.
    const std::vector<int> out = Unique(all);
    if (out.empty()) return 0;
    if (JkMemAlloc(out.size() * sizeof(int), reinterpret_cast<void**>(entities)) != 0) return 1;
    for (size_t k = 0; k < out.size(); ++k) (*entities)[k] = out[k];
    *count = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    JkMemFree(reinterpret_cast<void**>(entities));
    *count = 0;
    return DbErrCaught("CdShellEnt");
  }
}

int CdShellInqOpen(JsObjBin* bin, int shell, int* open) {
  if (!open) return DbErrLog(kDbErrNullArg, "CdShellInqOpen");
  *open = 0;
  if (!JgOm) return DbErrLog(kDbErrNullArg, "CdShellInqOpen: no document");
  JsObjBin* const saved = JgOm->activeBin;
  // The helpers below read from the active bin, so it is switched for the call. Exceptions are
  // caught before the one exit at the end, which puts the saved bin back on success and failure
  // alike.
  if (bin) JgOm->activeBin = bin;
  int st = 1;
  try {
    JsCdShell r{};
    std::vector<int> edges;
    if (Copy<JsCdShell>(shell, kCdShellClass, &r) && CoedgeEdges(r, &edges)) {
      std::unordered_map<int, int> uses;
      for (int e : edges) ++uses[e];
      for (const auto& [e, n] : uses) {
        // A box without its top has 4 rim edges used once and 8 used twice, so it is open. An edge
        // used twice by the same face, or three times, does not open the shell.
        if (n == 1) *open = 1;
      }
      st = 0;
    }
  } catch (...) {
    st = DbErrCaught("CdShellInqOpen");
  }
  JgOm->activeBin = saved;
  return st;
}
