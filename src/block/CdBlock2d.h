#pragma once
// The 2D block (class 197): a named, reusable piece of 2D geometry owning a
// 2D sketch of the same name and the index list of the block references
// that place it; most messages to it are answered by its sketch.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdBlock2dClass = kCdClsBlock2d;
constexpr int kCdBlock2dRev = 0;         // record revision
constexpr int kCdBlock2dBytes = 176;     // the stored record
constexpr int kCdBlock2dListKind = 253;  // the kind of the reference index list
constexpr int kCdBlock2dDescBytes = 96;  // the description text with its end byte

// Object variables (message 27).
constexpr int kCdBlock2dVarLink = 14;       // link index
constexpr int kCdBlock2dVarDesc = 55;       // description text
constexpr int kCdBlock2dVarFlexFlag = 60;   // flags bit 0 (flexible blocks only)
constexpr int kCdBlock2dVarOverride = 228;  // override byte
constexpr int kCdBlock2dVarSketch = 244;    // sketch index
constexpr int kCdBlock2dVarFlexible = 365;  // flexible byte

constexpr uint8_t kCdBlock2dFlagBit0 = 1;  // the bit variable 60 reads and writes

// Record of class 197, revision 0.
struct JsCdBlock2d {
  JsOmName name;                   // object-manager name field; the sketch bears the same name
  JsUid uid;                       // object uid (message 15)
  int32_t sketch;                  // the block's 2D sketch (variable 244)
  int32_t instances;               // index list of the block's references; -1 until the first is added
  int32_t link;                    // attached string object (variable 14); -1 none
  uint8_t reserved60[16];          // zero
  JsWireAt wire;                   // colour, line type, line width, blank state (from JgCdWireAt)
  uint8_t override;                // variable 228: contents drawn with the block's wire attributes
  uint8_t flexible;                // variable 365
  uint8_t flags;                   // bit 0: variable 60
  uint8_t reserved83;              // zero
  char desc[kCdBlock2dDescBytes];  // description text (variable 55), always ended
};
static_assert(sizeof(JsOmName) == 32 && sizeof(JsUid) == 12, "name field and uid of the stored form");
static_assert(offsetof(JsCdBlock2d, uid) == 32 && offsetof(JsCdBlock2d, sketch) == 44 &&
                  offsetof(JsCdBlock2d, instances) == 48 && offsetof(JsCdBlock2d, link) == 52 &&
                  offsetof(JsCdBlock2d, wire) == 72 && offsetof(JsCdBlock2d, override) == 76 &&
                  offsetof(JsCdBlock2d, flexible) == 77 && offsetof(JsCdBlock2d, flags) == 78 &&
                  offsetof(JsCdBlock2d, desc) == 80,
              "2D block fields at their stored places");
static_assert(sizeof(JsCdBlock2d) == kCdBlock2dBytes, "a 2D block record is 176 bytes");

// The rename record of message 16 (arg2). The handlers that rename
// something raise the counters; the block reads only what is named here.
constexpr int kCdBlkRenameText = 256;
struct JsCdBlkRename {
  int32_t word0;                   // not read by blocks
  char oldFile[kCdBlkRenameText];  // old file name
  char newFile[kCdBlkRenameText];  // new file name
  int32_t fileCount;               // raised by each file rename
  char oldObj[kCdBlkRenameText];   // old object name
  char newObj[kCdBlkRenameText];   // new object name
  int32_t objCount;                // raised by each object rename
};

// Zeroes a record; makes its name and a 2D sketch of that name (block
// flag set); sketch the new sketch, instances and link -1, wire attributes
// from JgCdWireAt; adds it and makes it the sketch's parent. 1 on a null
// argument or any failure: nothing made stays (the sketch and the name are
// deleted again). *handle the new block.
TARVO_DB_API int CdBlock2dCreate(const char* name, JsObjHandle* handle);
// Adds the reference to the block's list (made on first use, the block
// touched first); an index already listed is not added again. 1 on a wrong
// class or a failed step: the list as it was (a list made by this call
// stays on the block, empty).
TARVO_DB_API int CdBlock2dAddInstance(JsObjHandle* block, int referenceIndex);
// which 0: prunes entries that are inactive or no block reference; -2:
// inactive entries only; -1: with deleteToo every listed reference is
// marked modified and deleted, then the list emptied; any other value:
// that reference taken out (and deleted with deleteToo). 1 on a wrong
// class or a failed step, which leaves the entries handled before it
// removed (and their references deleted); 0 when the block has no list.
TARVO_DB_API int CdBlock2dRemInstance(JsObjHandle* block, int which, int deleteToo);
// *count 0, *indices null first; the listed references in a JkMemAlloc
// array the caller frees. 1 on a wrong class or a failed read.
TARVO_DB_API int CdBlock2dGetInstances(JsObjHandle* block, int* count, int** indices);
// The message to the block's sketch; its status (1 on a wrong class).
TARVO_DB_API int CdBlock2dTravProf(JsObjHandle* block, JsObjMsg* message);
// The equation traversal of the block's sketch (1 on a wrong class).
TARVO_DB_API int CdBlock2dTravEq(JsObjHandle* block, JsObjMsg* out);
// 1 when the index names a flexible block with variable 60 set whose last
// listed reference has the current target as its parent; 0 otherwise.
TARVO_DB_API int CdBlock2dInstInTarg(int blockIndex);
// The flexible byte of the 2D block an index names: for a block reference
// the block it places, for a sketch its parent, else the index itself; 0
// for any other object or a failed read.
TARVO_DB_API int CdBlock2dIsFlexible(int index);

// The registrar of class 197 and its reviser (the name field refreshed).
TARVO_DB_API void CdBlock2dClassSetup();
