#pragma once
// Bins and the slots of a document; file and path names; projects; the
// manager's messages.
#include "om/OmTypes.h"

// Active slot of the current document := slot (active bin := its bin,
// JgOmActiveVBOFile := -1). A slot without a bin: non-zero, nothing changed.
TARVO_OM_API int OmBinSetActive(int slot);
// Binds the bin of that name (open, else loaded by the object file, else a
// new empty bin) into slot 0..5 of the current document and makes it active.
TARVO_OM_API int OmBinSetTarget(const char* name, int slot, int flag);
TARVO_OM_API int OmBinSetTarget_NoErr(const char* name, int slot, int flag);
TARVO_OM_API int OmBinSetTarget2(const char* name, int slot, int flag);
TARVO_OM_API int OmBinSetTarget_Notify(const char* name, int slot, int flag, int notify);
// The open bin of that name, or null.
TARVO_OM_API JsObjBin* OmBinPtr(const char* name);
// Open, else loaded by the object file; null when neither.
TARVO_OM_API JsObjBin* OmBinGet(const char* name);
// The bin of that name: open, else loaded by the object file, the current
// document's active slot and bin (and JgOmActiveVBOFile) as they were. 0
// with *out the bin; 1 and *out null when there is no such file or it does
// not load (a refused file is reported by the loader); 1 (reported) for a
// null or empty name or a null out.
TARVO_OM_API int OmBinLocate(const char* name, JsObjBin** out);
// Non-zero when a bin of that name is open.
TARVO_OM_API int OmBinIsMapped(const char* name);
// Folder of the file of the bin with that id ("" none).
TARVO_OM_API const char* OmBinGetPath(int binId);
// Non-zero when the bin (by name, or itself) may be edited.
TARVO_OM_API int OmBinIsEditable(const char* name, int flag);
TARVO_OM_API int OmBinIsEditable2(JsObjBin* bin, int flag);
// Closes the bin: OmBinClosingFn is told first, then every object is freed
// and every slot naming it cleared.
TARVO_OM_API int OmBinUnMap(JsObjBin* bin);
TARVO_OM_API int OmBinFileClose(JsObjBin* bin, int flag);
// Files hold one bin each here: always 0.
TARVO_OM_API int OmBinFileIsMulti(JsObjBin* bin);

// Name of the active bin; of the bin in a slot ("" none).
TARVO_OM_API const char* OmActiveFile();
TARVO_OM_API const char* OmFileName(int slot);
// File name part and folder part of a path (out: 256 bytes); non-zero when
// the part does not fit. Both '/' and '\' separate folders; the folder
// part of a bare name is "", of a name in the root the root.
TARVO_OM_API int OmPathName(const char* path, char* out);
TARVO_OM_API int OmPathDir(const char* path, char* out);

// Projects: a project is a folder.
TARVO_OM_API int OmPrjOpen(const char* folder);
TARVO_OM_API int OmPrjClose();
// 0 when a project is open.
TARVO_OM_API int OmPrjNotUp();
// Non-zero when the open project's folder exists.
TARVO_OM_API int OmPrjValid();
// Files are read whole and not held open: nothing to reopen.
TARVO_OM_API int OmPrjFileOpen();

// Logs alert n of the manager with a text / a value.
TARVO_OM_API int OmErrStr(int n, const char* text);
TARVO_OM_API int OmErrVal(int n, int value);
// Reports (alert kOmErrAddItem) that the object an add message (method 31,
// arg1 the JsObjHandle* of the object added) carries cannot be added to
// owner: the owner's and the object's indices and classes. 0; 1 (reported
// as kOmErrBadArg) for a null owner or message.
TARVO_OM_API int OmErrAddItem(JsObjHandle* owner, JsObjMsg* msg);
// Shows a text on the message line / as a prompt (kept for OmDspLast and
// written to the error log as a level-0 message).
TARVO_OM_API int OmDspMsg(const char* text);
TARVO_OM_API int OmDspPrompt(const char* text);
TARVO_OM_API const char* OmDspLast();
