#pragma once
// The label operations that the topology code reaches through the label
// hooks, and the conversions between pick paths and labels. Labels
// themselves (their words, generation and evaluation) come with the label
// code: until then every operation here fails with 1 (Db 9011) and changes
// nothing, and no word starts a valid label (see this folder's README).
#include "DbApi.h"

struct JsApplTopTable;
struct JsXRef2;

// Non-zero when the words start a valid label.
TARVO_DB_API int IsValidLbl(const int* words);
// A pick path (count words) to a label: *label a JkMemAlloc copy of the
// label words (0-terminated) that the caller frees, *len its words.
TARVO_DB_API int CdLblFromPath(int count, const int* path, int** label, int* len);
// A label to a pick path (a count and at most 200 words); CdLblToPathUtil
// with the pick flags overridden when override is non-zero.
TARVO_DB_API int CdLblToPath(const int* label, int* count, int* path);
TARVO_DB_API int CdLblToPathUtil(int override, int reserved, const int* label, int* count, int* path);
// Maps the object indices inside a label after a copy.
TARVO_DB_API int CdLblMapIdx(int* label);

// Face labels of a topology table: a new label for a face (from a label
// block, or under a label number), the next increment of a face's label, a
// changed label, a compound of labels, the labels of the pieces of a split
// face, the label of a merged face, an object's label, and the identifier
// cache of the labelling (on 1, off 0).
TARVO_DB_API int CdLblFaceNew(JsApplTopTable* tt, int shell, int face, const int* label, int* number);
TARVO_DB_API int CdLblFaceIncr(JsApplTopTable* tt, int shell, int face, int step);
TARVO_DB_API int CdLblFaceModLbl(JsApplTopTable* tt, int shell, int face, const int* label);
TARVO_DB_API int CdLblCompound(void* a, void* b, void* c, void* d, void* e, void* f);
TARVO_DB_API int CdLblFaceSplit(JsApplTopTable* tt, int shell, int face, int count, const JsXRef2* pieces);
TARVO_DB_API int CdLblFaceListMatch(JsApplTopTable* tt, int mode, int kind, int shell, int count,
                                    const JsXRef2* sources, int** label, int* flag);
TARVO_DB_API int CdLblGetUtil(int bin, int index, int** label);
TARVO_DB_API int CdLblUidCache(int on);
