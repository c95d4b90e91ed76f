#pragma once
// Copying a part with everything its network reaches into another bin: a
// part that shows a state is copied with that state's geometry and groups
// as its own, and the copy is tagged with the name of its origin.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The state-specific fields of the part record held while a copy runs (144
// bytes; the offsets the record's order gives them).
struct JsCdPartCopySwap {
  int32_t idxBrep;          // 0: the boundary-representation object
  int32_t idxHistObjs;      // 4: history object group
  int32_t idxHistDims;      // 8: history dimension group
  int32_t idxHistFtrs;      // 12: history feature group
  int32_t idxAssy2;         // 16: second component group
  int32_t idxAssyOwnAt;     // 20: assembly-owned attribute group
  int32_t idxHoles;         // 24: hole group
  int32_t idxExplicitBrep;  // 28: explicit boundary representation
  int32_t idx2336;          // 32: an object index
  int32_t idxCalcAttr;      // 36: calculated-attribute object
  int32_t idxVisu;          // 40: visualisation group
  int32_t idxKernelPmi;     // 44: imported-kernel PMI group
  int32_t unused48[2];      // 48: unused
  double box[6];            // 56: the box
  int32_t idxActiveState;   // 104: the active part state
  int32_t idxDefaultState;  // 108: the default part state
  int32_t idxCfgs;          // 112: configuration group
  int32_t idxStates;        // 116: the head of the part's state chain
  int32_t idxCfg;           // 120: the configuration of the state
  int32_t idxOwnerPart;     // 124: the owner part
  int32_t idxHist;          // 128: history group
  int32_t idxReplay;        // 132: replay group
  int32_t idxEqns;          // 136: equation group
  int32_t unused140;        // 140: unused
};
static_assert(sizeof(JsCdPartCopySwap) == 144 && offsetof(JsCdPartCopySwap, box) == 56 &&
                  offsetof(JsCdPartCopySwap, idxActiveState) == 104 && offsetof(JsCdPartCopySwap, idxEqns) == 136,
              "the swap block's layout");

// The origin tag of a copy: an attached string object (kOmClassString) of
// this kind whose text names the part the copy came from.
constexpr int kCdPartOriginTagKind = 124;

// Copies the part at partIndex of source, with its network, into target;
// *out := the copy's index (0), or -1 (1). om is the object manager's
// document block (source-bin and target-bin words, current bin and slot,
// the bins by slot; the current document): its words, the bins of slots 1
// and 2, the copy switches (JgUidDisable, JgFtrUidMapDisable,
// JgOmIdxMapZero) and the automatic-backup option are set for the copy and
// put back on every path (JgOmActiveVBOFile -1 after).
// A part showing a state is copied with the state's brep, history groups,
// component, hole, explicit, visualisation, PMI and calculated-attribute
// fields and box; the copy carries no states, configurations, history,
// replay list, equations or assembly-owned attributes of its own, and the
// source part gets exactly its fields back. A failed copy is undone through
// the transaction. The copy is tagged with the source's origin tag when it
// has a non-empty one, else with the source bin's name; a tag that cannot
// be set, or a copy whose handle cannot be refreshed, answers 1 with the
// copy left in the target (*out -1). 1 for a null argument, an index that
// is no part or a part that cannot be loaded (nothing changed).
TARVO_DB_API int CdPartCopyTo(JsObjDoc* om, JsObjBin* source, int partIndex, JsObjBin* target, int* out);
