// The sheet class (90): the stored size by revision, the upgrade of older
// records, the search handler, the sheet's variables (message 27) and the
// registration.
#include <cmath>
#include <cstring>

#include "access/CdObjVar.h"
#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "dimeval/DimUnit.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispGrid.h"
#include "display/CdVuPnt.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdWiInput.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetMsg.h"
#include "sheet/CdVarField.h"

namespace SV = Halvern::Tarvo::Db::SheetVar;

namespace {

using R = JsSheet;
// Defines how the object manager handles a sheet: the record's size at each revision, the upgrade
// of an older record, and reading and setting values by number. CdClass90Setup registers the
// handlers, which the object manager then calls. CdSheetRevise fills a new record through
// Relocate, rebuilds the name and lets Defaults supply what the old revision lacked. VarMsg
// forwards some variables to the active drawing and gives others to setters such as VarScale,
// which touch the sheet before writing and also update the library's current settings if the sheet
// is active.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kNameRevision = 6;  // from: the name at 0 is a name-table entry
// A new scale this close to the stored one counts as unchanged, and the sheet is not even touched.
constexpr double kScaleTol = 1e-12;
constexpr double kExtTol = 0.1;
constexpr double kTolTol = 0.0001;
constexpr int kDrawOpDraw = 1;
constexpr int kDrawOpErase = 2;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return SV::Rec<R>(h); }

// --- stored sizes and the upgrade ---------------------------------------

int SizeOf(int rev) {
  if (rev <= 3) return kCdSheetSize0;
  if (rev == 4) return kCdSheetSize4;
  if (rev == 5) return kCdSheetSize5;
  // Revisions 6 to 8 share one size, so the size does not tell them apart; Defaults goes by the
  // revision number.
  if (rev <= 8) return kCdSheetSize6;
  return kSize;
}

// Answers by the record's own revision, because a record not yet upgraded still has its old
// length.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "sheet method 0");
  *size = SizeOf(h->obj->revision);
  return 0;
}

// The first offset belongs to the new layout, the second to the old. The buffers must not overlap,
// as memcpy does the copying.
void Move(uint8_t* to, int at, const uint8_t* old, int from, int n) {
  std::memcpy(to + at, old + from, static_cast<size_t>(n));
}

// Revisions 0 to 5: the name as text, the rest moved as its layout says.
void Relocate(int rev, const uint8_t* old, uint8_t* out) {
  if (rev >= 6) {
    Move(out, 0, old, 0, kCdSheetSize6);
    return;
  }
  // Bytes 0 to 31 are left out because they hold the name as text, from which CdSheetRevise makes
  // a name entry.
  Move(out, 32, old, 32, 304 - 32);
  if (rev <= 4) {
    Move(out, 304, old, 304, 400 - 304);
    // From here fields move up by 44 bytes: 400 goes to 444, and the level at 443 goes to 487. The
    // 8 bytes at 444 move by 46, to 490.
    Move(out, 444, old, 400, 4);   // the wire attribute word
    Move(out, 448, old, 404, 5);   // active, limits, construction, grid, layer number
    Move(out, 453, old, 409, 32);  // the layer name
    Move(out, 485, old, 441, 3);   // unit, flag, level
    Move(out, 490, old, 444, 8);
    if (rev == 4) Move(out, 504, old, 456, 288);
  } else {
    Move(out, 304, old, 304, 404 - 304);
    // Bytes 404 to 415 of the new layout get nothing from the old record and stay zero unless
    // Defaults sets them.
    Move(out, 416, old, 404, 28);
    Move(out, 444, old, 444, 488 - 444);
    Move(out, 490, old, 488, 8);
    Move(out, 504, old, 504, 288);
  }
}

// The tests add up: a revision 2 record keeps dmat, tat, htat and v3at and gets the values of all
// later lines. In an attribute field, -1 makes the next activation create the object. Has to run
// after Relocate, whose moves could overwrite these values.
void Defaults(int rev, R* r) {
  if (rev < 1) r->dmat = r->tat = r->htat = -1;
  if (rev < 2) r->v3at = -1;
  if (rev < 3) r->pat = -1;
  if (rev < 4) JkDispBgGet(&r->bg);
  if (rev < 5) r->tbat = -1;
  if (rev < 7) r->owned = r->activeDwg = r->dwgFolder = -1;
  if (rev < 8) r->massUnit = kCdSheetMassUnitOld;
  if (rev < 9) r->obj888 = -1;
}

// --- variables --------------------------------------------------------------

using Var = SV::Req;

int Touch(JsObjHandle* h) { return CdDocSheetTouch(JgOm, Bin(), 1, h); }

// The linear unit of the sheet made current with the scale.
int UnitsWithScale(int unit, double scale) {
  if (CdCfSetLin(unit) != 0) return 1;
  // Has to come before the multiplication, since it takes factor and scale separately. A refused
  // unit is not replaced by 0 here, as it is on activation; the call fails.
  if (dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, scale) != 0) return 1;
  JgCfLin.factor *= scale;
  return 0;
}

template <class T>
int ReadField(const Var& v, const T& field) {
  return SV::Read(v, field);
}
template <class T>
int WriteField(const Var& v, T R::*field) {
  return SV::Write<R, Touch>(v, field);
}
template <class T>
int Plain(const Var& v, T R::*field) {
  return SV::Plain<R, Touch>(v, field);
}

double Dbl(const Var& v, int k = 0) { return static_cast<const double*>(v.arg)[k]; }

int VarGridSpc(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->gridSpc);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const double old = Rec(v.h)->gridSpc, now = Dbl(v);
  // Written as a negated comparison, so a NaN counts as no change and is not stored. The measure
  // is the library's current point tolerance, not this sheet's tol.
  if (!(std::fabs(now - old) > JgTolPoint)) return 0;
  if (Touch(v.h) != 0) return 1;
  R* r = Rec(v.h);
  if (r->active) {
    CdDblGlobalSet(now);
    if (r->gridStyle != 0 && CdTargActivate() == 0) {
      YeDispPubVars* dv = YeDispPubVars::get(nullptr);
      // The extents are regrouped for the grid call: elements 0 and 2 first, then 1 and 3.
      const double box[4] = {r->ext[0], r->ext[2], r->ext[1], r->ext[3]};
      // The old grid is erased at its old spacing before the new one is drawn; the other way
      // round, the erasing would also take lines that both grids share.
      dv->drawOp = kDrawOpErase;
      CdDispGridDraw2(box, r->gridStyle, old);
      dv->drawOp = kDrawOpDraw;
      CdDispGridDraw2(box, r->gridStyle, now);
    }
  }
  Rec(v.h)->gridSpc = now;
  return 0;
}

int VarScale(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->scale);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const double now = Dbl(v);
  if (!(std::fabs(now - Rec(v.h)->scale) > kScaleTol)) return 0;
  if (Touch(v.h) != 0) return 1;
  R* r = Rec(v.h);
  r->scale = now;
  // Reached only without an active drawing, since VarMsg forwards the scale otherwise. An inactive
  // sheet just stores it, and activation applies it later.
  return r->active ? UnitsWithScale(r->unit, now) : 0;
}

int VarSizeName(const Var& v) {
  return SV::Text<R, Touch>(
      v, [](R* r) { return r->sizeName; }, static_cast<int>(sizeof(R::sizeName)));
}

int VarUnit(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->unit);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const uint8_t now = *static_cast<const uint8_t*>(v.arg);
  if (now == Rec(v.h)->unit) return 0;
  if (Touch(v.h) != 0) return 1;
  R* r = Rec(v.h);
  r->unit = now;
  if (!r->active) return 0;
  double scale = r->scale;
  // The unit is not a forwarded variable, so the drawing is asked for its scale here. If that
  // fails the sheet's own is assigned again, in case the call wrote to scale.
  if (r->activeDwg >= 1 && CdObjVarGetIdx(r->activeDwg, kCdDwgVarScale, &scale) != 0) scale = r->scale;
  return UnitsWithScale(now, scale);
}

int VarTol(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->tol);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const double now = Dbl(v);
  // A change from 0.01 to 0.01005 is only 0.00005 and is ignored; a change from 0.01 to 0.02 is
  // stored.
  if (!(std::fabs(now - Rec(v.h)->tol) > kTolTol)) return 0;
  if (Touch(v.h) != 0) return 1;
  R* r = Rec(v.h);
  r->tol = now;
  r->tMod = JkTime();
  if (r->active) JgTolPoint = now;
  return 0;
}

int VarViewPnt(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->viewPnt);
  if (WriteField(v, &R::viewPnt) != 0) return 1;
  CdVuPntSet(nullptr);
  return 0;
}

// The sheet text marks the sheet changed through the object manager
// directly (the net word stays).
int TouchPlain(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

int VarText(const Var& v) {
  // A damaged record may fill the field without its end.
  if (v.read) Rec(v.h)->text[kCdSheetTextBytes - 1] = 0;
  return SV::Text<R, TouchPlain>(
      v, [](R* r) { return r->text; }, kCdSheetTextBytes);
}

int VarOwned(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->owned);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const int32_t now = *static_cast<const int32_t*>(v.arg);
  if (Touch(v.h) != 0) return 1;
  // Only a former object that is not the new one goes.
  const int32_t old = Rec(v.h)->owned;
  // Deleted before the field is overwritten, so after a failed deletion the field still names the
  // old object. Setting the same index deletes nothing; setting -1 removes the old object without
  // a successor.
  if (old >= 1 && old != now && OmDocObjDelIdx(JgOm, Bin(), old) != 0) return 1;
  Rec(v.h)->owned = now;
  return 0;
}

int VarMassUnit(const Var& v) {
  if (v.read) return ReadField(v, Rec(v.h)->massUnit);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const uint8_t now = *static_cast<const uint8_t*>(v.arg);
  if (now == Rec(v.h)->massUnit) return 0;
  if (Touch(v.h) != 0) return 1;
  Rec(v.h)->massUnit = now;
  // Only an active sheet's unit is made current at once; otherwise activation does it from the
  // record.
  return Rec(v.h)->active ? CdCfSetMass(now) : 0;
}

// These variables go to the active drawing while the sheet has one, for reading and writing alike.
// Without one VarMsg handles them itself, except kCdSheetVarExtra, which has no case there and
// ends as unknown.
bool Forwarded(int n) {
  switch (n) {
    case kCdSheetVarScale:
    case kCdSheetVarSizeName:
    case kCdSheetVarExtents:
    case kCdSheetVarGridOrg:
    case kCdSheetVarViewPnt:
    case kCdSheetVarViewGrp:
    case kCdSheetVarTblGrp:
    case kCdSheetVarExtra: return true;
    default: return false;
  }
}

// The sign of the code gives the direction: -n reads variable n, n writes it, and arg2 is the
// buffer for both. Neither h nor msg is checked here; the method is registered through
// CdSheetGuarded.
int VarMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "sheet method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  const int32_t dwg = Rec(h)->activeDwg;
  if (Forwarded(n) && dwg >= 1) return OmDocObjMsgIdx(JgOm, Bin(), dwg, msg);
  const Var v{h, read, reinterpret_cast<void*>(msg->arg2)};
  switch (n) {
    case kCdSheetVarGridSpc: return VarGridSpc(v);
    case kCdSheetVarScale: return VarScale(v);
    case kCdSheetVarSizeName: return VarSizeName(v);
    case kCdSheetVarExtents: return SV::Box<R, Touch>(v, &R::ext, kExtTol, &R::active);
    case kCdSheetVarGridOrg: return SV::Origin<R, Touch>(v, &R::gridOrg, &R::active);
    case kCdSheetVarUnit: return VarUnit(v);
    case kCdSheetVarConstruct: return Plain(v, &R::construct);
    case kCdSheetVarTol: return VarTol(v);
    case kCdSheetVarViewPnt: return VarViewPnt(v);
    case kCdSheetVarActive: return Plain(v, &R::active);
    case kCdSheetVarText: return VarText(v);
    case kCdSheetVarViewGrp: return Plain(v, &R::viewGrp);
    case kCdSheetVarLayerGrp: return Plain(v, &R::layerGrp);
    case kCdSheetVarDimGrp:
      // Can only be read: a write goes on to the end, where the code is set to 0.
      if (read) return ReadField(v, Rec(h)->dimGrp);
      break;
    case kCdSheetVarVersion: return Plain(v, &R::version);
    case kCdSheetVarObjIdx: return Plain(v, &R::objIdx);
    case kCdSheetVarVerTime: return Plain(v, &R::tVersion);
    case kCdSheetVarBg: return Plain(v, &R::bg);
    case kCdSheetVarActDwg: return Plain(v, &R::activeDwg);
    case kCdSheetVarDwgFolder: return Plain(v, &R::dwgFolder);
    case kCdSheetVarTblGrp: return Plain(v, &R::tblGrp);
    case kCdSheetVarOwned: return VarOwned(v);
    case kCdSheetVarProjMethod: return Plain(v, &R::projMethod);
    case kCdSheetVarMassUnit: return VarMassUnit(v);
    default: break;
  }
  *code = 0;  // a number the sheet does not know
  return 0;
}

}  // namespace

// Answers a key straight from the stored record, which may still have an old revision, so fields
// are checked against its size first. If the record is too short, the result is 0 and out keeps
// what the caller put there.
int CdSheetSearch(JsOmObj* head, const char* key, void* out) {
  if (!head || !key || !out) return DbErrLog(kDbErrNullArg, "CdSheetSearch");
  const auto* rec = static_cast<const uint8_t*>(head->record);
  auto has = [&](int off, int n) { return rec && head->size >= off + n; };
  if (std::strcmp(key, "name") == 0) {
    if (!has(0, kCdSheetNameBytes)) return 0;
    if (head->revision < kNameRevision) {
      std::memcpy(out, rec, kCdSheetNameBytes);
    } else {
      // Copied to a local because the bytes of rec need not be aligned for a JsOmName.
      JsOmName n{};
      std::memcpy(&n, rec, sizeof(n));
      JkStrCpy(static_cast<char*>(out), OmNameGet(&n), kCdSheetNameBytes);
    }
    return 0;
  }
  if (std::strcmp(key, "idx_notes") == 0) {
    if (has(offsetof(R, notes), 4)) std::memcpy(out, rec + offsetof(R, notes), 4);
    return 0;
  }
  // Answered with 1 for every sheet, without reading the record.
  if (std::strcmp(key, "is_root") == 0) {
    const int32_t one = 1;
    std::memcpy(out, &one, sizeof(one));
    return 0;
  }
  return kCdSheetSearchNoKey;
}

// Builds a new record while head keeps the old one, so a failure before DbReviseEnd leaves the
// sheet as it was. Records of the current or a later revision are left alone.
int CdSheetRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdSheetRevise");
  const int rev = head->revision;
  if (rev >= kCdSheetRevision) return 0;
  const int oldSize = SizeOf(rev);
  // Relocate copies by fixed offsets, so a record shorter than its revision requires must be
  // refused first.
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdSheetRevise: short record");
  try {
    int size = 0;
    void* rec = nullptr;
    if (OmLblRevise(head, oldSize, kSize, &size, &rec) != 0 || !rec) return 1;
    // Relocate leaves gaps, such as bytes 488 and 489 for revisions below 6, and these must read
    // as zero.
    std::memset(rec, 0, static_cast<size_t>(kSize));
    const auto* old = static_cast<const uint8_t*>(head->record);
    R* r = static_cast<R*>(rec);
    Relocate(rev, old, static_cast<uint8_t*>(rec));
    if (rev < kNameRevision) {
      // These revisions keep the name as text.
      char text[kCdSheetNameBytes + 1] = {};
      // The extra byte of text stays zero, so a name that fills all its bytes still ends.
      std::memcpy(text, old, kCdSheetNameBytes);
      r->name = JsOmName{};
      if (text[0] && OmNameModify(JgOm, head->bin, &r->name, text) != 0) {
        OmMemFree(kSize, &rec);
        return 1;
      }
    }
    Defaults(rev, r);
    DbReviseEnd(head, oldSize, rec, kSize, kCdSheetRevision);
    // Read through head again rather than r, because DbReviseEnd settles which record the head
    // holds.
    JsOmName* name = &static_cast<R*>(head->record)->name;
    if (!OmNameEmpty(name) && head->bin) OmNameUpdate(head->bin, name);
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetRevise");
  }
}

// A new revision takes more than new numbers here: SizeOf needs a step for the size it replaces,
// Defaults a line for added fields, and Relocate a change if fields move.
void CdClass90Setup() {
  constexpr int c = kCdSheetClass;
  OmSearchSet(c, CdSheetSearch);
  OmReviseSet(c, CdSheetRevise, kCdSheetRevision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodVar, CdSheetGuarded<VarMsg>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  CdSheetMsgSetup();
}
