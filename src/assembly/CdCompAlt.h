#pragma once
// Component alternates: other parts (or placements) that may stand in a
// component's place, each a component object of its alternates group
// (field 184) known by its name 96, and the switch between them.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// The size of one name of CdCompGtAltNam's block.
constexpr int kCdCompAltNameCap = 256;
// Messages reported when an alternate of the same name is replaced: the
// first in plain mode, the second in quiet mode (once per series).
constexpr int kCdMsgCompAltReplaced = 391;
constexpr int kCdMsgCompAltReplacedQuiet = 278;
// Error logged when the base alternate is to be deleted.
constexpr int kDbErrCompAltBaseDel = 392;

// The switches the network message of a component reads: the quiet
// counter of the replace message (0 reports every time), set while an
// alternate is replaced by name, set while all alternates are deleted,
// and the skip-alternates counter of CdCompSkipAlt.
extern TARVO_DB_API int JgCdCompAltQuiet;
extern TARVO_DB_API int JgCdCompAddingAlt;
extern TARVO_DB_API int JgCdCompDelAllAlt;
extern TARVO_DB_API int JgCdCompSkipAlt;

// Adds alternate altName (file, root, placement matrix, blanked byte); the
// first alternate also makes the copy of the component named by its base
// name. An alternate of the same name is replaced (reported). A null
// handle toggles the quiet counter between 0 and 1 (0). 1 for another
// class, a null argument or when a step fails: an alternate replaced by
// name stays deleted and a first copy made stays in the group; the new
// alternate and its matrix are not left behind.
TARVO_DB_API int CdCompAddAlt(JsObjHandle* h, const char* fileName, const char* rootName, const JsMat3* matrix,
                              int blanked, const char* altName);
// Makes altName active: switched := 1 when a switch happened. The kept
// set (names, groups 184 and 244, uid, bytes 154, 201, 202, 204, 205, the
// locate time, the assembly feature, 224, 228) stays the component's. When
// the alternate's root cannot be found, the component's record and kept
// set are put back and 1 returned (switched 0).
TARVO_DB_API int CdCompActAlt(JsObjHandle* h, const char* altName, int* switched);
// Deletes one alternate (the base one is refused: logged, 1; a name not
// found: 0), or all of them.
TARVO_DB_API int CdCompDelAlt(JsObjHandle* h, const char* altName);
TARVO_DB_API int CdCompDelAllAlt(JsObjHandle* h);
// idx := the alternate named altName, the component itself when it has no
// alternates and the name is its base name; -1 when none.
TARVO_DB_API int CdCompInqAlt(JsObjHandle* h, const char* altName, int* idx);
// The members of the alternates group (a JkMemAlloc'd list the caller
// frees; 0 and null without alternates).
TARVO_DB_API int CdCompAltList(JsObjHandle* h, int* count, int** list);
// Name 96 of component idx into name (256 bytes).
TARVO_DB_API int CdCompGetAltNam(int idx, char* name);
// The active alternate name when it is not empty and differs from the base
// name; else empty.
TARVO_DB_API int CdCompGetAltNam2(JsObjHandle* h, char* name);
// The names of all alternates: a JkMemAlloc'd block of 256 characters per
// alternate the caller frees.
TARVO_DB_API int CdCompGtAltNam(JsObjHandle* h, int* count, char** names);
// on non-zero raises, zero lowers the skip-alternates counter; the
// previous value plus 1.
TARVO_DB_API int CdCompSkipAlt(int on);
// Re-attaches alternates group groupIdx (an active group object with at
// least one member); 0 for groupIdx below 1, 1 otherwise.
TARVO_DB_API int CdCompRetoreAltData(JsObjHandle* h, int groupIdx);
