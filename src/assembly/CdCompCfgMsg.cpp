// The configuration message 125 of a component: deleting, saving, loading
// and copying the class-303 record of a configuration, and dropping all of
// them.
#include <cmath>

#include "access/CdCfgDataMsg.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEqInh.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "settings/CdExprEval.h"

using namespace Halvern::Tarvo::Db::Assy;
using namespace Halvern::Tarvo::Db::CompCfg;

namespace {

// Operation 2: the live values into the record of cfg.
int SaveLive(JsObjBin* bin, JsObjHandle* h, int cfg) {
  const R* r = static_cast<const R*>(h->obj->record);
  const int found = r->cfgGrp >= 1 ? FindIn(bin, r->cfgGrp, cfg) : -1;
  if (found < 1) return CdCompCfgPositionDataSet(h, cfg);
  // Must live until UpdateRec has run, because the expression pointer in the sources can point
  // into this buffer.
  char eq[kExprCap];
  Src all = OwnValues(h, eq);
  Src s;
  // Only the kinds flagged on the component are copied from all to s. With just kCdCompCfgSupp
  // set, s.partState and s.colour stay false and the record keeps its own part state and colour.
  const uint8_t flags = r->cfgFlags;
  if (flags & kCdCompCfgSupp) {
    s.supp = true;
    s.suppState = all.suppState;
    s.expr = all.expr;
  }
  if (flags & kCdCompCfgPartCfg) {
    s.partState = true;
    s.state = all.state;
  }
  if (flags & kCdCompCfgColour) {
    s.colour = true;
    s.colourValue = all.colourValue;
  }
  JsObjHandle rh{};
  if (!Cfg(bin, found, &rh) || UpdateRec(bin, &rh, s) != 0) return 1;
  // The position has no flag: it is written at each save into an existing record.
  return PutPosition(bin, h, found);
}

// Operation 3: the record of cfg applied to the component.
int LoadRec(JsObjBin* bin, JsObjHandle* h, int cfg) {
  const R* r = static_cast<const R*>(h->obj->record);
  const int found = r->cfgGrp >= 1 ? FindIn(bin, r->cfgGrp, cfg) : -1;
  // A configuration without a record counts as success and leaves the component as it is.
  if (found < 1) return 0;
  JsObjHandle rh{};
  if (!Cfg(bin, found, &rh)) return 1;
  CdCompCfgData d{};
  ReadRec(bin, &rh, &d);
  // The kinds the component carries data of (the bits of 218), as the save
  // writes them; the position whenever the record has one.
  const uint8_t flags = r->cfgFlags;
  // The expression is copied into a local buffer before the component is changed, so the steps
  // below do not depend on the pointer that ReadRec gave. It stays empty when the record has none.
  char expr[kExprCap] = {};
  if (d.expr) JkStrCpy(expr, d.expr, kExprCap);
  // A stored expression takes precedence over the stored state: the state is then computed from
  // the text and d.supp is not used.
  if ((flags & kCdCompCfgSupp) && expr[0]) {
    if (CdObjInhEqSet(h, expr) != 0) return 1;
    double value = 0.0;
    int constant = 0;
    if (CdEvalNum(0, expr, &value, &constant) != 0) return 1;
    // Rounds the result to a switch, with the sign ignored: 1.0 and -1.0 give 1, while 0.5 gives 0
    // because the comparison is strict.
    const int32_t supp = std::fabs(value) > 0.5 ? 1 : 0;
    if (CdObjVarSet(h, kVarSuppressed, &supp) != 0 || CdObjVarSet(h, kVarSuppressedEq, &supp) != 0) return 1;
  } else if (flags & kCdCompCfgSupp) {
    // Without an expression the stored state goes into both variables, so the plain one and the
    // equation-driven one agree.
    const int32_t supp = d.supp;
    if (CdObjVarSet(h, kVarSuppressed, &supp) != 0 || CdObjVarSet(h, kVarSuppressedEq, &supp) != 0) return 1;
  }
  // The setters above may have changed the object, so the handle is refreshed, and from here on
  // the record is read through it and no longer through r.
  if (OmUpdHandle_Bin(BinOf(bin), h) != 0) return 1;
  // A negative part state in the record means none was stored and leaves the component's own. An
  // equal value is skipped too, so the component is not marked changed for nothing.
  if ((flags & kCdCompCfgPartCfg) && d.partState >= 0 &&
      static_cast<const R*>(h->obj->record)->partState != d.partState) {
    if (Touch(bin, h) != 0) return 1;
    static_cast<R*>(h->obj->record)->partState = d.partState;
  }
  // Joins the two stored parts into 24 bits: low 0x2211 and high 0x33 give 0x332211.
  const int colour = d.colourLow | (d.colourHigh << 16);
  if ((flags & kCdCompCfgColour) && ColourOf(static_cast<const R*>(h->obj->record)) != colour) {
    if (Touch(bin, h) != 0) return 1;
    PutColour(static_cast<R*>(h->obj->record), colour);
  }
  if (d.hasPos && CdObjSetMat(h, &d.pos) != 0) return 1;
  return 0;
}

// Operation 4: the values of configuration a (or the live ones) into b.
int CopyCfg(JsObjBin* bin, JsObjHandle* h, const JsCfgDataMsg& m) {
  const R* r = static_cast<const R*>(h->obj->record);
  // Both buffers stand at function level because s.expr can point into them until UpdateRec or
  // MakeRec has used it.
  char eq[kExprCap] = {};
  char srcExpr[kExprCap] = {};
  Src s;
  JsMat3 pos = JgIdentMat3;
  bool hasPos = false;
  if (m.useCurrent) {
    s = OwnValues(h, eq);
    // A component whose matrix cannot be read is no error here; its position is just left out of
    // the copy.
    hasPos = CdObjGetMat2(h, &pos) == 0;
  } else {
    const int a = r->cfgGrp >= 1 ? FindIn(bin, r->cfgGrp, m.idA) : -1;
    // With no source record there is nothing to copy, and the target is neither made nor changed.
    if (a < 1) return 0;
    JsObjHandle ah{};
    if (!Cfg(bin, a, &ah)) return 1;
    CdCompCfgData d{};
    ReadRec(bin, &ah, &d);
    if (d.expr) JkStrCpy(srcExpr, d.expr, kExprCap);
    s.supp = s.partState = s.colour = true;
    s.suppState = d.supp;
    s.expr = srcExpr;
    s.state = d.partState;
    s.colourValue = d.colourLow | (d.colourHigh << 16);
    hasPos = d.hasPos != 0;
    pos = d.pos;
  }
  // Refreshed before the target is looked up, so that r and its group head are current.
  if (OmUpdHandle_Bin(BinOf(bin), h) != 0) return 1;
  r = static_cast<const R*>(h->obj->record);
  const int b = r->cfgGrp >= 1 ? FindIn(bin, r->cfgGrp, m.idB) : -1;
  int target = b;
  if (b >= 1) {
    // An existing target takes only the kinds flagged on the component, as in a save. A new one
    // gets s whole through MakeRec.
    Src k;
    if (r->cfgFlags & kCdCompCfgSupp) {
      k.supp = true;
      k.suppState = s.suppState;
      k.expr = s.expr;
    }
    if (r->cfgFlags & kCdCompCfgPartCfg) {
      k.partState = true;
      k.state = s.state;
    }
    if (r->cfgFlags & kCdCompCfgColour) {
      k.colour = true;
      k.colourValue = s.colourValue;
    }
    JsObjHandle bh{};
    if (!Cfg(bin, b, &bh) || UpdateRec(bin, &bh, k) != 0) return 1;
  } else {
    // A missing target is made only on request; otherwise the copy ends as a success without
    // effect.
    if (!m.create) return 0;
    if (MakeRec(bin, h, m.idB, s, &target) != 0) return 1;
  }
  if (!hasPos) return 0;
  // The target is opened anew by its index, which serves both the updated record and the one
  // MakeRec has just made.
  JsObjHandle th{};
  if (!Cfg(bin, target, &th)) return 1;
  return CdObjSetMat(&th, &pos) != 0 ? 1 : 0;
}

// Operation 1: the record of cfg deleted.
int DeleteRec(JsObjBin* bin, JsObjHandle* h, int cfg) {
  const R* r = static_cast<const R*>(h->obj->record);
  const int found = r->cfgGrp >= 1 ? FindIn(bin, r->cfgGrp, cfg) : -1;
  // Deleting a configuration that has no record succeeds, so the operation can be repeated.
  if (found < 1) return 0;
  if (Touch(bin, h) != 0) return 1;
  JsObjHandle owner{h->idx, nullptr, 0};
  JsObjHandle member{found, nullptr, 0};
  // The group head is passed by address, and that address is taken from the record after the
  // touch, not from the earlier r.
  return OmGrpDelFrom(&owner, &member, &static_cast<R*>(h->obj->record)->cfgGrp) != 0 ? 1 : 0;
}

}  // namespace

int CdCompCfgMsg(JsObjHandle* h, JsObjMsg* msg) {
  return Guard("CdCompCfgMsg", [&] {
    const auto* m = msg ? reinterpret_cast<const JsCfgDataMsg*>(msg->arg1) : nullptr;
    if (!m) return DbErrLog(kDbErrNullArg, "CdCompCfgMsg");
    // The null bin stands for the active bin, here and in the operations below. A handle that is
    // no component ends the message before an operation casts its record.
    if (!Comp(nullptr, h)) return 1;
    switch (m->op) {
      case kCfgDataOpDelete: return DeleteRec(nullptr, h, m->idA);
      case kCfgDataOpSave: return SaveLive(nullptr, h, m->idA);
      case kCfgDataOpLoad: return LoadRec(nullptr, h, m->idA);
      // The copy takes the whole message since it needs both configuration ids and the two
      // switches useCurrent and create; the three operations above need only idA.
      case kCfgDataOpCopy: return CopyCfg(nullptr, h, *m);
      case kCfgDataOpDropAll: return CdCompCfgDataClear(h);
      default: return DbErrLog(kDbErrBadArg, "CdCompCfgMsg: operation code");
    }
  });
}
