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
JsDbHoleCalls JgDbHoleCalls = {};
int (*JkDbLblGet)(int object, int32_t** label) = nullptr;

namespace {

int NoBlendMethod(int, int* method) {
  if (method) *method = 0;
  return 0;
}

}  // namespace

int (*JkDbInqSrfFllt)(int db, int* method) = NoBlendMethod;

int (*JkDbLblFaceNew)(JsApplTopTable*, int, int, int32_t*, int32_t*) = nullptr;
int (*JkDbLblFaceSplit2)(JsApplTopTable*, int, int, int, JsXRef2*) = nullptr;
int (*JkDbLblFaceMrg2)(int, JsApplTopTable*, int, int, JsXRef2*, int32_t**, int32_t*) = nullptr;
int (*JkDbLblUidCache)(int) = nullptr;
int (*JkDbInqShellVis)(JsApplTopTable*, int, int*) = nullptr;

namespace {

int NoLblNew(JsApplTopTable*, int, int, int32_t*, int32_t*) { return 0; }
int NoLblSplit(JsApplTopTable*, int, int, int, JsXRef2*) { return 0; }
int NoLblMrg(int, JsApplTopTable*, int, int, JsXRef2*, int32_t**, int32_t*) { return 0; }

// The labelling slots as they were when labels were last switched off.
struct LblSlots {
  bool off = false;
  decltype(JkDbLblFaceNew) faceNew = nullptr;
  decltype(JkDbLblFaceSplit2) faceSplit = nullptr;
  decltype(JkDbLblFaceMrg2) faceMrg = nullptr;
};
LblSlots gLblSaved;

}  // namespace

void DbLblOff() {
  if (!gLblSaved.off) {
    gLblSaved = {true, JkDbLblFaceNew, JkDbLblFaceSplit2, JkDbLblFaceMrg2};
  }
  JkDbLblFaceNew = NoLblNew;
  JkDbLblFaceSplit2 = NoLblSplit;
  JkDbLblFaceMrg2 = NoLblMrg;
}

void DbLblOn() {
  if (!gLblSaved.off) return;
  JkDbLblFaceNew = gLblSaved.faceNew;
  JkDbLblFaceSplit2 = gLblSaved.faceSplit;
  JkDbLblFaceMrg2 = gLblSaved.faceMrg;
  gLblSaved.off = false;
}
JsDbPickCalls JgDbPickCalls = {};
JsDbObjCalls JgDbObjCalls = {};
JsTtChkCalls JgTtChkCalls = {};
JsDbPartCalls JgDbPartCalls = {};
JsDbTargCalls JgDbTargCalls = {};
int (*JkDbFtrInqTpl)(JsObjHandle* ftr, char* name) = nullptr;

// The place where the hooks of the geometry layer, of the object manager and
// the ones this library exports are filled. It sets none: each stays null and
// its users take their fallback (table deletion frees geometry by type).
void DbInitCb() {}
