#pragma once
// The hooks of the library: the calls that go up the folder order at run time
// or wait for an operation not built yet, grouped by the subsystem that fills
// them (src/README.md lists each with its caller). The documents of topology
// tables and the shared table are in common/DbTtShared.h, included here.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "common/DbTtShared.h"
#include "om/OmTypes.h"

struct JsGeomEnt;
struct JsApplTopTable;
struct JsEdge;
struct JsNurbCurv;
struct JsTrmBndNode;
struct JsXRef2;
struct JsShell;
struct JsPrfLoop;
struct JsAlnGeom;

// ---- Filled by start-up, or offered to the host and the other libraries.

// Releases the geometry of a table's geometry record when the table is
// deleted: (word: the table being deleted, the record's geometry entity) ->
// status. Start-up installs the library's free-by-type release
// (JkTtGeomFreeByType) unless the host installed a freer first; the host
// may replace it. While it is null (before start-up) table deletion frees
// by type itself.
TARVO_DB_API extern int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom);

// The hooks this library offers other libraries besides JkDbInqNrb and
// JkDbFreeGeom: whether a surface is a fillet ((the second word of the
// face's database index record, its document entry; out answer) -> status;
// answers 0 with 0 until start-up or the host installs another),
// the fillet mark of a surface the geometry database holds ((its entry
// index, 1 to mark) -> status), the name of a database object ((the
// object, an 80-byte buffer) -> status; start-up's answers an empty name),
// the model prompt ((0, text) -> status; start-up's shows nothing), and whether a shell of a topology table shows ((table, shell, out
// visible) -> status). Null until start-up fills them.
TARVO_DB_API extern int (*JkDbInqSrfFllt)(int word, int* answer);
TARVO_DB_API extern int (*JkDbSetFlltFlg)(int* entry, int flag);
TARVO_DB_API extern int (*JkDbMdlInqName)(int object, char* name);
TARVO_DB_API extern int (*JkDbMdlPrompt)(int zero, const char* text);
TARVO_DB_API extern int (*JkDbInqShellVis)(JsApplTopTable* tt, int shell, int* visible);

// A debugging tool's table of functions, null when none is installed. Slot
// 0 answers whether the tool is active (non-zero); slots 1 (a point), 4 (a
// line), 10 (a curve), 13 (a surface) and 18 (an annotation) show the
// geometry given and answer 0 when they did.
using JfDbgSlot = int (*)(const void* geom, int arg);
constexpr int kDbgSlots = 19;
extern TARVO_DB_API JfDbgSlot* JgRemoteDebugger;

// Fills the hooks of the geometry layer, the object manager and this
// library whose operations exist (the label hooks as DbLblOn sets them);
// called once by start-up.
TARVO_DB_API void DbInitCb();

// The point list of one object by its class (the classes' point-list
// routines: lines, points, arcs and circles), which CdObjStrchPnt reaches
// from its traversal callback: (object, dimension 2 or 3, out count, out
// JkMemAlloc'd points the caller frees) -> status. Null until start-up
// installs the classes' dispatcher: no object has stretch points then.
TARVO_DB_API extern int (*JkDbObjPntList)(JsObjHandle* h, int dimension, int* count, double** points);

// ---- Filled by the object access layer.

// The label lines of a dump (a label's 0-terminated words, the dump
// context -> 0) for the classes below the dump printers. Null until
// start-up installs the printers' own; a dump then leaves its label lines
// out and logs the missing service.
TARVO_DB_API extern int (*JkDbPrtLbl)(const int* label, JsObjMsg* ctx);

// The document's pick list as the highlight test of a drawing reads it
// (pick/CdPickListObj): it is held in the library's private variable block of
// the document (settings, above pick): whether the list holds any entry, and
// whether it holds the path of count words. While null the list counts as
// empty.
struct JsDbPickListCalls {
  int (*active)();
  int (*has)(int count, const int32_t* words);
};
TARVO_DB_API extern JsDbPickListCalls JgDbPickListCalls;

// ---- Filled by the part and boundary-representation objects.

// The NURBS geometry of a document object for a topology table: (entry of
// JgTtDb, -1 for the current document's own bin; object index; out entity,
// whose kind is 1 curve, 2 surface or 11 to 14 an instance line) -> status.
// Null while unset: geometry a table does not hold yet cannot be loaded.
TARVO_DB_API extern int (*JkDbInqNrb)(int entry, int object, JsGeomEnt* out);

// The face, edge and shell operations of the part subsystem that the
// display accessors and the input records call: whether a face is
// permanently blanked (face handle -> 0 or 1), the shell that holds a face
// (face index, out shell index -> status), taking the display's shell-wide
// settings from a shell (shell index -> status) and the two faces of an
// edge (CdEdgeGetFace: edge handle, out first and second face, -1 when
// none -> status: 0 with -1 for a group, 1 for any other object that is no
// edge). Installed by that subsystem; while null a face is judged by its
// own mode alone and has no shell, and an edge has no face.
struct JsDbPartCalls {
  int (*faceIsPermaBlanked)(JsObjHandle* face);
  int (*faceInqShell)(int face, int* shell);
  int (*shellSetGlob)(int shell);
  int (*edgeGetFace)(JsObjHandle* edge, int face[2]);
};
TARVO_DB_API extern JsDbPartCalls JgDbPartCalls;

// The reporters of the consistency check between a topology table and its
// document objects, kept by the part subsystem: an object whose table index
// is not the expected one (report, expected, stored, object); an object
// whose reference does not name a table entity (report, object index, -1,
// table index, kind word, owner); an object with the wrong number of
// entities of a kind (report, object, kind word). The report is the
// check's own context. Null until that subsystem installs them: the checks
// that report through them then fail with 1.
struct JsTtChkCalls {
  void (*reportIdx)(void* report, int expected, int stored, JsObjHandle* h);
  void (*reportRef)(void* report, int object, int unused, int tableIdx, const char* kind, JsObjHandle* h);
  void (*countErr)(void* report, JsObjHandle* h, const char* kind);
};
TARVO_DB_API extern JsTtChkCalls JgTtChkCalls;

// The part and component operations the open-shell scan calls, kept by the
// part and assembly subsystems: the shell and component traversals of a
// part (part handle, method-11 record -> the traversal's status), whether a
// shell of a bin is open (out non-zero when open -> status), a component's
// shells (out count, out JkMemAlloc'd index array the caller frees, out bin
// -> status) and a component's part (out handle -> 0 found, 1 not). While
// null the scan cannot look and fails with 1 and kDbErrNoService.
struct JsDbShellScanCalls {
  int (*partTravShells)(JsObjHandle* part, JsObjMsg* msg);
  int (*partTravComp)(JsObjHandle* part, JsObjMsg* msg);
  int (*shellInqOpen)(JsObjBin* bin, int shell, int* open);
  int (*compInqShell)(JsObjHandle* comp, int* count, int** shells, JsObjBin** bin);
  int (*compInqPart2)(JsObjHandle* comp, JsObjHandle* part);
};
TARVO_DB_API extern JsDbShellScanCalls JgDbShellScanCalls;

// What the face curve echo (pickget/CdFaceEcho) asks of the part and curve
// subsystems: a face's loop (face, out loop index -> status), the loop's
// (u, v) curves into a trimming node (the caller releases its curves). While
// either is null the echo does not apply and nothing is drawn. The
// window-input state and the curve display tolerance are called directly.
struct JsTrmBndNode;
struct JsDbFaceEchoCalls {
  int (*faceInqLoop)(JsObjHandle* face, int* loop);
  int (*loopInqCrvs)(int loop, JsTrmBndNode* node);
};
TARVO_DB_API extern JsDbFaceEchoCalls JgDbFaceEchoCalls;

// The part operations that the assembly's component and assembly-owned
// attribute objects call, kept by the part subsystem: the component of a
// part with a unique id (out -1 when none; non-zero when the search
// fails). While null an operation that needs one fails with 1, logged as a
// missing service, before it changes anything.
struct JsPickPath;
struct JsDbAsmPartCalls {
  int (*partFindCompByUid)(JsObjBin* bin, JsObjHandle* part, const JsUid* uid, int* comp);
  // ---- What the assembly context and the assembly-owned attribute trees
  // ask of the part and part-state objects (class 89). Each caller answers
  // as the part's "not found" while a member is null: no state fields, no
  // route, state id -1, no attribute chain, nothing loaded (logged as a
  // missing service), the in-context display flag off.
  // The state fields of a part record (bin, part index, out base part of a
  // state, out active-state object, out default-state object; each < 1 for
  // none) -> status.
  int (*partStates)(JsObjBin* bin, int part, int* basePart, int* activeState, int* defaultState);
  // CdPartRoute: the index of the part object that realises state `state`
  // of the part (the part's own index when none; *notFound set then).
  int (*partRoute)(JsObjBin* bin, JsObjHandle* part, int state, int* notFound);
  // CdPartStateIdInqBin: the state id of a part object, or of its active
  // state object; 0 when none.
  int (*partStateIdInqBin)(JsObjBin* bin, int idx);
  // The first assembly-owned attribute object of a part or part-state
  // record (bin, object index) -> its index, < 1 none.
  int (*partFirstAsmAt)(JsObjBin* bin, int idx);
  // JgAsCtxEnterSubAssy: non-zero while the program-wide in-context display
  // flag is set, with the active edit target's pick path written to path.
  int (*asCtxEnterSubAssy)(JsPickPath* path);
};
TARVO_DB_API extern JsDbAsmPartCalls JgDbAsmPartCalls;

// ---- Filled by the drawing tables and symbols.

// What the object classes ask of the drawing tables' trace geometry
// (drawtable/CdTrcGeom.h, which lies above the classes it reads): whether a
// group holds geometry; the valid trace edges of a group (out count, out
// JkMemAlloc array the caller frees); a trace edge rebuilt and a trace vertex
// recomputed at a tolerance (in, tolerance, out). Start-up installs the
// drawing tables' own. While null the callers fail with 1 and Db 9012
// (logged) before they change anything; the geometry question answers 0.
struct JsCdTrcedgData;
struct JsCdTrcvtxData;
struct JsDbDrawTableCalls {
  int (*grpHasGeom)(int group);
  int (*trcGetVldEdgs)(int group, int* count, int** list);
  int (*trcEdgCrvMk)(const JsCdTrcedgData* in, double tol, JsCdTrcedgData* out);
  int (*trcVtxIsectPnt)(int mode, const JsCdTrcvtxData* in, double tol, JsCdTrcvtxData* out);
  // The curve display tolerance of the current view (CdTolCrvDsp).
  double (*tolCrvDsp)();
  // 1 when a tessellation made at the tolerance is too coarse for the
  // current view (CdDispSizeExceeds).
  int (*dispSizeExceeds)(double tolerance);
};
TARVO_DB_API extern JsDbDrawTableCalls JgDbDrawTableCalls;

// ---- Filled by the drawing sheets.

// CdSheetTravView: calls cb with each view (class 87) of the drawing's
// sheets and user; a non-zero answer of cb stops the walk and is answered.
// Null until the drawing sheets provide it: a drawing has no views to walk.
// CdSheetChnPick: the pick inside a sheet root (class 90) a component
// places, given the message (its dimension traversal is the sheet's entry of
// JgDbTargCalls.trav).
struct JsDbSheetCalls {
  int (*travView)(JsObjHandle* drawing, int (*cb)(JsObjHandle* view, void* user), void* user);
  int (*chnPick)(JsObjHandle* sheet, JsObjMsg* msg);
};
TARVO_DB_API extern JsDbSheetCalls JgDbSheetCalls;

// ---- Filled by the features, labels, attributes and equations.

// Prints a topological label (0-terminated words) into a JkMemAlloc text
// that the caller frees: (label, out length, style 1, 0, 0, out text) -> 0,
// non-zero when the label cannot be printed. Null until start-up installs
// the label code's printer; the errors and messages that show labels then
// show them as not printable.
TARVO_DB_API extern int (*JkDbLblPrint)(const int* label, int* len, int style, int r1, int r2, char** text);

// What the dump lines print of the label code: a label's readable print
// (label, out JkMemAlloc text the caller frees -> status). Null until the
// labels are built; a dump line then leaves the label print out, and the
// missing service is logged.
struct JsDbPrtCalls {
  int (*lblPrintNice)(const int* label, char** text);
};
TARVO_DB_API extern JsDbPrtCalls JgDbPrtCalls;

// The hole tests of the object layer and of the features for a face:
// the hole feature that a face attribute's data names (data, out feature,
// out pattern, out instance; each out optional; -1 first) -> status, and the
// hole test of a feature or document object (object, 0, 1) -> a positive
// value naming the hole feature, 0 or negative when it is no hole. Start-up
// installs the first (the classes' CdFaceHoleFtrGet); the second is null
// until the features install it. While null, a face names no hole by it.
struct JsDbHoleCalls {
  int (*faceHoleFtrGet)(void* attrData, int* feature, int* pattern, int* instance);
  int (*objIsHole2)(int object, int a, int b);
};
TARVO_DB_API extern JsDbHoleCalls JgDbHoleCalls;

// The template name of a feature (class 48) for the object filters:
// (feature handle, out name of 32 bytes) -> 0, or 1 when it cannot be read.
// Installed by the feature subsystem; while null no template can be read.
TARVO_DB_API extern int (*JkDbFtrInqTpl)(JsObjHandle* ftr, char* name);

// The label operations that the pick paths call: whether words start a
// valid label, a path (count words) to a label (a JkMemAlloc copy the
// caller frees, its words), a label to a path (a count and at most 200
// words) and the same with the pick flags overridden (override, 0, label,
// out). Installed at start-up;
// a null hook answers "no label" (0) or fails (1).
struct JsDbLblCalls {
  int (*isValid)(const int* words);
  int (*fromPath)(int count, const int* path, int** label, int* len);
  int (*toPath)(const int* label, int* count, int* path);
  int (*toPathUtil)(int override, int reserved, const int* label, int* count, int* path);
};
TARVO_DB_API extern JsDbLblCalls JgDbLblCalls;

// The label hooks the topology code calls as faces are made, split, merged
// and changed: a new face label (from a label block or null, and a label
// number or null), the next increment of a face's label, a compound label
// (four words handed on), the labels of the pieces of a split face (face
// indices of the shell, or {shell, face} pairs), the label of a merged face
// (face indices of the shell, or a kind and {shell, face} pairs with an out
// flag), a changed face label, an object's label (index, out JkMemAlloc
// words), whether labels may be made now (feature version, label version
// -> 1 yes, 0 no) and the identifier cache of labelling (1 on, 0 off).
// Start-up sets them as DbLblOn does; null before.
TARVO_DB_API extern int (*JkDbLblFaceNew)(JsApplTopTable* tt, int shell, int face, const int* label, int* number);
TARVO_DB_API extern int (*JkDbLblFaceIncr)(JsApplTopTable* tt, int shell, int face, int step);
TARVO_DB_API extern int (*JkDbLblCompound)(void* a, void* b, void* c, void* d);
TARVO_DB_API extern int (*JkDbLblFaceSplit)(JsApplTopTable* tt, int shell, int face, int count, const int* faces);
TARVO_DB_API extern int (*JkDbLblFaceSplit2)(JsApplTopTable* tt, int shell, int face, int count,
                                            const JsXRef2* pieces);
TARVO_DB_API extern int (*JkDbLblFaceMrg)(JsApplTopTable* tt, int shell, int count, const int* faces, int** label);
TARVO_DB_API extern int (*JkDbLblFaceMrg2)(int kind, JsApplTopTable* tt, int shell, int count,
                                          const JsXRef2* sources, int** label, int* flag);
TARVO_DB_API extern int (*JkDbLblMod)(JsApplTopTable* tt, int shell, int face, const int* label);
TARVO_DB_API extern int (*JkDbLblGet)(int index, int** label);
TARVO_DB_API extern int (*JkDbLblOkay)(int ftrVersion, int lblVersion);
TARVO_DB_API extern int (*JkDbLblUidCache)(int on);

// The host's fetches of an alignment's inputs. JkDbAlignGetMat: the n-th
// input of class cls of an evaluated input list (list, cls, n, out
// component index, out placement matrix, out geometry; each output may be
// null) -> 0, or non-zero when the input cannot be reached. JkDbInpGeomDef:
// the geometry of that input as the extra geometry of a computed alignment
// needs it (list, cls, n, out geometry). JkDbDataEvalIgnoreFail: evaluates
// a copied input list (list, 1) -> status. Filled by the host; while null
// the alignment's geometry and display draw nothing, computed extra
// geometry fails with 1, and a list is evaluated by message 39.
TARVO_DB_API extern int (*JkDbAlignGetMat)(int list, int cls, int n, int* comp, JsMat3* mat, JsAlnGeom* geom);
TARVO_DB_API extern int (*JkDbInpGeomDef)(int list, int cls, int n, JsAlnGeom* geom);
TARVO_DB_API extern int (*JkDbDataEvalIgnoreFail)(int list, int flag);

// The feature-tree steps that persisting and evaluating feature inputs call,
// kept by the features subsystem: enabling the unlink of one object for the
// coming persist ((negated object index, word) -> status; (0, 0) ends it).
// Null until that subsystem installs it: a persist then unlinks nothing.
struct JsDbInpCalls {
  int (*ftUnlinkEnable)(int index, intptr_t word);
};
TARVO_DB_API extern JsDbInpCalls JgDbInpCalls;

// The configuration services that the key items of the object access layer
// call: the configuration-item objects (class 194) of the feature subsystem
// (make: key, value, text or null, out handle; read: item index, out value,
// out text, out integer or null; change: item index, value, text or null,
// integer, -1 keeps it) and the part and configuration inquiries (the part's
// active configuration, -1 none; a configuration's part state id, -1 for an
// object that is not a configuration). Null until those subsystems install
// them: the operations that need one fail with 1 (Db 9012).
struct JsDbCfgCalls {
  int (*itemCreate)(int key, double value, const char* text, JsObjHandle* out);
  int (*itemGet)(int item, double* value, const char** text, int* integer);
  int (*itemSet)(int item, double value, const char* text, int integer);
  int (*partActiveCfgGet)(JsObjHandle* part, int* cfg);
  int (*cfgPartStateIdInq)(JsObjHandle* cfg);
};
TARVO_DB_API extern JsDbCfgCalls JgDbCfgCalls;

// The hole services of the feature subsystem that the hole-face lookup
// calls: whether an object is a hole feature (a feature whose template
// names a hole command) and the pattern instance of a hole object (class
// 147; -1 for another object). Null until that subsystem installs them:
// the lookup then fails with 1 (Db 9012) where it needs one.
struct JsDbHoleFtrCalls {
  int (*isHoleFtr)(int object);
  int (*holeGetPtn)(JsObjHandle* hole, int* pattern);
};
TARVO_DB_API extern JsDbHoleFtrCalls JgDbHoleFtrCalls;


// ---- Filled by the curve, geometry and point objects.

// The end points of a wire record of method 64 (the curve subsystem's wire
// end routine): (wire, dimension 2 or 3, out points: two x, y pairs or two
// x, y, z triples) -> status. Null until that subsystem installs it: a
// curve's end points then cannot be read.
TARVO_DB_API extern int (*JkDbWireEndPnt)(void* wire, int dimension, double* points);
// The smart-region search of the drawing sheets: (label, region index, out
// entity index) -> status; the entity in that region (any region for 0 or
// below) whose label equals the given one. Null until drawing sheets are
// built: a smart constraint's entity is then not searched again.
TARVO_DB_API extern int (*JkDbSmrtRgnSrch)(const int* label, int region, int* entity);
// A NURBS curve object made from a curve (a JsNurbCurv) in the active bin:
// 0 and its index. Input records call it to store a curve they are given.
TARVO_DB_API extern int (*JkDbNcurvCreate)(const void* curve, int* index);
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
// What the 3D points' links (curve/CdPnt3Link.cpp) ask of subsystems not
// built yet: the generic label conversion of message 49, and the dimension evaluation of
// a point's pick data (bin slot, point index, geometry out or null, the
// 24-byte pick record out or null). While a member is null its caller logs
// Db 9012 and fails with 1.
struct JsDbPnt3LinkCalls {
  int (*genericCvtLbl)(JsObjHandle* h, JsObjMsg* msg);
  int (*geomEval)(int bin, int index, JsGeomEnt* geom, void* pick);
  // The marks a point's face shows at the point's parameters (pickget's
  // CdFaceDispCrvsMk, above classes); the draw ignores its answer.
  int (*faceDispCrvsMk)(JsObjHandle* point, const float* uv);
};
TARVO_DB_API extern JsDbPnt3LinkCalls JgDbPnt3LinkCalls;

// ---- Filled by the assemblies, configurations and animation.

// The backup entries of the active part, kept by the assembly subsystem:
// create (object index, source index or -1, new entry handle or null) and
// update (object index, 0; -99 opens and -100 closes a batch) -> status.
// Null until that subsystem installs them: automatic backup then fails
// with 1 where it needs one.
TARVO_DB_API extern int (*JkDbBackupCreate)(int index, int source, JsObjHandle* out);
TARVO_DB_API extern int (*JkDbBackupUpdate)(int index, int mode);

// ---- Filled by the display data.

// The display traversal that the public block of the application and of
// every document registers with the display library (its slot 0). The
// traversal lives above the blocks in the folder order, so start-up sets
// this before it makes the global document's blocks; null before, and a
// block then registers only the pick callbacks.
extern int (*DbDispTravHook)();

// ---- Filled by the picking and selection.

// Whether objects of a layer are frozen or hidden (layer, 0, out flag
// non-zero when they are, null) -> status. Installed by the picking
// subsystem with its layer objects; while null every layer counts as
// visible.
struct JsDbLayerCalls {
  int (*frozenVisible)(int layer, int reserved, int* flag, void* unused);
  // The counts of the active target's objects on a layer, by kind: up to
  // eight into counts, how many into *n; 0 when they could be had. While
  // null a layer's object count is 0 (counts that cannot be had).
  int (*statCounts)(int layer, int counts[8], int* n);
};
TARVO_DB_API extern JsDbLayerCalls JgDbLayerCalls;

// ---- Filled by the drawing sheets, views and dimensions.

// The creator of the zone labels a drawing border (sheet/CdDrawingBorder)
// fills its sketch with, kept by the sheet subsystem: a text object (kind
// byte, text, 60-byte placement, text attribute or null, layer, transform
// or null, out index) in the active bin, 0 on success. While null the
// label cannot be made: the border logs kDbErrNoService and takes it as a
// failure.
struct JsCdTextAt;
struct JsDbBorderCalls {
  int (*textCreate)(int kind, const char* text, const void* placement, const JsCdTextAt* at, int layer,
                    const JsMat3* xform, int* index);
};
TARVO_DB_API extern JsDbBorderCalls JgDbBorderCalls;

// The view, dimension, identifier and geometry operations the clip checks
// of 2D points and dimensions (view/CdClipChk) call, kept by those
// subsystems: the point and
// curve clips of a view's region (out 1 inside / -1 outside; out pieces, a
// JkMemAlloc'd array of curves the caller frees), reading a dimension's
// information (mode, dimension, record) and attributes, creating a
// dimension from information (record, -1, out handle) and setting its
// attributes, attaching a clipped piece's geometry (line, piece, source,
// copy), a geometry object made from a wire summary,
// and the layer setting new sheet dimensions take (null: none). While an
// operation is null the check cannot run: 1 and kDbErrNoService.
struct JsClipCtx;
struct JsDimInfo;
struct JsDimAttr;
struct JsObjWire;
struct JsDbClipCalls {
  int (*clipPntTest)(const double* point, JsClipCtx* ctx, int* result);
  int (*clipCrv)(const JsNurbCurv* crv, JsClipCtx* ctx, int* count, JsNurbCurv*** pieces);
  int (*dimGet)(int mode, JsObjHandle* dim, JsDimInfo* info);
  int (*dimGetAt)(JsObjHandle* dim, JsDimAttr* at);
  int (*dimCreate)(JsDimInfo* info, int flag, JsObjHandle* out);
  int (*dimSetAt)(JsObjHandle* dim, const JsDimAttr* at);
  int (*dimAttachGeom)(const JsNurbCurv* line, const JsNurbCurv* piece, JsObjHandle* src, JsObjHandle* copy);
  int (*geomAddWire)(const JsObjWire* wire, int* index);
  int* sheetDimLayer;
};
TARVO_DB_API extern JsDbClipCalls JgDbClipCalls;

// ---- Filled by several subsystems, each its own members.

// The traversals of the target classes that the active target hands its
// requests to, by target class (sketch 70, part 89, sheet 90, animation
// 163, 3D sketch 192) and kind. Each subsystem installs its class's entries
// when it is built; a traversal the target's class has but whose hook is
// null fails with 1 (logged).
enum JeDbTargCls : int { kDbTargSketch, kDbTargPart, kDbTargSheet, kDbTargAnim, kDbTargSketch3, kDbTargClasses };
enum JeDbTargTrav : int {
  kDbTravGeom, kDbTravHist, kDbTravWire, kDbTravViews, kDbTravCns, kDbTravComp, kDbTravDtm, kDbTravDim,
  kDbTravFaces, kDbTravShells, kDbTravProf, kDbTravText, kDbTravRdText, kDbTravRef, kDbTravBlk, kDbTravLyr,
  kDbTravHistObj, kDbTravEq, kDbTravAllEq, kDbTravAssy, kDbTravKinds
};
using JfDbTargTrav = int (*)(JsObjHandle* target, JsObjMsg* msg);
struct JsDbTargCalls {
  JfDbTargTrav trav[kDbTargClasses][kDbTravKinds];
  // The active layer: mode 0 reads its name (32 bytes) and flag, any other
  // mode sets them; 1 when the target cannot be loaded.
  int (*actLyr[kDbTargClasses])(JsObjHandle* target, int mode, char* name, uint8_t* flag);
  int (*refCnt[kDbTargClasses])(JsObjHandle* target, int* count);
  int (*liteAct[kDbTargClasses])(JsObjHandle* target);
  // A part's kernel bodies (-1 none). Its history group, a profile
  // entity's backup kind and a feature's assembly byte are JgDbObjCalls'.
  int (*partKernelBrep)(JsObjHandle* part);
  int (*partKernelVisu)(JsObjHandle* part);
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
  // The part's history group and its auxiliary feature (-1 none), and its
  // current state's history object group (null: 1, logged).
  int (*partHistIdx)(JsObjHandle* part, int* group);
  int (*partGetAuxFtrIdx)(JsObjHandle* part, int* feature);
  int (*partHistObjIdx)(JsObjHandle* part, int* group);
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
  // A dimension's feature and second reference (outputs may be null; null
  // hook: 1).
  int (*dimInqFtr)(JsObjHandle* dim, int* feature, int* second);
  // Whether a 3D point is promoted (null: 1).
  int (*pnt3InqProm)(JsObjHandle* point, int* promoted);
  // An input's pick path without activating it: count and up to 200 entries
  // (input's JkInpPathOnly, which start-up installs; null: 1).
  int (*inpPathOnly)(int input, int32_t* count, int32_t* entries);
  // Whether the part's history carries a freeze bar (non-zero: it does) and
  // the part's replay group (-1 none); null hooks: 1, logged.
  int (*partHasFrozenBar)(JsObjHandle* part);
  int (*partReplayIdx)(JsObjHandle* part, int* group);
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
  // Makes a position-matrix object (class 94) holding mat in the bin given
  // (-1: the active one) and gives its index (null: 1).
  int (*matCreate)(const JsMat3* mat, int bin, int* index);
  // Non-zero when a profile entity holds invisible data (null: it holds
  // none), and the delivery of a message to a component's contents within
  // its assembly context (null: nothing is delivered, 0).
  int (*pentInvisibleData)(JsObjHandle* pent);
  int (*compMsgNet)(JsObjHandle* comp, JsObjMsg* msg);
  // The temporary file path of an embedded object (name, path buffer, its
  // size), the file saved there unless the display already holds it; null:
  // such a path cannot be made (the caller fails, logged).
  int (*embedTemp2)(const char* name, char* path, int size);
};
TARVO_DB_API extern JsDbObjCalls JgDbObjCalls;
