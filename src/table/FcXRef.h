#pragma once
// The face cross-reference table of a topology table: the history of face
// splits, merges and moves since the table was last written back. Each of the
// five lists is keyed by shell index and holds, per shell, a keyed list by
// face index of the records below.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

struct JsFcXRefTable {
  JsListObj* end_caps;     // per shell: int32 face index of each end-cap face
  JsListObj* split_fwd;    // per shell: JsFcXRefSplit
  JsListObj* split_back;   // per shell: JsFcXRefBack (root of the split)
  JsListObj* merge_fwd;    // per shell: JsFcXRefMerge
  JsListObj* merge_back;   // per shell: JsFcXRefBack (merge target)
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
