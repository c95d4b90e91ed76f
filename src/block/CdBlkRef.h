#pragma once
// The block reference (class 198): places a 2D block into a 2D sketch under
// a placement matrix with its own wire attributes; owns no geometry, and
// answers display, pick, box and curve requests from the block's sketch.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "curve/CdCrvRec.h"
#include "geom/GeomPrfMk.h"
#include "om/OmTypes.h"

constexpr int kCdBlkRefClass = kCdClsBlkRef;
constexpr int kCdBlkRefRev = 0;      // record revision
constexpr int kCdBlkRefBytes = 192;  // the stored record

// Object variables (message 27).
constexpr int kCdBlkRefVarConstr = 9;      // construction byte
constexpr int kCdBlkRefVarColor = 29;      // colour byte
constexpr int kCdBlkRefVarStamp = 35;      // creation stamp
constexpr int kCdBlkRefVarState = 37;      // state byte
constexpr int kCdBlkRefVarBlock = 51;      // the block placed
constexpr int kCdBlkRefVarOverride = 228;  // override byte
constexpr int kCdBlkRefVarModified = 315;  // modified stamp (read only)

constexpr uint32_t kCdBlkRefFlagCustomName = 1;  // the name is the user's, numbering keeps it
constexpr int8_t kCdBlkRefBlanked = -1;          // blank state of a blanked reference
constexpr int kCdBlkRefIdBase = 10001;           // ids of nested entities lie below -kCdBlkRefIdBase
constexpr int kCdBlkRefDrawDepthMax = 64;        // references drawn inside each other at most

// Record of class 198, revision 0.
struct JsCdBlkRef {
  JsOmName name;            // name field: the reference number as text, or a custom name (flags bit 0)
  JsMat3 place;             // placement: identity flag word, 3 rows of rotation and translation
  int32_t block;            // the 2D block placed (variable 51)
  int32_t parent;           // the sketch holding the reference; -1 at creation (messages 33, 36)
  int32_t modified;         // time stamp of creation, block change, transform, message 52 (variable 315)
  int32_t stamp;            // time stamp set at creation (variable 35)
  uint32_t flags;           // kCdBlkRefFlagCustomName
  uint8_t reserved156[12];  // zero
  JsWireAt wire;            // colour (variable 29), line type, width, blank state (signed; < 0 blanked)
  uint8_t state;            // variable 37
  uint8_t override;         // variable 228; 1 at creation: contents take this reference's attributes
  uint8_t construction;     // variable 9: no curves, skipped in display while construction is hidden
  uint8_t reserved175;      // zero
  uint8_t style[2];         // two attribute bytes of message 35, returned by message 64
  uint8_t reserved178[2];   // zero
  JsUid uid;                // object uid (message 15; remapped after copy)
};
static_assert(offsetof(JsCdBlkRef, place) == 32 && offsetof(JsCdBlkRef, block) == 136 &&
                  offsetof(JsCdBlkRef, parent) == 140 && offsetof(JsCdBlkRef, modified) == 144 &&
                  offsetof(JsCdBlkRef, stamp) == 148 && offsetof(JsCdBlkRef, flags) == 152 &&
                  offsetof(JsCdBlkRef, wire) == 168 && offsetof(JsCdBlkRef, state) == 172 &&
                  offsetof(JsCdBlkRef, override) == 173 && offsetof(JsCdBlkRef, construction) == 174 &&
                  offsetof(JsCdBlkRef, style) == 176 && offsetof(JsCdBlkRef, uid) == 180,
              "block reference fields at their stored places");
static_assert(sizeof(JsCdBlkRef) == kCdBlkRefBytes, "a block reference record is 192 bytes");

// A reference to the block at blockIndex (>= 1) named name (null: an empty
// name), placed by matrix (null: the identity); override 1, wire attributes
// from JgCdWireAt, both stamps JkTime(). 1 for a block index below 1 or a
// failed step (nothing stays). *handle the new reference.
TARVO_DB_API int CdBlkRefCreate(const char* name, int blockIndex, const JsMat3* matrix, JsObjHandle* handle);
// *profileIndex := -1, then the sketch of the placed block; 1 on a wrong
// class or a failed read, 0 with -1 when the block is inactive.
TARVO_DB_API int CdBlkRefProfIdx(JsObjHandle* handle, int* profileIndex);
// The matrix by mode: 0 the placement, 1 the display matrix (as is with
// displayOnly, else times the placement), 2 the target's times the mode-1
// matrix, any other the identity. 1 on a wrong class.
TARVO_DB_API int CdBlkRefGeomXform(JsObjHandle* handle, int displayOnly, int mode, JsMat3* matrix);
// *count := 0, then the curves of the block's sketch (0 for a construction
// reference or a block without a sketch). 1 on a wrong class.
TARVO_DB_API int CdBlkRefGetCrvNum(JsObjHandle* handle, int* count);
// The curves of the block's sketch, each of a nested entity with a uid
// given an id from the uids of the references above it; placed by the
// placement when toSketch is set. With *curves null the new array is handed
// over, else it is appended to the caller's JkMemAlloc array, which grows.
// 0 and no curves on a wrong class, for a blanked reference (unless
// includeBlanked), a construction reference, a block without a sketch or a
// reference already being gathered (placed in itself). 1 when memory runs
// out: the caller's array and count as they were, nothing handed over.
TARVO_DB_API int CdBlkRefGetCrvs(JsObjHandle* handle, int ignored1, int ignored2, int toSketch, int includeBlanked,
                                 int* count, JsCdCrvRec** curves);
// The profile of the block's geometry at the sketch's tolerance (capped at
// JgTolPoint, restored) with the mode's matrix as 4x4; *profile cleared
// first. 0 and nothing for a construction reference or an inactive block;
// 1 on a wrong class or a failure (curves and matrix freed).
TARVO_DB_API int CdBlkRefGetGeom(JsObjHandle* handle, int displayOnly, int mode, JsGeomPrf* profile);

// The id a nested entity's curve gets from the hash h of the uid path:
// -(|h| + 10001) computed without overflow; a value past the int range is
// folded into [-(2^31 - 1), -10001].
TARVO_DB_API int32_t CdBlkRefNestedId(int64_t h);

// The label-mapping override of copies: while 2, the curves of block
// references keep their entities' ids. 0 at load.
extern TARVO_DB_API int JgLblMapOverride;

// The registrar of class 198 and its reviser (the name field refreshed).
TARVO_DB_API void CdBlkRefClassSetup();
