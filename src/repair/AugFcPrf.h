#pragma once
// The boundary profile of a face kept in the face surface cache, built once
// per face.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomProfile.h"
#include "table/TopTable.h"

// *out := the profile tree of face {shell, face} (JkFaceToProf), built the
// first time and kept with the face's entry in cache (the cache of
// JkAugFcGetSrf, whose entry is made first when missing; JkAugFcCacheDel
// releases both). The profile stays the cache's: do not release it. A face
// without loops answers 0 with *out null. 1 for a null table, cache or
// output; else the status of the failing surface fetch or profile build (a
// part-built profile is released, nothing is kept, *out null).
TARVO_DB_API int JkAugFcGetPrf(JsApplTopTable* tt, int shell, int face, JsListObj* cache, JsPrfLoop** out);
