#pragma once
// Copies of a topology table: the deep copy that keeps every record at its
// index, the rebuilding copy shape by shape, and the copy of one shell into
// another table.
#include "DbApi.h"
#include "table/TopTable.h"

// Deep copy of src into dst, field by field: every record keeps its index,
// DELETED records included (with null owned lists, labels and geometry), so
// every index of src means the same entity in dst. What dst held is not
// freed. Owned lists, labels and geometry are duplicated; application data
// and attribute rings are cleared and attributes copied through their
// handlers; the edge representation is left null; the copy starts with an
// empty face cross-reference table. Geometry the table deletion frees is
// always duplicated (curves, uv curves, surfaces, unit-square lines, blocks);
// other kinds keep the source's pointer. 0, or the first failing status
// after dst has been deleted with JkTopTabDel.
TARVO_DB_API int JkTopTabCpy(const JsApplTopTable* src, JsApplTopTable* dst);
// Rebuilds src in dst shape by shape through the shell operations' shape
// copy (new ADDED shapes with new database indices, DELETED placeholders for
// DELETED shapes). 1 at the first failure while failures are reported, 0
// always while they are not; a src without a shape list answers 1 before dst
// is touched.
TARVO_DB_API int JkTopTabCopy(JsApplTopTable* src, JsApplTopTable* dst);
// JkTopTabCopy with failure reporting off for its run.
TARVO_DB_API int JkTopTabCopyNoErr(JsApplTopTable* src, JsApplTopTable* dst);
// Copies shell of src, with what it uses, into *shape of dst (-1: a new
// shape, whose first shell becomes the copy); a positive label offset
// lowers the simple label counter by it; the source's copy bookkeeping is
// cleared at the end. 0, or the first failing status.
TARVO_DB_API int JkShlCpy(JsApplTopTable* src, int* shape, int shell, int lblOffset, int copyInner, int copySiblings,
                          int* outShell, JsApplTopTable* dst);
