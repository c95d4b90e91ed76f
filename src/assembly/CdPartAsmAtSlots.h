#pragma once
// The operations of the assemblies that the part's assembly-owned
// attribute operations (and the deletion of a part state) call. One
// call table;
// start-up fills what the assemblies have, tests fill it with doubles. The
// callers log the missing service (Db 9012) and answer 1 while a slot is
// unset.
#include <cstdint>

#include "DbApi.h"
#include "access/CdAsmOwnPath.h"
#include "om/OmTypes.h"

struct JsPickPath;
class JsAssemOwnCompAt;

struct JsCdPartAsmAtCalls {
  // Assemblies: the context drops the assembly-owned data of a part or
  // state (AssemblyCtxRemoveAssemOwnAt).
  void (*ctxRemove)(JsObjBin* bin, int key);
  // Assemblies: the context rebuilds the assembly-owned data of a part
  // state or shell (AssemblyCtxNetRebuildAssemOwnAt).
  void (*ctxRebuild)(JsObjBin* bin, int idx);
  // Assemblies: a class-196 object holding at's values, labelled with the
  // path's uids (CdAssyOwnAtCreate) -> status.
  int (*atCreate)(JsObjDoc* doc, JsObjBin* bin, const JsAssemOwnCompPath* path, const JsAssemOwnCompAt* at,
                  JsObjHandle* out);
  // Assemblies: writes at's values into the object (CdAssyOwnAtUpdate).
  int (*atUpdate)(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsAssemOwnCompAt* at, int remove);
  // Assemblies: the object's render mode (CdAssyOwnAtSetRendMode).
  int (*atSetRendMode)(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int mode);
  // Assemblies: the part the object refers to (CdAssyOwnAtInqRefPartIdx).
  int (*atInqRefPartIdx)(JsObjBin* bin, JsObjHandle* h);
  // Assemblies: at's values read from the object (UpdateByAsyObj).
  int (*atFromObj)(JsAssemOwnCompAt* at, JsObjBin* bin, int idx);
  // Assemblies: the component label of the object as label words (a
  // JkMemAlloc array the caller frees, count words) (CdAssyOwnAtGetPathLbl).
  int (*atPathLbl)(JsObjBin* bin, JsObjHandle* h, int** words, int* count);
  // Assemblies: at back to its defaults, no kind set.
  void (*atClear)(JsAssemOwnCompAt* at);
  // Assemblies: the bin and object a component links to
  // (CdCompInqLinkBinObj) -> status.
  int (*compInqLinkBinObj)(JsObjBin* bin, JsObjHandle* comp, JsObjBin** outBin, int* outObj);
};
TARVO_DB_API extern JsCdPartAsmAtCalls JgCdPartAsmAtCalls;
