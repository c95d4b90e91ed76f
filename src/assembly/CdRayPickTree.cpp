// The building of the ray-pick trees: the walk over the parts a pick path
// reaches, the leaves of their faces and edges in assembly space, the
// adding of a component and the moving of its leaves.
#include "assembly/CdRayPickTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdAsmCtx.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "access/PathEnvScope.h"
#include "assembly/CdAlignInt.h"
#include "assembly/CdRayPickSearch.h"
#include "assembly/JkAssemCtxMove.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "display/CdPickEcho.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdEref.h"
#include "part/CdPartMsg.h"
#include "part/CdPartTrav.h"
#include "pick/CdEchoState.h"
#include "pick/CdPickPathCvt.h"
#include "pick/CdRayPick.h"
#include "settings/YeDbVars.h"

using Halvern::Tarvo::Db::PathEnvScope;
using Halvern::Tarvo::Db::Align::ErrOff;

namespace {

// Builds two bounding-volume trees, one of faces and one of edges, whose leaves carry a number
// into a shared list of absolute pick paths. A build or an add enters the owner's path and sends a
// visit message; the pre-order callback lists the path of a part it meets and has that part's
// faces and edges traversed into the trees. A path is listed before its leaves are made, so a
// leaf's number can be looked up even after a failed add. A move finds its leaves through those
// listed paths, then either carries their boxes along or deletes them and runs the add again.
constexpr int kPreStop = 1;      // the walk's pre-order answer that ends it
constexpr int kListKind = 2;     // a plain list of fixed-size records
constexpr int kListGrowth = 16;  // paths the list grows by
constexpr int kGlobalSlot = 0;   // the slot of the document's global bin

// Gives -1 when the handle cannot be updated or has no object, which matches none of the classes
// compared with it.
int ClassOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj ? h.obj->classId : -1;
}

bool DrawingTarget() { return JgTargObj && (JgTargObj->cls == kCdClsSheet || JgTargObj->cls == kCdClsDrawing); }

bool PathOk(const JsPickPath* p) { return p->count >= 1 && p->count <= kJsPickPathMax; }

bool Same(const JsPickPath& a, const JsPickPath& b) {
  return a.count == b.count && std::equal(a.ent, a.ent + a.count, b.ent);
}

// The path made absolute (a path of another kind is kept as it is).
JsPickPath Absolute(const JsPickPath& p) {
  JsPickPath a = p;
  // Whatever a failed conversion left in the copy is dropped by taking p again.
  if (CdPickPathCvt(&a) != 0) a = p;
  return a;
}

int MakeList(JsListObj** paths) {
  if (*paths) return 0;
  return JkListMk(kListKind, static_cast<int>(sizeof(JsPickPath)), kListGrowth, kListGrowth, 0, paths) != 0 ? 1 : 0;
}

int MakeTrees(JsDbPickData* d) {
  // Each tree is tested by itself, so a call after a partial failure makes just the missing one.
  if (!d->faceTree && JkHierBndVolMk(0, 0, &d->faceTree) != 0) return 1;
  if (!d->edgeTree && JkHierBndVolMk(0, 0, &d->edgeTree) != 0) return 1;
  return 0;
}

// The traversal's entity callback: the face or edge into its tree.
int AddEnt(JsObjHandle* h, JsObjMsg* msg) { return CdRayPickAddFace(h, reinterpret_cast<JsRayPickAddCtx*>(msg->arg1)); }

// The walk from the last object of path (which pushes itself) with the
// record; the status of the message or the record's first failure.
int WalkFrom(const JsPickPath& path, int obj, JsRayPickAddRec* rec) {
  JsCdPartPickTrav walk{};
  walk.path = path;
  walk.visitNotRoot = 1;
  walk.descend = 1;
  walk.skipSuppressed = 1;
  walk.skipUnresolved = 1;
  walk.pre = CdRayPickAddCb;
  walk.user = rec;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(&walk);
  JsObjHandle h{obj, nullptr, 0};
  const int st = OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m);
  // The callback ends the walk with 1 whatever went wrong, so the status kept in the record comes
  // first and the message's own counts only when the record has none.
  return rec->status != 0 ? rec->status : st;
}

// The pick echo's edge references (global-bin objects of class 99), each
// added with the path [-5, reference]. 0 without an echo running.
int AddEcho(JsRayPickAddRec* rec) {
  const int* group = JgEchoIsActive ? CdPickEchoGet() : nullptr;
  JsObjBin* global = JgOm ? JgOm->bins[kGlobalSlot] : nullptr;
  if (!group || *group < 1 || !global) return 0;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, global, *group, &count, &members) != 0) return 1;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    JsObjHandle h{members[k], nullptr, 0};
    // The members belong to the global bin, so it is made active just while the handle is updated
    // and the class read; the previous bin is back before any geometry is added.
    JsObjBin* const bin = JgOm->activeBin;
    JgOm->activeBin = global;
    const int cls = OmUpdHandle(&h) == 0 && h.obj ? h.obj->classId : -1;
    JgOm->activeBin = bin;
    if (cls != kCdClsEref) continue;
    JsCdPartPickTrav walk{};
    walk.path.count = 2;
    walk.path.ent[0] = kCdPathGlobal;
    walk.path.ent[1] = members[k];
    walk.user = rec;
    // This goes past CdRayPickAddCb, so an echo path never sets *pathNo, and a failure comes back
    // through st alone. It ends the loop, and the member list is still freed.
    st = CdRayPickAddGeom(&walk, &h);
  }
  JkMemFree(&members);
  return st;
}

// ppath normalised to the path down to obj's owner.
JsPickPath OwnerPath(const JsPickPath& ppath, int obj) {
  JsPickPath p = ppath;
  // With obj 7, [-1, 4, 7] becomes [-1, 4], while [-1, 4] stays. A path of one word is kept even
  // when it is obj, so the owner path is never emptied.
  if (p.count > 1 && p.ent[p.count - 1] == obj) --p.count;
  return p;
}

// Whether upper's words begin p's.
bool Below(const JsPickPath& upper, const JsPickPath& p) {
  // Equal paths count as below: [-1, 4] takes in [-1, 4] and [-1, 4, 9], but not [-1, 5, 9].
  return upper.count <= p.count && std::equal(upper.ent, upper.ent + upper.count, p.ent);
}

// The leaves of tree whose listed path lies below comp.
int Leaves(JsHierBndVol* tree, JsListObj* paths, const JsPickPath& comp, std::vector<JsHierBndVol*>* out) {
  // Nodes are only collected here; the caller deletes or moves them after the walk, which still
  // needs their links.
  for (JsHierBndVol* n = tree; n;) {
    if (n->child) {
      n = n->child;
      continue;
    }
    const auto* leaf = static_cast<const JsRayPickLeaf*>(n->data);
    JsPickPath p{};
    // The root of an empty tree has no child and so gets this far; n != tree keeps it from being
    // taken for a leaf.
    if (n != tree && leaf && JkListGet(paths, leaf->pathNo, &p) == 0 && Below(comp, p)) out->push_back(n);
    n = JkHierBndVolNxt(n);
  }
  return 0;
}

}  // namespace

int CdRayPickAddCb(JsCdPartPickTrav* walk, JsObjHandle* visited) {
  if (!walk || !walk->user || !visited) return DbErrLog(kDbErrNullArg, "CdRayPickAddCb");
  try {
    auto* rec = static_cast<JsRayPickAddRec*>(walk->user);
    const int cls = ClassOf(visited->idx);
    // Answering 0 for other classes lets the walk go on to the parts below them.
    if (cls != kCdClsPart && !(cls == kCdClsAnim && rec->collectAnim)) return 0;
    JsPickPath path = walk->path;
    if (CdPickPathCvt(&path) != 0) return 0;
    // Paths are appended, so the count before the add is the number the new path gets: with 3
    // listed, the next is number 3.
    const int before = rec->trees && rec->trees->paths ? rec->trees->paths->count : 0;
    const int st = CdRayPickAddGeom(walk, visited);
    if (st != 0) {
      if (rec->status == 0) rec->status = st;
      return kPreStop;
    }
    // CdRayPickAddGeom also returns 0 when the path could not be entered and nothing was listed;
    // only a grown list shows that number before is in use.
    const bool listed = rec->trees->paths && rec->trees->paths->count > before;
    // The first match wins, because a number already stored is no longer negative.
    if (listed && rec->pathNo && *rec->pathNo < 0 && (!rec->sought || Same(Absolute(*rec->sought), path)))
      *rec->pathNo = before;
    return 0;
  } catch (...) {
    return DbErrCaught("CdRayPickAddCb");
  }
}

int CdRayPickAddGeom(JsCdPartPickTrav* walk, JsObjHandle* obj) {
  if (!walk || !walk->user || !obj) return DbErrLog(kDbErrNullArg, "CdRayPickAddGeom");
  auto* rec = static_cast<JsRayPickAddRec*>(walk->user);
  if (!rec->trees) return DbErrLog(kDbErrNullArg, "CdRayPickAddGeom");
  if (!PathOk(&walk->path)) return DbErrLog(kDbErrBadArg, "CdRayPickAddGeom");
  try {
    JsDbPickData* d = rec->trees;
    const JsPickPath path = Absolute(walk->path);
    PathEnvScope env;
    // The standard form keys the flexible-component moves; the target's own
    // path has none.
    JsPickPath std = path;
    // A path of one word makes JkAssemCtxMove find no transform, so the geometry is added without
    // a flexible move.
    if (CdPickPathStd(&std) != 0) std = JsPickPath{1, {kCdPathTarget}};
    if (CdPickPathUpdate(path.count, path.ent) != 0) return 0;
    if (MakeList(&d->paths) != 0) return 1;
    const int number = d->paths->count;
    if (JkListIns(d->paths, number, &path) != 0) return 1;
    if (MakeTrees(d) != 0) return 1;
    // Not exact, so a transform given to a component higher up the path applies too. Declared
    // after env, it is destroyed first and pops its matrix before the environment is put back.
    JK::AssyCtx::JkAssemCtxMove move(std, 0, 1);
    move.DoPush();
    JsMat3 mat{};
    // Read after the push, so the matrix includes the flexible move. An identity or unavailable
    // matrix is handed on as null.
    const bool moved = diMatGetAct(&mat) == 0 && !mat.ident;
    JsRayPickAddCtx ctx{d->faceTree, d->edgeTree, number, moved ? &mat : nullptr};
    // The object traversed is the last word of the absolute path; obj itself is only checked for
    // null.
    JsObjHandle h{path.ent[path.count - 1], nullptr, 0};
    const int cls = ClassOf(h.idx);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    // ctx and mat live on this stack frame, so the callback may use them only while the traversal
    // runs.
    m.arg2 = reinterpret_cast<uintptr_t>(&AddEnt);
    if (cls == kCdClsPart) {
      if (int st = CdPartTravFaces(&h, &m)) return st;
      return CdPartTravEdges(&h, &m);
    }
    if (cls == kCdClsEref) {
      if (int st = CdErefTravFaces(&h, &m)) return st;
      return CdErefTravEdges(&h, &m);
    }
    // An animation ends here: its path is listed and has a number, but no leaf refers to it.
    return 0;
  } catch (...) {
    return DbErrCaught("CdRayPickAddGeom");
  }
}

int CdRayPickInit(const JsPickPath* ppath, const JsPickPath* sought, JsDbPickData* trees, int* pathNo) {
  if (!ppath || !trees || !pathNo) return DbErrLog(kDbErrNullArg, "CdRayPickInit");
  *pathNo = -1;
  // Two words are needed because the last one is taken off below and the owner path must keep at
  // least one.
  if (ppath->count < 2 || ppath->count > kJsPickPathMax || !JgOm) return DbErrLog(kDbErrBadArg, "CdRayPickInit");
  try {
    CdRayPickFree(&trees->faceTree, &trees->edgeTree, &trees->paths);
    PathEnvScope env;
    if (CdPickPathAct(ppath->count, ppath->ent) != 0 || DrawingTarget()) return 1;
    if (MakeList(&trees->paths) != 0 || MakeTrees(trees) != 0) return 1;
    JsRayPickAddRec rec{trees, sought, pathNo, JgTargObj && JgTargObj->cls == kCdClsAnim ? 1 : 0, 0};
    int st = 0;
    {
      // The inner block ends the error silence and the forked context before the echo's references
      // are added.
      ErrOff off;
      JK::AssyCtx::JkAssemCtxFork fork;
      JsPickPath owner = *ppath;
      --owner.count;
      st = WalkFrom(owner, ppath->ent[ppath->count - 1], &rec);
    }
    if (st == 0) st = AddEcho(&rec);
    return st;
  } catch (...) {
    return DbErrCaught("CdRayPickInit");
  }
}

int CdRayPickAdd(const JsPickPath* ppath, JsObjHandle* obj, JsDbPickData* trees, int* pathNo) {
  if (!ppath || !obj || !trees || !pathNo) return DbErrLog(kDbErrNullArg, "CdRayPickAdd");
  *pathNo = -1;
  if (!PathOk(ppath) || !JgOm) return DbErrLog(kDbErrBadArg, "CdRayPickAdd");
  try {
    if (DrawingTarget() || CdTargAct() != 0) return 1;
    const JsPickPath owner = OwnerPath(*ppath, obj->idx);
    int st = 1;
    {
      PathEnvScope env;
      if (CdPickPathAct(owner.count, owner.ent) == 0 && MakeList(&trees->paths) == 0) {
        JsRayPickAddRec rec{trees, nullptr, pathNo, 0, 0};
        JK::AssyCtx::JkAssemCtxFork fork;
        st = WalkFrom(owner, obj->idx, &rec);
      }
    }
    // A failed activation is reported only when the add itself succeeded, so the earlier failure
    // is not overwritten.
    if (CdTargAct() != 0 && st == 0) st = 1;
    return st;
  } catch (...) {
    return DbErrCaught("CdRayPickAdd");
  }
}

int CdRayPickXform(const JsPickPath* ppath, JsObjHandle* obj, const JsMat3* matrix, JsDbPickData* trees) {
  if (!ppath || !obj || !matrix || !trees) return DbErrLog(kDbErrNullArg, "CdRayPickXform");
  if (!PathOk(ppath)) return DbErrLog(kDbErrBadArg, "CdRayPickXform");
  try {
    if (DrawingTarget()) return 0;
    const JsPickPath owner = OwnerPath(*ppath, obj->idx);
    if (owner.count >= kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdRayPickXform");
    JsPickPath comp = Absolute(owner);
    // Tested again because the absolute form can be longer than the path given, and one more word
    // has to fit.
    if (comp.count >= kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdRayPickXform");
    comp.ent[comp.count++] = obj->idx;
    // The component's leaves of each tree.
    struct Kind {
      JsHierBndVol* tree;
      std::vector<JsHierBndVol*> leaves;
    } kinds[2] = {{trees->faceTree, {}}, {trees->edgeTree, {}}};
    bool any = false;
    for (Kind& k : kinds) {
      if (trees->paths) Leaves(k.tree, trees->paths, comp, &k.leaves);
      any = any || !k.leaves.empty();
    }
    if (!any) return 1;
    bool scaled = true;
    // A pure translation has the diagonal 1, 1, 1 and moves the boxes; a quarter turn about z has
    // 0, 0, 1 and takes the delete and re-add.
    for (int i = 0; i < 3; ++i) scaled = scaled && std::fabs(matrix->m[i][i]) > JgTolPoint;
    double m4[16] = {};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) m4[4 * r + c] = matrix->m[r][c];
    m4[15] = 1.0;
    for (Kind& k : kinds) {
      for (JsHierBndVol* n : k.leaves) {
        if (!scaled) {
          // The leaf record is a separate allocation, freed while the node still points to it.
          JkMemFree(&n->data);
          JkHierBndVolDelNode(k.tree, n);
        } else if (JkHierBndVolMv(n, m4) == 0) {
          // The record keeps its own copy of the box, which must follow the node's.
          std::memcpy(static_cast<JsRayPickLeaf*>(n->data)->box, n->box, sizeof n->box);
        }
      }
    }
    int st = 0;
    if (!scaled) {
      int no = -1;
      // Old list entries stay in place, so the numbers held by other leaves do not shift; the
      // component's paths are listed again at the end.
      st = CdRayPickAdd(&owner, obj, trees, &no);
    }
    // Done after a failed re-add as well, since the deletions have already changed the trees.
    if (trees->faceTree) JkHierBndVolUpd(trees->faceTree);
    if (trees->edgeTree) JkHierBndVolUpd(trees->edgeTree);
    return st;
  } catch (...) {
    return DbErrCaught("CdRayPickXform");
  }
}

int CdRayPickOwnPart(const JsPickPath* path) {
  try {
    if (!path || !JgTargObj || !PathOk(path)) return 0;
    if (path->count == 1 && path->ent[0] == kCdPathTarget) return 1;
    const JsPickPath p = Absolute(*path);
    JsPickPath t{};
    // The clamp keeps the copy inside t.ent whatever count the target holds.
    t.count = std::clamp(JgTargObj->pathCount, 0, kJsPickPathMax);
    std::memcpy(t.ent, JgTargObj->path, sizeof(int32_t) * static_cast<size_t>(t.count));
    return t.count >= 1 && Same(p, t) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdRayPickOwnPart");
    // The result is a yes or no, so a caught error is logged and answered as no, not returned as a
    // status.
    return 0;
  }
}
