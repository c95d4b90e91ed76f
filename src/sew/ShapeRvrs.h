#pragma once
// The reversal of every face of a shape.
#include "DbApi.h"
#include "table/TopTable.h"

// solid_side codes the reversal maps.
enum : int32_t {
  JK_SOLID_SIDE_0 = 0,      // becomes 2 (flag set) or 4
  JK_SOLID_SIDE_2 = 2,      // becomes 0 (flag set) or 3
  JK_SOLID_SIDE_2_REV = 3,  // what 2 becomes without the flag
  JK_SOLID_SIDE_0_REV = 4,  // what 0 becomes without the flag
};

// Reverses every live face of the shape: face_dir negated, solid_side 2 to 0
// and 0 to 2 when flag is set (else 2 to 3 and 0 to 4; other codes stay),
// the face marked modified with its geometry (JkFaceMarkMod(face, 1)) and
// an UN_MODIFIED shell of such a face MODIFIED. 0; 1 for a null table; the
// status of the first record that cannot be read (the faces before it stay
// reversed).
TARVO_DB_API int JkShapeRvrs(int shape, JsApplTopTable* tt, int flag);
