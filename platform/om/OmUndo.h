#pragma once
// Undo: the roll-back of a document's changes. While the document's undo
// switch (JsObjDoc::undoOn) is on, touches record before-images, additions
// and deletions are logged; OmXnUndoTo restores them in reverse. No redo.
#include "om/OmTypes.h"

// Opens a new transaction of the current document (each touched object
// gets a fresh before-image in it).
TARVO_OM_API int OmXnStart(int flag);
// Current position in the current document's log.
TARVO_OM_API int OmXnOpCnt();
// Rolls the current document back to position pos: every before-image,
// addition and deletion after pos is undone, newest first, byte for byte.
TARVO_OM_API int OmXnUndoTo(int pos);
// Records an operation code (-3 modified, -4 draw, -5 erase, -8 erase group,
// -12 target data, -16 mark, -27 attribute/mode, -29 pick data, -30/-31
// layer blank/unblank, ...) for index (-1 none); kept in the log and offered
// to OmXnOpFn. Nothing is recorded while undo recording is off.
TARVO_OM_API int OmDocXnAddOp(JsObjDoc* doc, JsObjBin* bin, int index, int code);
// Codes recorded since position pos (count, then up to max codes into codes).
TARVO_OM_API int OmXnOpCodes(int pos, int* count, int* codes, int max);
// Drops the document's transactions (null: the current document).
TARVO_OM_API int OmDocXnlListDelete(JsObjDoc* doc);
TARVO_OM_API int OmDocXnlListDelete();
// Drops the transactions of the document that owns bin (its undo file).
TARVO_OM_API int OmDocXnDeleteFile(JsObjBin* bin);
// Before-image recorder used as the default OmObjHQRBackup hook.
TARVO_OM_API int OmXnBackupObj(JsObjHandle* h, int code);
// Records the object of index (active bin) for undo.
TARVO_OM_API int OmHQRBackupIdx(int index);
// Clears the backup folder state (nothing is kept on disk here).
TARVO_OM_API int OmHQRFolderClear();
