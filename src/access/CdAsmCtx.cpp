// The assembly-context manager, its contexts and scopes, and the look-ups of
// the trees stored for a bin. Loading an object's trees into the current
// context (which reads part states) is the assemblies' (CdAsmCtxLoad).
#include "access/CdAsmCtx.h"

#include <algorithm>
#include <new>

#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace JK::AssyCtx {

// ---- Nodes.

const CtxNode* CtxNodeFindChild(const CtxNode* n, const JsUid* uid) {
  if (!n || !uid || !n->children) return nullptr;
  // Null entries are skipped, and if two children share a uid the first one in the list is
  // returned.
  for (const CtxNode* c : *n->children)
    if (c && JkIdSame(&c->uid, uid)) return c;
  return nullptr;
}

// ---- Contexts.

void JkAssemContext::GetPartState(int* part, int* state) const {
  if (part) *part = partIdx_;
  if (state) *state = partState_;
}

void JkAssemContext::setPartState(int part, int state) {
  partIdx_ = part;
  partState_ = state;
}

int JkAssemContext::GetSubPartState(const char* name) const {
  // After setSubPartState("A", 3) the name "A" gives 3 and "a" gives -1. A null name matches a
  // context whose name is empty.
  return subPartName_ == (name ? name : "") ? subPartState_ : -1;
}

void JkAssemContext::setSubPartState(const char* name, int state) {
  subPartName_ = name ? name : "";
  subPartState_ = state;
}

void JkAssemContext::loadInitialNode(const CtxNode* n) {
  node_ = n;
  // A null n leaves the flag as it was, so emptying the node here does not forbid climbing back.
  if (n) recover_ = true;
}

void JkAssemContext::recoverTraverseNode(const CtxNode* n) {
  if (recover_) node_ = n;
}

void JkAssemContext::updateTraverseNode(const CtxNode* n) { node_ = n; }

void JkAssemContext::setRecoverOff() { recover_ = false; }

void JkAssemContext::reset() {
  // recover_ is left alone, which is why clearAll has to call setRecoverOff as well.
  node_ = nullptr;
  partIdx_ = partState_ = subPartState_ = -1;
  subPartName_.clear();
}

// ---- The manager.

struct JkAssemblyContextManager::Impl {
  std::vector<JkAssemContext*> stack;  // pushed contexts, not owned, innermost last
  JkAssemContext* current = nullptr;   // not owned; null outside any fork
};

JkAssemblyContextManager::JkAssemblyContextManager() : impl_(new Impl) {}

JkAssemblyContextManager::~JkAssemblyContextManager() { delete impl_; }

JkAssemContext* JkAssemblyContextManager::current() const { return impl_->current; }

int JkAssemblyContextManager::depth() const { return static_cast<int>(impl_->stack.size()); }

void JkAssemblyContextManager::clearAll() {
  // The contexts stay stacked, because their forks still unstack them. With the recover flag off,
  // a visitor still in scope does not put back its saved node, which may belong to a tree that is
  // gone.
  auto clear = [](JkAssemContext* c) {
    if (!c) return;
    c->reset();
    c->setRecoverOff();
  };
  clear(impl_->current);
  for (JkAssemContext* c : impl_->stack) clear(c);
}

namespace {
JkAssemblyContextManager gManager;
}  // namespace

JkAssemblyContextManager& JkAssemCtxManager() { return gManager; }

void AssemblyCtxClearAll() { gManager.clearAll(); }

// ---- Scopes.

JkAssemCtxFork::JkAssemCtxFork() {
  // pushed_ stays false here, so the destructor pops nothing even if the block has been lifted by
  // then.
  if (gManager.isBlocked()) return;
  auto& im = *gManager.impl_;
  if (im.current) {
    im.stack.push_back(im.current);
    // Going over the limit is only logged and the push stands. The first fork stacks nothing, so
    // the 66th nested one is the first to log, with 65 stacked.
    if (static_cast<int>(im.stack.size()) > kAsmCtxStackMax) JkErrLogNum(JkDbErrID(), kDbErrAsmCtxStack, "", 0);
  }
  im.current = this;
  pushed_ = true;
}

// A fork that ends while another context is current is logged. The stack
// must not keep it: a later pop would make the dead fork current, so it is
// taken off wherever it stands.
JkAssemCtxFork::~JkAssemCtxFork() {
  if (!pushed_) return;
  auto& im = *gManager.impl_;
  if (im.current == this) {
    if (im.stack.empty()) {
      im.current = nullptr;
    } else {
      im.current = im.stack.back();
      im.stack.pop_back();
    }
    return;
  }
  // With A, B and C nested, the stack is A, B and C is current. If B ends first it is erased from
  // the stack, and C's end then hands back A.
  JkErrLogNum(JkDbErrID(), kDbErrAsmCtxStack, "", 0);
  im.stack.erase(std::remove(im.stack.begin(), im.stack.end(), static_cast<JkAssemContext*>(this)), im.stack.end());
}

void JkAssemCtxFork::reset() {
  // This hides the base reset, which is not virtual: a call through a JkAssemContext pointer, as
  // in clearAll, runs the base version without this check.
  if (pushed_) JkAssemContext::reset();
}

// The old flag is read before blocking, so the end of an inner barrier leaves an outer one in
// force.
JkAssemCtxBarrier::JkAssemCtxBarrier() : saved_(gManager.isBlocked()) { gManager.block(true); }

JkAssemCtxBarrier::~JkAssemCtxBarrier() { gManager.block(saved_); }

namespace {
// The current context when context work may be done, else null.
JkAssemContext* Working() { return gManager.isBlocked() ? nullptr : gManager.current(); }
}  // namespace

JkAssemCtxComponentVisitor::JkAssemCtxComponentVisitor(const JsUid* uid) {
  JkAssemContext* c = Working();
  if (!c || !c->currentNode()) return;
  saved_ = c->currentNode();
  // Without a matching child the parent stays current and at_ stays null, unlike
  // AssemCtxEnterComponentAndAt, which then sets the node to null.
  if (const CtxNode* child = CtxNodeFindChild(saved_, uid)) {
    c->updateTraverseNode(child);
    at_ = child->at;
  }
}

JkAssemCtxComponentVisitor::~JkAssemCtxComponentVisitor() {
  JkAssemContext* c = gManager.current();
  // The context is fetched again rather than remembered, so forks made inside the visitor's scope
  // must have ended before it does. A blocked manager does not prevent the climb back.
  if (saved_ && c && c->recover()) c->updateTraverseNode(saved_);
}

JkAssemblyCtxLoadAssemOwnAtAuto::JkAssemblyCtxLoadAssemOwnAtAuto(JsObjBin* bin, int key) {
  JkAssemContext* c = gManager.current();
  // A context that already stands in a tree keeps its place. loaded_ then stays false, so the end
  // of this scope does not empty the node an outer scope loaded.
  if (!c || c->currentNode()) return;
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::Of(bin);
  const CtxNode* root = data ? data->assemOwnData(key) : nullptr;
  if (!root) return;
  // The context borrows the root, so the tree must outlive its use. Loading also turns the recover
  // flag on again after a clearAll, letting later visitors climb back.
  c->loadInitialNode(root);
  loaded_ = true;
}

JkAssemblyCtxLoadAssemOwnAtAuto::~JkAssemblyCtxLoadAssemOwnAtAuto() {
  JkAssemContext* c = gManager.current();
  if (loaded_ && c) c->updateTraverseNode(nullptr);
}

// ---- Free functions.

namespace {
const JsAssemOwnCompAt* ChildAt(const JsUid* uid, bool enter) {
  JkAssemContext* c = Working();
  if (!c || !c->currentNode()) return nullptr;
  const CtxNode* child = CtxNodeFindChild(c->currentNode(), uid);
  // A missing child makes the node null, so further look-ups below it return null until a node is
  // set again.
  if (enter) c->updateTraverseNode(child);
  return child ? child->at : nullptr;
}
}  // namespace

const JsAssemOwnCompAt* AssemCtxEnterComponentAndAt(const JsUid* uid) { return ChildAt(uid, true); }

const JsAssemOwnCompAt* AssemCtxComponentAt(const JsUid* uid) { return ChildAt(uid, false); }

int AssemPartState(int part) {
  JkAssemContext* c = gManager.current();
  if (!c) return -1;
  int idx = -1, state = -1;
  c->GetPartState(&idx, &state);
  // One part index is remembered at a time: after setPartState(4, 2), part 4 gives 2 and part 5
  // gives -1.
  return idx == part ? state : -1;
}

int AssemPartState(const char* name) {
  JkAssemContext* c = gManager.current();
  return c ? c->GetSubPartState(name) : -1;
}

void AssemSetSubPartState(const char* name, int state) {
  if (JkAssemContext* c = gManager.current()) c->setSubPartState(name, state);
}

// ---- The store's look-ups (building and freeing are the trees').

BinAttachedAssemOwnAtData* BinAttachedAssemOwnAtData::Of(const JsObjBin* bin) {
  // The cast is unchecked and relies on attached holding this type or null.
  return bin ? static_cast<BinAttachedAssemOwnAtData*>(bin->attached) : nullptr;
}

CtxNode* BinAttachedAssemOwnAtData::assemOwnData(int key) const {
  if (!m_map) return nullptr;
  auto it = m_map->find(key);
  return it == m_map->end() ? nullptr : it->second;
}

std::vector<int> BinAttachedAssemOwnAtData::keys() const {
  std::vector<int> out;
  if (m_map)
    for (const auto& [k, v] : *m_map) out.push_back(k);
  return out;
}

}  // namespace JK::AssyCtx
