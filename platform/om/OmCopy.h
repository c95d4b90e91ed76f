#pragma once
// Copying object nets and remapping what the copies store.
#include <cstdint>

#include "om/OmTypes.h"

// A copy takes the net of each source object (the object, its attached
// chain, the members of a group it heads and whatever its class's method 5
// forwards to, each once), clones every member into the destination bin and
// records old -> new indices and old -> new unique identifiers. Then each
// copy receives method 2 (arg4: the copy's map, for OmNameMap), whose handler
// rewrites its stored fields with OmIdxMap, OmIdxMap1, OmUidMap and OmNameMap.
// The header links of the copies (attached chain, group ring, owner) are
// remapped by the manager itself.
//
// An index the copy did not carry is kept when source and destination are
// one bin, and becomes -1 when the copy lands in another bin (it would name
// an unrelated object there); with JgOmIdxMapZero set it becomes 0 in either
// case. With JgUidDisable set, identifiers are left as they are.
//
// When the document records undo, every copy is logged as an addition, so
// OmXnUndoTo takes a copy back; a copy that fails removes what it made.

// Rewrite one stored index / unique id / name through the running copy's
// map; outside a copy they leave the field alone (0).
TARVO_OM_API int OmIdxMap(int* field);
TARVO_OM_API int OmIdxMap1(int* field);
TARVO_OM_API int OmUidMap(JsUid* uid);
// map: the message's arg4 during method 2 (null: the running copy). The
// name's text is entered in the destination bin's name table.
TARVO_OM_API int OmNameMap(void* map, JsOmName* name);
TARVO_OM_API int OmNameMap(uintptr_t map, JsOmName* name);

// Copies the net of the object between the bins of two slots of the current
// document; *newIdx is the copy of the object. The NoGrp form leaves out the
// members of a group the object heads.
TARVO_OM_API int OmCopyData(int srcSlot, JsObjHandle* h, int dstSlot, int* newIdx);
TARVO_OM_API int OmCopyData(int srcSlot, int index, int dstSlot, int* newIdx);
TARVO_OM_API int OmCopyDataNoGrp(int srcSlot, JsObjHandle* h, int dstSlot, int* newIdx);
TARVO_OM_API int OmCopyDataNoGrp(int srcSlot, int index, int dstSlot, int* newIdx);
// The nets of count objects at once (an object reached from several is
// copied once); copies[i] receives the copy of src[i]. The ZeroProc form
// clears the process index of every copy.
TARVO_OM_API int OmCopyListData(int count, int srcSlot, const int* src, int dstSlot, int* copies);
TARVO_OM_API int OmCopyListDataZeroProc(int count, int srcSlot, const int* src, int dstSlot, int* copies);

// The net of the object from the copy-source bin (the slot in JsObjDoc::
// srcBin, 1 when that is not a slot 1..5) into the copy-target bin (the slot
// in tgtBin, 2 when that is not a slot 1..5).
TARVO_OM_API int OmNetCopy(JsObjHandle* h, int* newIdx);
TARVO_OM_API int OmNetSuperCopy(JsObjHandle* h, JsObjHandle* newH);
// One object (no net, no remap) from the active bin into bin: header fields,
// group links and flags as they are, record and label copied, name entered
// in bin's name table.
TARVO_OM_API int OmObjCopyUtil(JsObjBin* bin, JsObjHandle* h, int mode, JsObjHandle* copy, int a, int b);

// Copy keeping copy targets: a member whose process index names an object
// of the destination bin is not copied but mapped to that object; every copy
// made becomes its source's process index (its copy target). The UID map
// survives between such copies until it is cleared; Add maps one id. A
// stored index of an object the copy does not carry maps to that object's
// copy target too, when it has one in the destination bin.
TARVO_OM_API int OmCopyKeepProcidxAndUidMap(int count, int srcSlot, const int* src, int dstSlot, int* copies);
TARVO_OM_API int OmCopyKeepProcidxAndUidMapAdd(const JsUid* from, const JsUid* to);
TARVO_OM_API int OmCopyKeepProcidxAndUidMapClear();
