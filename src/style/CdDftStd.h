#pragma once
// Drafting standards: the "Standard_" element of style files written and
// read in the full and short forms, the binding of a standard to the styles
// it references, the factory default of a missing reference, and the view
// settings a standard gives drawing views.
#include "DbApi.h"
#include "style/CdStyFamily.h"
#include "style/CdStyMgr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"
#include "view/JsV3Attr.h"

// The element and its view child.
constexpr const char* kStdElem = "Standard_";
constexpr const char* kStdViewElem = "View";

// The places of the sixteen view settings in YsDftStd::view.
enum CdStdView : int {
  kStdDispMode = 0,
  kStdNoProp = 1,
  kStdNoRegen = 2,
  kStdBiarc = 3,
  kStdFilter = 4,
  kStdHiddenLn = 5,
  kStdCenterLn = 6,
  kStdThread = 7,
  kStdShwDim = 8,
  kStdShwAnno = 9,
  kStdWirefrm = 10,
  kStdShw3DOrg = 11,
  kStdBendLn = 12,
  kStdThreadSty = 13,
  kStdShwPmi = 14,
  kStdBeads = 15,
};
constexpr int kStdViewSettings = 16;

// The name maps of a read, one per reference index (32): style name to
// the id the style got.
using CdStdNameMaps = CdStyNameMap[kStyRefUsed];

// Writes one "Standard_" element: name, default flag, base (that of
// YgStyMgr's standard of the record's id, the record's own when it has
// none), configuration version, projection method and layout switches, in
// the full form id and create time, the 32 references ("Text", "Hatch",
// "Label" ... "IntSec": ids in the full form, the names of the styles of
// YgStyMgr in the short form, "" for a reference that names no style),
// description, then the "View" child. 0.
TARVO_DB_API int CdStandardWrite(YsDftStd& std, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdStandardViewWrite(const YsDftStd& std, JK::STYMGR::StyXmlWriter& w);

// Reads the "Standard_" element at the reader's cursor and stores it in
// YgStyMgr, bound to its styles (CdStdSetRef). The full form keeps the id
// read; the short form takes the counter (when 1 or more, counting on), or
// a new id and a name made unique, or, when a standard of the name exists
// and the name-conflict question (asked once per read through *answer;
// null: never) says replace or cannot be asked, the existing id with its
// default flag, create time and state flags and the replace mark 2. 0
// stored; 1 an id or counter outside 1 to 64 (logged, nothing read), or no
// free id (Db 614); -1 cancelled. The standard is stored only on 0 (a
// refusal after the body was read leaves the factory styles its references
// took).
TARVO_DB_API int CdStandardInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStdNameMaps& names, int* answer);
// The body in the full form: the attributes, id and create time, the
// numeric references (one absent or outside 1 to 128 gets the factory
// default), description and view. 0.
TARVO_DB_API int CdStandardInpById(JK::STYMGR::StyXmlReader& r, YsDftStd& std);
// The body by name: each reference a style name looked up in the name map
// of its index (0 when not there); an absent reference gets the factory
// default. 0.
TARVO_DB_API int CdStandardInpByName(JK::STYMGR::StyXmlReader& r, YsDftStd& std, CdStdNameMaps& names);
// The view settings of the "View" child; without one those of YgDefStdSty's
// first standard. "ThreadSty" is 1 when missing (or without a child) only
// for the ids 2, 3 and 5; "ShwPmi" and "Beads" are 0 when missing. 0.
TARVO_DB_API int CdStandardViewRead(JK::STYMGR::StyXmlReader& r, YsDftStd& std);

// Binds (add non-zero) or unbinds the standard's 32 references in mgr: the
// first style of each referenced id gets its reference count raised or
// lowered by one (never below 0); references below 1 name nothing. 0.
TARVO_DB_API int CdStdSetRef(YsDftStd& std, int add, YsStdStyMgr& mgr);

// Gives reference refIdx (0 to 31) of std the factory style of its base:
// the style of id Base in YgOrigStdSty; in YgStyMgr the style of its name
// whose state flags hold the standard's, or else a copy of it under a new
// id with the standard's state flags. A base outside 1 to 128, or a free
// factory slot, leaves the reference 0 (0). 1 when no id is free (Db 614;
// the reference keeps the factory id) or refIdx is out of range (logged).
TARVO_DB_API int CdStdRefSetDefault(YsDftStd& std, int refIdx);

// Copies the view settings of standard id (0 or below: YgStyMgr's active
// standard) into rec: DispMode, NoProp, Biarc, Filter, HiddenLn, CenterLn,
// Thread, ShwDim, ShwAnno, Shw3DOrg, BendLn, ShwPmi and Beads into the
// display mode, options 2, 3 and 5, hidden lines, centre lines, threads,
// dimensions, 3D annotations, 3D points, bend lines, manufacturing
// information and weld beads; the two switches after the bend lines (3D
// curves, option 6) become 1; then the detail defaults of the standard's
// base (CdV3SetDtlAttrStd). 0; 1, the record untouched, for an id of 64 or
// more, no active standard or a free slot; 1 (logged) for a null record.
TARVO_DB_API int CdV3AttrUdpByStdId(int id, JsV3Attr* rec);
