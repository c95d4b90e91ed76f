#pragma once
// Internal to the folder: what the shell and shape files share (the record
// behind a checked handle, the bound of their walks).
#include "om/OmTypes.h"
#include "part/CdShell.h"

namespace Halvern::Tarvo::Db::Shell {

// The most links a walk along a shell chain, a sibling list or a tree
// follows before it counts the links as damaged.
constexpr int kShellWalkMax = 10000000;

// The shell record behind a handle already checked and refreshed.
inline JsCdShell* Rec(JsObjHandle* h) { return static_cast<JsCdShell*>(h->obj->record); }

}  // namespace Halvern::Tarvo::Db::Shell
