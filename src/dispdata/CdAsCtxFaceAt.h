#pragma once
// The assembly-context face attributes: the surface attributes an assembly
// context gives single faces of a component, keyed by face, and the shells
// they lie on. Module state of the caller's thread.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

// A member of the group CdAsCtxFaceAtMap reads (the record of an
// assembly-owned face-attribute item, 16 bytes and more).
struct JsCdAsCtxFaceAtItem {
  int32_t word0;  // kept for the item's owner
  int32_t attr;   // the attribute object: a surface attribute (class 108) counts
  int32_t face;   // the face key; 0 and below are not mapped
  int32_t shell;  // the shell the face lies on
};
static_assert(sizeof(JsCdAsCtxFaceAtItem) == 16, "a face-attribute item is four words");

// Empties the shell set (the map keeps its entries) and fills both from the
// members of group: each member whose attribute object is a surface
// attribute gives (face key, attribute) to the map, unless the key is there
// already, and its shell to the set; keys of 0 and below are left out. The
// group is read in bin name (its first nameLen characters) made the target
// (slot 1), or in the current bin while the target lies less than three
// levels deep or the in-context display of a sub-assembly is on; the target
// and active bin are put back and JgOmActiveVBOFile is -1 after the call.
// 0; 1 when the bin cannot be made the target or the group cannot be read
// (the map as it was, the shell set empty).
TARVO_DB_API int CdAsCtxFaceAtMap(int group, const char* binName, int nameLen);
// Empties the map and the shell set. 0.
TARVO_DB_API int CdAsCtxFaceAtMapClear();
// 0 and *at the face key's attribute; 1 when the map is empty or has no
// entry for the key (*at untouched), or at is null.
TARVO_DB_API int CdAsCtxFaceAtInq(int faceKey, JsSurfAt* at);
// 1 when shell is not -1 and lies in the shell set, else 0.
TARVO_DB_API int CdAsCtxShellInq(int shell);
