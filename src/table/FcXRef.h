#pragma once
// The face cross-reference table of a topology table: the history of face
// splits, merges and moves since the table was last written back. Each of the
// five lists is keyed by shell index and holds, per shell, a keyed list by
// face index of the records below.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

struct JsFcXRefTable {
  JsListObj* end_caps;    // per shell: int32 face index of each end-cap face
  JsListObj* split_fwd;   // per shell: JsFcXRefSplit
  JsListObj* split_back;  // per shell: JsFcXRefBack (root of the split)
  JsListObj* merge_fwd;   // per shell: JsFcXRefMerge
  JsListObj* merge_back;  // per shell: JsFcXRefBack (merge target)
};

// The face that was split (the key), its database identifier (-1 until
// labels are made), the pieces (an owned JkMemAlloc array).
struct JsFcXRefSplit {
  JsXRef2 root;
  int32_t db_id;
  int32_t count;
  JsXRef2* pieces;
};

// The face the sources went into (the key) and the sources (owned array).
struct JsFcXRefMerge {
  JsXRef2 target;
  int32_t count;
  JsXRef2* sources;
};

struct JsFcXRefBack {
  JsXRef2 face;
  JsXRef2 other;
};

// Set to 1 by every successful JkFcXRefSplit2; nothing in the library clears
// or reads it.
TARVO_DB_API extern int32_t JgXrefSplit;

// Status of JkFcXRefInit when the block is null or a list cannot be made.
constexpr int JK_FCXREF_INIT_FAILED = 3;

// Makes the five outer lists of a zeroed block; JK_FCXREF_INIT_FAILED when
// the block is null or a list cannot be made (the lists made so far are
// deleted again).
TARVO_DB_API int JkFcXRefInit(JsFcXRefTable* tbl);
// Frees every piece and source array, the inner lists and the five outer
// lists; the block stays and can be initialised again. 1 on any failure.
TARVO_DB_API int JkFcXRefFree(JsFcXRefTable* tbl);
// The face that face was split from or, only when the split-back lists hold
// no list for the face's shell, the face it was merged into; {-1, -1} when
// there is none (also for a null table). 0, or 1 for a null face or output.
TARVO_DB_API int JkFcXRefParent(const JsFcXRefTable* tbl, const JsXRef2* face, JsXRef2* parent);

// Recording. Faces are {shell, face index}. A null table changes nothing and
// answers 0; a core-library failure ends the operation with its status
// (records already changed stay changed); a null face, count below 1 or null
// array answers 1.
//
// Face X of its shell was split into the faces of the same shell with the
// given indices.
TARVO_DB_API int JkFcXRefSplit(JsFcXRefTable* tbl, const JsXRef2* face, int n, const int* faces);
// Face X was split into the pieces. Splits are flattened to their root: when
// X is itself a piece, the pieces take X's place in the root's record (a root
// that kept its own index and is split into one piece hands the record to
// that piece). Every piece points back to the root.
TARVO_DB_API int JkFcXRefSplit2(JsFcXRefTable* tbl, const JsXRef2* face, int n, const JsXRef2* pieces);
// The sources were merged into target; sources that were merged before are
// resolved in place to their targets, and earlier merge records of the
// sources are folded into target's (each face once).
TARVO_DB_API int JkFcXRefMerge(JsFcXRefTable* tbl, const JsXRef2* target, int n, JsXRef2* sources);
// Face X now lives at Y: its merge and split history follows it. X may be
// rewritten in place to the face it was merged into.
TARVO_DB_API int JkFcXRefMove(JsFcXRefTable* tbl, JsXRef2* face, const JsXRef2* moved);
// Removes X (the back pointer {X, root} as stored) from its root's split
// record, dropping the record when it empties, then X's split-back pointer.
TARVO_DB_API int JkFcXRefRmSplit(JsFcXRefTable* tbl, const JsFcXRefBack* back);
// Marks X as an end-cap face of its shell. 1 for a null table or face.
TARVO_DB_API int JkFcXRefEndCap(JsFcXRefTable* tbl, const JsXRef2* face);

// Queries.
//
// The pieces of X or, only when the split-forward lists hold no list for X's
// shell, the sources merged into X; count 0 and null when there are none.
// The array belongs to the table. 0, or 1 for a null face or output.
TARVO_DB_API int JkFcXRefChild(const JsFcXRefTable* tbl, const JsXRef2* face, int* count, JsXRef2** faces);
// Every piece of the root X was split from, X included, in the root record's
// order; empty for a null table, a face that is no piece or a root without a
// record. 1 for a null face or output, or when memory runs out.
TARVO_DB_API int JkFcXRefSplitSiblings(const JsFcXRefTable* tbl, const JsXRef2* face, std::vector<JsXRef2>* out);

// Housekeeping.
//
// Clears history made meaningless by DELETED faces of the top table: merge
// records of deleted targets (kept from feature version 1400 on while the
// target has split pieces), split pieces that are deleted and merged nowhere,
// then splits whose pieces were all merged back into one of them. 0 when the
// table has none; 1 on any failure.
TARVO_DB_API int JkFcXRefUpdt(JsApplTopTable* tt);
// Forgets all merge history, keeping splits and end caps.
TARVO_DB_API int JkFcXRefPrgMrg(JsFcXRefTable* tbl);
// Prints the back and forward pointers of splits and merges through
// JkPrintf (end caps are not printed). The first failing status, else 0.
TARVO_DB_API int JkFcXRefPrint(const JsFcXRefTable* tbl);
