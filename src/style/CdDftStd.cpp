// Drafting standards: the "Standard_" element, binding to styles, factory
// defaults of references, and the view settings of drawing views.
#include "style/CdDftStd.h"

#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "style/CdStyFind.h"
#include "style/CdStyId.h"
#include "style/CdStySlots.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

namespace {

constexpr int kNameSize = 256;

// The references in the order the element carries them, with their index
// (the type code minus 2).
struct RefAttr {
  const char* name;
  int index;
};
constexpr RefAttr kRefs[kStyRefUsed] = {
    {"Text", 30},    {"Hatch", 31},     {"Label", 0},     {"Balloon", 1},    {"DatumF", 2},      {"DatumT", 3},
    {"FCS", 4},      {"CenterMark", 5}, {"Linear", 6},    {"Angle", 7},      {"Dia_Rad", 8},     {"ArcLen", 9},
    {"Chamfer", 10}, {"HoleCall", 11},  {"Ordinate", 12}, {"UsrTbl", 13},    {"BOMTbl", 14},     {"HoleTbl", 15},
    {"EDMTbl", 16},  {"WdSegTbl", 17},  {"WeldTbl", 18},  {"Base_View", 19}, {"Projection", 20}, {"Auxiliary", 21},
    {"Section", 22}, {"Detail", 23},    {"Break", 24},    {"Weld", 25},      {"Catpl", 26},      {"EndTt", 27},
    {"SurF", 28},    {"IntSec", 29},
};

constexpr const char* kViewAttrs[kStdViewSettings] = {
    "DispMode", "NoProp",  "NoRegen", "Biarc",    "Filter", "HiddenLn",  "CenterLn", "Thread",
    "ShwDim",   "ShwAnno", "Wirefrm", "Shw3DOrg", "BendLn", "ThreadSty", "ShwPmi",   "Beads"};

// The layout: projection method, then the seven view switches.
constexpr const char* kLayoutAttrs[] = {"Center_View", "Bottom_View", "Right_View", "Left_View",
                                        "Back_View",   "ISO_View",    "Top_View"};

int8_t* Layout(YsDftStd& s, int i) {
  int8_t* views[] = {&s.Center_View, &s.Bottom_View, &s.Right_View, &s.Left_View,
                     &s.Back_View,   &s.ISO_View,    &s.Top_View};
  return views[i];
}

// The defaults of the layout switches when an element lacks them.
constexpr int8_t kLayoutDefault[] = {2, 0, 1, 0, 0, 0, 1};

int8_t ThreadStyDefault(const YsDftStd& s) { return s.ID == 2 || s.ID == 3 || s.ID == 5 ? 1 : 0; }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The name of the style of YgStyMgr that a reference of index i names, ""
// when it names none.
std::string RefName(int index, int id) {
  const CdStySlots s(YgStyMgr, index + 2);
  const int slot = s.valid() ? s.usedSlot(id) : -1;
  return slot < 0 ? std::string() : Text(s.name(slot), kNameSize);
}

// The attributes before the identifiers, with their defaults.
void ReadHead(StyXmlReader& r, YsDftStd& s) {
  r.getStr("Standard_Name", s.Standard_Name, sizeof s.Standard_Name);
  r.getUChar("Default", &s.Default);
  r.getInt("Base", &s.Base);
  if (!r.getInt("Config_Version", &s.Config_Version)) s.Config_Version = 1;
  if (!r.getChar("Projection_method", &s.Projection_method)) s.Projection_method = s.Base == 3 || s.Base == 5 ? 1 : 2;
  for (int i = 0; i < 7; ++i)
    if (!r.getChar(kLayoutAttrs[i], Layout(s, i))) *Layout(s, i) = kLayoutDefault[i];
}

void ReadTail(StyXmlReader& r, YsDftStd& s) {
  r.getStr("Description", s.Description, sizeof s.Description);
  CdStandardViewRead(r, s);
}

}  // namespace

int CdStandardViewWrite(const YsDftStd& s, StyXmlWriter& w) {
  w.beginElement(kStdViewElem);
  for (int i = 0; i < kStdViewSettings; ++i) w.setInt(kViewAttrs[i], s.view[i]);
  w.endElement();
  return 0;
}

int CdStandardWrite(YsDftStd& s, StyXmlWriter& w, int full) {
  w.beginElement(kStdElem);
  w.setStr("Standard_Name", Text(s.Standard_Name, sizeof s.Standard_Name).c_str());
  w.setInt("Default", s.Default);
  int base = s.Base;
  if (s.ID >= 1 && s.ID <= kStyStdMax && YgStyMgr.std[s.ID - 1].ID == s.ID) base = YgStyMgr.std[s.ID - 1].Base;
  w.setInt("Base", base);
  w.setInt("Config_Version", s.Config_Version);
  w.setInt("Projection_method", s.Projection_method);
  for (int i = 0; i < 7; ++i) w.setInt(kLayoutAttrs[i], *Layout(s, i));
  if (full) {
    w.setInt("ID", s.ID);
    w.setInt("Create_Time", s.Create_Time);
  }
  for (const RefAttr& a : kRefs) {
    const int id = s.refs[a.index];
    if (full)
      w.setInt(a.name, id);
    else
      w.setStr(a.name, RefName(a.index, id).c_str());
  }
  w.setStr("Description", Text(s.Description, sizeof s.Description).c_str());
  CdStandardViewWrite(s, w);
  w.endElement();
  return 0;
}

int CdStandardViewRead(StyXmlReader& r, YsDftStd& s) {
  if (!r.enterElement(kStdViewElem)) {
    std::memcpy(s.view, YgDefStdSty.std[0].view, sizeof s.view);
    s.view[kStdThreadSty] = ThreadStyDefault(s);
    return 0;
  }
  for (int i = 0; i < kStdViewSettings; ++i) r.getChar(kViewAttrs[i], &s.view[i]);
  if (!r.getChar("ThreadSty", &s.view[kStdThreadSty])) s.view[kStdThreadSty] = ThreadStyDefault(s);
  if (!r.getChar("ShwPmi", &s.view[kStdShwPmi])) s.view[kStdShwPmi] = 0;
  if (!r.getChar("Beads", &s.view[kStdBeads])) s.view[kStdBeads] = 0;
  r.leaveElement();
  return 0;
}

int CdStandardInpById(StyXmlReader& r, YsDftStd& s) {
  ReadHead(r, s);
  r.getInt("ID", &s.ID);
  r.getInt("Create_Time", &s.Create_Time);
  for (const RefAttr& a : kRefs) {
    int id = 0;
    if (r.getInt(a.name, &id) && id >= 1 && id <= kStyRecMax)
      s.refs[a.index] = id;
    else
      CdStdRefSetDefault(s, a.index);
  }
  ReadTail(r, s);
  return 0;
}

int CdStandardInpByName(StyXmlReader& r, YsDftStd& s, CdStdNameMaps& names) {
  ReadHead(r, s);
  for (const RefAttr& a : kRefs) {
    std::string name;
    if (!r.getAttr(a.name, name)) {
      // Absent (written files carry every reference): the base's own.
      CdStdRefSetDefault(s, a.index);
      continue;
    }
    const auto it = names[a.index].find(name);
    s.refs[a.index] = it == names[a.index].end() ? 0 : it->second;
  }
  ReadTail(r, s);
  return 0;
}

int CdStandardInp(StyXmlReader& r, int full, int& counter, CdStdNameMaps& names, int* answer) {
  YsDftStd s{};
  s.state = YgStyLoadInLocalFlg;
  // An id or counter outside the 64 standards is refused before anything
  // is read (the factory defaults of references add styles).
  int id = full ? 0 : counter;
  if (full && !r.getInt("ID", &id)) id = 0;
  if ((full || counter >= 1) && (id < 1 || id > kStyStdMax))
    return DbErrLog(kDbErrStyIdRange, ("CdStandardInp: type 1, id " + std::to_string(id)).c_str());
  if (full) {
    CdStandardInpById(r, s);
  } else {
    CdStandardInpByName(r, s, names);
    if (counter >= 1) {
      s.ID = counter++;
    } else {
      const int e = CdStandardExists(s.Standard_Name, 0, YgStyMgr);
      const int mode = CdStyClashAnswer(e, answer);
      if (mode < 0) return -1;
      if (e == 0 || mode == 1) {
        int id = 0;
        if (CdStyGenId(kStyStd, id, YgStyMgr) != 0) return 1;
        s.ID = id;
        CdStyleNameAutoExt(s.Standard_Name, CdStandardExists);
        s.Default = 0;
        s.Create_Time = JkTime();
      } else {
        const YsDftStd& old = YgStyMgr.std[e - 1];
        s.ID = e;
        s.Default = old.Default;
        s.Create_Time = old.Create_Time;
        s.state = old.state;
        s.replaced = kStyReplaced;
      }
    }
  }
  // Read with ids, the styles carry their counts as stored, this standard's
  // references among them; binding again would count it twice.
  if (!full) CdStdSetRef(s, 1, YgStyMgr);
  YgStyMgr.std[s.ID - 1] = s;
  return 0;
}

int CdStdSetRef(YsDftStd& s, int add, YsStdStyMgr& mgr) {
  for (const RefAttr& a : kRefs) {
    const int id = s.refs[a.index];
    if (id < 1) continue;
    const CdStySlots slots(mgr, a.index + 2);
    for (int slot = 0; slot < slots.count(); ++slot) {
      if (slots.id(slot) != id) continue;
      if (int32_t* n = slots.refNum(slot)) {
        if (add)
          ++*n;
        else if (*n > 0)
          --*n;
      }
      break;
    }
  }
  return 0;
}

int CdStdRefSetDefault(YsDftStd& s, int refIdx) {
  if (refIdx < 0 || refIdx >= kStyRefUsed) return DbErrLog(kDbErrBadArg, "CdStdRefSetDefault: a reference index");
  const int type = refIdx + 2;
  int32_t& ref = s.refs[refIdx];
  ref = 0;
  const CdStySlots factory(YgOrigStdSty, type);
  const int from = factory.usedSlot(s.Base);
  if (from < 0) return 0;  // no factory style of the base: nothing to name
  ref = s.Base;
  const CdStyExistsFn exists = CdStyExistsOf(type);
  const std::string name = Text(factory.name(from), kNameSize);
  const int e = exists(name.c_str(), s.state, YgStyMgr);
  if (e > 0) {
    ref = e;
    return 0;
  }
  int id = 0;
  if (CdStyGenId(type, id, YgStyMgr) != 0) return 1;
  const CdStySlots work(YgStyMgr, type);
  if (JkMemCpy(work.rec(id - 1), work.size(), factory.rec(from), factory.size()) != 0) return 1;
  work.id(id - 1) = id;
  work.state(id - 1) = s.state;
  ref = id;
  return 0;
}

int CdV3AttrUdpByStdId(int id, JsV3Attr* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdV3AttrUdpByStdId");
  if (id >= kStyStdMax) return 1;
  if (id <= 0) id = YgStyMgr.activeStd;
  if (id < 1 || id >= kStyStdMax || YgStyMgr.std[id - 1].ID < 1) return 1;
  const YsDftStd& s = YgStyMgr.std[id - 1];
  const auto v = [&s](int i) { return static_cast<uint8_t>(s.view[i]); };
  rec->dispMode = v(kStdDispMode);
  rec->opt2 = v(kStdNoProp);
  rec->opt3 = v(kStdBiarc);
  rec->opt5 = v(kStdFilter);
  rec->hiddenLines = v(kStdHiddenLn);
  rec->showCenterLines = v(kStdCenterLn);
  rec->showThreads = v(kStdThread);
  rec->showDim = v(kStdShwDim);
  rec->show3DAnno = v(kStdShwAnno);
  rec->show3DPoints = v(kStdShw3DOrg);
  rec->showBendLines = v(kStdBendLn);
  rec->showPmi = v(kStdShwPmi);
  rec->showWeldBeads = v(kStdBeads);
  // The two switches that follow the bend lines.
  rec->show3DCurves = 1;
  rec->opt6 = 1;
  return CdV3SetDtlAttrStd(s.Base, rec);
}
