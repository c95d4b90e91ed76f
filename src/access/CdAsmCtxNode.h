#pragma once
// The nodes of the assembly-owned attribute trees and the per-bin store of
// those trees, as the assembly context reads them while a traversal walks an
// assembly. The members that build, replace and free trees are defined with
// the trees in assembly/CdAsmTree.cpp, since a node's attribute block is that
// folder's class; this folder only looks trees up.
#include <map>
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsPickPath;  // pick/JsPickPath.h

class JsAssemOwnCompAt;  // the merged overrides of one component instance (assembly/CdAssyOwnAt.h)

namespace JK::AssyCtx {

// One node of a tree: the root stands for a part, each child for one
// component instance below it.
struct CtxNode {
  JsUid uid;                        // component UID by which the parent reaches this node; zero in a root
  JsAssemOwnCompAt* at;             // owned attributes that apply to the instance; never null in a built node
  std::vector<CtxNode*>* children;  // owned, in the order added; null before the first child
};

// The first child of n whose UID is the same as uid (JkIdSame), null when
// none, n is null or uid is null.
TARVO_DB_API const CtxNode* CtxNodeFindChild(const CtxNode* n, const JsUid* uid);

// The two transforms the host gives a flexible component's path.
struct JsFlexXform {
  JsMat3 a;  // A: combined with the current view transforms by a non-exact move
  JsMat3 b;  // B: taken as it is by an exact move
};

// Key order of the flexible paths: the entry count first (signed, smaller
// first), then the entries as raw bytes (unsigned, lexicographic). The map
// and these two are defined with the move scope (assembly/JkAssemCtxMove.cpp),
// above the pick layer whose record they compare.
struct JsPickPathLess {
  TARVO_DB_API bool operator()(const JsPickPath& a, const JsPickPath& b) const;
};
// Same count and byte-equal entries.
TARVO_DB_API bool JsPickPathSame(const JsPickPath& a, const JsPickPath& b);

// The data the library attaches to one object bin (JsObjBin::attached): the
// trees stored by key (the object index of a part, a part state or a
// drawing of the bin).
class TARVO_DB_API BinAttachedAssemOwnAtData {
 public:
  // The flexible-component transforms by pick path, filled by the host; the
  // library only reads it. Emptied when the library unloads.
  static std::map<JsPickPath, JsFlexXform, JsPickPathLess> m_zFlexPathSet;

  // A new store with an empty map; null when memory runs out.
  static BinAttachedAssemOwnAtData* Create();
  // Frees every stored tree and the store, then clears all contexts.
  static void Destroy(BinAttachedAssemOwnAtData* p);
  // The store of a bin, null when it has none (or bin is null).
  static BinAttachedAssemOwnAtData* Of(const JsObjBin* bin);
  // The bin's store, made and attached when it has none; null when it cannot be made.
  static BinAttachedAssemOwnAtData* OfOrCreate(JsObjBin* bin);
  // What the object manager calls as a bin closes (OmBinClosingFn): the
  // bin's store is destroyed and the slot emptied. Always 0.
  static int BinClosing(JsObjBin* bin);

  // The tree root stored for key, null when none.
  CtxNode* assemOwnData(int key) const;
  // With an entry for key: its old tree is freed (unless it is node itself,
  // which changes nothing), then the entry takes node, or is erased for a
  // null node. Without one: an entry is added for a non-null node. The store
  // owns node from the call on: when the entry cannot be made for lack of
  // memory the tree is freed. The third argument has no effect.
  void assignAssemOwnData(int key, CtxNode* node, int unused = 0);
  // The tree of from moves to to (to's old tree freed); nothing without an
  // entry for from.
  void migrateAssemOwnData(int from, int to);
  // The keys stored, in order.
  std::vector<int> keys() const;

  ~BinAttachedAssemOwnAtData();
  BinAttachedAssemOwnAtData(const BinAttachedAssemOwnAtData&) = delete;
  BinAttachedAssemOwnAtData& operator=(const BinAttachedAssemOwnAtData&) = delete;

 private:
  BinAttachedAssemOwnAtData() = default;
  std::map<int, CtxNode*>* m_map = nullptr;  // owned: key -> owned tree root
};

}  // namespace JK::AssyCtx
