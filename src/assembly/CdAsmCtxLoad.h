#pragma once
// Loading an object of a bin into the current assembly context: a part
// (its state as the context asks for it), a drawing, or an animation (the
// tree of its parent part), for the traversals that walk an assembly.
#include "DbApi.h"
#include "om/OmTypes.h"

namespace JK::AssyCtx {

// Loads object idx of the bin into the current context: for a part the
// part index and state (a sub-part state asked for by the part's name
// routes it to that state's object; a state records its base part and its
// id; a part showing an active or default state is keyed by that state),
// then the tree stored for the key when the context has no node yet (an
// animation is keyed by its parent). Nothing without a current context or
// when the object cannot be resolved.
TARVO_DB_API void AssemblyCtxLoadAssemOwnAt(JsObjBin* bin, int idx);

}  // namespace JK::AssyCtx
