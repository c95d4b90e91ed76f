#pragma once
// The label operations that the topology code reaches through the label
// hooks: the labels of a topology table's faces (new, moved on, changed,
// compound, split, merged), an object's label, and the index mapping of a
// label after a copy. The label layout is in this folder's README.
#include "DbApi.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblWords.h"

struct JsApplTopTable;
struct JsXRef2;

// Maps the object indices inside a label after a copy (the component words
// after the entity part of a label made from a pick path); 0, 1 for a null
// label or a malformed one (nothing changed). While the copy asks for no
// label mapping (JgCdLblMapOff) the label is left as it is.
TARVO_DB_API int CdLblMapIdx(int* label);

// Face labels of a topology table. Each writes the face's label block (a
// JkMemAlloc block the face owns) and answers 0; 1 (logged) for a null
// table, a shell or face out of range, or a malformed label given; the
// allocation status when memory runs out. A failure leaves every face's
// label as it was.
// CdLblFaceNew: label and number as given by the kernel:
// - no label (null, or a first word 0): a new face label {-43, the current
//   generation, the position (*number, else the face index + 1), 1};
// - a label whose first word is 1 or more: that word is the index of the
//   document object whose label is the source (only that word is read);
//   none there makes a new label as above;
// - a label block (first word negative): with a number, a face made from
//   that one {-130, the block's first part, *number, 1}; without, a copy.
// A position of 0 and a counter of 1 are written -1 (kLblNone); *number is
// not changed.
TARVO_DB_API int CdLblFaceNew(JsApplTopTable* tt, int shell, int face, const int* label, int* number);
// Moves the counter of the face's label on by step (a face without a label
// gets a new one whose counter is 1 + step). 1 (logged) for a label whose
// first part has no counter.
TARVO_DB_API int CdLblFaceIncr(JsApplTopTable* tt, int shell, int face, int step);
// The face's label replaced by a copy of label (null clears it).
TARVO_DB_API int CdLblFaceModLbl(JsApplTopTable* tt, int shell, int face, const int* label);
// A compound label: a points at the word count n, b at n words (the labels
// of the faces' edges, one word each), c an int** that receives a new
// JkMemAlloc block {-129, the current generation, n, the n words (0 written
// -1)} the caller owns; d, e, f are kept for the stored calling form. 1
// (logged) for a missing argument or n below 1.
TARVO_DB_API int CdLblCompound(void* a, void* b, void* c, void* d, void* e, void* f);
// The pieces of a split face: piece i (from 0) gets {-130, the split face's
// first part (a new face label when it has none), i + 1, 1}.
TARVO_DB_API int CdLblFaceSplit(JsApplTopTable* tt, int shell, int face, int count, const JsXRef2* pieces);
// The label of a face merged from count sources: *label a new JkMemAlloc
// block {-148, the first part of the lexically least source label, count,
// 1} the caller owns, *flag 0; no source with a label: *label null and
// *flag 1 (the caller labels the face anew). mode and kind are the
// caller's (0, 0 for a plain merge; 1 and the kernel's kind for a merge of
// the face history); shell is unused (the sources name theirs).
TARVO_DB_API int CdLblFaceListMatch(JsApplTopTable* tt, int mode, int kind, int shell, int count,
                                    const JsXRef2* sources, int** label, int* flag);
// An object's label in the active bin: *label a JkMemAlloc copy the caller
// frees, 0; 1 with *label null when the object has none (not logged: the
// label searches skip it) or (logged) cannot be read. bin is kept for the
// calling form.
TARVO_DB_API int CdLblGetUtil(int bin, int index, int** label);
// The label of piece (from 1) of an entity that a clip cut: {-130, the
// source label's first part, piece, 1} in a new JkMemAlloc block the caller
// owns (*len its words with the terminator). 1 (logged) for a missing
// argument, a piece below 1 or a malformed source; the allocation status.
TARVO_DB_API int CdLblEmbed(const int* source, int piece, int** label, int* len);
// Switches the unique-id cache of label searches on (1) or off (0, which
// also clears it). 0.
TARVO_DB_API int CdLblUidCache(int on);
