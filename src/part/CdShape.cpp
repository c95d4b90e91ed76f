// The shape object (class 41): its creation, the operations on its shell
// chain and the registrar with the handlers of its messages.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "access/CdObjMsg.h"
#include "feature/CdFixIdx.h"
#include "core/JkMem.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepOps.h"
#include "part/CdLoopInt.h"
#include "part/CdShape.h"
#include "part/CdShellInt.h"
#include "part/CdShellOps.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Topo;
using Halvern::Tarvo::Db::Shell::kShellWalkMax;

namespace {

using R = JsCdShape;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 9;  // "Shape", between the brep (8) and the shell (10)
constexpr int kMsgFirstShell = 1153;

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// The shells of the chain from first, in order; false (logged) for a chain
// that comes back to a shell or does not end within the walk bound.
bool Chain(int first, std::vector<int>* out) {
  out->clear();
  std::unordered_set<int> seen;
  for (int s = first; s >= 1;) {
    // A repeated shell or an overlong walk ends the loop. For links 5 to 8 and back to 5, the
    // third step finds 5 already seen and returns false, leaving {5, 8} in *out.
    if (!seen.insert(s).second || out->size() > static_cast<size_t>(kShellWalkMax)) {
      DbErrLog(kDbErrBadArg, "shape: the shell chain does not end");
      return false;
    }
    JsCdShell r{};
    // An index that is no longer a shell ends the chain without failing it; the shells found so
    // far stand.
    if (!Copy<JsCdShell>(s, kCdShellClass, &r, false)) break;
    out->push_back(s);
    s = r.nextShell;
  }
  return true;
}

// Links the shell to next. An equal link returns before Touch, so an unchanged record is not
// touched.
int SetNext(int shell, int next) {
  JsObjHandle h{shell, nullptr, 0};
  if (!Err<JsCdShell>(&h, kCdShellClass)) return 1;
  if (static_cast<JsCdShell*>(h.obj->record)->nextShell == next) return 0;
  JsCdShell* r = Touch<JsCdShell>(&h);
  if (!r) return 1;
  r->nextShell = next;
  return 0;
}

// The callback's address travels as an integer in arg2, and the callback receives this same
// request.
int Deliver(int shell, JsObjMsg* request) {
  auto cb = reinterpret_cast<JfOmTravCb>(request->arg2);
  if (!cb) return DbErrLog(kDbErrNullArg, "shape traversal: no callback");
  JsObjHandle h{shell, nullptr, 0};
  // A shell that cannot be resolved is skipped with 0, so the walk goes on to the next one.
  if (OmUpdHandle(&h) != 0) return 0;
  return cb(&h, request);
}

// The shells of the shape's chain; 1 for a non-shape (class error) or a
// damaged chain.
int ShapeChain(int shape, std::vector<int>* chain) {
  R r{};
  if (!Copy<R>(shape, kCdClsShape, &r)) return 1;
  return Chain(r.firstShell, chain) ? 0 : 1;
}

int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdShape method 0");
  *size = kSize;
  return 0;
}
int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameMsg(msg, kMsgClassName); }

// Method 5: the network message to the shells of the chain.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  // The whole chain is read before the first message goes out, so a damaged one sends nothing.
  std::vector<int> shells;
  if (!Chain(Rec(h)->firstShell, &shells)) return 1;
  for (int s : shells) {
    if (int st = OmNetMsgIdx(s, msg)) return st;
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Touch<R>(h);
  if (!r) return 1;
  if (OmIdxMap(&r->firstShell) != 0 || (r->brep >= 1 && OmIdxMap(&r->brep) != 0)) return 1;
  // This is a position in a topology table, not an object index, so it is reset to unset and not
  // mapped.
  r->ttIdx = 0;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  // The handle is refreshed after each repair, and Rec(h) is called anew each time, so no record
  // pointer is kept across a repair.
  if (CdFixIdx(h, kCdShellClass, &Rec(h)->firstShell) != 0 || OmUpdHandle(h) != 0) return 1;
  if (Rec(h)->brep >= 1 && (CdFixIdx(h, kCdClsBrep, &Rec(h)->brep) != 0 || OmUpdHandle(h) != 0)) return 1;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  CdPrtIdx(msg, JkMsg(JkDbMsgID(), kMsgFirstShell), r.firstShell);
  CdPrtIdx(msg, "brep", r.brep);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

}  // namespace

int CdShapeNewForBrep(int brep, int shell, int* shape) {
  if (!shape) return DbErrLog(kDbErrNullArg, "CdShapeNewForBrep");
  *shape = -1;
  if (!JgOm || !Bin()) return DbErrLog(kDbErrNullArg, "CdShapeNewForBrep: no active document");
  try {
    JsObjHandle b{brep, nullptr, 0};
    // Brep and shell are both checked before anything is added, so a wrong argument leaves nothing
    // to undo.
    if (OmBinObjClassErr(Bin(), &b, kCdClsBrep) != 0) return 1;
    if (shell >= 1) {
      JsObjHandle s{shell, nullptr, 0};
      if (!Err<JsCdShell>(&s, kCdShellClass)) return 1;
    }
    // A shell of 0 or below is stored as -1, the mark for an empty chain.
    R r{0, shell >= 1 ? shell : -1, brep, 0};
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdClsShape, kCdShapeRevision);
    int out = -1;
    if (OmDocObjAdd(JgOm, Bin(), &head, &out) != 0) return 1;
    JsObjHandle s{out, nullptr, 0};
    int st = CdBrepAddObj(&b, &s);
    if (st == 0 && shell >= 1) st = CdShellSetBrep(shell, brep);
    // The shape already exists when joining the brep or updating the shell fails, so it is deleted
    // again. *shape is still -1, because it is set only after both steps succeed.
    if (st != 0) {
      JsObjHandle d{out, nullptr, 0};
      if (OmUpdHandle(&d) == 0) OmDocObjDel(JgOm, Bin(), &d);
      return st;
    }
    *shape = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShapeNewForBrep");
  }
}

int CdShapeGet(JsObjHandle* h, JsCdShape* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdShapeGet");
  const R* r = Err<R>(h, kCdClsShape);
  if (!r) return 1;
  *out = *r;
  return 0;
}

int CdShapeHasShell(int shape, int* has) {
  if (!has) return DbErrLog(kDbErrNullArg, "CdShapeHasShell");
  *has = 0;
  R r{};
  if (!Copy<R>(shape, kCdClsShape, &r)) return 1;
  // The stored index may outlive its shell, so the object itself is looked up; a stale link
  // answers 0 without failing the call.
  JsObjHandle s{r.firstShell, nullptr, 0};
  *has = r.firstShell >= 1 && Quiet<JsCdShell>(&s, kCdShellClass) ? 1 : 0;
  return 0;
}

// The stored index is returned without checking that the shell still exists; CdShapeHasShell makes
// that check.
int CdShapeFirstShell(int shape, int* shell) {
  if (!shell) return DbErrLog(kDbErrNullArg, "CdShapeFirstShell");
  *shell = -1;
  R r{};
  if (!Copy<R>(shape, kCdClsShape, &r)) return 1;
  *shell = r.firstShell;
  return 0;
}

int CdShapeSetShell(int shape, int shell) {
  JsObjHandle h{shape, nullptr, 0};
  if (!Err<R>(&h, kCdClsShape)) return 1;
  // Zero and negative values are all stored as -1, so the comparison below treats them as the same
  // empty chain.
  const int v = shell >= 1 ? shell : -1;
  if (Rec(&h)->firstShell == v) return 0;
  R* r = Touch<R>(&h);
  if (!r) return 1;
  r->firstShell = v;
  return 0;
}

int CdShapeAddShell(int shape, int shell) {
  try {
    R r{};
    if (!Copy<R>(shape, kCdClsShape, &r)) return 1;
    JsObjHandle s{shell, nullptr, 0};
    if (!Err<JsCdShell>(&s, kCdShellClass)) return 1;
    std::vector<int> chain;
    // A damaged chain is refused before any link is written.
    if (!Chain(r.firstShell, &chain)) return 1;
    for (int c : chain) {
      if (c == shell) return 0;
    }
    // The new shell's old link is cut before it is appended. If shell 9 still pointed to 4, adding
    // it to chain 4, 7 would otherwise close a loop; cut first, the chain becomes 4, 7, 9.
    if (int st = SetNext(shell, -1)) return st;
    return chain.empty() ? CdShapeSetShell(shape, shell) : SetNext(chain.back(), shell);
  } catch (...) {
    return DbErrCaught("CdShapeAddShell");
  }
}

int CdShapeMsgOuterShells(int shape, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdShapeMsgOuterShells");
  try {
    // The chain is collected before any callback runs, so a callback that relinks shells does not
    // change which ones are visited.
    std::vector<int> chain;
    if (ShapeChain(shape, &chain) != 0) return 1;
    for (int s : chain) {
      const int st = Deliver(s, request);
      if (st == kOmTravStop) return 0;
      if (st != 0) return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdShapeMsgOuterShells");
  }
}

int CdShapeEnclosing(int shape, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdShapeEnclosing");
  try {
    std::vector<int> chain;
    if (ShapeChain(shape, &chain) != 0) return 1;
    for (int s : chain) {
      // The outer shell goes first and its tree follows: shell 5 with tree 6, 8 is delivered as 5,
      // 6, 8.
      std::vector<int> walk{s};
      int n = 0;
      int* tree = nullptr;
      if (CdShellInqTree(s, &n, &tree) != 0) return 1;
      walk.insert(walk.end(), tree, tree + n);
      // The tree has been copied into walk, so it is freed before the callbacks run and their
      // early returns cannot leak it.
      JkMemFree(reinterpret_cast<void**>(&tree));
      for (int w : walk) {
        const int st = Deliver(w, request);
        if (st == kOmTravStop) return 0;
        if (st != 0) return st;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdShapeEnclosing");
  }
}

int CdShapeShellUpd(int shape) {
  try {
    R r{};
    if (!Copy<R>(shape, kCdClsShape, &r)) return 1;
    // The chain as it is linked, stopping at a shell that is gone.
    std::vector<int> kept;
    std::unordered_set<int> seen;
    // This pass only reads. The links are rewritten afterwards from kept, so the walk never
    // follows a link it has just changed.
    for (int s = r.firstShell; s >= 1;) {
      if (!seen.insert(s).second || seen.size() > static_cast<size_t>(kShellWalkMax))
        return DbErrLog(kDbErrBadArg, "CdShapeShellUpd: the shell chain does not end");
      JsCdShell sr{};
      // The next link of a missing shell cannot be read, so whatever followed it leaves the chain
      // too.
      if (!Copy<JsCdShell>(s, kCdShellClass, &sr, false)) break;
      // An enclosed shell is left out, but its next link is still followed: for 3, 4, 6 with 4
      // enclosed, kept is {3, 6}.
      if (sr.outer < 1) kept.push_back(s);
      s = sr.nextShell;
    }
    if (int st = CdShapeSetShell(shape, kept.empty() ? -1 : kept.front())) return st;
    for (size_t k = 0; k < kept.size(); ++k) {
      // Each kept shell points to the next and the last gets -1, so 3 now links to 6 and 6 ends
      // the chain. A failure here leaves the earlier links written.
      if (int st = SetNext(kept[k], k + 1 < kept.size() ? kept[k + 1] : -1)) return st;
      // With the brep unknown (0 or -1), the shells keep the brep they already name.
      if (r.brep >= 1) {
        if (int st = CdShellSetBrep(kept[k], r.brep)) return st;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdShapeShellUpd");
  }
}

void CdClass41Setup() {
  constexpr int c = kCdClsShape;
  // There is only revision 0, so no upgrade function is given. A change to the record's layout
  // would need one, along with a new revision.
  OmReviseSet(c, nullptr, kCdShapeRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  // The handlers from here on read Rec(h) without checks of their own, so they are registered
  // through Guarded.
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
}
