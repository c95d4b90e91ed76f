#pragma once
// The hooks triangulation's facetting will call, offered to other libraries
// meanwhile: the model name and prompt (src/README.md, Hooks).
#include <cstdint>

#include "DbApi.h"
#include "common/DbTtShared.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsGeomEnt;
struct JsApplTopTable;
struct JsNurbCurv;
struct JsTrmBndNode;
struct JsXRef2;
struct JsAlnGeom;

// The model name and prompt, offered to other libraries (no work of the
// library's: 0). Null until start-up fills them.
TARVO_DB_API extern int (*JkDbMdlInqName)();
TARVO_DB_API extern int (*JkDbMdlPrompt)();
