#pragma once
// The assembly context: what a traversal of an assembly carries down to the
// objects it meets (the node of assembly-owned attributes for the component
// being visited, the part and sub-part states asked for), the one manager of
// the contexts, and the scopes that change it for the length of a scope.
#include <string>
#include <vector>

#include "DbApi.h"
#include "access/CdAsmCtxNode.h"
#include "om/OmTypes.h"

namespace JK::AssyCtx {

// Db alert of a context stack out of order: more than kAsmCtxStackMax
// stacked contexts, or a fork ended while it is not the current context.
constexpr int kDbErrAsmCtxStack = 712;
// Stacked contexts beyond which a fork logs kDbErrAsmCtxStack.
constexpr int kAsmCtxStackMax = 64;

// One traversal context.
class TARVO_DB_API JkAssemContext {
 public:
  JkAssemContext() = default;
  void GetPartState(int* part, int* state) const;
  void setPartState(int part, int state);
  // The sub-part state when name equals the stored name exactly (same
  // length, same bytes; null reads as ""), else -1.
  int GetSubPartState(const char* name) const;
  // Stores a copy of name (null as "") and the state.
  void setSubPartState(const char* name, int state);
  // Current node := n; a non-null n sets the recover flag.
  void loadInitialNode(const CtxNode* n);
  // Current node := n only while the recover flag is set.
  void recoverTraverseNode(const CtxNode* n);
  void updateTraverseNode(const CtxNode* n);
  void setRecoverOff();
  bool recover() const { return recover_; }
  // Node null, part index and both states -1, name empty; the recover flag stays.
  void reset();
  const CtxNode* currentNode() const { return node_; }

 private:
  bool recover_ = true;            // a node saved by a visitor may be put back; recoverTraverseNode takes effect
  std::string subPartName_;        // part for which a sub-part state is asked
  int partIdx_ = -1;               // part (or base part of a part state) last loaded into this context
  int partState_ = -1;             // state id to use for that part; -1 none
  int subPartState_ = -1;          // state asked for the part named subPartName_; -1 none
  const CtxNode* node_ = nullptr;  // current position in a tree; not owned
};

// The program-wide manager: the stack of contexts, the current one, and a
// blocked flag. One global without locks (the library runs on the caller's
// thread).
class TARVO_DB_API JkAssemblyContextManager {
 public:
  JkAssemblyContextManager();
  ~JkAssemblyContextManager();
  JkAssemblyContextManager(const JkAssemblyContextManager&) = delete;
  JkAssemblyContextManager& operator=(const JkAssemblyContextManager&) = delete;
  void block(bool on) { blocked_ = on; }
  bool isBlocked() const { return blocked_; }
  JkAssemContext* current() const;
  // Stacked contexts (the current one not counted).
  int depth() const;
  // Resets every context known, current and stacked, and clears its recover flag.
  void clearAll();

 private:
  friend class JkAssemCtxFork;
  struct Impl;
  Impl* impl_;            // owned: the stack and the current context
  bool blocked_ = false;  // while set no context work is done
};

// The manager.
TARVO_DB_API JkAssemblyContextManager& JkAssemCtxManager();
// Clears all contexts (JkAssemblyContextManager::clearAll): every rebuild,
// removal or destruction of trees ends with it.
TARVO_DB_API void AssemblyCtxClearAll();

// Pushes a fresh, empty context for the scope and hands the previous one
// back at its end. A fork made while the manager is blocked does nothing.
class TARVO_DB_API JkAssemCtxFork : public JkAssemContext {
 public:
  JkAssemCtxFork();
  ~JkAssemCtxFork();
  JkAssemCtxFork(const JkAssemCtxFork&) = delete;
  JkAssemCtxFork& operator=(const JkAssemCtxFork&) = delete;
  // Resets the context, only when the fork was pushed.
  void reset();
  bool pushed() const { return pushed_; }

 private:
  bool pushed_ = false;  // construction made this fork the current context
};

// Blocks all context work for the scope; the blocked flag is put back at its end.
class TARVO_DB_API JkAssemCtxBarrier {
 public:
  JkAssemCtxBarrier();
  ~JkAssemCtxBarrier();
  JkAssemCtxBarrier(const JkAssemCtxBarrier&) = delete;
  JkAssemCtxBarrier& operator=(const JkAssemCtxBarrier&) = delete;

 private:
  bool saved_;  // the blocked flag before construction
};

// Enters the child of the current node with the component's UID for the
// scope and climbs back at its end (while the context's recover flag is set).
class TARVO_DB_API JkAssemCtxComponentVisitor {
 public:
  explicit JkAssemCtxComponentVisitor(const JsUid* uid);
  ~JkAssemCtxComponentVisitor();
  JkAssemCtxComponentVisitor(const JkAssemCtxComponentVisitor&) = delete;
  JkAssemCtxComponentVisitor& operator=(const JkAssemCtxComponentVisitor&) = delete;
  // The attributes of the component's node, null when it has none.
  const JsAssemOwnCompAt* componentAt() const { return at_; }

 private:
  const CtxNode* saved_ = nullptr;        // node before entering, null when nothing was entered
  const JsAssemOwnCompAt* at_ = nullptr;  // attributes found, null when none
};

// Loads the tree stored for key in the bin into an empty current context for
// the scope, and empties the context's node at its end.
class TARVO_DB_API JkAssemblyCtxLoadAssemOwnAtAuto {
 public:
  JkAssemblyCtxLoadAssemOwnAtAuto(JsObjBin* bin, int key);
  ~JkAssemblyCtxLoadAssemOwnAtAuto();
  JkAssemblyCtxLoadAssemOwnAtAuto(const JkAssemblyCtxLoadAssemOwnAtAuto&) = delete;
  JkAssemblyCtxLoadAssemOwnAtAuto& operator=(const JkAssemblyCtxLoadAssemOwnAtAuto&) = delete;
  bool loaded() const { return loaded_; }

 private:
  bool loaded_ = false;  // the tree became the current node
};

// The child of the current node with uid becomes the current node (null
// when there is none, which ends the walk below); its attributes, or null.
// Null, nothing changed, while blocked, without a current context or node.
TARVO_DB_API const JsAssemOwnCompAt* AssemCtxEnterComponentAndAt(const JsUid* uid);
// As above without changing the current node.
TARVO_DB_API const JsAssemOwnCompAt* AssemCtxComponentAt(const JsUid* uid);
// The current context's part state when its part index is part, else -1.
TARVO_DB_API int AssemPartState(int part);
// The current context's sub-part state for name, -1 without a context.
TARVO_DB_API int AssemPartState(const char* name);
// setSubPartState on the current context; nothing without one.
TARVO_DB_API void AssemSetSubPartState(const char* name, int state);
// Loading an object into the current context reads part states: it is the
// assemblies' AssemblyCtxLoadAssemOwnAt (assembly/CdAsmCtxLoad.h), which the
// pick-path walks here reach through JkDbAsmCtxLoad (access/AccessHooks.h).

}  // namespace JK::AssyCtx
