// The database callbacks: the hook variables. Start-up fills those whose
// operations are built (DbInitCb).
#include "common/DbCallbacks.h"

// The initial values in this file are constants, set before any dynamic initialiser runs, so a
// hook installed from one is not overwritten later.
int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom) = nullptr;
int (*JkDbLblPrint)(const int* label, int* len, int style, int r1, int r2, char** text) = nullptr;
// Empty braces set each member to null, so a group is tested member by member, not as a whole.
JsDbPrtCalls JgDbPrtCalls = {};
int (*JkDbPrtLbl)(const int* label, JsObjMsg* ctx) = nullptr;
// Declared without TARVO_DB_API, unlike the other hooks of the header.
int (*DbDispTravHook)() = nullptr;
int (*JkDbInqNrb)(int entry, int object, JsGeomEnt* out) = nullptr;
int (*JkDbBackupCreate)(int index, int source, JsObjHandle* out) = nullptr;
int (*JkDbBackupUpdate)(int index, int mode) = nullptr;
int (*JkDbWireEndPnt)(void* wire, int dimension, double* points) = nullptr;
int (*JkDbSmrtRgnSrch)(const int* label, int region, int* entity) = nullptr;
int (*JkDbNcurvCreate)(const void* curve, int* index) = nullptr;
JsDbPnt3Calls JgDbPnt3Calls = {};
JsDbPnt3LinkCalls JgDbPnt3LinkCalls = {};
int (*JkDbObjPntList)(JsObjHandle* h, int dimension, int* count, double** points) = nullptr;
JsDbHoleCalls JgDbHoleCalls = {};

namespace {

// No blend method is known for any surface until the host says otherwise.
int NoBlendMethod(int, int* answer) {
  // The answer pointer is optional; the status is 0 with or without it.
  if (answer) *answer = 0;
  return 0;
}

}  // namespace

JsDbLblCalls JgDbLblCalls = {};
// Starts with a working default instead of null, so a call before start-up succeeds and reports no
// fillet.
int (*JkDbInqSrfFllt)(int word, int* answer) = NoBlendMethod;
int (*JkDbSetFlltFlg)(int* entry, int flag) = nullptr;
int (*JkDbMdlInqName)(int, char*) = nullptr;
int (*JkDbMdlPrompt)(int, const char*) = nullptr;
int (*JkDbInqShellVis)(JsApplTopTable* tt, int shell, int* visible) = nullptr;
int (*JkDbLblFaceNew)(JsApplTopTable* tt, int shell, int face, const int* label, int* number) = nullptr;
int (*JkDbLblFaceIncr)(JsApplTopTable* tt, int shell, int face, int step) = nullptr;
int (*JkDbLblCompound)(void* a, void* b, void* c, void* d) = nullptr;
int (*JkDbAlignGetMat)(int list, int cls, int n, int* comp, JsMat3* mat, JsAlnGeom* geom) = nullptr;
int (*JkDbInpGeomDef)(int list, int cls, int n, JsAlnGeom* geom) = nullptr;
int (*JkDbDataEvalIgnoreFail)(int list, int flag) = nullptr;
int (*JkDbLblFaceSplit)(JsApplTopTable* tt, int shell, int face, int count, const int* faces) = nullptr;
int (*JkDbLblFaceSplit2)(JsApplTopTable* tt, int shell, int face, int count, const JsXRef2* pieces) = nullptr;
int (*JkDbLblFaceMrg)(JsApplTopTable* tt, int shell, int count, const int* faces, int** label) = nullptr;
int (*JkDbLblFaceMrg2)(int kind, JsApplTopTable* tt, int shell, int count, const JsXRef2* sources, int** label,
                       int* flag) = nullptr;
int (*JkDbLblMod)(JsApplTopTable* tt, int shell, int face, const int* label) = nullptr;
int (*JkDbLblGet)(int index, int** label) = nullptr;
int (*JkDbLblOkay)(int ftrVersion, int lblVersion) = nullptr;
int (*JkDbLblUidCache)(int on) = nullptr;
// Points to an array of functions, so the pointer itself must be tested before a slot is indexed.
JfDbgSlot* JgRemoteDebugger = nullptr;
JsDbObjCalls JgDbObjCalls = {};
JsTtChkCalls JgTtChkCalls = {};
JsDbInpCalls JgDbInpCalls = {};
JsDbPartCalls JgDbPartCalls = {};
JsDbAsmPartCalls JgDbAsmPartCalls = {};
JsDbLayerCalls JgDbLayerCalls = {};
JsDbSheetCalls JgDbSheetCalls = {};
JsDbDrawTableCalls JgDbDrawTableCalls = {};
// The braces also clear the nested arrays: the traversal table alone has 5 target classes by 20
// kinds, 100 entries, each null until its subsystem installs it.
JsDbTargCalls JgDbTargCalls = {};
int (*JkDbFtrInqTpl)(JsObjHandle* ftr, char* name) = nullptr;

JsDbCfgCalls JgDbCfgCalls = {};
JsDbHoleFtrCalls JgDbHoleFtrCalls = {};
JsDbBorderCalls JgDbBorderCalls = {};
JsDbPickListCalls JgDbPickListCalls = {};
JsDbShellScanCalls JgDbShellScanCalls = {};
// Besides functions this group holds a data pointer, sheetDimLayer, where null means that no layer
// setting exists.
JsDbClipCalls JgDbClipCalls = {};
JsDbFaceEchoCalls JgDbFaceEchoCalls = {};
