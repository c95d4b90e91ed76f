#pragma once
// Geometry outside a block that reaches inside it: the flexible blocks
// objects place, the arc ends under mirroring, the ids of curves met
// through a path, and the external paths and labels kept right when
// geometry moves into or out of a block or blocks are copied.
#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

constexpr int kCdBlkRefMethodExplode = 104;  // message of a block reference: explode into its sketch
constexpr int kCdBlkRefErrOtherBin = 382;    // alert: a reference exploded outside the edited bin
constexpr int kCdBlkLabelWords = 200;        // words a label or path rewrite holds, with the end word
constexpr int kCdBlkLabelGrowMax = 187;      // words a label may have to take three more uid entries
constexpr int kCdBlkUidEntry = -16;          // marker word of a uid entry (then three uid words)

// The flexible blocks placed by the block references among the objects and
// by the references in the sketches among them, once each, in a JkMemAlloc
// array the caller frees. count below 1: 0 and none. 1 when a read or the
// array fails (*n 0, *blocks null).
TARVO_DB_API int CdObjGetFlexBlock2D(int count, const int* objects, int* n, int** blocks);
// The arc ends a mirroring exchanges: a 2D constraint's point selectors 1
// and 2 on each 2D arc its type binds them to, its status cleared; a label
// of the object (a dimension) with its arc markers -11 and -12 exchanged.
// 0 for any other object; 1 when a touch or a write fails (the object as
// it was).
TARVO_DB_API int CdBlock2dMirrorFix(int index);
// A curve of entity object met through path (at least 4 entries, the curve
// entry naming the object) gets the id that the block references on the
// path give it, the same id CdBlkRefGetCrvs gives such a curve. Without a
// reference on the path, or a shorter path: nothing changes. 0; 1 when a
// uid cannot be read (the entry as it was).
TARVO_DB_API int CdBlkRefCrvEncodeUid(JsObjHandle* object, const JsPickPath* path, JsCdCrvRec* curveEntry);
// After the entities sources[i] moved into (mode 0) or out of (mode 1) a
// block as copies[i] under reference referenceIndex, block blockIndex and
// its sketch blockSketchIndex: the external paths into the target block
// sketch rewritten, or for an ordinary target sketch the labels of its
// part. 0 when the target is no sketch; 1 at the first failing store (the
// paths and labels before it rewritten).
TARVO_DB_API int CdBlock2dUpdExtCns(int mode, int n, const int* sources, const int* copies, int referenceIndex,
                                    int blockIndex, int blockSketchIndex);
// After blocks were copied (sources[i] to copies[i]): the external paths
// that pass a source block go on through its copy. 0 when either count is
// below 1; 1 at the first failing store.
TARVO_DB_API int CdBlock2dUpdExtPathId(int nCopies, const int* copies, int nSources, const int* sources);
