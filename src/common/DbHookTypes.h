#pragma once
// What a folder's hook declarations (<Folder>Hooks.h) name: the export
// macro, the object manager's and the geometry layer's types, the shared
// table, and the topology records they pass by pointer.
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
