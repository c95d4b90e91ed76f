#pragma once
// Text dumps of a topology table for diagnosis: the whole table, one section
// or a range of one, an interactive menu over the sections, and the printers
// of single records. Every line keeps a fixed format that tools read back.
#include <cstdio>

#include "DbApi.h"
#include "table/TopTable.h"

// Section keys of JkTopTabPrint1 to JkTopTabPrint3.
enum : int {
  JK_TTPRT_TITLE = 0,
  JK_TTPRT_SHAPE = 1,
  JK_TTPRT_SHELL = 2,  // shells with their faces
  JK_TTPRT_LOOP = 3,   // loops with their pre-edges
  JK_TTPRT_EDGE = 4,
  JK_TTPRT_VERTEX = 5,
  JK_TTPRT_GEOM = 6,
  JK_TTPRT_DBIDX = 7,
};

// The whole table on standard output, loops included.
TARVO_DB_API int JkTopTabPrint(JsApplTopTable* tt);
// The whole section key.
TARVO_DB_API int JkTopTabPrint1(JsApplTopTable* tt, int key);
// count records of section key from position first (a negative first counts
// as 0; a negative count runs to the end; both are clamped to the list) on
// out, standard output when null. An unknown key prints the key legend.
TARVO_DB_API int JkTopTabPrint2(FILE* out, JsApplTopTable* tt, int key, int first, int count);
TARVO_DB_API int JkTopTabPrint3(JsApplTopTable* tt, int key, int first, int count);
// The title, shapes, shells with faces, loops with pre-edges (only when
// loopFlag is below 1), edges and vertices; geometry and database indices
// are not part of it.
TARVO_DB_API int JkTopTabDebug(FILE* out, int loopFlag, JsApplTopTable* tt);
// The interactive menu on standard input and output: one decimal integer
// per answer; an answer that is not a number, or the end of the input,
// reads as 0, so the menu ends instead of repeating.
TARVO_DB_API int JkTopTabPrintDyn(JsApplTopTable* tt);
#ifdef TARVO_TEST_HOOKS
// The menu reading its answers from in and writing the records to out (the
// menu itself still goes through JkPrintf).
TARVO_DB_API int JkTopTabPrintDynTest(JsApplTopTable* tt, FILE* in, FILE* out);
#endif  // TARVO_TEST_HOOKS

// Record printers: each prints the record at position pos of its list (a
// DELETED record as its one deleted line) and answers 0, or prints
// "ERR: return error JkListGet.\n" and answers 1 when the record (or an
// entry of its lists) cannot be read. ImageTablePrint answers the failing
// status of its curve fetch or evaluation.
TARVO_DB_API int ShapeTablePrint(FILE* out, JsListObj* tblShape, int pos);
TARVO_DB_API int ShellTablePrint(FILE* out, JsListObj* tblShell, int pos, int withFaces);
TARVO_DB_API int FaceTablePrint(FILE* out, JsListObj* listFace, int pos);
TARVO_DB_API int LoopTablePrint(FILE* out, JsApplTopTable* tt, int loop);
TARVO_DB_API int ImageTablePrint(FILE* out, JsListObj* listUvcv, int pos, JsApplTopTable* tt);
TARVO_DB_API int EdgeTablePrint(FILE* out, JsListObj* tblEdge, int pos);
TARVO_DB_API int VertexTablePrint(FILE* out, JsListObj* tblVrtx, int pos);
TARVO_DB_API int LocalTablePrint(FILE* out, JsListObj* listGeom, int pos);
TARVO_DB_API int DbTablePrint(FILE* out, JsListObj* listIdxs, int pos);
