#pragma once
// Application data attached to curves and surfaces (JsAppData): the kind
// whose block belongs to the record, and the size of such a block, so that
// whoever copies the record can copy the block with it.
#include <cstddef>

#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Kind of application data whose block the record owns: a block of the core
// allocator (JkMemAlloc), copied with the record and freed with it.
enum : int32_t { JK_APPDATA_OWNED = 17 };

// The size in bytes of the owned block of app (kind JK_APPDATA_OWNED) in
// *size (0 for a null block). JK_GEOM_NOT_FOUND, not logged and *size 0, for
// any other kind, whose data need not be a block at all; JK_GEOM_FAIL
// (logged) for a null argument.
TARVO_GEOM_API int JkAppDataSize(const JsAppData* app, size_t* size);
