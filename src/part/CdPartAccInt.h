#pragma once
// Internal to the folder: what the part's list accessors share (the part
// checked and loaded, the members of a group, the names of its members).
#include "part/CdPartStateInt.h"

namespace Halvern::Tarvo::Db::PartAcc {

// Checks (logged) and loads the part; 1 when it is no part or does not load.
int Open(JsObjHandle* part, PartState::Loaded* l);
// *count and *array := the members of group (0 and null for a group below
// 1); 1 when the group cannot be listed.
int Members(int group, int* count, int** array);
// text (size bytes) := the object's own name, "" when it answers none.
void NameOf(int index, char* text, int size);
// *names := a block of kCdPartListName bytes for each member of group, each
// its name; *count the members. 1 (nothing handed out) when the group
// cannot be listed or the block cannot be allocated.
int NameBlock(int group, int* count, char** names);
// The first member of group of class cls (0: any) named name byte for byte,
// -1 none; 1 when the group cannot be listed.
int FindNamed(int group, int cls, const char* name, int* found);

// The list accessors: the outputs cleared, the part checked and loaded,
// then the members (ListOf) or the member names (NamesOf) of the group its
// field holds. 1 (logged) for null outputs; 1 for a part that does not load
// or a group that cannot be listed.
int ListOf(JsObjHandle* part, int32_t JsCdPart::*field, int* count, int** array, const char* who);
int NamesOf(JsObjHandle* part, int32_t JsCdPart::*field, int* count, char** names, const char* who);

}  // namespace Halvern::Tarvo::Db::PartAcc
