#pragma once
// Object groups of the active bin: finding members by name, template or
// feature, inserting members in order of name or of a value, messages to
// every member, deleting members, and sorted name lists.
//
// A group is named by the index of its first member; the operations that
// can change the first member take a pointer to that index and update it.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// One element of a name list: a member's name and index.
struct JsGrpNameElem {
  char name[256];
  int32_t index;
};

// Ring walks that meet no end after this many steps are a damaged ring
// (the object manager's error 108).
constexpr long kCdGrpWalkMax = 100000000L;

// h := {-1, null, 0}; the first member whose name equals name (ignoring
// letter case when flag is non-zero): h := {found or -1, null, 0}, 0. A
// failed walk: 1.
TARVO_DB_API int CdGrpFindNameUtil(int group, const char* name, int flag, JsObjHandle* h);
TARVO_DB_API int CdGrpFindName(int group, const char* name, JsObjHandle* h);
// The first member that is a feature whose template begins with tpl; 0
// when none.
TARVO_DB_API int CdGrpFindTpl(int group, const char* tpl);
// Every member named name: the count and an index array the caller frees
// (JkMemFree; null when none). 1 when the walk fails.
TARVO_DB_API int CdGrpAllMtchName(int group, const char* name, int* count, int** list);
// h := {-1, null, 0}; walks the ring from start (whose header must carry
// flag 0x40) for the first member of class cls made by feature ftr: 1 with
// h, else 0. A ring without end: 0, error 108 of the object manager logged.
TARVO_DB_API int CdGrpFindFtr(JsObjHandle* start, int cls, int ftr, JsObjHandle* h);
// Sets every member's feature to newFtr; with oldFtr 1 or more only the
// members whose feature is oldFtr. The walk's status.
TARVO_DB_API int CdGrpUpdateFtr(int group, int oldFtr, int newFtr);
// Regenerates every member (message 39) with JgCdRegenIsActive 1 for the
// call; the status.
TARVO_DB_API int CdGrpRegenIdx(int group);
// Displays every member (message 6) at level (outside 1..255: 255).
TARVO_DB_API int CdGrpDisp(int group, int level);
// Sets object variable `variable` of every member; 0 for an empty group.
TARVO_DB_API int CdGrpVarSet(int group, int variable, const void* value);
// Deletes the members the test answers non-zero for (with their networks),
// then the group's first member when nothing of the group is left. 1 when a
// deletion or the listing fails.
TARVO_DB_API int CdGrpDelObjsIf(int group, int (*test)(int index));
// Inserts h into the group held in *first, kept sorted by name (byte
// order; class-15 members are not compared). A name below every member
// makes h the new first member. A name already in the group: error 84, 1.
TARVO_DB_API int CdGrpAddTo_Sort(JsObjHandle* owner, JsObjHandle* h, int* first);
// The same ordered by object variable 192 (a double); an equal value: error
// 84 with the value ("%g"), 1.
TARVO_DB_API int CdDocGrpAddVar(JsObjHandle* owner, JsObjHandle* h, int* first);
// A name list of the members that answer method (any member when method is
// below 1) and the naming message 32: count below 0 counts them first, 0
// gives an empty list. Sorted by name in byte order; the caller frees it.
TARVO_DB_API int CdGrpNameList(int group, int method, int count, JsGrpNameElem** list, int* n);
// CdGrpNameIdx's failure, apart from its found (1) and not found (0).
constexpr int kCdGrpNameIdxFailed = -1;
// index := -1; bisection of a sorted list for name: 1 with its index, else
// 0 (also for no list or a count below 1). The 1-for-found answer is the
// call's fixed one; a null name or index output answers
// kCdGrpNameIdxFailed, logged, never "not found".
TARVO_DB_API int CdGrpNameIdx(const JsGrpNameElem* list, int n, const char* name, int* index);
