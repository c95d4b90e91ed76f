#pragma once
// Globals, switches and hook variables of the object manager, and its
// start-up call.
#include <cstdint>

#include "om/OmTypes.h"

// Target record of the active target; the library defines the struct and
// points this at the record of its target data (class 97, index 2, slot 0).
struct JsTargObj;

// Current document (null: none) and the global document.
extern TARVO_OM_API JsObjDoc* JgOm;
extern TARVO_OM_API JsObjDoc* JgOg;
extern TARVO_OM_API JsTargObj* JgTargObj;

// File whose display buffers are current; -1 after every slot switch.
extern TARVO_OM_API int JgOmActiveVBOFile;
// Shared text buffer for message-line texts.
constexpr int kOmBufSize = 4096;
extern TARVO_OM_API char JgOmBuf[kOmBufSize];
extern TARVO_OM_API int JgOmBufSize;

// Switches: a file operation is running; copies assign no new UIDs; index
// mapping zeroed inside net copy; repaired-object counter; auto-backup
// skipped; encoding of old documents; sparse expansion off; target update
// running; backup map on (JsOmObj::backupRec names the backup record); auto-backup option;
// save under another file type.
extern TARVO_OM_API int JgOmFileOpActive;
extern TARVO_OM_API int JgUidDisable;
// 1 while a class's label map runs with unique-id checking of the labels.
extern TARVO_OM_API int JgUidChkList;
extern TARVO_OM_API int JgOmIdxMapZero;
extern TARVO_OM_API int JgOmObjError;
extern TARVO_OM_API int JgOmSkipAutoBackup;
extern TARVO_OM_API int JgOmEncodeFile;
extern TARVO_OM_API int JgOmSparseExpandOff;
extern TARVO_OM_API int JgOmTargUpdActive;
extern TARVO_OM_API int JgOmBackupMapIsActive;
extern TARVO_OM_API signed char JgOmAutoBackupOption;
extern TARVO_OM_API int JgFileSaveAsType;
// While non-zero, loaded display indices are kept as stored (not revised).
extern TARVO_OM_API uint8_t JgDispIdxDisable;

// The manager's global record: open bins and the current directory.
struct JsOmGlobal {
  int32_t binCount;
  JsObjBin** bins;  // the open bins (valid until the next open or close)
  char curDir[256];
};
extern TARVO_OM_API JsOmGlobal OM;

// Hooks (null when unset).
// Display update, called with an object index before its display is cleared.
extern TARVO_OM_API int (*OmDispUpdFn)(int index);
// A bin is closing.
extern TARVO_OM_API int (*OmBinClosingFn)(JsObjBin* bin);
// Automatic backup callback (mode, context, argument, object).
extern TARVO_OM_API int (*OmObjAutoBackup)(int mode, void* ctx, intptr_t arg, JsObjHandle* h);
// Non-zero when objects of the class belong to a boundary representation.
extern TARVO_OM_API int (*OmObjBelongsToBrep)(int cls);
// Records the object's state for undo before a change (code -100, -27, -3);
// the manager installs its own recorder, which a host may replace.
extern TARVO_OM_API int (*OmObjHQRBackup)(JsObjHandle* h, int code);
// Offered every OmDocXnAddOp code after it is recorded (null: nobody listens).
extern TARVO_OM_API int (*OmXnOpFn)(JsObjDoc* doc, JsObjBin* bin, int index, int code);

// Loads the manager's alert and message files (Om.ALERT, Om.MSG); repeated
// calls do nothing. Operations that report call it themselves.
TARVO_OM_API int OmInit();
// Base of the manager's alert file (0 before OmInit).
TARVO_OM_API int JkOmErrID();
// Base of the manager's message file.
TARVO_OM_API int JkOmMsgID();

// Alert numbers of the manager.
// The numbers 98, 120, 123, 136 and 162 are the documents' own (below):
// their texts name bins and files the manager's own faults do not.
enum OmErr : int {
  kOmErrNoProject = 35,
  kOmErrEndlessGroup = 108,  // group walk went beyond 1e8 steps
  kOmErrNoObject = 210,      // no object at the index / dead handle
  kOmErrWrongClass = 211,
  kOmErrBadArg = 212,
  kOmErrNoHandler = 213,
  kOmErrNotEditable = 214,
  kOmErrNotLocated = 215,  // %s: no object of that name in that file ("file,object")
  kOmErrAddItem = 216,     // %s: an object of that class cannot be added to that owner
  kOmErrNoMemory = 200,
  kOmErrBadClass = 201,
  kOmErrRefused = 202,  // touch of an inactive/locked object
  kOmErrNoDoc = 203,
  kOmErrNoBin = 204,
  kOmErrIdxTaken = 205,
  kOmErrBadLabel = 206,
  kOmErrNotGroup = 207,
  kOmErrUndo = 208,
  kOmErrInternal = 209,  // an operation stopped by an exception (OmCatch)
  // Raised by the library's documents and bins with the manager's base.
  kOmErrDelFirstBin = 98,    // %s: the document's first bin cannot be deleted
  kOmErrSlotActive = 120,    // the target's slot cannot be made active
  kOmErrSaveFirstBin = 123,  // %s: the bin to save has the first bin's name
  kOmErrUpdName = 136,       // %s: the names of the bins cannot be updated ("old -> new")
  kOmErrBackupOld = 162,     // %s: the old file cannot be backed up; the save goes on
};
// Message numbers of the manager.
enum OmMsgNum : int { kOmMsgSavePrompt = 32 };
