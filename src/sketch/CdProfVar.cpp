// The 2D sketch's numbered variables (method 27): a negative number reads,
// a positive one writes; the plain fields by a table, the settings and
// the values the sketch editor follows by their own rules.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "sketch/CdProfMsgInt.h"
#include "sketch/CdSketchVar.h"
#include "common/DbCallbacks.h"
#include "core/JkTime.h"
#include "dimeval/DimUnit.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispGrid.h"
#include "display/CdVuPnt.h"
#include "geom/GeomTol.h"
#include "om/OmMethods.h"
#include "pick/CdWiInput.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db::ProfMsg;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;
namespace SketchVar = Halvern::Tarvo::Db::SketchVar;

namespace {

using SketchVar::Kind;
using SketchVar::Var;
using SketchVar::Write;

// Each row gives a variable's number, the width of its field, the field's offset in the record and
// the rule for writing it. Variable searches this table before it calls Special, so a number added
// here hides a case of the same number there. A row with Write::None serves reads; a write of it
// passes on to Special, which does not know it. Numbers 84 and 103 share one field.
constexpr Var kVars[] = {
    {9, Kind::Byte, offsetof(R, constrMode), Write::Touch},
    {14, Kind::Word, offsetof(R, linkStr), Write::Touch},
    {17, Kind::Byte, offsetof(R, var17), Write::Changed},
    {29, Kind::Word, offsetof(R, bgObj), Write::PlainChanged},
    {35, Kind::Word, offsetof(R, tRegen), Write::Touch},
    {37, Kind::Byte, offsetof(R, active), Write::Touch},
    {42, Kind::Word, offsetof(R, refGrp), Write::Touch},
    {48, Kind::Word, offsetof(R, var48), Write::NoTouch},
    {50, Kind::Byte, offsetof(R, var50), Write::Touch},
    {61, Kind::Byte, offsetof(R, var61), Write::Changed},
    {81, Kind::Byte, offsetof(R, suppressed), Write::Changed},
    {84, Kind::Word, offsetof(R, version), Write::Touch},
    {103, Kind::Word, offsetof(R, version), Write::Touch},
    {94, Kind::Word, offsetof(R, dimGrp), Write::Touch},
    {100, Kind::Word, offsetof(R, geomGrp), Write::Touch},
    {104, Kind::Byte, offsetof(R, var104), Write::Changed},
    {118, Kind::Word, offsetof(R, eqn), Write::None},
    {130, Kind::Byte, offsetof(R, reowned), Write::Changed},
    {132, Kind::Byte, offsetof(R, var132), Write::Touch},
    {180, Kind::Byte, offsetof(R, blockFlag), Write::Changed},
    {219, Kind::Word, offsetof(R, pntGrp), Write::None},
    {231, Kind::Word, offsetof(R, modCnt), Write::Plain},
    {239, Kind::Word, offsetof(R, mat), Write::Touch},
    {277, Kind::Word, offsetof(R, cnsGrp), Write::Touch},
    {278, Kind::Word, offsetof(R, txtGrp), Write::Touch},
    {279, Kind::Word, offsetof(R, dtmGrp), Write::Touch},
    {319, Kind::Byte, offsetof(R, var319), Write::NoTouch},
    {335, Kind::Word, offsetof(R, tacGrp), Write::Touch},
    {345, Kind::Word, offsetof(R, dimGrp2), Write::Touch},
    {352, Kind::Byte, offsetof(R, var352), Write::Changed},
    {363, Kind::Word, offsetof(R, blkGrp), Write::Touch},
    {364, Kind::Word, offsetof(R, blkGrp2), Write::None},
};

constexpr double kTolChange = 0.0001;    // a tolerance nearer than this is kept
constexpr uint8_t kSettingsKept = 0x1e;  // bits 1 to 4 survive a write of variable 218
constexpr uint8_t kStateNoDisp = 0x04;   // state bit 2
constexpr uint8_t kStateBit3 = 0x08;     // state bit 3
constexpr int kRedrawErase = 2;          // the display's redraw word while the old grid is erased
constexpr int kRedrawDraw = 1;

// The view's reference point by activation's rule: the sketch's own unless
// the display's space reference point is in use.
int SetViewRefPoint(const R& r) {
  if (diIsSpcRefPnt()) return CdVuPntSet(nullptr);
  return CdVuPntSet(r.refPnt);
}

// The unit made current for an active sketch, as on activation.
void ApplyUnit(int unit) {
  // The conversion is chosen first, because the next line hands on the factor and name found in
  // JgCfLin.
  CdCfSetLin(unit);
  dmUnitSet(unit, JgCfLin.factor, JgCfLin.name, 1.0);
}

// A settings bit variable: read as "not bit", written "below 1 sets the bit"
// (always touching).
int SettingBit(JsObjHandle* h, bool read, void* value, uint8_t bit) {
  if (read) {
    *static_cast<uint8_t*>(value) = (SkRec(h)->settings & bit) ? 0 : 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  const int v = *static_cast<const uint8_t*>(value);
  R* r = SkRec(h);
  r->settings = static_cast<uint8_t>(v < 1 ? (r->settings | bit) : (r->settings & ~bit));
  return 0;
}

int Special(JsObjHandle* h, int number, bool read, void* value, bool* known) {
  *known = true;
  // Used only up to the first touch in a case: r serves reads and comparisons, and each write goes
  // through a fresh SkRec(h), so that no pointer from before the touch is relied on.
  R* r = SkRec(h);
  switch (number) {
    case 1: {  // grid spacing
      auto* d = static_cast<double*>(value);
      if (read) {
        *d = r->gridSpc;
        return 0;
      }
      // A change within the point tolerance counts as none: nothing is touched or redrawn.
      if (std::fabs(*d - r->gridSpc) <= JgTolPoint) return 0;
      // Kept before the write, as the old grid is erased by drawing it again with its old spacing.
      const double old = r->gridSpc;
      if (Touch(h) != 0) return 1;
      SkRec(h)->gridSpc = *d;
      // An inactive sketch just stores the value; the global value and the grid on screen are left
      // alone.
      if (!SkRec(h)->active) return 0;
      CdDblGlobalSet(*d);
      if (SkRec(h)->gridStyle != 0 && CdTargIdx() == h->idx) {
        YeDispPubVars* dv = YeDispPubVars::get(nullptr);
        // The display's redraw word is borrowed for two passes, first the old grid in erase mode,
        // then the new one if that worked, and is put back on failure too.
        const int32_t saved = dv->redraw;
        dv->redraw = kRedrawErase;
        int st = CdDispGridDraw(SkRec(h)->gridStyle, old);
        dv->redraw = kRedrawDraw;
        if (st == 0) st = CdDispGridDraw(SkRec(h)->gridStyle, *d);
        dv->redraw = saved;
        return st != 0 ? 1 : 0;
      }
      return 0;
    }
    case 6: {  // length unit
      auto* b = static_cast<uint8_t*>(value);
      if (read) {
        *b = r->unit;
        return 0;
      }
      if (*b == r->unit) return 0;
      if (Touch(h) != 0) return 1;
      SkRec(h)->unit = *b;
      if (SkRec(h)->active) ApplyUnit(*b);
      return 0;
    }
    case 10: {  // tolerance
      auto* d = static_cast<double*>(value);
      if (read) {
        *d = r->tol;
        return 0;
      }
      if (std::fabs(*d - r->tol) <= kTolChange) return 0;
      if (Touch(h) != 0) return 1;
      SkRec(h)->tol = *d;
      SkRec(h)->tMod = JkTime();
      // For an active sketch the global tolerance follows, which is also the threshold variable 1
      // uses to judge a change of grid spacing.
      if (SkRec(h)->active) JgTolPoint = *d;
      return 0;
    }
    case 11: {  // reference point
      auto* p = static_cast<double*>(value);
      if (read) {
        for (int k = 0; k < 3; ++k) p[k] = r->refPnt[k];
        return 0;
      }
      if (Touch(h) != 0) return 1;
      for (int k = 0; k < 3; ++k) SkRec(h)->refPnt[k] = p[k];
      // The view takes the point when the sketch is active, and also for an inactive one while the
      // view has a reference point set.
      if (SkRec(h)->active || diIsVuRefPntSet()) return SetViewRefPoint(*SkRec(h)) != 0 ? 1 : 0;
      return 0;
    }
    case 39: {  // double 136
      auto* d = static_cast<double*>(value);
      if (read) {
        *d = r->var39;
        return 0;
      }
      if (Touch(h) != 0) return 1;
      SkRec(h)->var39 = *d;
      SkRec(h)->tMod = JkTime();
      return 0;
    }
    case 55: {  // the text
      auto* t = static_cast<char*>(value);
      if (read) {
        // Copies the whole field, so the caller's buffer must hold at least sizeof r->text bytes.
        std::memcpy(t, r->text, sizeof r->text);
        return 0;
      }
      if (std::strncmp(t, r->text, sizeof r->text) == 0) return 0;
      // The handle is brought up to date after PlainTouch, before SkRec goes through it for the
      // write.
      if (PlainTouch(h) != 0 || OmUpdHandle(h) != 0) return 1;
      // A text that is too long is cut: one byte of the field is kept for the terminator written
      // next.
      std::strncpy(SkRec(h)->text, t, sizeof SkRec(h)->text - 1);
      SkRec(h)->text[sizeof SkRec(h)->text - 1] = 0;
      return 0;
    }
    case 75:
      // Read-only: a write breaks out of the switch and is answered as an unknown number.
      if (!read) break;
      return SketchVar::Derived(*SkRec(h), Bin(), 0, static_cast<int32_t*>(value));
    case 134: {  // word 344, 0 read as -1
      auto* w = static_cast<int32_t*>(value);
      if (read) {
        *w = r->var134 == 0 ? -1 : r->var134;
        return 0;
      }
      if (PlainTouch(h) != 0 || OmUpdHandle(h) != 0) return 1;
      SkRec(h)->var134 = *w;
      return 0;
    }
    case 172:  // the display background
      if (read) {
        std::memcpy(value, &r->bg, sizeof r->bg);
        return 0;
      }
      if (Touch(h) != 0) return 1;
      std::memcpy(&SkRec(h)->bg, value, sizeof SkRec(h)->bg);
      return 0;
    case 218: {  // settings flags
      auto* b = static_cast<uint8_t*>(value);
      if (read) {
        *b = r->settings & kCdProfSolveOff;
        return 0;
      }
      if (Touch(h) != 0) return 1;
      // Bits 1 to 4 stay as stored and the others are replaced by the caller's: stored 0x46 with
      // 0x21 written gives 0x06 | 0x21 = 0x27, so the old bit 6 is gone.
      SkRec(h)->settings = static_cast<uint8_t>((SkRec(h)->settings & kSettingsKept) | (*b & ~kSettingsKept));
      return 0;
    }
    case 228: {  // not state bit 2
      auto* b = static_cast<uint8_t*>(value);
      const uint8_t now = (r->state & kStateNoDisp) ? 0 : 1;
      if (read) {
        *b = now;
        return 0;
      }
      // Any non-zero byte counts as 1, so writing 7 over a state that reads 1 changes nothing.
      if ((*b ? 1 : 0) == now) return 0;
      if (Touch(h) != 0) return 1;
      SkRec(h)->state = static_cast<uint8_t>(*b ? (SkRec(h)->state & ~kStateNoDisp) : (SkRec(h)->state | kStateNoDisp));
      return 0;
    }
    case 265: return SettingBit(h, read, value, kCdProfAutoConOff);
    case 266: return SettingBit(h, read, value, kCdProfAutoDimOff);
    case 346: return SettingBit(h, read, value, kCdProfWeakDimOff);
    case 358:
      if (!read) break;
      *static_cast<uint8_t*>(value) = (r->state & SketchMsg::kPerCfg) ? 1 : 0;
      return 0;
    case 385:
      if (!read) break;
      *static_cast<uint8_t*>(value) = (r->state & kStateBit3) ? 1 : 0;
      return 0;
    default: break;
  }
  *known = false;
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::ProfMsg {

int Variable(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "2D sketch method 27");
  // The sign carries the direction and the size the number: -10 reads variable 10, 10 writes it. A
  // 0 counts as a write of an unknown number.
  const int number = *code < 0 ? -*code : *code;
  const bool read = *code < 0;
  void* value = reinterpret_cast<void*>(msg->arg2);
  for (const Var& v : kVars) {
    if (v.number != number || (!read && v.write == Write::None)) continue;
    if (!value) return DbErrLog(kDbErrNullArg, "2D sketch method 27");
    return read ? SketchVar::Read(h, v, value) : SketchVar::Store<Touch, PlainTouch>(h, v, value);
  }
  if (!value && number != 0) {
    bool listed = false;
    // Must name the same numbers as the cases of Special. A case missing here would answer a null
    // value with *code = 0 instead of the error.
    for (int n : {1, 6, 10, 11, 39, 55, 75, 134, 172, 218, 228, 265, 266, 346, 358, 385})
      listed = listed || n == number;
    if (listed) return DbErrLog(kDbErrNullArg, "2D sketch method 27");
  }
  bool known = false;
  // The cases of Special go through value without a test, so it is called only with a non-null
  // one.
  const int st = value ? Special(h, number, read, value, &known) : 0;
  // A zeroed code tells the sender that the number was not handled; the status stays 0, so this is
  // no failure.
  if (!known) *code = 0;
  return st;
}

}  // namespace Halvern::Tarvo::Db::ProfMsg
