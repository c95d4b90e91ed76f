// Small queries around healing.
#include "repair/SmallQry.h"

#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomSrfQual.h"
#include "table/TopoErr.h"

// Three independent helpers that share no state: one appends a text record to a growing float
// array, one looks up a face's deleted mark through its shell, and one builds, optionally prints
// and then frees a surface report.
int StrGetCopDat(const char* text, const double* point, int* used, float** stream) {
  if (!text || !point || !used || !stream) return TopoErrLog(TOPO_ERR_BAD_ARG, "StrGetCopDat");
  const int len = static_cast<int>(std::strlen(text));
  const bool fresh = *used <= 0;
  const int at = fresh ? 1 : *used;
  // The one resize comes before any write or change to the count. A fresh stream with "AB" needs 1
  // + 2 + 5 = 8 floats, indices 0 to 7, and *used ends at 8.
  if (int st = JkMemResize(static_cast<size_t>(at + len + 5) * sizeof(float), stream)) return st;
  float* s = *stream;
  if (fresh) s[0] = 0.0f;
  s[0] += 1.0f;
  s[at] = kCopTextRecord;
  for (int k = 0; k < 3; ++k) s[at + 1 + k] = static_cast<float>(point[k]);
  s[at + 4] = static_cast<float>(len);
  // Going through signed char gives the same codes whether plain char is signed or not: byte 0xE9
  // is stored as -23.
  for (int k = 0; k < len; ++k) s[at + 5 + k] = static_cast<float>(static_cast<signed char>(text[k]));
  *used = at + 5 + len;
  return 0;
}

int JkFaceIsDeleted(JsApplTopTable* table, const JsXRef2* face) {
  if (!table || !face || face->a < 0 || face->a >= JkTtCount(table->tbl_shell)) return 0;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(table->tbl_shell, face->a, &shl) != 0 || !shl) return 0;
  // The face index can be checked only now, since its list belongs to the shell just read.
  if (face->b < 0 || face->b >= JkTtCount(shl->list_face)) return 0;
  if (JkTtGetPtr(shl->list_face, face->b, &fc) != 0 || !fc) return 0;
  return fc->mod == JK_TT_DELETED ? 1 : 0;
}

int JkSrfQualChk(const JsNurbSurf* surface, FILE* out, int flags) {
  const bool print = (flags & kJkSrfQualPrint) != 0;
  // Tested before the report is built, so this return has nothing to release.
  if (print && !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfQualChk");
  JsSrfQuality q{};
  if (int st = JkSrfQuality(surface, &q)) return st;
  if (print) {
    if (q.npoles) std::fprintf(out, "Surface has %d poles\n", q.npoles);
    if (q.ncreases) std::fprintf(out, "Surface has %d creases\n", q.ncreases);
    if (q.nmulti) std::fprintf(out, "Surface has %d multiple knots\n", q.nmulti);
    if (q.notPrimitive) std::fprintf(out, "%s\n", "Surface is not a primitive type");
  }
  JkSrfQualityFree(&q);
  return 0;
}
