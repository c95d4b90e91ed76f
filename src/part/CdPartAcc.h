#pragma once
// The accessors of a part: its attribute objects, time stamps and
// counters, the lists of its groups (explode views, assembly
// representations, animations, views, equations), the active layer, the
// material, the lights and the update of a whole assembly.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "feature/CdEntAt.h"
#include "om/OmTypes.h"

struct JsCdAtItem;

// Bytes of each name of a name block (explode views, animations).
constexpr int kCdPartListName = 256;
// Bytes of the text a time stamp is given in (at least).
constexpr int kCdPartTimeText = 32;
// Bytes of an active-layer name.
constexpr int kCdPartLayerName = 32;
// Bytes of the text field of an assembly representation's layer.
constexpr int kCdAsmRepText = 512;
// Variables of the objects the accessors read and write.
constexpr int kCdVarMtatName = 26;     // a shell's or material attribute's material name (32 characters)
constexpr int kCdVarMtatDensity = 27;  // its density (a double)
constexpr int kCdVarLyrFlag = 195;     // a layer's flag byte
// Kind of the material entity attribute of a shell.
constexpr int kCdEntAtMaterial = kCdEntAtKindMaterial;
// Material modes of CdPartMaterial.
constexpr int kCdPartMatQuery = 0;      // read the name and density
constexpr int kCdPartMatAssign = 1;     // assign, shells with their own material kept
constexpr int kCdPartMatAssignAll = 2;  // assign to every shell, their own material cleared

// One attribute item CdPartInqAt hands out; both texts are allocated
// (JkMemAlloc) and belong to the caller with the array.
struct JsCdPartAtEntry {
  char* key;       // the item's key text
  char* value;     // its value text
  int32_t number;  // the item number
};

// Every operation takes handles in the current document's active bin. A
// handle that is no part answers as said (-1 for the index accessors); the
// class check is silent unless a comment says "logged".

// ---- attribute objects and indices (CdPartAccAttr.cpp) -----------------------
TARVO_DB_API int CdPartGetMtat(JsObjHandle* part);    // idxMtat
TARVO_DB_API int CdPartGetCgat(JsObjHandle* part);    // idxCgat
TARVO_DB_API int CdPartGetPat(JsObjHandle* part);     // idxPat
TARVO_DB_API int CdPartGetPMIMgr(JsObjHandle* part);  // idxPmiMgr
// When idxDmatGrp is a group: its member kind + 1 for kinds 0 to 2, member
// 2 for any other non-zero kind (-1 when the member cannot be read); when
// it is not: the field itself for kind 0, else -1.
TARVO_DB_API int CdPartGetDmat(int kind, JsObjHandle* part);
// *out := the value of the point attribute idxPat; 1 when the part or the
// attribute cannot be read.
TARVO_DB_API int CdPartGetPointAt(JsObjHandle* part, JsWireAt* out);
// *out := idx1880 (the entity attribute object), -1 first; 1 for a handle
// that is no part or cannot be loaded.
TARVO_DB_API int CdPartEntAtIdx(JsObjHandle* part, int* out);
// *count := 0, *items := null, then the part's attribute items of the kind:
// an array of *count entries the caller frees with each entry's texts. 1
// (nothing handed out, everything collected freed) for a handle that is no
// part or a collection that fails.
TARVO_DB_API int CdPartInqAt(JsObjHandle* part, int kind, int* count, JsCdPartAtEntry** items);
// *item := item number of the part's attribute object (idxAttrib), as
// CdPartAtItemGet reads it (key: a user item's name, null for a standard
// item); a part without an attribute object: the item cleared with its
// number set, 0. 1 for a handle that is no part or a failing read (the item
// as far as it was filled).
TARVO_DB_API int CdPartGetAtItem(JsObjHandle* part, int number, const char* key, JsCdAtItem* item);

// ---- time stamps and counters (CdPartAccTime.cpp) ----------------------------
// *time (when given) := timeCreated, text (kCdPartTimeText bytes) := its
// local-time text; 1 for a handle that is no part (outputs cleared).
TARVO_DB_API int CdPartStartTime(JsObjHandle* part, int* time, char* text);
// The same for timeModified.
TARVO_DB_API int CdPartEndTime(JsObjHandle* part, int* time, char* text);
// *out := attrLevel, which advances by one, the part marked changed first.
// 1 for a handle that is no part or a failed change mark (nothing changed).
TARVO_DB_API int CdPartRefCnt(JsObjHandle* part, int* out);
// Marks the part changed and advances timeMark2; when timeModified is not
// below the new mark it becomes the mark less one. The new mark (less one
// when timeModified was set back). A handle that is no part: its class
// number (-1 for no object); a failed load or change mark: its status.
TARVO_DB_API int CdPartLastRegenInc(JsObjHandle* part);
// regenOn; 0 for a handle that is no part.
TARVO_DB_API int CdPartRegenIsOn(JsObjHandle* part);
// 1 when partIndex is the active target object's and the active file is
// the file of bin slot 4, else 0.
TARVO_DB_API int CdPartIsTarget(int partIndex);

// ---- lists (CdPartAccExpView.cpp, CdPartAccAsmRep.cpp, CdPartAccAnim.cpp,
//      CdPartAccViews.cpp) ------------------------------------------------------
// Each clears its outputs first and answers 1 for a handle that is no part
// or a part that cannot be loaded; arrays (JkMemAlloc) belong to the caller.
// The members of idxExpViews (0 with nothing when there is none).
TARVO_DB_API int CdPartExpViewList(JsObjHandle* part, int* count, int** array);
// *flag := 1 when idxExpViews is not negative and has more than one member.
TARVO_DB_API int CdPartAnyExpView(JsObjHandle* part, int* flag);
// The names of the explode views, kCdPartListName bytes each, in one block.
TARVO_DB_API int CdPartExpViewNames(JsObjHandle* part, int* count, char** names);
// *index := the first explode view of the active target part named name,
// -1 when none.
TARVO_DB_API int CdPartExpViewFind(const char* name, int* index);
// Marks the part changed and deletes every explode view of the group with
// its network, the last first (idxExpViews -1); 0 when there is none. A
// deletion that fails leaves the views not reached yet in the group (1).
TARVO_DB_API int CdPartExpViewsDel(JsObjHandle* part);
// The members of idxAsmReps.
TARVO_DB_API int CdAsmRepGtList(JsObjHandle* part, int* count, int** array);
// *index := the first layer (class 67) of idxAsmReps whose name equals name
// byte for byte, -1 when none.
TARVO_DB_API int CdPartAsmRepInq(JsObjHandle* part, const char* name, int* index);
// name (32 bytes) := the name of the assembly representation (a layer); 1
// when the object is no layer.
TARVO_DB_API int CdPartGetRepNam(int index, char* name);
// The names of the members of idxAnims, kCdPartListName bytes each.
TARVO_DB_API int CdPartAnimNames(JsObjHandle* part, int* count, char** names);
// *out := the animation of idxAnims named name; 1 when none.
TARVO_DB_API int CdPartAnimFind(JsObjHandle* part, const char* name, JsObjHandle* out);
// The members of idxViews while idxPmiMgr is below 1, else the PMI
// manager's views.
TARVO_DB_API int CdPartInqViews(JsObjHandle* part, int* count, int** array);
// The equations (class 120) of idxEqns, the state's idxHistObjs and
// idxHist; with recurse non-zero also those of the 2D sketches (class 70)
// and equation sets (class 121) met there.
TARVO_DB_API int CdPartGetAllEq(JsObjHandle* part, int recurse, int* count, int** array);

// ---- changes (CdPartAccAsmRep.cpp, CdPartAccAnim.cpp, CdPartAccLayer.cpp,
//      CdPartAccMat.cpp, CdPartAccLite.cpp, CdPartAccUpd.cpp) -------------------
// A new assembly representation named name (a layer object with the text
// in its text field and its flag byte value) added to idxAsmReps; an
// existing one takes value as its variable 195. 1 on any failure (a layer
// made but not added is deleted again).
TARVO_DB_API int CdPartAsmRepAdd(JsObjHandle* part, const char* name, const char* text, int value);
// Removes the animation named name from idxAnims after its assembly-owned
// data left the assembly context; 1 when there is none or a step fails.
TARVO_DB_API int CdPartAnimDel(JsObjHandle* part, const char* name);
// set 0: name (kCdPartLayerName bytes) and *flag := the active layer's name
// and byte; otherwise the part is marked changed and takes both. 1 for a
// handle that is no part, null outputs or a failed change mark.
TARVO_DB_API int CdPartActLyr(JsObjHandle* part, int set, char* name, uint8_t* flag);
// The material of the part at partIndex: kCdPartMatQuery reads the name
// (32 bytes) and density given from its material attribute, else from its
// first shell (0 with nothing read without one). The assigning modes give
// the name and density (either may be null) to the shells (mode 2 clearing
// their own material first; mode 1 keeping it), to the inherited material
// attributes of the history, to the part's material attribute and to the
// active material. 1 for an index that is no part, a part without a brep
// or shell group, or a failing step (the shells assigned before it stay).
TARVO_DB_API int CdPartMaterial(int mode, int partIndex, const char* name, const double* density);
// Activates the lights of the part (null: of the active target when its
// lights are out of date): the display's light slots switched off, the
// lights of idxLights (and with setting179 of the components) counted into
// the display settings, the part's activation time (rsv1124) stamped, the
// eye light, display lights and default light set. 0; 1 for a handle that
// is no part, a part that cannot be loaded or a light service that fails.
TARVO_DB_API int CdPartLiteAct(JsObjHandle* part);
// The data-level update of every part of the component tree under object;
// the walk's result.
TARVO_DB_API int CdPartUpdateAll(int object);
