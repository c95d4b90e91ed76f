// The levels of detail of a pin block: the level objects made and attached,
// the strip set of each level stored as a hierarchical strip tree over one
// shared vertex object, and the decimation between the levels.
#include "block/CdPinLod.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "block/CdBlockInt.h"
#include "block/PinLodBuild.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "dispdata/CdHierStrip.h"
#include "display/CdLod.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

using namespace Halvern::Tarvo::Db::MeshBlock;
namespace PinLod = Halvern::Tarvo::Db::PinLod;

namespace {

// The caller's tree of a strip set, with a core list per node that holds
// words (the lists freed with the tree).
struct InTree {
  std::vector<std::unique_ptr<JsCdHierStripIn>> nodes;
  std::vector<JsListObj*> lists;
  InTree() = default;
  InTree(const InTree&) = delete;
  InTree& operator=(const InTree&) = delete;
  ~InTree() {
    for (JsListObj*& l : lists) JkListDel(&l);
  }
  // The node of n (depth bounded by the set's tree).
  const JsCdHierStripIn* Make(const JsHierStripNode* n, int* st) {
    if (!n || *st != 0) return nullptr;
    auto in = std::make_unique<JsCdHierStripIn>();
    in->left = Make(n->left, st);
    in->right = Make(n->right, st);
    for (int k = 0; k < 6; ++k) in->box[k] = n->box[k];
    in->kind = n->kind;
    in->nWords = 0;
    in->words = nullptr;
    if (n->nWords > 0) {
      int32_t* copy = nullptr;
      if (JkMemAlloc(sizeof(int32_t) * static_cast<size_t>(n->nWords), &copy) != 0) {
        *st = 1;
        return nullptr;
      }
      for (int k = 0; k < n->nWords; ++k) copy[k] = n->words[k];
      JsListObj* l = nullptr;
      if (JkListWrapArr(4, n->nWords, 0, copy, &l) != 0) {
        JkMemFree(&copy);
        *st = 1;
        return nullptr;
      }
      lists.push_back(l);
      in->words = l;
      in->nWords = n->nWords;
    }
    nodes.push_back(std::move(in));
    return nodes.back().get();
  }
};

// Every object of the tree at root: nodes, strip objects and their lists.
void TreeObjects(int root, std::vector<int>* out, int guard) {
  if (root < 1 || guard > 64) return;
  int strips = -1, left = -1, right = -1;
  if (CdHierStripInqChild(root, &strips, &left, &right) != 0) return;
  out->push_back(root);
  if (strips >= 1) {
    out->push_back(strips);
    JsObjHandle s{strips, nullptr, 0};
    if (OmUpdHandle(&s) == 0 && s.obj && s.obj->record && s.obj->size >= static_cast<int>(sizeof(JsCdHierStripRec)))
      out->push_back(static_cast<const JsCdHierStripRec*>(s.obj->record)->list);
  }
  TreeObjects(left, out, guard + 1);
  TreeObjects(right, out, guard + 1);
}

void DeleteObjects(const std::vector<int>& objs) {
  for (int i : objs)
    if (i >= 1 && OmBinObjClassIdx(ActiveBin(), i) != 0) OmDocObjDelIdx(JgOm, ActiveBin(), i);
}

// Deletes a vertex object with its lists (its class answers no deletion
// message, so the net deletion would leave the lists behind).
void DeleteVertexObject(int idx) {
  if (idx < 1 || OmBinObjClassIdx(ActiveBin(), idx) != kCdTriVtx2Class) return;
  JsObjHandle v{idx, nullptr, 0};
  if (OmUpdHandle(&v) != 0 || !v.obj || !v.obj->record || v.obj->size < static_cast<int>(sizeof(JsCdTriVtx2Rec)))
    return;
  const JsCdTriVtx2Rec r = *static_cast<const JsCdTriVtx2Rec*>(v.obj->record);
  DeleteObjects({r.pts, r.nrm, r.tex, r.colour, r.tmap, r.analysis, idx});
}

// What one PinCreateLODs made: the vertex object and the trees with the
// level each joined, deleted again unless kept.
struct Made {
  int vtx = -1;
  struct Tree {
    int root;
    JsObjHandle level;
  };
  std::vector<Tree> trees;
  bool keep = false;
  ~Made() {
    if (keep) return;
    for (Tree& t : trees) {
      std::vector<int> objs;
      TreeObjects(t.root, &objs, 0);
      DeleteObjects(objs);
      // A tree that began the level's strip group leaves it empty.
      if (OmUpdHandle(&t.level) == 0 && t.level.obj && t.level.obj->record) {
        auto* r = static_cast<JsCdLod*>(t.level.obj->record);
        if (r->strips == t.root) r->strips = -1;
      }
    }
    DeleteVertexObject(vtx);
  }
};

// Stores the set as a tree over vtx and attaches it to level with the
// tolerance (negative: the level's own kept). The set is freed.
int StoreLevel(JsHierStripSet** set, int vtx, double tol, JsObjHandle* level, Made* made) {
  InTree in;
  int st = 0;
  const JsCdHierStripIn* root = in.Make(JkHierStripRoot(*set), &st);
  JkHierStripFree(set);
  if (st != 0 || !root) return DbErrLog(kDbErrNoMemory, "PinCreateLODs: the strip words");
  int tree = -1;
  if (CdHierStripCreate(root, vtx, &tree) != 0) return 1;
  JsObjHandle t{tree, nullptr, 0};
  if (OmUpdHandle(&t) != 0) return 1;
  if (CdLodSet(tol, &t, level) != 0) {
    std::vector<int> objs;
    TreeObjects(tree, &objs, 0);
    DeleteObjects(objs);
    return 1;
  }
  made->trees.push_back({tree, *level});
  OmNetSwapOut(&t, 0);
  return 0;
}

// The vertex object of the pin's nodes (kind 0, no triangles).
int MakeVertexObject(const JK::PIN& pin, int* vtx) {
  int n = 0;
  float* pts = nullptr;
  if (pin.GetFloatArray(&n, &pts) != 0) return DbErrLog(kDbErrNoMemory, "PinCreateLODs: the node array");
  int32_t id[3] = {-1, 0, 0};
  const int st = CdTriVtx2Create(0, n, pts, nullptr, nullptr, nullptr, nullptr, id);
  JkMemFree(&pts);
  if (st != 0 || id[0] < 1) return 1;
  *vtx = id[0];
  return 0;
}

// The vertex object becomes parent's vertex group (a block: the old vertex
// objects deleted once the new group stands), or joins parent.
int AttachVertexObject(JsObjHandle* parent, int vtx) {
  JsObjHandle v{vtx, nullptr, 0};
  if (OmUpdHandle(&v) != 0) return 1;
  if (!Quiet(parent)) return CdObjAddTo(&v, parent);
  if (Touch(parent) != 0) return 1;
  IntList old;
  if (GroupList(Rec(parent)->idxVtx, &old) != 0) return 1;
  int group = -1;
  if (OmDocGrpAddTo(parent, &v, &group) != 0 || OmUpdHandle(parent) != 0) return 1;
  Rec(parent)->idxVtx = group;
  for (int i = 0; i < old.n; ++i) DeleteVertexObject(old.p[i]);
  OmNetSwapOut(&v, 0);
  return 0;
}

bool NodesOk(const JK::PIN& pin) {
  const int n = pin.NodeCount();
  for (const JK::Edge& e : pin.Edges())
    if (e.next != -1 && (e.node < 0 || e.node >= n)) return false;
  return true;
}

}  // namespace

int PinLod::ClearLevels(JsObjHandle* block) {
  if (!Checked(block)) return 1;
  IntList members;
  if (GroupList(Rec(block)->members, &members) != 0 || Touch(block) != 0) return 1;
  Rec(block)->members = -1;
  for (int i = 0; i < members.n; ++i) {
    const int m = members.p[i];
    if (ClassOf(m) != kCdLodClass) {
      OmDocNetDelIdx(JgOm, ActiveBin(), m);
      continue;
    }
    std::vector<int> objs;
    int n = 0;
    int* trees = nullptr;
    if (CdLodInqHierStrip(m, &n, &trees) == 0)
      for (int k = 0; k < n; ++k) TreeObjects(trees[k], &objs, 0);
    JkMemFree(&trees);
    objs.push_back(m);
    DeleteObjects(objs);
  }
  return 0;
}

int CdPinLodCount(int faces) {
  if (faces < 2 * kCdPinLodBase) return 1;
  const int l = static_cast<int>(std::trunc(std::log(static_cast<double>(faces) / kCdPinLodBase) / std::log(2.0)));
  return l < 1 ? 1 : l > kCdPinLodMax ? kCdPinLodMax : l;
}

int PinCreateLODs(JK::PIN& pin, JsLim1* box, int count, int faces, int tolFlag, JsObjHandle* parent,
                  JsObjHandle* levels) {
  try {
    if (!box || !parent || !levels) return DbErrLog(kDbErrNullArg, "PinCreateLODs");
    if (count < 1 || count > kCdPinLodMax || faces < 0 || !NodesOk(pin)) return DbErrLog(kDbErrBadArg, "PinCreateLODs");
    JK::TPinManipulationVisitor visitor;
    PinLod::Decimator dec(pin, visitor);
    Made made;
    JsHierStripSet* set = nullptr;
    if (PinLod::BuildStrips(pin, box, &set) != 0) return DbErrLog(kDbErrNoMemory, "PinCreateLODs: the strips");
    if (const int st = MakeVertexObject(pin, &made.vtx); st != 0) {
      JkHierStripFree(&set);
      return st;
    }
    if (StoreLevel(&set, made.vtx, tolFlag != 0 ? PINTolForLod(faces, box) : -1.0, &levels[0], &made) != 0) return 1;
    dec.Prepare();
    for (int k = 1; k < count; ++k) {
      dec.Step(0.5);
      faces /= 2;
      if (PinLod::BuildStrips(pin, box, &set, &dec.LiveEdges()) != 0)
        return DbErrLog(kDbErrNoMemory, "PinCreateLODs: the strips");
      if (StoreLevel(&set, made.vtx, tolFlag != 0 ? PINTolForLod(faces, box) : -1.0, &levels[k], &made) != 0) return 1;
    }
    if (AttachVertexObject(parent, made.vtx) != 0) return 1;
    made.keep = true;
    return 0;
  } catch (...) {
    return DbErrCaught("PinCreateLODs");
  }
}

int CdPinToLOD(JK::PIN& pin, JsObjHandle* block) {
  try {
    if (!block) return DbErrLog(kDbErrNullArg, "CdPinToLOD");
    if (!Checked(block)) return 1;
    if (!NodesOk(pin)) return DbErrLog(kDbErrBadArg, "CdPinToLOD: a half-edge names no node");
    const int faces = pin.EdgeCount() / 3;
    if (faces < 1) return DbErrLog(kDbErrBadArg, "CdPinToLOD: no triangles");
    // The document's switch to the target's bin, put back last.
    std::optional<Halvern::Tarvo::Db::ActiveSlotScope> slot;
    // The levels this call made, deleted again on failure.
    struct Levels {
      JsObjHandle block;
      std::vector<JsObjHandle> made;
      bool keep = false;
      ~Levels() {
        if (keep) return;
        for (JsObjHandle& l : made) {
          if (CdBlockRmFrom(&block, l.idx) != 0) continue;
          OmDocObjDelIdx(JgOm, ActiveBin(), l.idx);
        }
      }
    } levels{*block, {}, false};
    auto addLevel = [&]() {
      JsObjHandle l{-1, nullptr, 0};
      if (CdLodCreate(&l) != 0) return 1;
      if (OmUpdHandle(&l) != 0 || OmUpdHandle(block) != 0 || Touch(block) != 0) {
        OmDocObjDelIdx(JgOm, ActiveBin(), l.idx);
        return 1;
      }
      int group = Rec(block)->members;
      if (OmDocGrpAddTo(block, &l, &group) != 0 || OmUpdHandle(block) != 0) {
        OmDocObjDelIdx(JgOm, ActiveBin(), l.idx);
        return 1;
      }
      Rec(block)->members = group;
      levels.made.push_back(l);
      return 0;
    };
    if (const int st = addLevel(); st != 0) return st;
    // The levels live in the target's bin.
    if (JgOm && JgOm->bins[kCdTargSlot]) slot.emplace(kCdTargSlot);
    JgOmActiveVBOFile = -1;
    JsLim1 box[3];
    JkBndBoxInit(3, &box[0].min);
    for (const JK::TPoint<double>& p : pin.Nodes()) {
      const double xyz[3] = {p.x, p.y, p.z};
      JkBndBoxGrowPnt(3, &box[0].min, xyz);
    }
    const int count = CdPinLodCount(faces);
    for (int k = 1; k < count; ++k)
      if (const int st = addLevel(); st != 0) return st;
    if (const int st = PinCreateLODs(pin, box, count, faces, 1, block, levels.made.data()); st != 0) return st;
    levels.keep = true;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPinToLOD");
  }
}
