#pragma once
// The hook of a debugging tool, which start-up's debug displays ask first
// (src/README.md, Hooks).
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

// A debugging tool's table of functions, null when none is installed. Slot
// 0 answers whether the tool is active (non-zero); slots 1 (a point), 4 (a
// line), 10 (a curve), 13 (a surface) and 18 (an annotation) show the
// geometry given and answer 0 when they did.
using JfDbgSlot = int (*)(const void* geom, int arg);
constexpr int kDbgSlots = 19;
extern TARVO_DB_API JfDbgSlot* JgRemoteDebugger;
