#pragma once
// Attached (inherited) objects: a chain through the header's linkIdx from the
// owner (owner->linkIdx = first attached, each attached object's linkIdx the
// next, -1 at the end); each attached object's `owner` names the owner.
#include "om/OmTypes.h"

// Appends object *index to owner's chain.
TARVO_OM_API int OmDocObjAddInh(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, int* index);
TARVO_OM_API int OmDocObjAddInh(JsObjHandle* owner, int* index);
// Attaches obj to owner (the chain keeps one object per class and sub-kind:
// an attached object of obj's class and sub-kind is deleted first).
TARVO_OM_API int OmDocObjInherit(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* obj);
TARVO_OM_API int OmDocObjInherit(JsObjDoc* doc, JsObjBin* bin, int* owner, int* obj);
// First attached object of class cls [and sub-kind kind]; out {-1, null, 0}
// when there is none (status 0); non-zero for a dead owner.
TARVO_OM_API int OmBinObjGetInh(JsObjBin* bin, JsObjHandle* owner, int cls, JsObjHandle* out);
TARVO_OM_API int OmBinObjGetInhSub(JsObjBin* bin, JsObjHandle* owner, int cls, int kind, JsObjHandle* out);
// Deletes (with its net) the attached object of class cls and sub-kind kind
// (kind 0: any); none attached: 0.
TARVO_OM_API int OmDocObjDelInh(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, int cls, int kind);
// newInh takes the place of owner's attached object of its class and sub-kind.
TARVO_OM_API int OmObjReplaceInh(JsObjHandle* owner, JsObjHandle* newInh);

// Internal: o leaves the chain of the object it is attached to (nothing when
// it is in none); non-zero (108) when the owner's chain does not end.
int OmInhUnlinkObj(JsObjDoc* doc, JsObjBin* bin, JsOmObj* o);
// Internal: whether o is in its owner's chain (its linked index then names
// its next sibling, not an object of its own), in *attached; non-zero (108)
// when the owner's chain does not end.
int OmInhIsAttached(JsObjBin* bin, const JsOmObj* o, bool* attached);
