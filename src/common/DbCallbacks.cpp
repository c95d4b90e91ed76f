// The database callbacks.
#include "common/DbCallbacks.h"

JsListObj* JgTtDb = nullptr;
int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom) = nullptr;
int (*JkDbLblPrint)(const int* label, int* len, int style, int r1, int r2, char** text) = nullptr;
int (*DbDispTravHook)() = nullptr;
JsApplTopTable* JgTt = nullptr;
int JgTtIdx = -1;
char JgTtBin[256];
JsApplTopTable* JgEchoTt = nullptr;
int JgTtToBrep = 0;
int (*JkDbInqNrb)(int entry, int object, JsGeomEnt* out) = nullptr;
int (*JkDbBackupCreate)(int index, int source, JsObjHandle* out) = nullptr;
int (*JkDbBackupUpdate)(int index, int mode) = nullptr;
int (*JkDbWireEndPnt)(void* wire, int dimension, double* points) = nullptr;
JsTtUpCalls JgTtUpCalls = {};
JsDbPickCalls JgDbPickCalls = {};
JsDbPartCalls JgDbPartCalls = {};
JsDbTargCalls JgDbTargCalls = {};
int (*JkDbFtrInqTpl)(JsObjHandle* ftr, char* name) = nullptr;

// The place where the hooks of the geometry layer, of the object manager and
// the ones this library exports are filled. It sets none: each stays null and
// its users take their fallback (table deletion frees geometry by type).
void DbInitCb() {}
