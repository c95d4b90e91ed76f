// Globals, switches and hooks of the object manager, and the loading of its
// alert and message files.
#include "om/OmGlobals.h"

#include "core/JkMsg.h"
#include "om/OmUndo.h"

JsObjDoc* JgOm = nullptr;
JsObjDoc* JgOg = nullptr;
JsTargObj* JgTargObj = nullptr;
int JgOmActiveVBOFile = -1;
char JgOmBuf[kOmBufSize] = {};
int JgOmBufSize = kOmBufSize;
int JgOmFileOpActive = 0;
int JgUidDisable = 0;
int JgUidChkList = 0;
int JgOmIdxMapZero = 0;
int JgOmObjError = 0;
int JgOmSkipAutoBackup = 0;
uint8_t JgDispIdxDisable = 0;
int JgOmEncodeFile = 0;
int JgOmSparseExpandOff = 0;
int JgOmTargUpdActive = 0;
int JgOmBackupMapIsActive = 0;
signed char JgOmAutoBackupOption = 0;
int JgFileSaveAsType = 0;
JsOmGlobal OM = {};

int (*OmDispUpdFn)(int) = nullptr;
int (*OmBinClosingFn)(JsObjBin*) = nullptr;
int (*OmObjAutoBackup)(int, void*, intptr_t, JsObjHandle*) = nullptr;
int (*OmObjBelongsToBrep)(int) = nullptr;
int (*OmObjHQRBackup)(JsObjHandle*, int) = OmXnBackupObj;
int (*OmXnOpFn)(JsObjDoc*, JsObjBin*, int, int) = nullptr;

namespace {
int gErrBase = 0;
int gMsgBase = 0;
bool gLoaded = false;
}  // namespace

// Nothing here throws (the core's loaders catch their own), and OmStoreErr
// calls OmInit, so there is no catch that could report through it.
int OmInit() {
  if (gLoaded) return 0;
  int e = 0, m = 0;
  if (JkErrLoadFile("Om.ALERT", &e) != 0) return 1;
  if (JkMsgLoadFile("Om.MSG", &m) != 0) return 1;
  gErrBase = e;
  gMsgBase = m;
  gLoaded = true;
  return 0;
}

int JkOmErrID() { return gErrBase; }
int JkOmMsgID() { return gMsgBase; }
