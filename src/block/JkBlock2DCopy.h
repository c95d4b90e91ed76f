#pragma once
// Copying the 2D blocks that objects use from one bin slot into another:
// each block once, a block the destination holds under the same name
// reused, the copies' references renumbered; and the walks that collect
// the blocks and block references objects reach.
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

namespace JK {

// Built, filled (Add, AddBlock, AddTo), used for one Copy, destroyed: the
// destructor puts the sources' copy targets and the copy maps back and
// restores the slot-1 bin, JgOmIdxMapZero and the active slot.
class TARVO_DB_API JkBlock2DCopy {
 public:
  JkBlock2DCopy();
  ~JkBlock2DCopy();
  JkBlock2DCopy(const JkBlock2DCopy&) = delete;
  JkBlock2DCopy& operator=(const JkBlock2DCopy&) = delete;

  // The 2D blocks the objects use (CdObjGetRefBlocks) join the list; 1 when
  // they cannot be collected (the list as it was before the failing object).
  int Add(int mode, int count, const int* objects);
  // A 2D block joins the list (once); another class is ignored (0). 1 when
  // the list cannot be made or grow.
  int AddBlock(int blockIndex);
  // The destination object that takes the copies (-1 none: they become roots).
  void AddTo(int group);
  // The listed blocks from slot fromLevel to slot toLevel; 1 when a bin's
  // name cannot be read, else Copy().
  int Copy(int fromLevel, int toLevel);
  // As above, with the copies going to addTo and the blocks the objects use
  // (read with the source slot active) listed first.
  int Copy(int fromLevel, int toLevel, int count, const int* objects, int addTo);
  // Checks the list in (blocks the destination holds by name are reused:
  // 1 when that block is or holds the block being edited), copies the rest
  // at once, empties the copies' reference lists, makes them roots (a taken
  // name gets a default one) or members of the destination object, and
  // renumbers the references inside them. 0, or 1 at the first failure:
  // the copies made are deleted again unless they already went into the
  // destination object; the active slot restored on every exit.
  int Copy();
  // With the destination slot active, the references among and inside the
  // objects renumbered and listed by their blocks.
  int CopyObjUpdRefNm(int count, const int* objects);
  // The copy made for a source block, -1 none (a reused block: the block the
  // destination holds).
  int GetCopyBlock(int sourceBlock) const;

  int count() const { return count_; }
  // The listed and the reused source blocks (copies for tests and callers).
  std::vector<int> Blocks() const;
  std::vector<int> Reused() const;

 private:
  int ChkIn();
  int Place();

  int count_ = 0;                // blocks copied
  JsListObj* blocks_ = nullptr;  // source blocks to copy, no duplicates
  JsListObj* reused_ = nullptr;  // source blocks the destination holds already
  int* sources_ = nullptr;       // count_ source blocks (JkMemAlloc)
  int* copies_ = nullptr;        // their copies, parallel to sources_
  int from_ = 1;                 // source slot
  int to_ = 2;                   // destination slot
  int group_ = -1;               // destination object of the copies, -1 none
  int savedIdxMapZero_ = 0;      // JgOmIdxMapZero at construction
  char fromName_[256] = {};      // the source bin's name
  char toName_[256] = {};        // the destination bin's name
  std::vector<int> reusedTo_;    // the destination block of each reused source, parallel to reused_
};

}  // namespace JK

// Adds to *list (made when null: a kind-2 list of int) every 2D block the
// objects reach: a 2D block itself (and, with mode set, the blocks of the
// references in its sketch), the blocks of references met while any other
// object is walked with its dependents; count 0 or no objects: every root 2D
// block of the active bin. 1 when a walk or the list fails, else 0.
TARVO_DB_API int CdObjGetRefBlocks(int mode, int count, const int* objects, JsListObj** list);
// Adds to *list (made when null) every block reference among the objects
// and inside the 2D blocks, sketches and parts among them or among the
// dependents of other objects. 1 when a walk or the list fails, else 0.
TARVO_DB_API int CdObjGetSketchBlocksRef(int count, const int* objects, JsListObj** list);
// *isSub := 1 when blockB is blockA or is placed, directly or through nested
// references, in blockA's sketch; 0 otherwise. 1 when a read fails.
TARVO_DB_API int CdBlockIsSub(int blockA, int blockB, int* isSub);
