#pragma once
// Building the assembly-owned attribute trees of a bin: the tree of one part
// from its chain of attribute objects, the rebuild of a part's or drawing's
// trees by a traversal of the assembly (message 86), their removal and
// migration.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "access/CdAsmCtxNode.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// The record of the component traversal, message 86 (first argument the
// record, second the callback). The traversal calls the callback for each
// object it visits, once before the object's children (preVisit 1) and once
// after (0); the handlers of parts and components fill what they visit.
struct JsAsmTravRec {
  JsObjHandle visited;     // the object being visited
  JsObjHandle part;        // the part whose level holds it
  JsPickPath path;         // the traversal path down to visited; the start: one entry -2
  int32_t preVisit;        // 1 before the children of visited, 0 after them
  int32_t depthLimit;      // levels left to descend, -1 no limit
  uint8_t allLevels;       // 1: every level, as a full rebuild walks
  uint8_t keepUnresolved;  // 1: go on past components whose part cannot be reached
  uint8_t pad[2];          // zero
  void* user;              // the caller's data, handed back to the callback
};
// The callback of message 86: (record) -> 0 go on, 1 stop.
using JfAsmTravCb = int (*)(JsAsmTravRec* rec);

namespace JK::AssyCtx {

// The tree of one part from the chain of attribute objects (class 196) that
// starts at the part or state object start's first assembly-owned
// attribute. Objects with malformed labels, and with a non-empty excluded
// list those whose UIDs hit it, are skipped. Null when none contributes or
// an object of the chain cannot be resolved. The walk ends at an index
// below 1 or one met before, so a chain that loops anywhere ends.
TARVO_DB_API CtxNode* AsmTreeOfPart(JsObjBin* bin, int start, const std::vector<JsUid>& excluded);

// Rebuilds the trees of part or drawing idx of bin (class 89 or 90; any
// other class or an unresolvable object: nothing). The manager is blocked,
// error reporting switched off and bin made active for the length of it;
// every context is cleared at the end. A pass that fails ends the rebuild:
// the trees of the parts finished so far stay stored, the others are
// freed. A part whose record or state cannot be loaded changes nothing;
// without the sheet walk (a drawing) nothing changes and Db 9012 is logged. Memory running out leaves the
// node or entry concerned out.
TARVO_DB_API void AssemblyCtxNetRebuildAssemOwnAt(JsObjBin* bin, int idx);
// The tree stored for key is freed and its entry erased, and all contexts
// cleared; nothing when the bin has no data.
TARVO_DB_API void AssemblyCtxRemoveAssemOwnAt(JsObjBin* bin, int key);
// The tree stored for from moves to to; nothing when the bin has no data.
TARVO_DB_API void AssemblyCtxMigrateAssemOwnAt(JsObjBin* bin, int from, int to);

// The host application's function asked before a component is entered on
// the second pass of a part rebuild.
constexpr int kAsmHostCompFn = 146;

}  // namespace JK::AssyCtx
