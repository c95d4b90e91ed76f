#pragma once
// The operations on the nodes of the assembly-owned attribute trees: making,
// finding, copying, merging and freeing them. Every merge keeps what the
// destination already holds, so an override that an upper assembly (or the
// first attribute object of a part) assigns wins.
#include "DbApi.h"
#include "access/CdAsmCtxNode.h"
#include "assembly/CdAssyOwnAt.h"

namespace JK::AssyCtx {

// A new node: zero UID, no children, an attribute block zero in every field
// (no names, all numbers 0, no kinds). Null when memory runs out.
TARVO_DB_API CtxNode* CtxNodeNew();
// Frees the tree: children first, depth first in order, then the children
// vector, the attribute block with its names, and the node. Null is nothing.
TARVO_DB_API void CtxNodeFree(CtxNode* n);
// The first child of n with uid, null when none.
TARVO_DB_API CtxNode* CtxNodeChild(CtxNode* n, const JsUid* uid);
// Appends child to n's children (the vector made on the first). 0, or 1
// when memory runs out (child not appended, still the caller's).
TARVO_DB_API int CtxNodeAppend(CtxNode* n, CtxNode* child);
// An attribute object applied to a new child: bin name := binName (the bin
// holding the object), and the part index, Mode, surface attributes, render
// mode, transform index, kind flags, face-attribute index and datum mode copied.
TARVO_DB_API void CtxNodeApplyNew(CtxNode* n, const JsAssemOwnCompAt& at, const char* binName);
// An attribute object merged into an existing node: the bin name only when
// the node has none; each kind the object has and the node lacks; the part
// index only when the object's is 1 or more and the node's below 1.
TARVO_DB_API void CtxNodeApplyMerge(CtxNode* n, const JsAssemOwnCompAt& at, const char* binName);
// One node's attributes merged into another's: as CtxNodeApplyMerge with
// src's bin name, and the kind-8, kind-16 and replacement-part bin names
// taken with the values (src's own, else src's bin name).
TARVO_DB_API void CtxNodeMergeAt(JsAssemOwnCompAt* dst, const JsAssemOwnCompAt& src);
// A deep copy of the subtree (UIDs, attributes merged into empty nodes,
// children in order); null when memory runs out (nothing left behind).
TARVO_DB_API CtxNode* CtxNodeCopy(const CtxNode* src);
// src's attributes merged into dst, then each child of src merged into
// dst's child of the same UID or appended as a copy. 0, or 1 when memory
// runs out (what was merged so far stays).
TARVO_DB_API int CtxNodeMergeTree(CtxNode* dst, const CtxNode* src);
// Without a child of uid under parent, a copy of subtree is appended with
// its UID set to uid; otherwise subtree is merged into that child. 0, or 1
// when memory runs out.
TARVO_DB_API int CtxNodeAddComponent(CtxNode* parent, const JsUid* uid, const CtxNode* subtree);

}  // namespace JK::AssyCtx
