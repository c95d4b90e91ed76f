#pragma once
// The style configuration: a whole set of styles and drafting standards of
// YgStyMgr as the "Style" and "Standard" elements below the caller's
// element, written in a selection mode and read fresh or merged.
#include "DbApi.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

// Selection modes of CdStyCfgWrite.
enum CdStyCfgMode : int {
  kStyCfgAll = 0,      // every record
  kStyCfgDefault = 1,  // records of the default set (Default non-zero)
  kStyCfgUsed = 2,     // records marked used
  kStyCfgLibrary = 3,  // records from the standard style library
  kStyCfgActive = 4,   // the active standard and the one style it references per type; used points and lines
};

// Writes "Style" with its 34 type containers (and the four group elements)
// in their fixed order, every container written even when empty, then
// "Standard", below the writer's current element; the records of each
// type in slot order that the mode selects (any other mode: none; mode 4
// without an active standard: no standard and no referenced style), each
// with its element writer in the full (ids, create times, reference
// counts) or short form. 0.
TARVO_DB_API int CdStyCfgWrite(JK::STYMGR::StyXmlWriter& w, int mode, int full);

// Reads the "Style" and "Standard" elements below the reader's current
// element into YgStyMgr: form 1 with the ids the elements carry, 0 by name
// (merge non-zero always by name, into the styles already there; merge 0
// numbers each type 1, 2, 3 in file order). The leader to feature control
// frame containers are looked for in "AnnoStyle" when it is present, else
// under "Style"; read with ids, a set without "TableStyle" ("ViewStyle")
// gets the local table (view) styles. *answer (null: none) is the stored
// answer of the name-conflict question, shared by the whole read and
// written back at its end. 0; the first non-zero answer of a style's input
// (1 no free id or an id or counter outside the type's slots, -1
// cancelled), or 1 when a standard fails; what was read before stays and
// *answer is not written back.
TARVO_DB_API int CdStyCfgRead(JK::STYMGR::StyXmlReader& r, int form, int merge, int* answer);
