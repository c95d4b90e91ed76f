// Attribute items (class 302): the standard names, making, changing and
// reading items with their text objects, linked equations and
// per-configuration values.
#include "assembly/CdAtItem.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "feature/CdCfgKeyItem.h"
#include "access/CdTarg.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdAtItemInt.h"
#include "assembly/CdCfgInt.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "feature/CdVar.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmObj.h"
#include "part/CdPartAcc.h"
#include "part/CdPartState.h"
#include "settings/CdUnit.h"

namespace Halvern::Tarvo::Db::AtItem {

namespace {
using Cfg::ActiveBin;
constexpr const char* kStdNames[kCdAtItemStdCount] = {"Name",
                                                      "Number",
                                                      "Class",
                                                      "Designer",
                                                      "Cost",
                                                      "Supplier",
                                                      "Description",
                                                      "Keywords",
                                                      "Manager",
                                                      "Material",
                                                      "Start Date",
                                                      "End Date",
                                                      "Derived From",
                                                      "No Section",
                                                      "No Hatch",
                                                      "No BOM",
                                                      "No Root",
                                                      "Density",
                                                      "Standard Part",
                                                      "File Path",
                                                      "Sheet Object",
                                                      "CAM Object",
                                                      "Sheet Code",
                                                      "Instance Name",
                                                      "Area",
                                                      "Volume",
                                                      "Mass",
                                                      "Length",
                                                      "Width",
                                                      "Height",
                                                      "Centroid X",
                                                      "Centroid Y",
                                                      "Centroid Z",
                                                      "Principal Moments (I1)",
                                                      "Principal Moments (I2)",
                                                      "Principal Moments (I3)",
                                                      "Mass Moments (Ixx)",
                                                      "Mass Moments (Iyx)",
                                                      "Mass Moments (Iyy)",
                                                      "Mass Moments (Izx)",
                                                      "Mass Moments (Izy)",
                                                      "Mass Moments (Izz)",
                                                      "Stock Size",
                                                      "Pocket"};
constexpr int kMsgYes = 2376;
constexpr int kMsgNo = 2377;

// The material name of the configuration whose part-state id is cfgId:
// the editing target's part routed to the state that realises the id
// (CdPartRoute), whose material is read; 1 when that object is no part or
// its material cannot be read.
int CfgMaterial(int cfgId, char* name) {
  JsObjHandle part{CdTargIdx(), nullptr, 0};
  return CdPartMaterial(kCdPartMatQuery, CdPartRoute(ActiveBin(), &part, cfgId, nullptr), name, nullptr);
}

}  // namespace

const char* StdName(int number) { return number >= 1 && number <= kCdAtItemStdCount ? kStdNames[number - 1] : nullptr; }

JsCdAtItemRec* Rec(JsObjHandle* h) { return static_cast<JsCdAtItemRec*>(Cfg::RecOf(h, kCdAtItemClass, kCdAtItemSize)); }
JsCdAtItemRec* Touch(JsObjHandle* h) { return static_cast<JsCdAtItemRec*>(Cfg::TouchRec(h)); }

double Scale(int kind, int category, int unit) {
  if (kind != kCdAtItemNumber || category < 2) return 1.0;
  double f = CdCfGetVal(category, unit);
  if (category == kCdAtItemCatScaled) f *= 1e9;
  return f;
}

double StoredNumber(const JsAtItemData& d, int stdNumber) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&d.rsv372);
  const int kind = b[0];
  if (kind >= kCdAtItemYesNo && kind <= kCdAtItemDate)
    return d.number * Scale(kind, static_cast<int8_t>(b[1]), static_cast<int8_t>(b[2]));
  return stdNumber == kCdAtItemMaterial ? d.number : 0.0;
}

int EqName(int equation, char* name) {
  double v = 0.0;
  name[0] = 0;
  return CdEqGetData(equation, name, &v);
}

int TextOf(int text, char* buf, int size, int* version) {
  buf[0] = 0;
  if (version) *version = -1;
  if (text < 1) return 0;
  JsObjHandle t{text, nullptr, 0};
  if (OmUpdHandle(&t) != 0 || !t.obj || t.obj->classId != kOmClassString) return 1;
  char* s = nullptr;
  if (OmObjInqString(&t, &s) != 0 || !s) return 1;
  std::snprintf(buf, static_cast<size_t>(size), "%s", s);
  if (version) *version = t.obj->revision;
  return 0;
}

int DeleteText(JsObjHandle* item) {
  JsCdAtItemRec* r = Rec(item);
  if (!r || r->text < 1) return 0;
  int field = r->text;
  if (OmDocNetDelIdx(JgOm, ActiveBin(), &field, 0) != 0) return 1;
  if (!(r = Rec(item))) return 1;
  r->text = -1;
  return 0;
}

// Makes *field name a string object of version holding text: a missing
// one is made, one of another version is replaced, an empty text deletes.
int PutText(JsObjHandle* item, const char* text, int version) {
  JsCdAtItemRec* r = Rec(item);
  if (!r) return 1;
  if (r->text >= 1) {
    JsObjHandle t{r->text, nullptr, 0};
    const bool same = OmUpdHandle(&t) == 0 && t.obj && t.obj->classId == kOmClassString && t.obj->revision == version;
    if (!same || !text || !*text) {
      if (DeleteText(item) != 0) return 1;
    } else {
      return OmDocStringMod(JgOm, ActiveBin(), r->text, text) != 0 ? 1 : 0;
    }
  }
  if (!text || !*text) return 0;
  int made = -1;
  if (OmDocStringCreate(JgOm, ActiveBin(), text, version, &made) != 0) return 1;
  if (!(r = Rec(item))) {
    OmDocNetDelIdx(JgOm, ActiveBin(), made, 0);
    return 1;
  }
  r->text = made;
  return 0;
}

// Copies data's description (name, unit, kind, category, unit number,
// linked equation, stored number) onto r; r's standard number stays.
void DescribeFrom(JsCdAtItemRec& r, const JsAtItemData& d) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&d.rsv372);
  std::memcpy(r.name, d.key, sizeof(r.name));
  r.name[sizeof(r.name) - 1] = 0;
  std::memcpy(r.unit, d.rsv320, sizeof(r.unit));
  r.unit[sizeof(r.unit) - 1] = 0;
  r.kind = b[0];
  r.category = static_cast<int8_t>(b[1]);
  r.unitNo = static_cast<int8_t>(b[2]);
  r.equation = d.idx364 >= 1 ? d.idx364 : -1;
  r.number = StoredNumber(d, r.stdNumber);
}

// The text an item of kind keeps for data: the linked equation's name when
// data links one (*version kCdAtItemTextEqName), else data's value for a
// text kind (kCdAtItemTextPlain), else empty. 1 when the equation's name
// cannot be read.
int ValueText(const JsAtItemData& d, uint8_t kind, char (&text)[sizeof(JsAtItemData::value) + 1], int* version) {
  text[0] = 0;
  *version = kCdAtItemTextPlain;
  if (d.idx364 >= 1) {
    *version = kCdAtItemTextEqName;
    return EqName(d.idx364, text);
  }
  if (kind == kCdAtItemText) std::memcpy(text, d.value, sizeof(d.value));
  return 0;
}

const char* YesNo(double v) { return JkMsg(JkDbMsgID(), v == 0.0 ? kMsgNo : kMsgYes); }

void FormatValue(const JsCdAtItemRec& r, double number, char* out) {
  constexpr size_t n = sizeof(JsAtItemData::value);
  switch (r.kind) {
    case kCdAtItemYesNo: std::snprintf(out, n, "%s", YesNo(number)); break;
    case kCdAtItemInt: std::snprintf(out, n, "%d", static_cast<int>(std::trunc(number))); break;
    case kCdAtItemNumber: std::snprintf(out, n, "%g", number / Scale(r.kind, r.category, r.unitNo)); break;
    case kCdAtItemDate: {
      char fmt[sizeof(r.unit) + 1] = {};
      std::memcpy(fmt, r.unit, sizeof(r.unit));
      if (JkTimeToFmt(static_cast<int>(number), fmt, out, static_cast<int>(n)) != 0) out[0] = 0;
      break;
    }
    default: break;
  }
}

// The equation a text names in the editing target's part (the active bin
// without a target); -1 none.
int FindEq(const char* text) {
  JsObjHandle host{CdTargIdx(), nullptr, 0};
  JsObjHandle found{-1, nullptr, 0};
  if (CdObjFindEq(host.idx >= 1 ? &host : nullptr, text, &found) != 0) return -1;
  return found.idx;
}

// The standard items the part mirrors as yes/no flags.
constexpr int kStdFlagFirst = 14;
constexpr int kStdFlagLast = 17;

}  // namespace Halvern::Tarvo::Db::AtItem

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::AtItem;

char* CdAtItemDataUnit(JsAtItemData* d) { return d ? reinterpret_cast<char*>(d->rsv320) : nullptr; }
uint8_t* CdAtItemDataBytes(JsAtItemData* d) { return d ? reinterpret_cast<uint8_t*>(&d->rsv372) : nullptr; }

int CdAtItemNameGet(int number, char* buf, int size) {
  const char* name = StdName(number);
  if (!name || !buf || size < 1) return DbErrLog(kDbErrBadArg, "CdAtItemNameGet");
  std::snprintf(buf, static_cast<size_t>(size), "%s", name);
  return 0;
}

int CdPartAtStandardItemInit(int number, int /*flag*/, JsCdAtItem* item) {
  if (!item) return DbErrLog(kDbErrNullArg, "CdPartAtStandardItemInit");
  const char* name = StdName(number);
  if (!name) return DbErrLog(kDbErrBadArg, "CdPartAtStandardItemInit");
  *item = JsCdAtItem{};
  std::snprintf(item->key, sizeof(item->key), "%s", name);
  item->itemNo = number;
  item->idx364 = -1;
  item->idxItem = -1;
  // The four flags of the part are yes/no items; every other standard item
  // starts as an empty text.
  CdAtItemDataBytes(item)[0] = number >= kStdFlagFirst && number <= kStdFlagLast ? kCdAtItemYesNo : kCdAtItemText;
  return 0;
}

int CdAtItemCreate(const JsAtItemData* data, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!data || !out) return DbErrLog(kDbErrNullArg, "CdAtItemCreate");
  char name[sizeof(data->key) + 1] = {};
  std::memcpy(name, data->key, sizeof(data->key));
  bool blank = true;
  for (const char* c = name; *c; ++c) blank = blank && (*c == ' ' || *c == '\t');
  if (blank) return DbErrLog(kDbErrNameBlank, "CdAtItemCreate");
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdAtItemCreate: no document");
  return Assy::Guard("CdAtItemCreate", [&]() -> int {
    JsCdAtItemRec r{};
    r.stdNumber = data->itemNo;
    r.text = -1;
    r.cfgGroup = -1;
    DescribeFrom(r, *data);
    char text[sizeof(data->value) + 1] = {};
    int version = kCdAtItemTextPlain;
    if (ValueText(*data, r.kind, text, &version) != 0) return 1;
    if (text[0]) {
      if (OmDocStringCreate(JgOm, ActiveBin(), text, version, &r.text) != 0) return 1;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdAtItemSize;
    head.classWord = OmClassWord(kCdAtItemClass, kCdAtItemRevision);
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
      if (r.text >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), r.text, 0);
      *out = JsObjHandle{-1, nullptr, 0};
      return 1;
    }
    return 0;
  });
}

namespace {

// The value of one configuration: into the item of the id, or a new item
// added to the configuration group.
int SetCfgValue(JsObjHandle* item, int cfgId, const JsAtItemData& d) {
  JsCdAtItemRec* w = Touch(item);
  if (!w) return 1;
  w->flags |= kCdAtItemConfigured;
  const JsCdAtItemRec r = *w;
  const double number = StoredNumber(d, r.stdNumber);
  char text[sizeof(d.value) + 1] = {};
  int version = kCdAtItemTextPlain;
  if (ValueText(d, r.kind, text, &version) != 0) return 1;
  const int found = CdObjCfgItemFind(r.cfgGroup, cfgId);
  if (found >= 1) return CdEqCfgItemSet(found, number, text, -1);
  JsObjHandle made{-1, nullptr, 0};
  if (CdEqCfgItemCreate(cfgId, number, text, &made) != 0) return 1;
  int group = Rec(item)->cfgGroup;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), item, &made, &group) != 0) {
    OmDocNetDelIdx(JgOm, ActiveBin(), made.idx, 0);
    return 1;
  }
  JsCdAtItemRec* back = Rec(item);
  if (!back) return 1;
  back->cfgGroup = group;
  return 0;
}

int SetLive(JsObjHandle* item, const JsAtItemData& d) {
  JsCdAtItemRec* w = Touch(item);
  if (!w) return 1;
  DescribeFrom(*w, d);
  if (w->kind >= kCdAtItemYesNo && w->kind <= kCdAtItemDate && w->equation < 1) return DeleteText(item);
  // Past the value kinds the item keeps as a number, the value is a text.
  char text[sizeof(d.value) + 1] = {};
  int version = kCdAtItemTextPlain;
  if (ValueText(d, kCdAtItemText, text, &version) != 0) return 1;
  return PutText(item, text, version);
}

}  // namespace

int CdAtItemSet(JsObjHandle* item, int cfgId, const JsAtItemData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdAtItemSet");
  if (!Rec(item)) return DbErrLog(kDbErrBadArg, "CdAtItemSet: not an attribute item");
  return Assy::Guard("CdAtItemSet",
                     [&]() -> int { return cfgId >= 0 ? SetCfgValue(item, cfgId, *data) : SetLive(item, *data); });
}

int CdAtItemGet(JsObjHandle* item, int cfgId, JsAtItemData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdAtItemGet");
  std::memset(data, 0, sizeof(*data));
  data->idx364 = -1;
  data->idxItem = -1;
  const JsCdAtItemRec* p = Rec(item);
  if (!p) return DbErrLog(kDbErrBadArg, "CdAtItemGet: not an attribute item");
  const JsCdAtItemRec r = *p;
  return Assy::Guard("CdAtItemGet", [&]() -> int {
    const char* std = StdName(r.stdNumber);
    // The key holds the name's first 63 characters.
    const char* name = std ? std : r.name;
    const std::size_t n = strnlen(name, sizeof(data->key) - 1);
    std::memcpy(data->key, name, n);
    data->key[n] = '\0';
    std::memcpy(data->rsv320, r.unit, sizeof(r.unit));
    uint8_t* b = reinterpret_cast<uint8_t*>(&data->rsv372);
    b[0] = r.kind;
    b[1] = static_cast<uint8_t>(r.category);
    b[2] = static_cast<uint8_t>(r.unitNo);
    data->itemNo = r.stdNumber;
    data->idxItem = item->idx;
    double number = r.number;
    int equation = -1;
    char text[sizeof(data->value)] = {};
    bool haveText = false;
    if (cfgId >= 0 && (r.flags & kCdAtItemConfigured) && r.cfgGroup >= 1) {
      number = 0.0;
      const int found = CdObjCfgItemFind(r.cfgGroup, cfgId);
      if (found >= 1) {
        const char* t = nullptr;
        if (CdEqCfgItemGet(found, &number, &t, nullptr) != 0) return 1;
        if (t) std::snprintf(text, sizeof(text), "%s", t);
      }
      if (text[0] && r.stdNumber != kCdAtItemMaterial) equation = FindEq(text);
      if (r.kind == kCdAtItemText) haveText = true;
      if (r.stdNumber == kCdAtItemMaterial && std::fabs(number) < 1e-12 && text[0] && cfgId > 0) {
        if (CfgMaterial(cfgId, data->value) != 0) return 1;
        data->number = number;
        return 0;
      }
    } else {
      int version = -1;
      if (TextOf(r.text, text, sizeof(text), &version) != 0) return DbErrLog(kDbErrBadArg, "CdAtItemGet: text");
      haveText = r.kind == kCdAtItemText;
      if (version == kCdAtItemTextEqName) {
        equation = FindEq(text);
        haveText = false;
      }
    }
    if (equation >= 1) {
      data->idx364 = equation;
      char name[sizeof(data->key)] = {};
      if (CdEqGetData(equation, name, &number) != 0) return 1;
      JsObjHandle eq{equation, nullptr, 0};
      JsCdVarVal v{};
      if (cfgId >= 0 && CdEqGetValObj(&eq, cfgId, &v) == 0 && v.kind == kJkGenExNum) number = v.num;
    }
    data->number = r.kind == kCdAtItemNumber ? number / Scale(r.kind, r.category, r.unitNo) : number;
    if (r.kind == kCdAtItemText) {
      if (haveText) std::snprintf(data->value, sizeof(data->value), "%s", text);
      return 0;
    }
    FormatValue(r, number, data->value);
    return 0;
  });
}

int CdAtItemUnCfg(JsObjHandle* item) {
  const JsCdAtItemRec* r = Rec(item);
  if (!r) return DbErrLog(kDbErrBadArg, "CdAtItemUnCfg: not an attribute item");
  if (!(r->flags & kCdAtItemConfigured) && r->cfgGroup < 1) return 0;
  return Assy::Guard("CdAtItemUnCfg", [&]() -> int { return DropCfg(item); });
}
