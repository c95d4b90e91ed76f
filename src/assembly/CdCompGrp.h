#pragma once
// Deleting a group an assembly record names through a field: every member's
// net, not only the first member's (a group started by OmDocGrpAddTo is
// named by its first member, whose own net does not hold the others).
// Internal to the folder.
#include "om/OmTypes.h"

// Deletes the net of each member of the group in *field (nothing below 1),
// then *field := -1. 1 when the members cannot be listed or a deletion
// fails (the members deleted before stay deleted, the field is kept).
int CdCompGrpNetDel(JsObjDoc* doc, JsObjBin* bin, int* field);
