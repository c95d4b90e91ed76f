#pragma once
// The library's hooks are declared beside their callers, each in a
// <Folder>Hooks.h of the folder that calls it (src/README.md, Hooks); none
// is declared here, as common calls none. This header is kept for the files
// that reach the documents of topology tables and the shared table through
// it (common/DbTtShared.h, included here).
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "common/DbTtShared.h"
#include "om/OmTypes.h"
