#pragma once
// Groups: rings of objects through the header links grpNext/grpPrev. A group
// is named by its first member (which may be a class-15 head object); every
// member's grpHead holds that first member. Walks stop with error 108 after
// 1e8 steps (a damaged ring).
#include "om/OmTypes.h"

// Adds member to the group held in *field (owner's group field); a field
// below 1 starts the group with member. A member of another group leaves it.
TARVO_OM_API int OmDocGrpAddTo(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* member, int* field);
TARVO_OM_API int OmDocGrpAddTo(JsObjHandle* owner, JsObjHandle* member, int* field);
// As OmDocGrpAddTo, at 1-based position pos (-1 or beyond the end: append).
TARVO_OM_API int OmDocGrpAddToLoc(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* member, int* field,
                                  int pos);
// Inserts obj after member `at` of group; at -2 (or any value below 1) appends.
TARVO_OM_API int OmDocGrpIns(JsObjDoc* doc, JsObjBin* bin, int group, JsObjHandle* obj, int at);
TARVO_OM_API int OmDocGrpIns(JsObjDoc* doc, JsObjBin* bin, int group, int obj, int at);
TARVO_OM_API int OmGrpInsIdx(int group, int obj, int at);
TARVO_OM_API int OmGrpAppend(int group, int obj);
// Members in ring order in a JkMemAlloc array the caller frees (null when empty).
TARVO_OM_API int OmDocGrpList(JsObjDoc* doc, JsObjBin* bin, int group, int* count, int** members);
TARVO_OM_API int OmGrpListByClass(int group, int cls, int* count, int** members);
// Takes the object out of its group (it stays alive).
TARVO_OM_API int OmDocGrpRem(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmDocGrpRemForBackup(void* ctx, intptr_t arg, JsObjHandle* h);
TARVO_OM_API int OmGrpRemIdx(int index);
// Takes member out of the group held in *field, keeping *field on the first
// member (-1 when none is left); DelFrom also deletes the member.
TARVO_OM_API int OmGrpDelFrom(JsObjHandle* owner, JsObjHandle* member, int* field);
TARVO_OM_API int OmGrpDelFrom(void* groupRecord, int member, int* field);
TARVO_OM_API int OmGrpRmFrom(JsObjHandle* owner, JsObjHandle* member, int* field);
TARVO_OM_API int OmGrpRmFrom(void* groupRecord, int member, int* field);

// First member (kOmNoIdx: empty), has-members test, counts (the head counted).
TARVO_OM_API int OmBinGrpGetFirst(JsObjBin* bin, int group);
TARVO_OM_API int OmBinGrpHasObj(JsObjBin* bin, int group);
TARVO_OM_API int OmBinGrpCnt(JsObjBin* bin, JsObjHandle* group, int* count);
TARVO_OM_API int OmGrpCntIdx(int group, int* count);

// Group heads (class 15).
TARVO_OM_API int OmDocHeadCreate(JsObjDoc* doc, JsObjBin* bin, int a, int b, JsObjHandle* out);
TARVO_OM_API int OmDocHeadCreate(JsObjDoc* doc, JsObjBin* bin, int a, int b, int* out);
TARVO_OM_API int OmBinGrpCreate(JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmBinObjIsGrp(JsObjBin* bin, JsObjHandle* h, int* flag);
TARVO_OM_API int OmGrpFlag(int index);
TARVO_OM_API int OmGrpAdd(int head, int index);
// *field below 1: field := index (a group of one); else append index.
TARVO_OM_API int OmGrpAdd2(int* field, int index);

// Navigation (active bin); outputs below 1 at the ends.
TARVO_OM_API int OmGrpHead(int index, int* head);
// Member at 1-based position pos; a position outside the group is a bad argument.
TARVO_OM_API int OmGrpGet(JsObjHandle* group, int pos, int* member);
TARVO_OM_API int OmGrpGet(int group, int pos, int* member);
TARVO_OM_API int OmGrpElemPos(int group, int member, int* pos);  // 0 absent
TARVO_OM_API int OmGrpFirst(int group, int* first);
TARVO_OM_API int OmGrpFirstByClass(int group, int cls, int* first);
TARVO_OM_API int OmGrpNext(int index, int* next);
TARVO_OM_API int OmGrpNext2(int index, int* next);
TARVO_OM_API int OmGrpNext3(int index, int* next);
TARVO_OM_API int OmGrpPrev(int index, int* prev);
TARVO_OM_API int OmGrpLast(int group, int* last);
TARVO_OM_API int OmObjInGrp(JsObjHandle* h, int group, int* result);
TARVO_OM_API int OmObjInGrpIdx(int index, int group, int* result);
// Member whose UID (method 15 answer, else the header UID) equals uid; -1 none.
TARVO_OM_API int OmGrpFindUid(int group, const JsUid* uid, int* found);
// Drops links to deleted objects from the ring held in *field and repairs
// the members' links; *field := the first live member or -1.
TARVO_OM_API int OmGrpFix(int* field);

// Growable lists the manager fills (memory through JkMem; the caller frees
// list->array with JkMemFree).
TARVO_OM_API int OmAddToList(JsOmList* list, int value);
TARVO_OM_API int OmAddToList2(JsOmList* list, int value);
struct JsOmPtrList {
  int32_t capacity;
  int32_t count;
  void** array;
};
TARVO_OM_API int OmAddPtrToList(JsOmPtrList* list, void* p);

// Internal: o leaves its group ring (neighbours imaged for undo).
int OmGrpUnlinkObj(JsObjDoc* doc, JsObjBin* bin, JsOmObj* o);
