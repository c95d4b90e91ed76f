#pragma once
// The name a body's brep vertex-buffer sets are kept under in the display.
#include <cstdio>

#include "om/OmGlobals.h"
#include "om/OmName.h"

namespace Halvern::Tarvo::Db {

constexpr int kBrepVboKeyBytes = 300;

// The object's name in the active bin; an unnamed object is keyed by its
// bin and index, so that two unnamed objects never share buffers.
inline void BrepVboKey(int index, char key[kBrepVboKeyBytes]) {
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  const char* name = bin ? OmNameGet(bin, index) : nullptr;
  if (name && name[0])
    std::snprintf(key, kBrepVboKeyBytes, "%s", name);
  else
    std::snprintf(key, kBrepVboKeyBytes, "%s#%d", bin ? bin->name : "", index);
}

}  // namespace Halvern::Tarvo::Db
