#pragma once
// Face seeding: a set of faces grown from seed faces across edges, face by
// face, under rules chosen by bit flags (convexity, fillets, attributes, a
// feature the host recognises, depth and count limits).
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Bits of the rule argument of JkSeedFaces.
constexpr int JK_SEED_NO_CNVX0 = 0x2;        // do not cross an edge of convexity 0
constexpr int JK_SEED_NO_CNVX1 = 0x4;        // do not cross an edge of convexity 1
constexpr int JK_SEED_FLLT_STOP = 0x8;       // a fillet face does not spread
constexpr int JK_SEED_FIRST_LOOPS = 0x10;    // cross only edges on the first loops of both faces
constexpr int JK_SEED_DEPTH = 0x20;          // no face further than the limit from its seed
constexpr int JK_SEED_FLAG5 = 0x40;          // enter only neighbours of fillet flag 5
constexpr int JK_SEED_ATTR1_NOT5 = 0x80;     // kind-1 attribute 0 or more and not 5, edge continuity >= 1
constexpr int JK_SEED_ATTR1_IS5 = 0x100;     // kind-1 attribute of value 5
constexpr int JK_SEED_ATTR0_SAME = 0x200;    // kind-0 attribute equal to the current face's
constexpr int JK_SEED_SIDE0_STOP = 0x400;    // fillet of kind 1 or 2 with cross-section side 0 does not spread
constexpr int JK_SEED_SIDE1_STOP = 0x800;    // likewise with side 1
constexpr int JK_SEED_KIND5_FLAG5 = 0x1000;  // a fillet of kind 5 enters only neighbours of fillet flag 5
constexpr int JK_SEED_RECOG = 0x2000;        // spread by the host's feature recognition
constexpr int JK_SEED_KIND2 = 0x4000;        // enter only neighbours of fillet kind 2
constexpr int JK_SEED_FLLT_ONLY = 0x8000;    // enter only fillet neighbours
constexpr int JK_SEED_COUNT = 0x10000;       // stop a seed's growth once the result holds the limit

// The application functions of the host's feature recognition: 220
// int(double tol, int dbIdx, void* rec) recognises (non-zero) a face as part
// of a feature, 221 void(void* rec) releases the record. The record is
// kJkSeedRecogRecSize bytes: on entry an int -1 at byte 0 and the rest 0;
// read here the kind at byte 0 and the doubles at bytes 168 and 200 (an
// angle in degrees).
constexpr int kJkSeedFnRecog = 220;
constexpr int kJkSeedFnRelease = 221;
constexpr int kJkSeedRecogRecSize = 376;
using JkSeedRecogFn = int(double tol, int dbIdx, void* rec);
using JkSeedReleaseFn = void(void* rec);

// Grows the faces of seeds (JsXRef2 list) breadth-first within each seed's
// shell by the flags; givens (JsXRef2) enter the result without spreading;
// blocked (JsXRef2) faces are never entered (a blocked seed still spreads);
// an edge of edges (int) is never crossed; limit serves JK_SEED_DEPTH and
// JK_SEED_COUNT. Any list may be null; references with a negative index are
// passed over. *result (required) receives a new JsXRef2 list in result
// order, each face once (the caller deletes it), or null when nothing was
// found. 0, or 1 (nothing handed over) for a failed list, set or face query,
// or an escape. The table changes only where the queries it asks store what
// they find (a face's blend method, an edge's continuity).
TARVO_DB_API int JkSeedFaces(JsApplTopTable* tt, JsListObj* seeds, JsListObj* givens, JsListObj* blocked,
                             JsListObj* edges, int flags, int limit, JsListObj** result);

// Grows seeds within faceSet (both JsXRef2 lists): each face of faceSet gets
// a kind-0 face attribute for the call, the growth follows JK_SEED_ATTR0_SAME,
// and the attributes added are removed again on every path (an attribute a
// face already had is kept). JkSeedFaces's status, or 1 when the attributes
// cannot be added (the ones added are removed again).
TARVO_DB_API int JkSeedFtrFaces(JsApplTopTable* tt, JsListObj* faceSet, JsListObj* seeds, JsListObj** result);

namespace JK::topo {

// Face operations over standard vectors that report failure by exception.
class TARVO_DB_API Face {
 public:
  // JkSeedFaces over vectors (each may be null; empty counts as none); the
  // result in result order. Every failure throws JK::JkException from
  // "src\face\JkSeedFaces", line 62, after the lists are released.
  static std::vector<JsXRef2> Seed(JsApplTopTable* tt, const std::vector<JsXRef2>* seeds,
                                   const std::vector<JsXRef2>* givens, const std::vector<JsXRef2>* blocked,
                                   const std::vector<int>* edges, int flags, int limit);
};

}  // namespace JK::topo
