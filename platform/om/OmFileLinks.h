#pragma once
// Internal: the links of the objects an object-file load placed, noted as
// they are read and checked before the bin is handed out.
#include <cstdint>
#include <string>

#include "om/OmStore.h"

// The links of the loaded objects noted as they are read, so that the
// checks after the last one walk two compact tables instead of every header
// three times: per index the next object of its attached chain and of its
// group ring (0 none), the highest link, whether any index list came, and
// whether any object named a next one at all (a walk that has nowhere to go
// is not taken).
struct OmLinkNotes {
  JkVector<int32_t> chain;
  JkVector<int32_t> ring;
  int32_t top = 0;
  bool lists = false;
  bool anyChain = false;  // some chain entry is not 0
  bool anyRing = false;   // some ring entry is not 0
};

// The links between the loaded objects, before anyone walks them: every link
// field names an index of the range (in a file of format 1, whose writer let
// the range shrink below what its links still named, one at most as far past
// the range as a file may leave slots unaccounted for: the next save widens
// the range to take them in), no attached chain runs into itself, and every
// walk of a group ring ends. "" when they hold, else the fault's text (the
// load reports it as kOmErrFileLink).
std::string OmFileCheckLinks(JsObjBin* bin, int32_t idxEnd, uint32_t version, const OmLinkNotes& links);
