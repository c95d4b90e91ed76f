// The style configuration: the container tree of a style set, written in a
// selection mode and read into the working set.
#include "style/CdStyCfg.h"

#include "style/CdAnnoSty.h"
#include "style/CdDftStd.h"
#include "style/CdDimSty.h"
#include "style/CdPlainSty.h"
#include "style/CdStyByType.h"
#include "style/CdStyLocal.h"
#include "style/CdSymSty.h"
#include "style/CdTblSty.h"
#include "style/CdVuSty.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

namespace {
constexpr const char* kStyleElem = "Style";
constexpr const char* kStandardElem = "Standard";
// The groups (compared by address: every container names its group
// through these).
constexpr const char* kAnnoGroup = "AnnoStyle";
constexpr const char* kDimGroup = "DimenStyle";
constexpr const char* kTblGroup = "TableStyle";
constexpr const char* kViewGroup = "ViewStyle";
// Group codes handed to CdStyLocalFromAttrs, which ReadStyles calls when a set read with ids has
// no table or view group.
constexpr int kLocalViews = 2, kLocalTables = 3;  // groups of the local styles

// One type container: the group it nests in (null: directly in "Style"),
// its name, the name of its elements, the type code.
struct Container {
  // Entries of one group must stand next to each other in kTree: the writer and the reader open
  // and close a group element only where this pointer changes from one entry to the next.
  const char* group;
  // The reader finds a container by this exact string and silently skips one it does not find, so
  // the spellings are part of the file format and must stay as they are.
  const char* name;
  const char* elem;
  int type;
};
// The order here is both the order in the file and the order of reading. Text styles come ahead of
// every type whose input takes the text name map, so that a style naming a text style is read
// after the text styles of the same set.
constexpr Container kTree[] = {
    {nullptr, "PointStyle", "Point_Style", kStyPoint},
    {nullptr, "LineStyle", "Line_Style", kStyLine},
    {nullptr, "TextStyle", "Text_Style", kStyText},
    {nullptr, "HatStyle", "Hat_Style", kStyHat},
    {kAnnoGroup, "LeaderStyle", "Leader_Style", kStyLabel},
    {kAnnoGroup, "BalloonStyle", "Balloon_Style", kStyBln},
    {kAnnoGroup, "DatumFStyle", "DatumF_Style", kStyDtmF},
    {kAnnoGroup, "DatumTStyle", "DatumT_Style", kStyDtmT},
    {kAnnoGroup, "FCSStyle", "FCS_Style", kStyFCS},
    {nullptr, "CeterMarkStyle", "CL_CM_Style", kStyCLCM},
    {nullptr, "WeldStyle", "Weld_Style", kStyWeld},
    {nullptr, "CatplStyle", "Catpl_Style", kStyCatpl},
    {nullptr, "EndTtStyle", "EndTt_Style", kStyEndTt},
    {nullptr, "SurFStyle", "SurF_Style", kStySurF},
    {nullptr, "IntSecStyle", "IntSec_Style", kStyIntSec},
    {kDimGroup, "LinearStyle", "Linear_Style", kStyLnr},
    {kDimGroup, "AngularStyle", "Angle_Style", kStyAng},
    {kDimGroup, "DiaRadStyle", "DiaRad_Style", kStyDiaRad},
    {kDimGroup, "ArcLenStyle", "Arc_Len_Style", kStyArcL},
    {kDimGroup, "ChamferStyle", "Chamfer_Style", kStyChmf},
    {kDimGroup, "HoleCallStyle", "HoleCall_Style", kStyHLCall},
    {kDimGroup, "OrdinateStyle", "Ordinate_Style", kStyOrd},
    {kTblGroup, "UserTableStyle", "User_Table_Style", kStyTblUsr},
    {kTblGroup, "BOMTableStyle", "BOM_Table_Style", kStyTblBom},
    {kTblGroup, "HoleTableStyle", "Hole_Table_Style", kStyTblHole},
    {kTblGroup, "EDMTableStyle", "EDM_Table_Style", kStyTblEdm},
    {kTblGroup, "WeldBOMTableStyle", "WeldBOM_Table_Style", kStyTblWdSeg},
    {kTblGroup, "WeldTableStyle", "Weld_Table_Style", kStyTblWeld},
    {kViewGroup, "BaseViewStyle", "BaseView_Style", kStyBasVu},
    {kViewGroup, "ProjectionViewStyle", "ProjectionView_Style", kStyPrjVu},
    {kViewGroup, "AuxiliaryViewStyle", "AuxiliaryView_Style", kStyAuxVu},
    {kViewGroup, "SectionViewStyle", "SectionView_Style", kStySecVu},
    {kViewGroup, "DetailViewStyle", "DetailView_Style", kStyDetVu},
    {kViewGroup, "BreakViewStyle", "BreakView_Style", kStyBrkVu},
};

// Writes slot i of type code type with its element writer.
int WriteRec(int type, int i, StyXmlWriter& w, int full) {
  // The slot index i counts from 0 and is not checked here; WriteType passes only slots below
  // kStyRecMax that hold a record. The switch is needed because each type has its own record type
  // and element writer.
  YsStdStyMgr& m = YgStyMgr;
  switch (type) {
    case kStyPoint: return CdPointStyWrite(m.point[i], w, full);
    case kStyLine: return CdLineStyWrite(m.line[i], w, full);
    case kStyText: return CdTextStyWrite(m.text[i], w, full);
    case kStyHat: return CdHatStyWrite(m.hat[i], w, full);
    case kStyLabel: return CdLabelStyWrite(m.label[i], w, full);
    case kStyBln: return CdBlnStyWrite(m.bln[i], w, full);
    case kStyDtmF: return CdDtmFStyWrite(m.dtmF[i], w, full);
    case kStyDtmT: return CdDtmTStyWrite(m.dtmT[i], w, full);
    case kStyFCS: return CdFCSStyWrite(m.fcs[i], w, full);
    case kStyCLCM: return CdCLCMStyWrite(m.clcm[i], w, full);
    case kStyWeld: return CdWeldStyWrite(m.weld[i], w, full);
    case kStyCatpl: return CdCatplStyWrite(m.catpl[i], w, full);
    case kStyEndTt: return CdEndTtStyWrite(m.endTt[i], w, full);
    case kStySurF: return CdSurFStyWrite(m.surF[i], w, full);
    case kStyIntSec: return CdIntSecStyWrite(m.intSec[i], w, full);
    case kStyLnr: return CdLnrStyWrite(m.lnr[i], w, full);
    case kStyAng: return CdAngStyWrite(m.ang[i], w, full);
    case kStyDiaRad: return CdDiaRadStyWrite(m.diaRad[i], w, full);
    case kStyArcL: return CdArcStyWrite(m.arcL[i], w, full);
    case kStyChmf: return CdChmfStyWrite(m.chmf[i], w, full);
    case kStyHLCall: return CdHLCallStyWrite(m.hlCall[i], w, full);
    case kStyOrd: return CdOrdStyWrite(m.ord[i], w, full);
    case kStyTblUsr: return CdTblUsrStyWrite(m.tblUsr[i], w, full);
    case kStyTblBom: return CdTblBomStyWrite(m.tblBom[i], w, full);
    case kStyTblHole: return CdTblHoleStyWrite(m.tblHole[i], w, full);
    case kStyTblEdm: return CdTblEdmStyWrite(m.tblEdm[i], w, full);
    case kStyTblWdSeg: return CdTblWdSegStyWrite(m.tblWdSeg[i], w, full);
    case kStyTblWeld: return CdTblWeldStyWrite(m.tblWeld[i], w, full);
    case kStyBasVu: return CdBasVuStyWrite(m.basVu[i], w, full);
    case kStyPrjVu: return CdPrjVuStyWrite(m.prjVu[i], w, full);
    case kStyAuxVu: return CdAuxVuStyWrite(m.auxVu[i], w, full);
    case kStySecVu: return CdSecVuStyWrite(m.secVu[i], w, full);
    case kStyDetVu: return CdDetVuStyWrite(m.detVu[i], w, full);
    case kStyBrkVu: return CdBrkVuStyWrite(m.brkVu[i], w, full);
    default: return 1;
  }
}

// Reads the element at the cursor as a style of type code type.
int InpRec(int type, StyXmlReader& r, int form, int& n, CdStdNameMaps& maps, int* ans) {
  // The maps are indexed by type code less 2, as the lowest style code is 2. For text styles
  // themselves, tx and own are the same map.
  CdStyNameMap& tx = maps[kStyText - 2];
  // Null for codes from 2 + kStyRefUsed on, which have no map. The point and line cases do not use
  // it, but the other cases dereference it unchecked, so a new type above that limit needs an
  // input call without own.
  CdStyNameMap* own = type < 2 + kStyRefUsed ? &maps[type - 2] : nullptr;
  switch (type) {
    case kStyPoint: return CdPointStyInp(r, form, n, ans);
    case kStyLine: return CdLineStyInp(r, form, n, ans);
    case kStyText: return CdTextStyInp(r, form, n, *own, ans);
    case kStyHat: return CdHatStyInp(r, form, n, *own, ans);
    case kStyLabel: return CdLabelStyInp(r, form, n, *own, tx, ans);
    case kStyBln: return CdBlnStyInp(r, form, n, *own, tx, ans);
    case kStyDtmF: return CdDtmFStyInp(r, form, n, *own, tx, ans);
    case kStyDtmT: return CdDtmTStyInp(r, form, n, *own, tx, ans);
    case kStyFCS: return CdFCSStyInp(r, form, n, *own, tx, ans);
    case kStyCLCM: return CdCLCMStyInp(r, form, n, *own, ans);
    case kStyWeld: return CdWeldStyInp(r, form, n, *own, tx, ans);
    case kStyCatpl: return CdCatplStyInp(r, form, n, *own, ans);
    case kStyEndTt: return CdEndTtStyInp(r, form, n, *own, ans);
    case kStySurF: return CdSurFStyInp(r, form, n, *own, tx, ans);
    case kStyIntSec: return CdIntSecStyInp(r, form, n, *own, ans);
    case kStyLnr: return CdLnrStyInp(r, form, n, *own, tx, ans);
    case kStyAng: return CdAngStyInp(r, form, n, *own, tx, ans);
    case kStyDiaRad: return CdDiaRadStyInp(r, form, n, *own, tx, ans);
    case kStyArcL: return CdArcStyInp(r, form, n, *own, tx, ans);
    case kStyChmf: return CdChmfStyInp(r, form, n, *own, tx, ans);
    case kStyHLCall: return CdHLCallStyInp(r, form, n, *own, tx, ans);
    case kStyOrd: return CdOrdStyInp(r, form, n, *own, tx, ans);
    case kStyTblUsr: return CdTblUsrStyInp(r, form, n, *own, tx, ans);
    case kStyTblBom: return CdTblBomStyInp(r, form, n, *own, tx, ans);
    case kStyTblHole: return CdTblHoleStyInp(r, form, n, *own, tx, ans);
    case kStyTblEdm: return CdTblEdmStyInp(r, form, n, *own, tx, ans);
    case kStyTblWdSeg: return CdTblWdSegStyInp(r, form, n, *own, tx, ans);
    case kStyTblWeld: return CdTblWeldStyInp(r, form, n, *own, tx, ans);
    case kStyBasVu: return CdBasVuStyInp(r, form, n, *own, tx, ans);
    case kStyPrjVu: return CdPrjVuStyInp(r, form, n, *own, tx, ans);
    case kStyAuxVu: return CdAuxVuStyInp(r, form, n, *own, tx, ans);
    case kStySecVu: return CdSecVuStyInp(r, form, n, *own, tx, ans);
    case kStyDetVu: return CdDetVuStyInp(r, form, n, *own, tx, ans);
    case kStyBrkVu: return CdBrkVuStyInp(r, form, n, *own, ans);
    default: return 1;
  }
}

// Whether a record (id above 0) is written in the mode; act is the active
// standard of mode 4 (null: none).
template <class R>
bool Selected(const R& rec, int type, int mode, const YsDftStd* act) {
  // In mode 4 points and lines go by their used mark instead of a reference of the standard, so
  // the refs lookup below is never reached for them.
  if (mode == kStyCfgActive && (type == kStyPoint || type == kStyLine)) mode = kStyCfgUsed;
  switch (mode) {
    case kStyCfgAll: return true;
    case kStyCfgDefault: return rec.Default != 0;
    // The state is a set of bits, so a record can be both used and from the library and is then
    // selected in either mode.
    case kStyCfgUsed: return (rec.state & kStyUsed) != 0;
    case kStyCfgLibrary: return (rec.state & kStyLibrary) != 0;
    // A reference of 0 selects nothing, since callers pass only records with an id of 1 or more.
    // With refs[type - 2] equal to 5, just the record with id 5 is written.
    case kStyCfgActive: return act && act->refs[type - 2] == rec.ID;
    default: return false;
  }
}

// The generic lambda is instantiated once for each record type. It receives a bare pointer without
// the array's length, so the loop relies on every typed array having at least kStyRecMax slots.
// Unused slots can lie between used ones, so it runs through all of them instead of stopping at
// the first gap.
void WriteType(int type, StyXmlWriter& w, int mode, int full, const YsDftStd* act) {
  CdStyWithArray(YgStyMgr, type, [&](auto* array) {
    for (int i = 0; i < kStyRecMax; ++i)
      if (array[i].ID >= 1 && Selected(array[i], type, mode, act)) WriteRec(type, i, w, full);
    return 0;
  });
}
}  // namespace

int CdStyCfgWrite(StyXmlWriter& w, int mode, int full) {
  // Looked up once for the whole write; it stays null in the other modes, where Selected does not
  // look at it.
  const YsDftStd* act = mode == kStyCfgActive ? CdStyActiveStd() : nullptr;
  w.beginElement(kStyleElem);
  const char* group = nullptr;
  for (const Container& c : kTree) {
    // From "FCSStyle" to "CeterMarkStyle" the group goes from kAnnoGroup to null: "AnnoStyle" is
    // closed and nothing opened. From "WeldTableStyle" to "BaseViewStyle" one group is closed and
    // the next opened in the same step.
    if (c.group != group) {
      if (group) w.endElement();
      if (c.group) w.beginElement(c.group);
      group = c.group;
    }
    w.beginElement(c.name);
    WriteType(c.type, w, mode, full, act);
    w.endElement();
  }
  // The last entries of kTree lie in a group, which the loop leaves open because no further change
  // of group follows.
  if (group) w.endElement();
  w.endElement();
  w.beginElement(kStandardElem);
  for (YsDftStd& s : YgStyMgr.std) {
    if (s.ID < 1) continue;
    // In mode 4 the active standard is recognised by the address of its slot, because the mode 4
    // case of Selected compares style references, not standards. Without an active standard act is
    // null and matches no slot.
    const bool take = mode == kStyCfgActive ? &s == act : Selected(s, kStyStd, mode, nullptr);
    if (take) CdStandardWrite(s, w, full);
  }
  w.endElement();
  return 0;
}

namespace {
// Reads the elements of one container at the cursor; the first non-zero
// answer of an input.
int ReadContainer(StyXmlReader& r, const Container& c, int form, int merge, CdStdNameMaps& maps, int* ans) {
  // A missing container is no error: the type simply gets no styles from this set.
  if (!r.enterElement(c.name)) return 0;
  int st = 0;
  if (r.enterElement(c.elem)) {
    // The counter is passed on by reference through all elements of the container and starts anew
    // for each type. It starts at 1 for a fresh read and at 0 for a merge.
    int counter = merge ? 0 : 1;
    // The cursor already stands on the first element, hence the test at the end. After a failure
    // the cursor is not moved on, and both levels are still left below, so the caller finds the
    // reader where it was.
    do st = InpRec(c.type, r, form, counter, maps, ans);
    while (st == 0 && r.nextSibling(c.elem));
    r.leaveElement();
  }
  r.leaveElement();
  return st;
}

// Reads the "Style" element (entered): every container in tree order; the
// local table and view styles for a set read with ids that lacks them.
int ReadStyles(StyXmlReader& r, int form, int merge, CdStdNameMaps& maps, int* ans) {
  const char* group = nullptr;  // the group entered
  // Tells whether the current group's element was really entered; each leaveElement for a group
  // depends on it, to keep entering and leaving in balance.
  bool groupFound = false;
  for (const Container& c : kTree) {
    if (c.group != group) {
      if (groupFound) r.leaveElement();
      group = c.group;
      // For entries without a group this is false and the reader is not asked, so the container is
      // looked for directly in "Style".
      groupFound = group && r.enterElement(group);
      // Runs only at a change of group, so the local styles are made once per missing group and
      // not once per container. A merge never gets here, because CdStyCfgRead sets form to 0 for
      // it.
      if (group && !groupFound && form == 1) {
        if (group == kTblGroup) CdStyLocalFromAttrs(kLocalTables);
        if (group == kViewGroup) CdStyLocalFromAttrs(kLocalViews);
      }
    }
    // Only the annotations may stand outside their group.
    if (group && !groupFound && group != kAnnoGroup) continue;
    // Without "AnnoStyle" the reader still stands in "Style", so "LeaderStyle" is looked for
    // there. Dimension, table and view containers whose group is missing have been skipped above.
    const int st = ReadContainer(r, c, form, merge, maps, ans);
    if (st != 0) {
      // The group must be left before returning, since the caller leaves only "Style".
      if (groupFound) r.leaveElement();
      return st;
    }
  }
  if (groupFound) r.leaveElement();
  return 0;
}
}  // namespace

int CdStyCfgRead(StyXmlReader& r, int form, int merge, int* answer) {
  // One set of name maps serves the whole read: the style inputs get it first and CdStandardInp
  // afterwards, which is why "Style" has to be read before "Standard".
  CdStdNameMaps maps;
  if (merge) form = 0;
  // The inputs work on a copy, so that a read that fails leaves the caller's answer unchanged; a
  // null answer starts from 0.
  int ans = answer ? *answer : 0;
  if (r.enterElement(kStyleElem)) {
    const int st = ReadStyles(r, form, merge, maps, &ans);
    r.leaveElement();
    // A failed style ends the read with its own code, such as -1 for cancelled, and no standard is
    // read.
    if (st != 0) return st;
  }
  // "Standard" is optional: without it, the standard elements are looked for directly below the
  // caller's element, and there is then no level to leave at the end.
  const bool inStandard = r.enterElement(kStandardElem);
  if (r.enterElement(kStdElem)) {
    int counter = merge ? 0 : 1;
    int st = 0;
    do st = CdStandardInp(r, form, counter, maps, &ans);
    while (st == 0 && r.nextSibling(kStdElem));
    r.leaveElement();
    if (st != 0) {
      if (inStandard) r.leaveElement();
      // Unlike the styles above, a failed standard always answers 1, whatever code its input gave.
      return 1;
    }
  }
  if (inStandard) r.leaveElement();
  if (answer) *answer = ans;
  return 0;
}
