#pragma once
// The flexible-component move scope: while a traversal draws a component
// whose pick path the host has given a transform (the flexible path set of
// BinAttachedAssemOwnAtData), it pushes that transform on the object layer's
// matrix stack and pops it at scope exit. The assembly context is left alone.
#include "DbApi.h"
#include "access/CdAsmCtxNode.h"
#include "core/JsGeom.h"
#include "pick/JsPickPath.h"

namespace JK::AssyCtx {

class TARVO_DB_API JkAssemCtxMove {
 public:
  // Finds the transform of path: nothing unless the path has 2 or more
  // entries, its first is -1 and the set is not empty. Exact: the entry of
  // path itself, transform B. Otherwise the entry of path, else the longest
  // entry whose key begins path, transform A carried into the current view
  // (inverse of view kind 3 · A · view kind 1).
  JkAssemCtxMove(const JsPickPath& path, int exact, int enable);
  // As Recover, only when enable was set.
  ~JkAssemCtxMove();
  JkAssemCtxMove(const JkAssemCtxMove&) = delete;
  JkAssemCtxMove& operator=(const JkAssemCtxMove&) = delete;
  // Pushes the transform unless it is the identity.
  void DoPush();
  // Pops one matrix pushed by DoPush.
  void Recover();
  const JsMat3& transform() const { return xform_; }
  int pushCount() const { return pushCount_; }

 private:
  int pushCount_ = 0;  // matrices pushed and not popped
  int enable_;         // the destructor recovers
  JsMat3 xform_;       // the transform found; the identity when none
};

}  // namespace JK::AssyCtx
