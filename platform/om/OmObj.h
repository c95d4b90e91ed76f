#pragma once
// Creating, touching, deleting and replacing objects.
#include "om/OmTypes.h"

// Adds a copy of the head's record (size bytes; class, revision or sub-kind
// and flags from the class word) at the requested index (-1 any); 0 and the
// new index or handle. Nothing is added on failure. A requested index is
// refused when it would leave more than 65536 slots below it that are
// neither objects nor free indices (no object file could account for them).
TARVO_OM_API int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmAddHead* head, int* index);
TARVO_OM_API int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmAddHead* head, JsObjHandle* out);
// The same from a header-shaped head (record, own index -1, size, class,
// revision, flags).
TARVO_OM_API int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmObj* head, int* index);
TARVO_OM_API int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmObj* head, JsObjHandle* out);

// Before any write: records a before-image (header, record and label, once
// per transaction) when the document records undo, and marks the object
// changed. Non-zero for a dead object or when the image cannot be made; the
// caller then writes nothing.
TARVO_OM_API int OmDocObjTouch(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmDocObjChkAndTouch(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int cls);
TARVO_OM_API int OmDocObjTouchIdx(JsObjDoc* doc, JsObjBin* bin, int index);
TARVO_OM_API int OmDocObjTouchTest(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmDocObjTouchCb(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmObjTouchForce(JsObjHandle* h);
TARVO_OM_API int OmObjTouchNoAutoBackup(JsObjHandle* h);
TARVO_OM_API int OmObjTouchAndLock(JsObjHandle* h);
// Marks the object modified without a before-image (the caller backed it up).
TARVO_OM_API int OmObjMod(JsObjHandle* h);
// Records that the object has a backup (backup flag kOmBackupDone).
TARVO_OM_API int OmObjBackedUp(JsObjHandle* h);

// Deletes one object: it leaves its group ring and its owner's attached
// chain; with undo recording the deletion can be rolled back.
TARVO_OM_API int OmDocObjDel(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmDocObjDelIdx(JsObjDoc* doc, JsObjBin* bin, int index);
TARVO_OM_API int OmDocObjDelIdx(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmDelObj(JsObjHandle* h);

// Deletes the object and everything hanging from it: message 22 when its
// class has it (the handler deletes), else its attached chain, the members
// of a group it heads, and the object; each object once, even when links
// lead back into the net. A deletion that fails takes back what it did, so
// the bin is as it was.
TARVO_OM_API int OmDocNetDel(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
// The field's net, then the field := -1 (a field below 1: nothing, 0).
TARVO_OM_API int OmDocNetDelIdx(JsObjDoc* doc, JsObjBin* bin, int* field, int flag);
TARVO_OM_API int OmDocNetDelIdx(JsObjDoc* doc, JsObjBin* bin, int index, int flag);
TARVO_OM_API int OmDocNetDelIdx(JsObjDoc* doc, JsObjBin* bin, int index);
// Deletes when the handle names a live object; 0 otherwise.
TARVO_OM_API int OmNetDel_IfValid(JsObjHandle* h);
TARVO_OM_API int OmNetDel_IfValid(int* field);
TARVO_OM_API int OmNetSuperDel(JsObjHandle* h);
// Non-zero when the net under index has links to objects that are gone.
TARVO_OM_API int OmNetHasProblem(int index);

// The record of newObj replaces old's (old keeps its index, links, label
// and name); newObj is deleted. Flag bits 0 and 1 of old are set.
TARVO_OM_API int OmObjReplace(JsObjHandle* old, JsObjHandle* newObj, int a, int b, int c);
// Empties the object's record (size 0).
TARVO_OM_API int OmDocObjZero(JsObjDoc* doc, JsObjBin* bin, int index);
