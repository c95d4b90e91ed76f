#pragma once
// Finding a named object in the display traversal of the active target:
// the traversal record display message 40 carries and the search built on
// it.
#include <cstdint>

#include "DbApi.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

class YeDbPubVars;
struct JsDispTravRec;

// Called for each object the traversal visits: 0 goes on, -1 stops.
using JfDispTravCb = int (*)(JsObjHandle* h, JsDispTravRec* rec);

// The record of the display traversal display message 40 starts at a
// target. The traversal keeps path as the pick path of the object it visits
// (count from 1, entry 0 -1 at the start) and calls cb for each object.
struct JsDispTravRec {
  char name[256];     // the sought name
  YeDbPubVars* pub;   // the document's public settings the traversal reads (null: none)
  JsPickPath path;    // the visited object's pick path
  int32_t found;      // the path count at the object found, -1 none
  JfDispTravCb cb;
};

// The display message that finds an object by name.
constexpr uint32_t kCdDispMsgFindName = kOmMethodFindName;

// Finds the object of the target's display named name (byte for byte):
// out := its pick path (count and 200 entries). out->count := -1 first; 0
// with the count still -1 when there is no target object or nothing has the
// name. A name of 256 bytes or more raises error 101 and gives 1; a path
// that cannot be entered or a traversal that fails gives 1.
TARVO_DB_API int CdTargFindName(const char* name, JsPickPath* out);
