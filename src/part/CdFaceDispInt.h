#pragma once
// What the face display files share: the display's settings asked once,
// the check of a service slot, the face record of a handle, a texture map's
// data and the isolines made into a float list. Internal to the folder.
#include <cstdint>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawtable/CdTMap.h"
#include "part/CdFace.h"
#include "display/CdShdEchoSkip.h"
#include "part/CdFaceDispSlots.h"
#include "part/CdFaceFacet.h"

namespace Halvern::Tarvo::Db::FaceDisp {

// True when the slot is set; else the missing service is logged (Db 9012).
template <class F>
bool Has(F f, const char* name) {
  if (f) return true;
  DbErrLog(kDbErrNoService, name);
  return false;
}
// The display's settings into *out: 0, or 1 (logged) while unset.
int State(JsCdFaceDispState* out);
// 1 when the render mode is mode (the display's CdDispRndrIs), 0 when not.
int RndrIs(int mode);
// The face record at h (refreshed), null for another class (not reported).
JsCdFace* Face(JsObjHandle* h);
// A texture map's data as the face display takes it (CdTMapGetData),
// read at construction; the image path is freed at scope end. A decal is a
// map whose first decal mode is 2.
struct TMapData {
  explicit TMapData(int tmap) { status = CdTMapGetData(tmap, &mode1, &repeat, &mode2, &alpha, &file); }
  ~TMapData() { JkMemFree(&file); }
  TMapData(const TMapData&) = delete;
  TMapData& operator=(const TMapData&) = delete;
  bool ok() const { return status == 0; }
  bool decal() const { return status == 0 && mode1 == 2; }
  int status = 1;        // the data's status: 0 read
  int mode1 = 0;         // first decal mode
  int repeat = 0;        // repeat switch
  int mode2 = 0;         // second decal mode
  float alpha = 1.0f;    // transparency factor
  char* file = nullptr;  // the image path (JkMemAlloc), null when none
};
// The isolines of the face at tolerance tol as a float list (*data from
// JkMemAlloc, the caller frees): the trimmed surface's isolines, tried
// twice; when both fail an internal error is logged and the fallback list
// made, *fallback set. 1 only when no list could be made at all.
int IsoMake(JsObjHandle* h, double tol, int* count, float** data, bool* fallback);

}  // namespace Halvern::Tarvo::Db::FaceDisp

// The registrations of the draw (6, 93, 114, 117) and pick (25) messages.
void CdFaceDispDrawSetup(int cls);
void CdFacePickSetup(int cls);
