// The hooks the object access layer calls (AccessHooks.h).
#include "access/AccessHooks.h"

// Each hook starts null by constant initialisation, before dynamic initialisers run, so one filled
// from a static constructor is not overwritten later. The empty braces null each entry of a call
// table in the same way.
int (*JkDbLblPrint)(const int* label, int* len, int style, int r1, int r2, char** text) = nullptr;
int (*JkDbBackupCreate)(int index, int source, JsObjHandle* out) = nullptr;
int (*JkDbBackupUpdate)(int index, int mode) = nullptr;
int (*JkDbWireEndPnt)(void* wire, int dimension, double* points) = nullptr;
JsDbPnt3Calls JgDbPnt3Calls = {};
int (*JkDbObjPntList)(JsObjHandle* h, int dimension, int* count, double** points) = nullptr;
int (*JkDbTriVtx2Create)(int dispFlag, int* index) = nullptr;
JsDbObjCalls JgDbObjCalls = {};
JsDbAsmPartCalls JgDbAsmPartCalls = {};
void (*JkDbAsmCtxLoad)(JsObjBin* bin, int idx) = nullptr;
JsDbTargCalls JgDbTargCalls = {};
JsDbPathBinCalls JgDbPathBinCalls = {};
