// Field helpers of the class readers and writers, the scaled length forms
// and the compact stored placement matrix.
#include "access/CdIo.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "common/DbMsg.h"
#include "access/CdXform.h"

namespace {

// Moves n consecutive values one at a time, in the direction the stream is set to. The element
// type picks the transfer call; a type that is neither double nor float goes as chars. The loop
// does not stop at a failed transfer: the caller learns of it from the status word answered at the
// end.
template <class T>
int IoRun(JsOmEncoder* s, T* p, int n, const char* op) {
  if (!s || !p) return DbErrLog(kDbErrNullArg, op);
  for (int i = 0; i < n; ++i) {
    if constexpr (std::is_same_v<T, double>)
      OmIoDouble(s, p + i);
    else if constexpr (std::is_same_v<T, float>)
      OmIoFloat(s, p + i);
    else
      OmIoChar(s, p + i);
  }
  return s->status;
}

// A value stored as scale times the value held in the record.
int IoScaled(JsOmEncoder* s, double* value, double scale, const char* op) {
  if (!s || !value) return DbErrLog(kDbErrNullArg, op);
  double stored = *value * scale;
  OmIoDouble(s, &stored);
  // Only a read that succeeded reaches the caller's value; a failed one leaves it as it was.
  // Writing works on the scaled copy alone. With scale 1000, 2.5 is stored as 2500 and read back
  // as 2500 / 1000 = 2.5.
  if (s->direction == 0 && s->status == 0) *value = stored / scale;
  return s->status;
}

constexpr char kMatIdent = 1;
constexpr char kMatRigid = 0;
constexpr char kMatFull = 'c';

}  // namespace

int CdIoPnt3(JsOmEncoder* s, double* p) { return IoRun(s, p, 3, "CdIoPnt3"); }
int CdIoPnt2(JsOmEncoder* s, double* p) { return IoRun(s, p, 2, "CdIoPnt2"); }
int CdIoDouble2(JsOmEncoder* s, double* p) { return IoRun(s, p, 2, "CdIoDouble2"); }
int CdIoDbl4(JsOmEncoder* s, double* p) { return IoRun(s, p, 4, "CdIoDbl4"); }
int CdIoDouble6(JsOmEncoder* s, double* p) { return IoRun(s, p, 6, "CdIoDouble6"); }
int CdIoChar4(JsOmEncoder* s, char* p) { return IoRun(s, p, 4, "CdIoChar4"); }
int CdIoFloat4(JsOmEncoder* s, float* p) { return IoRun(s, p, 4, "CdIoFloat4"); }

int CdIoCharFloat14(JsOmEncoder* s, JsIoCharFloat14* r) {
  if (!s || !r) return DbErrLog(kDbErrNullArg, "CdIoCharFloat14");
  OmIoChar(s, &r->c);
  return IoRun(s, r->f, 14, "CdIoCharFloat14");
}

int CdIoNameFlags(JsOmEncoder* s, JsIoNameFlags* r) {
  if (!s || !r) return DbErrLog(kDbErrNullArg, "CdIoNameFlags");
  OmIoString(s, r->name, 32);
  return IoRun(s, r->flags, 17, "CdIoNameFlags");
}

// The fields go one by one, so the six padding bytes between the chars and the double never enter
// the stream. The order of the calls is the stored layout, and changing it would make existing
// records unreadable.
int CdIoRec288(JsOmEncoder* s, JsIoRec288* r) {
  if (!s || !r) return DbErrLog(kDbErrNullArg, "CdIoRec288");
  IoRun(s, r->c, 18, "CdIoRec288");
  OmIoDouble(s, &r->d);
  OmIoString(s, r->text, 256);
  return s->status;
}

int CdIoRec148(JsOmEncoder* s, JsIoRec148* r) {
  if (!s || !r) return DbErrLog(kDbErrNullArg, "CdIoRec148");
  IoRun(s, r->c5, 5, "CdIoRec148");
  // Nothing in the stream marks whether this char is present; the revision alone tells. A reader
  // and a writer that disagreed on it would shift the fields after it by one char.
  if (s->revision > 1) OmIoChar(s, &r->c6);
  IoRun(s, r->c4, 4, "CdIoRec148");
  for (int32_t& v : r->i) OmIoInt(s, &v);
  OmIoString(s, r->text1, 37);
  OmIoString(s, r->text2, 37);
  for (int16_t& v : r->s) OmIoShort(s, &v);
  IoRun(s, r->c2, 2, "CdIoRec148");
  IoRun(s, r->f, 11, "CdIoRec148");
  return IoRun(s, r->tail, 4, "CdIoRec148");
}

int CdIoDistMm(JsOmEncoder* s, double* value) { return IoScaled(s, value, 1000.0, "CdIoDistMm"); }
int CdIoDoubleScaled(JsOmEncoder* s, double* value) { return IoScaled(s, value, 1e10, "CdIoDoubleScaled"); }

int CdIoLim3(JsOmEncoder* s, double box[6], double tol) {
  if (!s || !box) return DbErrLog(kDbErrNullArg, "CdIoLim3");
  if (s->direction != 0 && std::fabs(tol) > 1e-12) {
    for (int i = 0; i < 6; ++i) {
      const double rounded = static_cast<double>(static_cast<float>(box[i]));
      // With tol 0.01 the limit is 0.001: 0.1 differs from its float rounding by about 1.5e-9 and
      // is replaced. With tol 1e-4 the limit is 1e-5: 123456.789 rounds to 123456.7890625, about
      // 6e-5 away, and keeps its double value.
      if (std::fabs(box[i] - rounded) < 0.1 * tol) box[i] = rounded;
    }
  }
  return IoRun(s, box, 6, "CdIoLim3");
}

namespace {
constexpr double kMatTol = 1e-12;

// How a matrix is stored: the identity (by its flag), a rotation with a
// move (its angles), or all twelve numbers. Only a true rotation (unit
// columns at right angles, no mirror) goes by its angles: the angles of a
// sheared matrix whose columns happen to be unit long give back another
// matrix.
char MatKind(const JsMat3* mat) {
  // The flag alone decides here. A matrix with identity numbers but no flag goes on to the tests
  // below and is stored by its angles.
  if (mat->ident == 1) return kMatIdent;
  if (CdMatIsScaled(mat) || CdMatIsMirrored(mat)) return kMatFull;
  const auto& m = mat->m;
  // Compares the column pairs 0-1, 0-2 and 1-2. Columns (1, 0, 0), (0.6, 0.8, 0) and (0, 0, 1) are
  // all unit long, but the first pair gives 0.6, so the matrix is stored in full.
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      if (std::fabs(m[0][a] * m[0][b] + m[1][a] * m[1][b] + m[2][a] * m[2][b]) > kMatTol) return kMatFull;
  return kMatRigid;
}
}  // namespace

int CdIoMat(JsOmEncoder* s, JsMat3* mat) {
  if (!s || !mat) return DbErrLog(kDbErrNullArg, "CdIoMat");
  if (s->direction != 0) {
    char kind = MatKind(mat);
    // The kind goes first because it tells the reader how many doubles follow: none, six or
    // twelve.
    OmIoChar(s, &kind);
    if (kind == kMatRigid) {
      double ypr[6];
      CdMatToYPR(mat, ypr);
      return IoRun(s, ypr, 6, "CdIoMat");
    }
    if (kind == kMatFull) {
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) OmIoDouble(s, &mat->m[i][j]);
    }
    return s->status;
  }
  char kind = 0;
  // kind starts as 0, which is also kMatRigid, so without this exit a failed read would go on as a
  // matrix stored by its angles.
  if (OmIoChar(s, &kind) != 0 || s->status != 0) return s->status;
  if (kind == kMatIdent) {
    *mat = JgIdentMat3;
    return s->status;
  }
  if (kind == kMatFull) {
    // Filled apart from the caller's matrix, so a read that fails halfway leaves *mat unchanged.
    JsMat3 m{};
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 3; ++i) OmIoDouble(s, &m.m[i][j]);
    if (s->status != 0) return s->status;
    // The full form stores no identity flag, so it has to be worked out from the numbers before
    // the matrix is handed over.
    CdMatFlagRefresh(&m);
    *mat = m;
    return 0;
  }
  double ypr[6] = {};
  if (IoRun(s, ypr, 6, "CdIoMat") != 0) return s->status;
  CdMatFromYPR(ypr, mat);
  return 0;
}
