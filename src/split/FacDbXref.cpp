// Translating between face references and the database object indices of
// the faces.
#include "split/FacDbXref.h"

#include <new>

#include "core/JkMem.h"
#include "table/TopoErr.h"

int JkFacXrefToIdx(JsApplTopTable* tt, const JsXRef2* face, int* index) {
  if (!tt || !face || !index) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacXrefToIdx");
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, face->a, &shl) != 0 || shl->mod == JK_TT_DELETED) return 1;
  if (JkTtGetPtr(shl->list_face, face->b, &fc) != 0 || fc->mod == JK_TT_DELETED) return 1;
  if (fc->db_idx < 0) return -1;
  return JkDbIdxGet(fc->db_idx, tt, index);
}

int JkFacIdxToXref(JsApplTopTable* tt, int n, const int* indices, int* count, JsXRef2** refs) {
  // Cleared before the arguments are checked, so every early return leaves a count of 0 and a null
  // pointer.
  if (count) *count = 0;
  if (refs) *refs = nullptr;
  if (!tt || !count || !refs || n < 0 || (n > 0 && !indices)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacIdxToXref");
  if (n == 0 || !tt->tbl_shell || !tt->list_idxs) return 0;
  JsXRef2* out = nullptr;
  if (JkMemAlloc(sizeof(JsXRef2) * static_cast<size_t>(n), &out) != 0 || !out)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkFacIdxToXref");
  for (int k = 0; k < n; ++k) out[k] = JsXRef2{-1, -1};
  int found = 0;
  int st = 0;
  // One pass over the faces serves all requests and ends as soon as every one is filled.
  for (int s = 0; st == 0 && found < n && s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) {
      st = 1;
      break;
    }
    if (shl->mod == JK_TT_DELETED) continue;
    for (int f = 0; found < n && f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = nullptr;
      if (JkTtGetPtr(shl->list_face, f, &fc) != 0) {
        st = 1;
        break;
      }
      if (fc->mod == JK_TT_DELETED || fc->db_idx < 0) continue;
      int db = -1;
      if ((st = JkDbIdxGet(fc->db_idx, tt, &db)) != 0) break;
      for (int k = 0; k < n; ++k) {
        // An a of -1 marks a request as still open, so the first matching face wins. Equal
        // requests are filled together: for indices 12, 12 and a face {0, 3} carrying 12, both
        // entries become {0, 3} and found rises by 2.
        if (out[k].a != -1 || indices[k] != db) continue;
        out[k] = JsXRef2{s, f};
        ++found;
      }
    }
  }
  // A failed lookup also drops the entries already filled, so the caller never gets a partial
  // result along with an error status.
  if (st != 0 || found == 0) {
    JkMemFree(&out);
    return st;
  }
  *count = found;
  *refs = out;
  return 0;
}
