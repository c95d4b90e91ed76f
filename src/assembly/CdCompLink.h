#pragma once
// Component links: how a component finds the root object it places (by
// file name, root name and part state), relinks it, enters it as the
// target, and the queries that read objects of the referenced part.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomPrfMk.h"
#include "om/OmTypes.h"

// The relink record: the file and root names and a 32-bit value
// (CdCompRelink carries the part state id in it).
struct JsCdCompRelink {
  char file[256];     // file name
  char root[256];     // root object name
  int32_t partState;  // part state id
};
static_assert(sizeof(JsCdCompRelink) == 516, "a relink record is 516 bytes");

// The part states a locate is asked for: the component's state for the
// current configuration, and the same moved to the part's origin.
constexpr int kCdCompStateCurrent = -1;
constexpr int kCdCompStateOrigin = -2;

// The referenced root object of component idx as {index, null, 0} in its
// own bin. 0 found; 1 not found or another class (the failure time stored
// in field 160). The plain forms ask for state -1. Form 1 works from the
// document's default bin and restores the active bin; forms 2 and 3 leave
// the located file's bin active; form 3 fails unless the file is mapped.
TARVO_DB_API int CdCompInqPart(int idx, JsObjHandle* out);
TARVO_DB_API int CdCompInqPart2(int idx, JsObjHandle* out);
TARVO_DB_API int CdCompInqPart3(int idx, JsObjHandle* out);
TARVO_DB_API int CdCompInqPartStatePart(int idx, int partState, JsObjHandle* out);
TARVO_DB_API int CdCompInqPartStatePart2(int idx, int partState, JsObjHandle* out);
TARVO_DB_API int CdCompInqPartStatePart3(int idx, int partState, JsObjHandle* out);

// The referenced file's bin (located when not in memory, the active bin
// restored) and, when rootIdx is given, the route of its root object with
// the component's part state. 1 for another class or when the file or
// root cannot be found (outputs cleared).
TARVO_DB_API int CdCompInqLinkBinObj(JsObjBin* bin, JsObjHandle* h, JsObjBin** binPtr, int* rootIdx);

// Copies the old file name, root name and part state id into oldLink (when
// given), touches the component and sets the new ones. 1 for another
// class, a null new link, a name that cannot be made or a refused touch:
// the component unchanged.
TARVO_DB_API int CdCompRelink(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, const JsCdCompRelink* newLink,
                              JsCdCompRelink* oldLink);

// Makes the component's referenced root the target: for a component,
// enters it in the assembly context or locates its part (the file loaded
// when needed marks the component as loaded); other objects answer their
// own index. 1 when the component is unresolved or nothing is found.
TARVO_DB_API int CdCompGoTo(int idx, int* targetIdx);

// Queries through the referenced part; each restores the active bin and
// fails with 1 when the part is not found.
// The shells of the part's B-rep: count and a JkMemAlloc'd list the caller
// frees; fileName (256 bytes, may be null) := the component's file name.
TARVO_DB_API int CdCompInqShell(int idx, int* count, int** list, char* fileName);
// The geometry of a root that is a 2D sketch: the profile record the
// sketch's CdProfGetGeom fills (flags 1, 1). 1 for another root class.
TARVO_DB_API int CdCompInqProf(int idx, JsGeomPrf* geom);
// Both outputs (256 bytes each) cleared; for a component whose root is a
// part, not merged and not blanked: its file name and the part's
// bill-of-materials name. 1 otherwise.
TARVO_DB_API int CdCompInqPartBom(JsObjBin* bin, JsObjHandle* h, char* fileName, char* bomName);
// The last modification stamp of the referenced part.
TARVO_DB_API int CdCompInqPartLastMod(int idx, uint32_t* time);

// Messages 16 (rename of referenced files), 24 (the root as the target)
// and 37 (the B-rep of the referenced part) of class 88; the registrar
// of the component class installs them.
// Message 16 carries this record in arg2 (a message 16 without it, the
// object layer's stored-name update, answers 0 and changes nothing).
struct JsCdCompRename {
  const char* oldFile;    // old file name
  const char* newFile;    // new file name
  const char* oldRoot;    // old root name; null or empty: any
  const char* newRoot;    // new root name; null or empty: kept
  const char* version;    // file-version text; null: none
  int32_t matched;        // counts the components renamed
  int32_t versions;       // counts the version texts replaced
  uint8_t checkOnly;      // non-zero: count, change nothing
  uint8_t passOn;         // set when nothing matched and the message went on to the part
  uint8_t passInherited;  // non-zero: first to the inherited objects and groups 172 and 184
  uint8_t pad;            // unused
};
TARVO_DB_API int CdCompRenameMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 24: arg1 int* the configuration (null: the current one); a
// non-zero flag byte stops after the placement and sub-part state, without
// entering the component or changing the target.
TARVO_DB_API int CdCompTargetMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 37: arg1 int* the configuration (null: the current one), arg2
// the JsObjHandle* the B-rep is written to (its parent set to the
// component).
TARVO_DB_API int CdCompBrepMsg(JsObjHandle* h, JsObjMsg* msg);
// Installs the three handlers on class 88.
TARVO_DB_API void CdCompLinkMsgSetup();
