// The queries of the face cross-reference table: the face a face came from
// (its split root, or the face it was merged into) and the faces it became.
// The face's shell decides which list answers, not the face.
#include "table/FcXRef.h"
#include "table/FcXRefLists.h"
#include "table/TopoErr.h"

using namespace fcxref;

int JkFcXRefParent(const JsFcXRefTable* tbl, const JsXRef2* face, JsXRef2* parent) {
  if (!face || !parent) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefParent");
  *parent = {-1, -1};
  if (!tbl) return 0;
  const JsListObj* outer = Inner(tbl->split_back, face->a) ? tbl->split_back : tbl->merge_back;
  if (const JsXRef2* other = Back(outer, *face)) *parent = *other;
  return 0;
}

int JkFcXRefChild(const JsFcXRefTable* tbl, const JsXRef2* face, int* count, JsXRef2** faces) {
  if (!face || !count || !faces) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefChild");
  *count = 0;
  *faces = nullptr;
  if (!tbl) return 0;
  if (Inner(tbl->split_fwd, face->a)) {
    if (const JsFcXRefSplit* rec = Rec<JsFcXRefSplit>(tbl->split_fwd, *face)) {
      *count = rec->count;
      *faces = rec->pieces;
    }
  } else if (const JsFcXRefMerge* rec = Rec<JsFcXRefMerge>(tbl->merge_fwd, *face)) {
    *count = rec->count;
    *faces = rec->sources;
  }
  if (*count == 0) *faces = nullptr;
  return 0;
}
