// The 3D sketch's numbered variables (method 27), its dump (method 1) and
// its suppression per configuration (methods 124 and 125).
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "feature/CdCfgKeyItem.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdVersion.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProf3MsgInt.h"
#include "sketch/CdProfMsg.h"
#include "sketch/CdSketchCfg.h"
#include "sketch/CdSketchVar.h"
#include "common/DbCallbacks.h"
#include "common/DbFieldText.h"
#include "core/JkList.h"
#include "core/JkTime.h"
#include "dimeval/DimUnit.h"
#include "geom/GeomTol.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "om/OmStore.h"
#include "settings/CdExprEval.h"
#include "settings/CdPrt.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
using namespace Halvern::Tarvo::Db::Prof3Msg;
namespace SketchVar = Halvern::Tarvo::Db::SketchVar;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;

namespace {

using SketchVar::Kind;
using SketchVar::Var;
using SketchVar::Write;

// Variable scans these rows by number and moves one Word or Byte at the field's offset in R.
// Numbers 84 and 103 both reach version. The last column says how a write treats the record; 219
// has Write::None and can only be read.
constexpr Var kVars[] = {
    {14, Kind::Word, offsetof(R, net), Write::Touch},          {17, Kind::Byte, offsetof(R, var17), Write::Changed},
    {35, Kind::Word, offsetof(R, tRegen), Write::Touch},       {37, Kind::Byte, offsetof(R, active), Write::Touch},
    {42, Kind::Word, offsetof(R, refGrp), Write::Touch},       {48, Kind::Word, offsetof(R, var48), Write::NoTouch},
    {50, Kind::Byte, offsetof(R, var50), Write::Touch},        {61, Kind::Byte, offsetof(R, var61), Write::Changed},
    {81, Kind::Byte, offsetof(R, suppressed), Write::Changed}, {84, Kind::Word, offsetof(R, version), Write::Touch},
    {103, Kind::Word, offsetof(R, version), Write::Touch},     {94, Kind::Word, offsetof(R, dimGrp), Write::Touch},
    {100, Kind::Word, offsetof(R, geomGrp), Write::Touch},     {104, Kind::Byte, offsetof(R, var104), Write::Changed},
    {130, Kind::Byte, offsetof(R, reowned), Write::Changed},   {132, Kind::Byte, offsetof(R, var132), Write::Touch},
    {219, Kind::Word, offsetof(R, pntGrp), Write::None},       {231, Kind::Word, offsetof(R, modCnt), Write::Plain},
    {239, Kind::Word, offsetof(R, plnGrp), Write::Touch},      {277, Kind::Word, offsetof(R, cnsGrp), Write::Touch},
    {279, Kind::Word, offsetof(R, dtmGrp), Write::Touch},      {319, Kind::Byte, offsetof(R, var319), Write::NoTouch},
};

constexpr int kFtrVersionUnread = 100000;  // a feature version variable 75 takes when unread
constexpr double kTolChange = 0.0001;      // a tolerance this near is kept
constexpr uint8_t kSettingsKept = 0x0e;    // bits 1 to 3 survive a write of variable 218
constexpr uint8_t kBits4Up = 0xf0;         // bits 4 to 7
constexpr uint8_t kBits3Up = 0xf8;         // bits 3 to 7

// Variables 265 and 266: read as "bit clear"; a value below 1 sets the bit,
// any other clears the bits of clear.
int SettingBit(JsObjHandle* h, bool read, void* value, uint8_t bit, uint8_t clear) {
  if (read) {
    *static_cast<uint8_t*>(value) = (Rec3(h)->settings & bit) ? 0 : 1;
    return 0;
  }
  if (CheckTouch3(h) != 0) return 1;
  const int v = *static_cast<const uint8_t*>(value);
  R* r = Rec3(h);
  // The byte is unsigned, so only 0 sets the bit. Setting adds one bit, but clearing takes the
  // whole clear mask: if bits 4 and 5 are up, a 1 written through variable 265 drops them together
  // with its own bit, while a 0 leaves them up.
  r->settings = static_cast<uint8_t>(v < 1 ? (r->settings | bit) : (r->settings & ~clear));
  return 0;
}

// Handles the variables that need more than a table move. known turns false only when the switch
// is left by break: for an unlisted number, or for a write to the read-only 75 and 358. Variable
// needs that flag, because the return value is 0 there too.
int Special(JsObjHandle* h, int number, bool read, void* value, bool* known) {
  *known = true;
  const R& r = *Rec3(h);
  switch (number) {
    case 6: {  // length unit
      auto* b = static_cast<uint8_t*>(value);
      if (read) {
        *b = r.unit;
        return 0;
      }
      if (*b == r.unit) return 0;
      if (CheckTouch3(h) != 0) return 1;
      Rec3(h)->unit = *b;
      // Only an active sketch drives the session's units. CdCfSetLin comes first because dmUnitSet
      // is then given the factor and name held in JgCfLin.
      if (Rec3(h)->active) {
        CdCfSetLin(*b);
        dmUnitSet(*b, JgCfLin.factor, JgCfLin.name, 1.0);
      }
      return 0;
    }
    case 10: {  // tolerance
      auto* d = static_cast<double*>(value);
      if (read) {
        *d = r.tol;
        return 0;
      }
      // With tol 0.001, a new 0.00105 differs by 0.00005 and is dropped without a touch, while
      // 0.002 differs by 0.001 and is stored. The negated test also makes a NaN count as
      // unchanged.
      if (!(std::fabs(*d - r.tol) > kTolChange)) return 0;
      if (CheckTouch3(h) != 0) return 1;
      Rec3(h)->tol = *d;
      Rec3(h)->tMod = JkTime();
      if (Rec3(h)->active) JgTolPoint = *d;
      return 0;
    }
    case 55: {  // the text: at most 95 characters and the terminator
      auto* t = static_cast<char*>(value);
      if (read) {
        // The whole field is copied, not just the text up to its terminator, so the caller's
        // buffer must hold sizeof text bytes however short the text is.
        std::memcpy(t, r.text, sizeof r.text);
        return 0;
      }
      if (std::strncmp(t, r.text, sizeof r.text) == 0) return 0;
      if (CheckTouch3(h) != 0) return 1;
      // strncpy fills the rest with zeros after a short text but adds no terminator to one that is
      // too long, so the last byte is set by hand.
      std::strncpy(Rec3(h)->text, t, sizeof Rec3(h)->text - 1);
      Rec3(h)->text[sizeof Rec3(h)->text - 1] = 0;
      return 0;
    }
    case 75:
      if (!read) break;
      return SketchVar::Derived(*Rec3(h), Prof3Bin(), kFtrVersionUnread, static_cast<int32_t*>(value));
    case 218: {  // settings bit 0
      auto* b = static_cast<uint8_t*>(value);
      if (read) {
        *b = r.settings & kCdProf3SolveOff;
        return 0;
      }
      if (CheckTouch3(h) != 0) return 1;
      // Settings 0x1c keeps 0x0c under the mask, and a written 1 gives 0x0d; bit 4 is lost. The
      // written byte is OR-ed in whole.
      Rec3(h)->settings = static_cast<uint8_t>(*b | (Rec3(h)->settings & kSettingsKept));
      return 0;
    }
    case 265: return SettingBit(h, read, value, kCdProf3AutoConOff, kCdProf3AutoConOff | kBits4Up);
    case 266: return SettingBit(h, read, value, kCdProf3AutoDimOff, kBits3Up);
    case 358:
      if (!read) break;
      *static_cast<uint8_t*>(value) = (r.state & kCdProf3PerCfg) ? 1 : 0;
      return 0;
    default: break;
  }
  *known = false;
  return 0;
}

const char* L(int n) { return PointMsg::DumpLabel(n); }

}  // namespace

namespace Halvern::Tarvo::Db::Prof3Msg {

// The sign of the code picks the direction: -17 reads variable 17 into value, 17 writes it. An
// unknown number, or a direction the variable does not offer, sets the code to 0 while the status
// stays 0, so a caller must look at both.
int Variable(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "3D sketch method 27");
  const int number = *code < 0 ? -*code : *code;
  const bool read = *code < 0;
  void* value = reinterpret_cast<void*>(msg->arg2);
  for (const Var& v : kVars) {
    if (v.number != number || (!read && v.write == Write::None)) continue;
    // Checked only after a number has matched, so an unknown number with a null value ends in a
    // zeroed code and not in a logged error.
    if (!value) return DbErrLog(kDbErrNullArg, "3D sketch method 27");
    return read ? SketchVar::Read(h, v, value) : SketchVar::Store<CheckTouch3, Touch3>(h, v, value);
  }
  bool known = false;
  int st = 0;
  // These numbers must match the cases of Special. One added to the switch but not here would
  // never be dispatched and would come back as unknown.
  for (int n : {6, 10, 55, 75, 218, 265, 266, 358}) {
    if (n != number) continue;
    if (!value) return DbErrLog(kDbErrNullArg, "3D sketch method 27");
    st = Special(h, number, read, value, &known);
  }
  if (!known) *code = 0;
  return st;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy, so the lines printed from it show the record at one moment.
  const R r = *Rec3(h);
  CdPrtClass(msg, L(2458), h->idx);
  CdPrtName(msg, L(68), OmNameGet(&r.name));
  CdPrtName(msg, L(1236), DbFieldText(r.text).c_str());
  PointMsg::DumpUid(msg, r.uid);
  CdPrtLayer(msg, r.layer);
  CdPrtText(msg, L(192), JkTimeToAsc(r.tMod));
  CdPrtText(msg, L(202), JkTimeToAsc(r.tRegen));
  CdPrtInt(msg, L(1711), r.modCnt);
  struct Field {
    int label;      // the line's label
    int32_t value;  // the index, group or number
  };
  const Field idx[] = {{193, r.parent},  {31, r.ftr},     {194, r.plnGrp}, {161, r.refGrp}, {191, r.dtmGrp},
                       {162, r.geomGrp}, {110, r.pntGrp}, {163, r.dimGrp}, {164, r.cnsGrp}, {1362, r.companion},
                       {286, r.notes},   {746, r.dmat},   {2248, r.net},   {194, r.mat}};
  for (const Field& f : idx) CdPrtIdx(msg, L(f.label), f.value);
  CdPrtValUnit(msg, L(38), r.tol);
  // The number is stored in hundredths: 1250 prints as 12.5.
  CdPrtVal(msg, L(200), r.version / 100.0);
  CdPrtWireAt(msg, &r.at);
  const Field ints[] = {{70, r.editLock},
                        {1179, r.var104},
                        {1669, r.dispMode},
                        {1169, r.state & kCdProf3Frozen},
                        {2454, (r.state & kCdProf3PerCfg) ? 1 : 0}};
  for (const Field& f : ints) CdPrtInt(msg, L(f.label), f.value);
  CdPrtIdx(msg, L(2097), r.keyItem);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  // The linked objects get the same message last, after the sketch's own lines, and their answer
  // does not change the 0 returned.
  Halvern::Tarvo::Db::ObjMsgFwdLinked(h, msg);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Prof3Msg

namespace Halvern::Tarvo::Db::Prof3Msg {

using Cfg3 = SketchCfg::Handlers<R, Prof3Int::Touch3>;
int SuppState(JsObjHandle* h, JsObjMsg* msg) { return Cfg3::SuppState(h, msg); }
int CfgRequest(JsObjHandle* h, JsObjMsg* msg) { return Cfg3::CfgRequest(h, msg); }

}  // namespace Halvern::Tarvo::Db::Prof3Msg
