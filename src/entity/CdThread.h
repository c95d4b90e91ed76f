#pragma once
// The thread object (class 156): a cosmetic screw thread given by a
// placement (the thread runs along its third axis), a diameter, a length, a
// pitch and a taper angle, drawn as a row of circles.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdThreadClass = kCdClsThread;
constexpr int kCdThreadRevision = 1;

// The stored record (revision 1, 160 bytes); revision 0 has the same size
// and no feature index.
struct JsCdThread {
  JsMat3 mat;        // placement; the thread runs along its third axis
  double diameter;   // thread diameter
  double length;     // thread length
  double pitch;      // distance between turns
  double taper;      // degrees
  uint8_t zero0[8];  // zero; kept for the stored form
  int32_t ftr;       // owning feature, -1 none
  uint8_t zero1[8];  // zero; kept for the stored form
  JsWireAt at;       // colour, line type, width, style
};
static_assert(sizeof(JsCdThread) == 160, "a thread record is 160 bytes");
static_assert(offsetof(JsCdThread, diameter) == 104 && offsetof(JsCdThread, taper) == 128, "thread sizes");
static_assert(offsetof(JsCdThread, ftr) == 144 && offsetof(JsCdThread, at) == 156, "thread feature and look");

// What CdThreadThrdInfo gives its caller.
struct JsThrdInfo {
  int32_t kind;  // -1
  JsMat3 mat;
  int32_t one;           // 1
  double minorDiameter;  // diameter minus pitch
  double taper;
  double length;
  double diameter;
  double unset;  // 0
  double pitch;
  double perPitch;     // one over the pitch (0 for a pitch of 0)
  double angle;        // 45
  double reserved[8];  // 0
};

// Adds a thread to the active bin (flag 1, no feature), with the wire
// attribute given or, when null, JgCdWireAt; the object manager's status.
// 1 (logged) for a null matrix or output.
TARVO_DB_API int CdThreadCreate(const JsMat3* mat, double diameter, double length, double pitch, double taper,
                                const JsWireAt* at, JsObjHandle* out);
// Fills *info from the thread; 1 for an object that is not a thread (logged,
// *info untouched) or a null output.
TARVO_DB_API int CdThreadThrdInfo(int index, JsThrdInfo* info);

// The registrar: revision 1 of 160 bytes with CdThreadRevise and the
// handlers of class 156.
TARVO_DB_API void CdThreadClassSetup();
// Revision 0 gets feature index -1 and becomes revision 1; later revisions
// are left. 1 (logged) for a short record; 1 when memory runs out (the
// header keeps the old record).
TARVO_DB_API int CdThreadRevise(intptr_t unused, JsOmObj* head);
