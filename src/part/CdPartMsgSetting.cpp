// Message 27 of the part: one setting read or written by its code. The table
// gives each code's field, form and where it lives (the part, or the
// current state for the state's fields); the codes with further effects
// (units, tolerance, time stamps, bits) are handled beside it.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "dimeval/DimUnit.h"
#include "geom/GeomTol.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdPartAt.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db::PartMsg;

namespace {

// The forms of a setting's value.
enum Form : uint8_t {
  kByte = 1,  // one byte
  kWord,      // a 32-bit word
  kIdx,       // an object index (a 32-bit word)
  kDoubles,   // width / 8 doubles
  kBlock,     // width bytes as they are
  kText,      // a text of the field's width, terminated when shorter
  kName,      // a name of the document's name table
};

// Where a setting lives and what a write of it does besides storing.
enum Opt : uint8_t {
  kNone = 0,
  kState = 1,     // a field of the current state
  kReadOnly = 2,  // only read
  kDelOld = 4,    // the object the old index names is deleted first
  kNoTouch = 8,   // written without marking the part changed
};

// One setting of message 27: its code, where it lives, its form and width,
// the standard item of the part attribute that mirrors it (0 none) and its
// options.
struct Setting {
  int code;       // the setting code (negated to read)
  size_t offset;  // record offset
  Form form;      // the value's form
  int width;      // bytes of the field
  int item;       // the mirroring standard item, 0 none
  uint8_t opt;    // Opt bits
};

constexpr Setting Byte(int code, size_t off, int item = 0) { return {code, off, kByte, 1, item, kNone}; }
constexpr Setting Word(int code, size_t off, uint8_t opt = kNone) { return {code, off, kWord, 4, 0, opt}; }
constexpr Setting Idx(int code, size_t off, uint8_t opt = kNone) { return {code, off, kIdx, 4, 0, opt}; }
constexpr Setting Dbl(int code, size_t off, int n) { return {code, off, kDoubles, 8 * n, 0, kNone}; }

#define OFF(f) offsetof(JsCdPart, f)
constexpr Setting kSettings[] = {
    Byte(17, OFF(setting17)),
    Byte(43, OFF(replaySrcRefs)),
    Byte(54, OFF(setting54)),
    Byte(61, OFF(setting61)),
    Byte(78, OFF(isExplicit)),
    Byte(87, OFF(setting87)),
    Byte(131, OFF(lblMethod)),
    Byte(179, OFF(setting179)),
    Byte(180, OFF(notRoot)),
    Byte(186, OFF(setting186)),
    Byte(191, OFF(animOverride)),
    Byte(241, OFF(asmMode)),
    Byte(264, OFF(setting264)),
    Byte(268, OFF(newRevEng)),
    Byte(307, OFF(setting307)),
    Byte(334, OFF(bytes1164) + 3),
    Byte(344, OFF(setting344)),
    Byte(349, OFF(setting349)),
    Byte(382, OFF(setting382)),
    Byte(166, OFF(flagItem14), 14),
    Byte(167, OFF(flagItem15), 15),
    Byte(225, OFF(flagItem16), 16),
    Byte(274, OFF(flagItem17), 17),
    Byte(37, OFF(isCurrent)),
    Byte(6, OFF(unitLinear)),
    Byte(330, OFF(unitMass)),
    Byte(45, OFF(setting45)),
    Byte(96, OFF(autoMerge)),
    Word(103, OFF(version)),
    Word(154, OFF(timeCreated)),
    Word(231, OFF(nChanges)),
    Word(340, OFF(setting340)),
    Word(275, OFF(setting275), kNoTouch),
    Word(315, OFF(timeModified)),
    Word(35, OFF(timeMark2)),
    Idx(337, OFF(idx144)),
    Idx(42, OFF(idxRefs)),
    Idx(100, OFF(idxGeom)),
    Idx(240, OFF(idxNetLink)),
    Idx(85, OFF(idxHist)),
    Idx(93, OFF(idxLayers)),
    Idx(190, OFF(idxLights)),
    Idx(366, OFF(idxReplay)),
    Idx(71, OFF(idxAsmReps)),
    Idx(52, OFF(idxAttrib)),
    Idx(86, OFF(idx956)),
    Idx(101, OFF(idxHandles)),
    Idx(351, OFF(idxAssy)),
    Idx(134, OFF(idx988)),
    Idx(201, OFF(idx996)),
    Idx(284, OFF(setting284)),
    Idx(332, OFF(setting332)),
    Idx(118, OFF(idxEqns)),
    Idx(373, OFF(idxExplicit)),
    Idx(383, OFF(setting383)),
    Idx(501, OFF(idxExtra)),
    Idx(377, OFF(idx2376)),
    Idx(67, OFF(idxHistDims), kState),
    Idx(164, OFF(idxHoles), kState),
    Idx(178, OFF(idxHistFtrs), kState),
    Idx(56, OFF(idxHistObjs), kState | kDelOld),
    Idx(59, OFF(idxBrep), kState | kDelOld),
    Idx(115, OFF(idxAssy2), kState | kDelOld),
    Idx(233, OFF(idxExplicitBrep), kState | kDelOld),
    Idx(361, OFF(idxAssyOwnAt), kState | kDelOld),
    Idx(386, OFF(idxVisu), kState | kReadOnly),
    Idx(387, OFF(idxKernelPmi), kState | kReadOnly),
    Dbl(10, OFF(tolPoint), 1),
    Dbl(11, OFF(refPoint), 3),
    Dbl(12, OFF(refAxis), 6),
    {172, OFF(dispBg), kBlock, static_cast<int>(sizeof(JsIoRec288)), 0, kNone},
    {55, OFF(longText), kText, 96, 7, kNone},
    {82, OFF(nameText), kText, 32, 0, kNone},
    {40, OFF(nameAlt), kName, 32, 13, kNone},
    {155, OFF(nameThird), kName, 32, 0, kNone},
};
#undef OFF

// Codes answered without a field.
constexpr int kCodeOne = 2;         // reads the constant 1.0
constexpr int kCodeZero = 41;       // reads 0
constexpr int kCodeTrue = 113;      // reads 1
constexpr int kCodeViews = 53;      // the PMI manager's answer, or idx_views
constexpr int kCodeVarAssy = 70;    // the assembly-variable test
constexpr int kCodeBit0 = 47;       // bit 0 of mod_bits
constexpr int kCodeBit1 = 343;      // bit 1 of mod_bits
constexpr int kCodeUnit = 6;        // unit_linear
constexpr int kCodeTol = 10;        // tol_point
constexpr int kCodeMass = 330;      // unit_mass
constexpr int kCodeModified = 315;  // time_modified
constexpr int kCodeMark2 = 35;      // time_mark2
constexpr int kUnitSubCode = 2;     // message 96 to idx_extra after a unit change

const Setting* Find(int code) {
  for (const Setting& s : kSettings)
    if (s.code == code) return &s;
  return nullptr;
}

// The text of a text or name setting.
std::string TextOf(const Setting& s, const uint8_t* field) {
  if (s.form == kName) return OmNameGet(reinterpret_cast<const JsOmName*>(field));
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), s.width));
}

bool Plain(const Setting& s) { return s.form != kText && s.form != kName; }

void Read(const Setting& s, const uint8_t* field, void* value) {
  if (Plain(s)) {
    std::memcpy(value, field, static_cast<size_t>(s.width));
    return;
  }
  JkStrCpy(static_cast<char*>(value), TextOf(s, field).c_str(), s.width + 1);
}

bool Same(const Setting& s, const uint8_t* field, const void* value) {
  if (s.code == kCodeTol) {
    double now = 0.0, next = 0.0;
    std::memcpy(&now, field, sizeof now);
    std::memcpy(&next, value, sizeof next);
    return std::fabs(next - now) <= kCdPartTolChange;
  }
  if (Plain(s)) return std::memcmp(field, value, static_cast<size_t>(s.width)) == 0;
  const auto* text = static_cast<const char*>(value);
  return TextOf(s, field) == std::string(text, strnlen(text, s.width));
}

int Write(JsObjHandle* h, const Setting& s, const void* value) {
  auto* field = static_cast<uint8_t*>(h->obj->record) + s.offset;
  const auto* text = static_cast<const char*>(value);
  switch (s.form) {
    case kText:
      std::memset(field, 0, static_cast<size_t>(s.width));
      std::memcpy(field, text, strnlen(text, s.width));
      return 0;
    case kName: {
      const std::string t(text, strnlen(text, s.width));
      return OmNameModify(JgOm, h->obj->bin, reinterpret_cast<JsOmName*>(field), t.c_str());
    }
    default: std::memcpy(field, value, static_cast<size_t>(s.width)); return 0;
  }
}

// The standard item that mirrors a written setting: a flag as "yes" or
// "no", a text as it is.
int MirrorItem(JsObjHandle* part, const Setting& s, const void* value) {
  if (s.item == 0) return 0;
  const JsCdPart* p = RecOf(part);
  if (!p || p->idxAttrib < 1) return 0;
  std::string text;
  if (s.form == kByte) {
    text = *static_cast<const uint8_t*>(value) != 0 ? "yes" : "no";
  } else {
    const auto* t = static_cast<const char*>(value);
    text.assign(t, strnlen(t, s.width));
  }
  return CdPartAtSetStandardItem(p->idxAttrib, s.item, text.c_str(), 0);
}

// The object an index setting replaces is deleted first, unless it is
// inactive or automatic backups are on (the backup keeps it).
int DeleteOld(int old) {
  if (old < 1 || OmObjInactiveIdx(old) || JgOmBackupMapIsActive != 0) return 0;
  JsObjHandle o{old, nullptr, 0};
  if (OmUpdHandle(&o) != 0) return 0;
  return OmDocNetDelIdx(JgOm, Bin(), old);
}

// The part's linear unit made the application's: the length unit, the
// dimension units with scale 1.0, then message 96 (sub-code 2) to the part
// extra.
int ApplyUnit(JsObjHandle* part, int unit) {
  if (CdCfSetLin(unit) != 0) return 1;
  if (dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, 1.0) != 0) return 1;
  const JsCdPart* p = RecOf(part);
  if (!p) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClearDisp);
  m.arg1 = kUnitSubCode;
  return Pass(p->idxExtra, &m);
}

// What a written setting does besides storing it while the part is current.
int Effects(JsObjHandle* part, const Setting& s, const void* value) {
  const JsCdPart* p = RecOf(part);
  if (!p || !p->isCurrent) return 0;
  switch (s.code) {
    case kCodeUnit: return ApplyUnit(part, *static_cast<const uint8_t*>(value));
    case kCodeMass: return CdCfSetMass(*static_cast<const uint8_t*>(value));
    case kCodeTol: std::memcpy(&JgTolPoint, value, sizeof(double)); return 0;
    default: return 0;
  }
}

// The time stamps a written stamp moves: a new time_modified (also by a
// tolerance change) keeps time_mark2 older; a new time_mark2 sets
// time_modified one less.
void StampRules(JsCdPart* p, int code) {
  if (code == kCodeMark2) {
    p->timeModified = p->timeMark2 - 1;
    return;
  }
  if (code == kCodeTol) {
    p->timeModified = JkTime();
    ++p->nChanges;
  }
  if ((code == kCodeModified || code == kCodeTol) && p->timeMark2 >= p->timeModified)
    p->timeMark2 = p->timeModified - 1;
}

// Reads of codes that name no field.
bool ReadSpecial(JsObjHandle* part, int code, void* value, JsObjMsg* msg, int* st) {
  JsCdPart* p = RecOf(part);
  switch (code) {
    case kCodeOne: {
      const double one = 1.0;
      std::memcpy(value, &one, sizeof one);
      break;
    }
    case kCodeZero:
    case kCodeTrue: {
      const int32_t v = code == kCodeTrue ? 1 : 0;
      std::memcpy(value, &v, sizeof v);
      break;
    }
    case kCodeVarAssy: {
      const int32_t v = CdPartVarAssy(part);
      std::memcpy(value, &v, sizeof v);
      break;
    }
    case kCodeViews:
      if (p->idxPmiMgr >= 1) {
        *st = OmDocObjMsgIdx(JgOm, Bin(), p->idxPmiMgr, msg);
        return true;
      }
      std::memcpy(value, &p->idxViews, sizeof p->idxViews);
      break;
    case kCodeBit0:
    case kCodeBit1: {
      const uint8_t v = (p->modBits >> (code == kCodeBit0 ? 0 : 1)) & 1u;
      std::memcpy(value, &v, sizeof v);
      break;
    }
    default: return false;
  }
  *st = 0;
  return true;
}

// Codes 47 and 343: one bit of mod_bits set or cleared by a byte value.
int WriteBit(JsObjHandle* part, int code, const void* value) {
  const uint8_t bit = code == kCodeBit0 ? 1u : 2u;
  const bool on = *static_cast<const uint8_t*>(value) != 0;
  const JsCdPart* p = RecOf(part);
  if (((p->modBits & bit) != 0) == on) return 0;
  JsCdPart* w = Touch(part);
  if (!w) return 1;
  w->modBits = static_cast<uint8_t>(on ? (w->modBits | bit) : (w->modBits & ~bit));
  return 0;
}

int Setting27(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "part message 27");
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  const int c = *code < 0 ? -*code : *code;
  const bool reading = *code < 0;
  if (!value) {
    if (c == kCodeViews || Find(c) || c == kCodeBit0 || c == kCodeBit1 || c == kCodeOne || c == kCodeZero ||
        c == kCodeTrue || c == kCodeVarAssy)
      return DbErrLog(kDbErrNullArg, "part message 27: no value");
    *code = 0;
    return 0;
  }
  if (reading) {
    int st = 0;
    if (ReadSpecial(&l.part, c, value, msg, &st)) return st;
  } else if (c == kCodeBit0 || c == kCodeBit1) {
    return WriteBit(&l.part, c, value);
  }
  const Setting* s = Find(c);
  if (!s || (!reading && (s->opt & kReadOnly))) {
    *code = 0;
    return 0;
  }
  JsObjHandle* owner = (s->opt & kState) ? &l.state : &l.part;
  const JsCdPart* r = RecOf(owner);
  if (!r) return 1;
  const auto* field = reinterpret_cast<const uint8_t*>(r) + s->offset;
  if (reading) {
    Read(*s, field, value);
    return 0;
  }
  if (Same(*s, field, value)) return 0;
  int32_t old = 0;
  std::memcpy(&old, field, sizeof old);
  if (!(s->opt & kNoTouch) && !Touch(owner)) return 1;
  // The replaced object goes once the record may change: a failed touch
  // leaves both as they were, a failed deletion the index as it was.
  if ((s->opt & kDelOld) && DeleteOld(old) != 0) return 1;
  if (!RecOf(owner) || Write(owner, *s, value) != 0) return 1;
  StampRules(RecOf(owner), s->code);
  if (MirrorItem(&l.part, *s, value) != 0) return 1;
  return Effects(&l.part, *s, value);
}

}  // namespace

int CdPartSetting(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "part message 27");
  try {
    return Setting27(h, msg);
  } catch (...) {
    return DbErrCaught("part message 27");
  }
}
