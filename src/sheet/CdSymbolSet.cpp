// The symbol object: writing the symbol data record back, the state flag,
// the delete refusal of table circles, the traversal of a block symbol's
// entities and the conversion of old block references.
#include <cstring>
#include <string>
#include <vector>

#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "block/CdBlock.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "display/CdObjDisp.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmIdxList.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "sheet/CdSymText.h"
#include "sheet/CdSymbol.h"
#include "sheet/CdSymbolInt.h"
#include "sheet/SheetGuard.h"

using namespace Halvern::Tarvo::Db::Sheet::Sym;
using Halvern::Tarvo::Db::Sheet::Guard;

namespace {

// The symbol's record worked on as a copy: objects made meanwhile may move
// the manager's headers, so the copy goes back into the record on every
// exit, the changes made before a failure with it.
struct Work {
  JsObjHandle* h;
  JsCdSymbolRec r;
  explicit Work(JsObjHandle* sym, const JsCdSymbolRec& rec) : h(sym), r(rec) {}
  ~Work() {
    if (OmUpdHandle(h) == 0)
      if (JsCdSymbolRec* rec = Rec(h)) *rec = r;
  }
};

int Text(int32_t* field, const char* text) {
  if (!text) return 1;
  if (*field >= 1) return OmDocStringMod(JgOm, Bin(), *field, text) != 0 ? 1 : 0;
  int idx = -1;
  if (OmStringCreate(text, 0, &idx) != 0) return 1;
  *field = idx;
  return 0;
}

// The text form packed and stored in the string at 16.
int TextForm(Work& w, const JsCdSym& d) {
  char* form = nullptr;
  int st = w.r.kind == kCdSymSurF
               ? CdSymSurfTextForm(kCdSymTextPack, nullptr, &form, const_cast<JsCdSymSurF*>(&d.u.surF))
               : CdSymWeldTextForm(kCdSymTextPack, nullptr, &form, const_cast<JsCdSymWeld*>(&d.u.weld));
  if (st == 0) st = Text(&w.r.text, form);
  JkMemFree(&form);
  return st;
}

// A new array object of count doubles in place of the old one (none when
// values is null). 1 when the old one cannot be deleted: then no new one
// is made, so that none is left unreferenced.
int Doubles(int32_t* field, int count, const double* values) {
  if (OmDocNetDelIdx(JgOm, Bin(), field, 0) != 0) return 1;
  if (!values || count < 1) return 0;
  int idx = -1;
  if (OmDocDoubleCreate(JgOm, Bin(), 0, count, values, &idx) != 0) return 1;
  *field = idx;
  return 0;
}

// The entries of the index list at *field replaced; a list is made when
// there is none.
int Entries(int32_t* field, int count, const int32_t* entries) {
  if (*field >= 1) {
    if (OmIdxListRemAll(*field) != 0) return 1;
  } else {
    int idx = -1;
    if (OmIdxListCreate(kCdSymbolIdxListKind, 0, &idx) != 0) return 1;
    *field = idx;
  }
  for (int i = 0; i < count; ++i)
    if (OmIdxListAdd(*field, entries[i], 1) != 0) return 1;
  return 0;
}

// The objects and label of the stored kind written from the data.
int SetKind(Work& w, const JsCdSym& d) {
  JsCdSymbolRec& r = w.r;
  switch (r.kind) {
    case kCdSymSurF: {
      r.styleId = d.styleId;
      if (const int st = TextForm(w, d); st != 0) return st;
      return d.u.surF.refWord > 0 && LabelSet(w.h, 1, &d.u.surF.refWord) != 0 ? 1 : 0;
    }
    case kCdSymWeld: {
      const JsCdSymWeld& g = d.u.weld;
      r.styleId = d.styleId;
      if (const int st = TextForm(w, d); st != 0) return st;
      // A list whose array could not be remade holds no points.
      if (g.jogCount > 0 && Doubles(&r.list1, g.jogCount * 2, g.jogs) != 0) {
        if (r.list1 < 1) r.list1Count = 0;
        return 1;
      }
      if (g.arrowCount > 0 && Doubles(&r.list2, g.arrowCount * 2, g.arrows) != 0) {
        if (r.list2 < 1) r.list2Count = 0;
        return 1;
      }
      return g.refWord > 0 && LabelSet(w.h, 1, &g.refWord) != 0 ? 1 : 0;
    }
    case kCdSymImage: return Text(&r.text, d.u.image.path);
    case kCdSymBead: {
      const JsCdSymBead& b = d.u.bead;
      const int n = b.curves ? b.curveCount : 0;
      if (Entries(&r.members, n, b.curves) != 0) return 1;
      r.styleId = d.styleId;
      if (Doubles(&r.values1, n, b.starts) != 0 || Doubles(&r.values2, n, b.ends) != 0) return 1;
      if (!b.curveIds || b.curveIds->count < 1) {
        OmDocNetDelIdx(JgOm, Bin(), &r.extraList, 0);
      } else {
        std::vector<int32_t> ids;
        if (ListWords(b.curveIds, &ids) != 0 || Entries(&r.extraList, b.curveIds->count, ids.data()) != 0) return 1;
      }
      if (b.labels) LabelSet(w.h, n, b.labels);
      return 0;
    }
    case kCdSymEndTt: {
      r.styleId = d.styleId;
      if (Entries(&r.members, 2, d.u.endTt.wires) != 0) return 1;
      LabelSet(w.h, 2, d.u.endTt.labels);
      return 0;
    }
    default: return 0;
  }
}

int Set(JsObjHandle* sym, const JsCdSym& d) {
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdSymbolSet: no bin");
  if (const int st = OmDocObjChkAndTouch(JgOm, bin, sym, kCdClsSymbol); st != 0) return st;
  const JsCdSymbolRec* rec = Rec(sym);
  if (!rec) return DbErrLog(kDbErrBadArg, "CdSymbolSet: short record");
  Work w(sym, *rec);
  w.r.state = d.dangling;
  PutFields(w.r.kind, d, w.r, false);
  if (const int st = SetKind(w, d); st != 0) return st;
  w.r.flags = static_cast<uint8_t>((w.r.flags & ~kCdSymbolFlagCommon) | (d.commonFlag ? kCdSymbolFlagCommon : 0));
  if (const int st = OmDocNetDelIdx(JgOm, bin, &w.r.matObj, 0); st != 0) return st;
  if (MatMake(d.placement, &w.r.matObj) != 0) return 1;
  CdObjZeroDisp(sym);  // what the class's display handler does not answer is no failure
  return 0;
}

// The symbol's record when sym is a symbol; null (nothing logged) else.
JsCdSymbolRec* SymRec(JsObjHandle* sym) {
  JsObjBin* bin = Bin();
  if (!bin || !sym || OmBinObjClass(bin, sym) != kCdClsSymbol || OmUpdHandle(sym) != 0) return nullptr;
  return Rec(sym);
}

int BlockToName(JsObjHandle* sym) {
  const JsCdSymbolRec* r = SymRec(sym);
  if (!r || r->kind != kCdSymBlock || r->blockObj == -1) return 0;
  JsObjHandle block{r->blockObj, nullptr, 0};
  const int cls = OmBinObjClass(Bin(), &block);
  if (cls != kCdClsBlock) {
    const char* name = cls >= 0 ? OmClassName(cls) : nullptr;
    JkErrLogNum(JkDbErrID(), kCdSymbolErrBlockRef, name && *name ? name : "none", 0);
    return 0;
  }
  int group = -1;
  if (CdBlockGetIdxObj(&block, &group) != 0) return 0;
  JsOmName name{};
  const int named = CdObjInqName(&block, &name);
  const char* got = named == 0 ? OmNameGet(&name) : nullptr;
  const std::string text = got ? got : "";
  if (OmDocObjChkAndTouch(JgOm, Bin(), sym, kCdClsSymbol) != 0 || !Rec(sym)) return 1;
  Work w(sym, *Rec(sym));
  w.r.members = group;
  const int st = named != 0 ? named : Text(&w.r.text, text.c_str());
  if (st != 0) return st;
  w.r.blockObj = -1;
  OmDocObjDel(JgOm, Bin(), &block);
  return 0;
}

}  // namespace

int CdSymbolSet(JsObjHandle* sym, const JsCdSym* data) {
  if (!sym || !data) return DbErrLog(kDbErrNullArg, "CdSymbolSet");
  return Guard("CdSymbolSet", [&] { return Set(sym, *data); });
}

int CdClass123FlagSet(JsObjHandle* sym, uint8_t state) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdClass123FlagSet");
  return Guard("CdClass123FlagSet", [&] {
    JsObjBin* bin = Bin();
    if (!bin || OmDocObjChkAndTouch(JgOm, bin, sym, kCdClsSymbol) != 0) return 1;
    JsCdSymbolRec* r = Rec(sym);
    if (!r) return DbErrLog(kDbErrBadArg, "CdClass123FlagSet: short record");
    r->state = state;
    CdObjZeroDisp(sym);
    return 0;
  });
}

int CdSymbolDelReject(JsObjHandle* sym) {
  return Guard("CdSymbolDelReject", [&] {
    const JsCdSymbolRec* r = SymRec(sym);
    if (!r || r->kind != kCdSymQuad || r->members < 1) return 0;
    JsObjHandle table{r->members, nullptr, 0};
    if (OmBinObjClass(Bin(), &table) != kCdClsDrawTable) return 0;
    uint8_t lock = 0;
    return CdObjVarGet(&table, kCdSymbolVarTableLock, &lock) == 0 && lock == 2 ? 1 : 0;
  });
}

int CdSymbolBlockToName(JsObjHandle* sym, void*) {
  return Guard("CdSymbolBlockToName", [&] { return BlockToName(sym); });
}

int CdSymbolTravObj(JsObjHandle* sym, void* msg) {
  return Guard("CdSymbolTravObj", [&] {
    if (!SymRec(sym) || BlockToName(sym) != 0) return 1;
    const JsCdSymbolRec* r = SymRec(sym);
    if (!r) return 1;
    return OmDocGrpMsgIdx(JgOm, Bin(), r->members, static_cast<JsObjMsg*>(msg));
  });
}
