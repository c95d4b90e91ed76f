#pragma once
// The part-entity add command: makes a part entity (class 72) from a named
// input record, or refreshes the one being reused or regenerated, and adds it
// to the active target.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The fields of the part-entity record the command writes; the class owns
// the rest of the record and keeps these at these offsets.
struct JsCdPent {
  char name[32];       // the entity name parsed from the input
  double tolerance;    // the point tolerance when last written
  int32_t refWord;     // reference word, -1 after the command
  int32_t idxData;     // the persistent copy of the named data
  int32_t idxSecond;   // the optional second object of the caller
  uint8_t construct;   // the construction-geometry switch when written
  uint8_t sketch;      // cleared when the target is a 2D or 3D sketch
  uint8_t pad[2];      // reserved, 0
  int32_t ftrVersion;  // the feature version the entity was made under
  int32_t updCount;    // counted up at each update
  int32_t idxNetLink;  // run-time network word
};

// The input kind whose entity gets object variable 68 set to 1.
constexpr int kCdAddPentKindVar68 = 62;
// Logged (with the entity's name) when regeneration swaps a 2D sketch's
// second object for one of another class.
constexpr int kCdAddPentErrClassChanged = 709;

// Outside regeneration (JgFtrRegen 0): activates the target, names the
// entity from the input record (JkInpObjName of the input, with length as
// its field and kind as the kind of the target's default name), copies the record's data into the target's
// bin and makes it persistent, then creates a part entity, or rewrites the
// object being reused (same index, update counter + 1); input kind 62 sets
// its variable 68; the entity is added to the target and drawn. During
// regeneration *out := {JgFtrIndex, 0, 0}; a second object above 0 replaces
// the entity's (error 709 and the old object's dimensions and constraints
// deleted in a 2D sketch when the classes differ). 0, or the first failing
// step's status; *out is {-1, 0, 0} when nothing was made. A failure deletes
// the data copy made for the call and an entity made by it; a reused entity
// already rewritten keeps its new fields and the copy it now holds.
TARVO_DB_API int CdAddPent(int input, int length, int kind, int second, int option, JsObjHandle* out);
