#pragma once
// The window object (class 115): a placement matrix, four values and a kind
// byte, which the host creates and reads back.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdWinClass = kCdClsWindow;
constexpr int kCdWinRevision = 0;

// The stored record (revision 0, 144 bytes, stored as it stands).
struct JsCdWin {
  JsMat3 mat;
  double v[4];
  int8_t kind;
  uint8_t pad[7];
};
static_assert(sizeof(JsCdWin) == 144, "a window record is 144 bytes");
static_assert(offsetof(JsCdWin, v) == 104 && offsetof(JsCdWin, kind) == 136, "window fields");

// Adds a window to the active bin; the object manager's status.
TARVO_DB_API int CdWinCreate(uint8_t kind, const JsMat3* mat, const double v[4], int* index);
// The matrix, the four values and, when kind is not null, the kind (sign
// extended); 1 for another class (outputs untouched).
TARVO_DB_API int CdWinInq(JsObjHandle* h, JsMat3* mat, double v[4], int* kind);
// The registrar: revision 0 of 144 bytes, methods 0, 1 (the dump) and 9.
TARVO_DB_API void CdWinClassSetup();
