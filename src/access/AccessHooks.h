#pragma once
// The hooks the object access layer calls upward: the operations of the
// part, feature, sketch, drawing, animation, point, dimension, assembly and
// configuration subsystems it reaches at run time (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The point list of one object by its class (the classes' point-list
// routines: lines, points, arcs and circles), which CdObjStrchPnt reaches
// from its traversal callback: (object, dimension 2 or 3, out count, out
// JkMemAlloc'd points the caller frees) -> status. Null until start-up
// installs the classes' dispatcher: no object has stretch points then.
TARVO_DB_API extern int (*JkDbObjPntList)(JsObjHandle* h, int dimension, int* count, double** points);

// A new empty per-vertex facet record (class 159) for a display index of
// kind 4 rebuilt on load (CdDispIdxRevise): (display flag, out index) ->
// status. Filled by the triangulation (CdTriVtx2Create); while null the
// rebuild fails with 1 and kDbErrNoService, the index -1.
TARVO_DB_API extern int (*JkDbTriVtx2Create)(int dispFlag, int* index);

// The assembly operations through which a path's bin is reached without
// activating it (CdPickPathGetBin): the bin and root a component links to
// (CdCompInqLinkBinObj: bin, component, out bin, out root index or null ->
// status) and the component's part state for a configuration in its bin
// (CdCompConfigObjPartStateGetInBin: bin, component, -1 the context's
// configuration -> the state, -1 for another class); and the part a
// component places, which the simplification of a pick path walks
// (CdCompInqPart2: component, out part -> 0 found, 1 not). Filled by the
// assemblies; while one of the first two is null a path through a component
// fails with 1 (kDbErrNoService), the active bin untouched; without the
// third the simplification ends at the first component.
struct JsDbPathBinCalls {
  int (*compLinkBin)(JsObjBin* bin, JsObjHandle* comp, JsObjBin** linked, int* rootIdx);
  int (*compPartState)(JsObjBin* bin, JsObjHandle* comp, int cfg);
  int (*compInqPart2)(JsObjHandle* comp, JsObjHandle* part);
};
TARVO_DB_API extern JsDbPathBinCalls JgDbPathBinCalls;

// Loads an object of a bin into the current assembly context (the
// assemblies' JK::AssyCtx::AssemblyCtxLoadAssemOwnAt: a part's state as the
// context asks for it, then the tree stored for its key): the pick-path
// walks call it for each object whose class carries assembly-context data.
// Filled by the assemblies; while null nothing is loaded.
TARVO_DB_API extern void (*JkDbAsmCtxLoad)(JsObjBin* bin, int idx);

// What the assembly-owned attribute trees and the display's in-context
// face attributes ask of the edit target, not built yet: JgAsCtxEnterSubAssy
// (non-zero while the program-wide in-context display flag is set, with the
// active edit target's pick path written to path). While null the flag
// counts as off.
struct JsPickPath;
struct JsDbAsmPartCalls {
  int (*asCtxEnterSubAssy)(JsPickPath* path);
};
TARVO_DB_API extern JsDbAsmPartCalls JgDbAsmPartCalls;

// Prints a topological label (0-terminated words) into a JkMemAlloc text
// that the caller frees: (label, out length, style 1, 0, 0, out text) -> 0,
// non-zero when the label cannot be printed. Null until start-up installs
// the label code's printer; the errors and messages that show labels then
// show them as not printable.
TARVO_DB_API extern int (*JkDbLblPrint)(const int* label, int* len, int style, int r1, int r2, char** text);

// The end points of a wire record of method 64 (the curve subsystem's wire
// end routine): (wire, dimension 2 or 3, out points: two x, y pairs or two
// x, y, z triples) -> status. Null until that subsystem installs it: a
// curve's end points then cannot be read.
TARVO_DB_API extern int (*JkDbWireEndPnt)(void* wire, int dimension, double* points);

// The 3D point objects (class 78) as the lower folders read them: the
// position and direction (after the application's refresh), whether the
// link is lost and whether the point is external ((point) -> 0 or 1).
// Filled by the point class's registrar; while null the readers fail with
// 1 (Db 9012) and the yes-or-no questions answer 0 (logged).
struct JsDbPnt3Calls {
  int (*inqXyz)(JsObjHandle* h, double xyz[3]);
  int (*inqDx)(JsObjHandle* h, double dir[3]);
  int (*isLinkLost)(JsObjHandle* h);
  int (*isExternal)(JsObjHandle* h);
};
TARVO_DB_API extern JsDbPnt3Calls JgDbPnt3Calls;

// The backup entries of the active part, kept by the assembly subsystem:
// create (object index, source index or -1, new entry handle or null) and
// update (object index, 0; -99 opens and -100 closes a batch) -> status.
// Null until that subsystem installs them: automatic backup then fails
// with 1 where it needs one.
TARVO_DB_API extern int (*JkDbBackupCreate)(int index, int source, JsObjHandle* out);
TARVO_DB_API extern int (*JkDbBackupUpdate)(int index, int mode);

// The traversals of the target classes that the active target hands its
// requests to, by target class (sketch 70, part 89, sheet 90, animation
// 163, 3D sketch 192) and kind. Each subsystem installs its class's entries
// when it is built; a traversal the target's class has but whose hook is
// null fails with 1 (logged).
enum JeDbTargCls : int { kDbTargSketch, kDbTargPart, kDbTargSheet, kDbTargAnim, kDbTargSketch3, kDbTargClasses };
enum JeDbTargTrav : int {
  kDbTravGeom,
  kDbTravHist,
  kDbTravWire,
  kDbTravViews,
  kDbTravCns,
  kDbTravComp,
  kDbTravDtm,
  kDbTravDim,
  kDbTravFaces,
  kDbTravShells,
  kDbTravProf,
  kDbTravText,
  kDbTravRdText,
  kDbTravRef,
  kDbTravBlk,
  kDbTravLyr,
  kDbTravHistObj,
  kDbTravEq,
  kDbTravAllEq,
  kDbTravAssy,
  kDbTravKinds
};
using JfDbTargTrav = int (*)(JsObjHandle* target, JsObjMsg* msg);
struct JsDbTargCalls {
  JfDbTargTrav trav[kDbTargClasses][kDbTravKinds];
  // The active layer: mode 0 reads its name (32 bytes) and flag, any other
  // mode sets them; 1 when the target cannot be loaded.
  int (*actLyr[kDbTargClasses])(JsObjHandle* target, int mode, char* name, uint8_t* flag);
  int (*refCnt[kDbTargClasses])(JsObjHandle* target, int* count);
  int (*liteAct[kDbTargClasses])(JsObjHandle* target);
  // A part's kernel body (-1 none; no variable of the part gives it). Its
  // kernel visualisation and history groups are the part's variables 386
  // and 85 (access/CdPartVar.h); a profile entity's backup kind and a
  // feature's assembly byte are JgDbObjCalls'.
  int (*partKernelBrep)(JsObjHandle* part);
  // Deletes the vertex buffers the display holds for a group (null: 1,
  // logged).
  int (*groupVboDelete)(int group);
  // A sheet's active drawing: 0 with its handle, else none.
  int (*drawingActiveGet)(JsObjHandle* sheet, JsObjHandle* drawing);
  // Regenerates the shared topology table from an object (flag 0).
  int (*ttRegen)(JsObjHandle* object, int flag);
  // Traversal callbacks (method 11): the redisplay of a pick-list object
  // (0 always), and the collection of blocks with point-index meshes (word
  // 1 a JsOmList the block's index is appended to).
  int (*plistRedisp)(JsObjHandle* h, JsObjMsg* msg);
  // The equation traversals of equation sets (class 121) and 2D blocks
  // (class 197), which are roots but no targets.
  JfDbTargTrav eqnsTravEq;
  JfDbTargTrav block2dTravEq;
  int (*blockHavePin)(JsObjHandle* h, JsObjMsg* msg);
};
TARVO_DB_API extern JsDbTargCalls JgDbTargCalls;

// The operations of the part, feature, sketch, drawing, animation, point
// and dimension subsystems and of the input records that the object access
// layer calls for names, look-ups, UIDs, object reuse and the object helpers.
// Each subsystem installs its own when it arrives; until then a null hook
// answers as its line says (a line without an answer: 1, logged as a
// missing service).
struct JsDbObjCalls {
  // The next default name of an object of a name kind in the target object
  // (a 32-byte name): 2D sketch, part (with an int* number or null),
  // drawing, animation, 3D sketch.
  int (*profObjName)(JsObjHandle* targ, int kind, char* name);
  int (*partObjName)(JsObjHandle* targ, int kind, int* number, char* name);
  int (*dwgObjName)(JsObjHandle* targ, int kind, char* name);
  int (*animObjName)(JsObjHandle* targ, int kind, char* name);
  int (*prof3ObjName)(JsObjHandle* targ, int kind, char* name);
  // The part's auxiliary feature group (-1 none; no variable of the part
  // gives it; null: 1, logged). Its history and history object groups are
  // its variables 85 and 56 (access/CdPartVar.h).
  int (*partGetAuxFtrIdx)(JsObjHandle* part, int* feature);
  // A feature's auxiliary feature (-1 none; 1 when it has none).
  int (*ftrAuxFtrIdx)(int feature, int* auxiliary);
  // Non-zero when the feature is a history marker (null: no feature is one).
  int (*ftrIsMarker)(JsObjHandle* feature, int reserved);
  // The index of a body's first shell (null: a body has none).
  int (*brepFirstShellIdx)(int body, int* shell);
  // The backup kind of a profile entity (2: explicit data; null: 0) and the
  // features of an explicit-data backup entity given the traversal (null: 0).
  int (*pentIsBackupIdx)(int index);
  int (*pentTravFtr)(JsObjHandle* pent, JsObjMsg* msg);
  // A feature's sub-features and auxiliary features given the traversal
  // (null: 0) and its assembly-feature byte (null: 0).
  int (*ftrTravSub)(JsObjHandle* ftr, JsObjMsg* msg);
  int (*ftrTravAuxFtr)(JsObjHandle* ftr, JsObjMsg* msg);
  int (*ftrIsAsmFtr)(JsObjHandle* ftr);
  // Non-zero for a shape feature (null: no feature is one).
  int (*ftrIsShapeFtr)(JsObjHandle* ftr);
  // The name of an object's name attribute in the bin into name: 0; -1 when
  // it has none; 1 when the look-up fails (null: no object has one).
  int (*natGet)(JsObjBin* bin, int owner, JsOmName* name);
  // Gives the object (an index) a new name attribute of the name, in place
  // of its old one (null: 1).
  int (*natCreate)(int value, int owner, const char* name, JsObjHandle* out);
  // A dimension's feature and second reference (outputs may be null; null
  // hook: 1).
  int (*dimInqFtr)(JsObjHandle* dim, int* feature, int* second);
  // Whether a 3D point is promoted (null: 1).
  int (*pnt3InqProm)(JsObjHandle* point, int* promoted);
  // An input's pick path without activating it: count and up to 200 entries
  // (input's JkInpPathOnly, which start-up installs; null: 1).
  int (*inpPathOnly)(int input, int32_t* count, int32_t* entries);
  // Whether the part's history carries a freeze bar (non-zero: it does;
  // null: 1, logged). Its replay group is its variable 366.
  int (*partHasFrozenBar)(JsObjHandle* part);
  // What the history does to a feature it removes before the object remover
  // flags it (null: nothing).
  int (*histFtrRemovedRename)(int index);
  // The assembly subsystem's re-resolution of a component's part path
  // (component, its stored path, fallback text or null, fallback flag; null:
  // the component is skipped, logged), the display object of the current
  // view (null: 1, logged) and whether a part is an assembly (null: 0).
  int (*compPathSet)(JsObjHandle* comp, const char* storedPath, const char* text, int flag);
  int (*vuGetDispObj)(JsObjHandle* out);
  int (*partIsAsm)(JsObjHandle* part);
  // Makes a position-matrix object (class 94) holding mat in the active
  // bin, defined by the input-data object dataIndex (-1 none), and gives
  // its index (null: 1).
  int (*matCreate)(const JsMat3* mat, int dataIndex, int* index);
  // Non-zero when a profile entity holds invisible data (null: it holds
  // none), and the delivery of a message to a component's contents within
  // its assembly context (null: nothing is delivered, 0).
  int (*pentInvisibleData)(JsObjHandle* pent);
  int (*compMsgNet)(JsObjHandle* comp, JsObjMsg* msg);
};
TARVO_DB_API extern JsDbObjCalls JgDbObjCalls;
