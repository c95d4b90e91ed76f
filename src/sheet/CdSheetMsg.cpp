// The sheet class's small message handlers: dump, remap after a copy, the
// content nets, class name, index check, root rename, assembly-owned
// attributes, name, wire attribute, label search, modification and creation
// times, the net's dissolution, limits, geometry, path traversal, the flag
// byte, views and dimensions; and their registration. A sheet with an
// active drawing passes most of them on to it.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>

#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "assembly/CdAsmCtxLoad.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartMsg.h"
#include "settings/CdPrt.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/CdDrawingMsg.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetAct.h"
#include "sheet/CdSheetMsg.h"
#include "sheet/CdSheetTrav.h"

namespace {

using R = JsSheet;
constexpr int kLblDimsOnly = -77;  // a label search for dimensions only
constexpr int kViewDimAll = 1;     // message 96: views and dimensions
constexpr int kClsDmat = 109, kClsTat = 110, kClsHtat = 122, kClsV3at = 143;
constexpr int kMsgNetUpdate = 101;  // the update message sent over the net before it is dissolved
constexpr int kNetRecording = 1;    // a net object of this revision is dissolved with recording off
constexpr int kRenameInDoc = 1;     // the rename mode that names the document

// Messages 51, 52, 58, 88: the message's words.
constexpr int kMsgIsMod = 51, kMsgModTime = 52, kMsgCreTime = 58, kMsgFlagByte = 88;
constexpr int kMsgWireAt = 35, kMsgAsmAt = 24, kMsgRootRename = 16;

// Dump labels of the library's message file.
enum : int {
  kLblClass = 265,
  kLblName = 68,
  kLblText = 1236,
  kLblVersion = 647,
  kLblModTime = 192,
  kLblActDwg = 1799,
  kLblFolder = 1800,
  kLblHatch = 245,
  kLblLayerGrp = 236,
  kLblNotes = 286,
  kLblObjIdx = 1127,
  kLblLayer = 237,
  kLblDmat = 746,
  kLblPat = 1056,
  kLblGeom = 162,
  kLblDim = 163,
  kLblTextGrp = 165,
  kLblSym = 1755,
  kLblViews = 275,
  kLblGrpObj = 400,
  kLblEqn = 384,
  kLblTbl = 900,
  kLblTenth1 = 110,
  kLblTenth2 = 177,
  kLblV3at = 653,
  kLblOwned = 1827,
  kLblObj888 = 2526,
};

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
int Touch(JsObjHandle* h) { return CdDocSheetTouch(JgOm, Bin(), 1, h); }
int Group(int group, JsObjMsg* msg) { return group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0; }
int Obj(int idx, JsObjMsg* msg) { return idx >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), idx, msg) : 0; }
bool HasDrawing(const R& r) { return r.activeDwg >= 1; }
int Linked(JsObjHandle* h) {
  const int linked = h->obj->linkIdx;
  return linked >= 1 && linked != h->idx ? linked : -1;
}

// --- dump -----------------------------------------------------------------

void LayerLine(JsObjMsg* msg, const R& r) {
  char line[160];
  std::snprintf(line, sizeof line, "%s = %s (%d)", Label(kLblLayer), DbFieldText(r.layerName).c_str(), r.layerNum);
  CdPrtLine(msg, line);
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kLblClass), h->idx);
  CdPrtText(msg, Label(kLblName), OmNameGet(&r.name));
  CdPrtText(msg, Label(kLblText), DbFieldText(r.text).c_str());
  if (r.tVersion > 0) {
    char v[96];
    std::snprintf(v, sizeof v, "%s %.2f", JkTimeToAsc(r.tVersion), r.version / 100.0);
    CdPrtText(msg, Label(kLblVersion), v);
  }
  CdPrtText(msg, Label(kLblModTime), JkTimeToAsc(r.tMod));
  const JsWireAt wire{r.wire[0], r.wire[1], r.wire[2], r.wireKept};
  auto idx = [&](int label, int value) { CdPrtIdx(msg, Label(label), value); };
  if (r.activeDwg > 1 && r.dwgFolder > 1) {
    for (const auto& [l, v] :
         {std::pair{kLblActDwg, r.activeDwg}, std::pair{kLblFolder, r.dwgFolder}, std::pair{kLblHatch, r.hatchGrp},
          std::pair{kLblLayerGrp, r.layerGrp}, std::pair{kLblNotes, r.notes}, std::pair{kLblObjIdx, r.objIdx}})
      idx(l, v);
    LayerLine(msg, r);
    CdPrtWireAt(msg, &wire);
    idx(kLblDmat, r.dmat);
    idx(kLblPat, r.pat);
  } else {
    for (const auto& [l, v] :
         {std::pair{kLblGeom, r.geomGrp}, std::pair{kLblDim, r.dimGrp}, std::pair{kLblTextGrp, r.textGrp},
          std::pair{kLblHatch, r.hatchGrp}, std::pair{kLblSym, r.symGrp}, std::pair{kLblViews, r.viewGrp},
          std::pair{kLblLayerGrp, r.layerGrp}, std::pair{kLblNotes, r.notes}})
      idx(l, v);
    LayerLine(msg, r);
    CdPrtWireAt(msg, &wire);
    for (const auto& [l, v] :
         {std::pair{kLblGrpObj, r.grpGrp}, std::pair{kLblObjIdx, r.objIdx}, std::pair{kLblDmat, r.dmat},
          std::pair{kLblEqn, r.eqnGrp}, std::pair{kLblTbl, r.tblGrp}, std::pair{kLblPat, r.pat}})
      idx(l, v);
    CdPrtIdx2(msg, Label(kLblTenth1), Label(kLblTenth2), r.tenthGrp);
  }
  idx(kLblV3at, r.v3at);
  idx(kLblOwned, r.owned);
  idx(kLblObj888, r.obj888);
  CdPrtNewLine(msg);
  if (const int linked = Linked(h); linked >= 1) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  return 0;
}

// --- remap, nets, class name, check --------------------------------------

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (OmNameMap(msg->arg4, &r->name) != 0) return 1;
  for (int32_t* f :
       {&r->geomGrp, &r->net,      &r->dimGrp, &r->textGrp, &r->hatchGrp,  &r->symGrp,    &r->viewGrp, &r->layerGrp,
        &r->notes,   &r->echo,     &r->grpGrp, &r->objIdx,  &r->dmat,      &r->tat,       &r->htat,    &r->v3at,
        &r->pat,     &r->tenthGrp, &r->tbat,   &r->owned,   &r->activeDwg, &r->dwgFolder, &r->obj888})
    if (OmIdxMap(f) != 0) return 1;
  for (int32_t* f : {&r->eqnGrp, &r->tblGrp})
    if (*f > 0 && OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec(h);
  // The name passes the message on only when it names a root object.
  const char* name = OmNameGet(&r.name);
  if (name[0] && OmRootGetIdx(name) >= 1)
    if (const int st = OmNameMsg(&r.name, msg); st != 0) return st;
  const std::initializer_list<int32_t> without = {
      r.geomGrp, r.net,    r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp, r.viewGrp, r.layerGrp, r.notes, r.echo,
      r.grpGrp,  r.objIdx, r.dmat,   r.tat,     r.htat,     r.v3at,   r.eqnGrp,  r.tblGrp,   r.pat,   r.tenthGrp};
  const std::initializer_list<int32_t> with = {r.dwgFolder, r.net, r.layerGrp, r.notes, r.echo, r.objIdx,
                                               r.dmat,      r.tat, r.htat,     r.v3at,  r.pat};
  for (int32_t idx : HasDrawing(r) ? with : without)
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  for (int32_t idx : {r.tbat, r.owned, r.obj888})
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "sheet method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kLblClass));
  return 0;
}

int Check(JsObjHandle* h, JsObjMsg* msg) {
  for (const auto& [field, cls] : {std::pair{&R::dmat, kClsDmat}, std::pair{&R::tat, kClsTat},
                                   std::pair{&R::htat, kClsHtat}, std::pair{&R::v3at, kClsV3at}}) {
    int32_t idx = Rec(h)->*field;
    if (CdFixIdx(h, cls, &idx) != 0) return 1;
    if (idx != Rec(h)->*field) {
      if (Touch(h) != 0) return 1;
      Rec(h)->*field = idx;
    }
  }
  if (HasDrawing(*Rec(h))) return Group(Rec(h)->dwgFolder, msg);
  int32_t text = Rec(h)->textGrp;
  if (OmGrpFix(&text) != 0) return 1;
  if (text != Rec(h)->textGrp) {
    if (Touch(h) != 0) return 1;
    Rec(h)->textGrp = text;
  }
  return 0;
}

// --- rename of a root reference (16) ---------------------------------------

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

int RootRename(JsObjHandle* h, JsObjMsg* msg) {
  auto* rr = reinterpret_cast<JsCdPartRename*>(msg->arg1);
  if (!rr) return DbErrLog(kDbErrNullArg, "sheet method 16");
  auto* bin = reinterpret_cast<JsObjBin*>(msg->arg4);
  if (!bin) bin = Bin();
  const char* binName = bin ? bin->name : "";
  bool rename = OmNameUpdate(bin, &Rec(h)->name) == 0 && Same(OmNameGet(&Rec(h)->name), rr->oldName);
  if (rename && rr->onlyInDoc == kRenameInDoc) {
    rename = Same(rr->docPath, binName);
  } else if (rename) {
    const bool target = rr->notTargetName && JgTargObj && Same(JgTargObj->rootName, rr->oldName);
    const bool elsewhere = !Same(rr->docPath, binName) && rr->docPath[0] && rr->onlyEmptyPath;
    rename = !target && !elsewhere;
  }
  if (rename) {
    if (!rr->countOnly) {
      if (Touch(h) != 0) return 1;
      auto* doc = reinterpret_cast<JsObjDoc*>(msg->arg3);
      if (OmNameModify(doc ? doc : JgOm, bin, &Rec(h)->name, rr->newName) != 0) return 1;
      OmRootMod2(rr->oldName, rr->newName, h->idx);
    }
    ++rr->hits;
  }
  if (!msg->flag) return 0;
  const R r = *Rec(h);
  return Group(r.activeDwg < 2 ? r.viewGrp : r.dwgFolder, msg) != 0 ? 1 : 0;
}

// --- small handlers --------------------------------------------------------

int AsmAt(JsObjHandle* h, JsObjMsg*) {
  JK::AssyCtx::AssemblyCtxLoadAssemOwnAt(Bin(), h->idx);
  return 0;
}

// Message 32: a new name as text in arg1, or the name asked into arg2.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  const auto* text = reinterpret_cast<const char*>(msg->arg1);
  auto* bin = reinterpret_cast<JsObjBin*>(msg->arg4);
  if (!bin) bin = Bin();
  if (text) {
    if (Touch(h) != 0) return 1;
    auto* doc = reinterpret_cast<JsObjDoc*>(msg->arg3);
    return OmNameModify(doc ? doc : JgOm, bin, &Rec(h)->name, text) != 0 ? 1 : 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (out && OmNameUpdate(bin, &Rec(h)->name) == 0) OmNameCpy(out, &Rec(h)->name);
  return 0;
}

// Message 35: arg1 the generic attribute record; only its wire attribute.
int WireAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* d = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!d) return DbErrLog(kDbErrNullArg, "sheet method 35");
  if (d->dir != kJsObjGenAtRead) {
    if (Touch(h) != 0) return 1;
    if (d->validWire) {
      R* r = Rec(h);
      r->wire[0] = d->wire.color;
      r->wire[1] = d->wire.lineType;
      r->wire[2] = d->wire.width;
      r->wireKept = d->wire.last;
    }
    return 0;
  }
  const R& r = *Rec(h);
  d->wire = JsWireAt{r.wire[0], r.wire[1], r.wire[2], r.wireKept};
  d->validWire = 1;
  return 0;
}

int LblSrch(JsObjHandle* h, JsObjMsg* msg) {
  auto* search = reinterpret_cast<JsLblSearch*>(msg->arg1);
  if (!search) return DbErrLog(kDbErrNullArg, "sheet method 48");
  if (search->depth) return CdObjLblMatchLog(h, msg);
  const R r = *Rec(h);
  search->depth = 1;
  struct Clear {
    JsLblSearch* s;
    ~Clear() { s->depth = 0; }
  } clear{search};
  if (search->label && search->label[0] == kLblDimsOnly) return Group(r.dimGrp, msg);
  for (int32_t g : {r.geomGrp, r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp})
    if (const int st = Group(g, msg); st != 0) return st;
  return 0;
}

int32_t* Out(JsObjMsg* msg) { return reinterpret_cast<int32_t*>(msg->arg2); }

int IsMod(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* out = Out(msg);
  if (!out) return DbErrLog(kDbErrNullArg, "sheet method 51");
  *out = msg->arg1 ? 0 : (Rec(h)->tMod > Rec(h)->tCreate ? 1 : 0);
  return 0;
}

int ModTime(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->arg1) {
    if (Touch(h) != 0) return 1;
    Rec(h)->tMod = JkTime();
    if (Bin()) Bin()->modified = 1;
    return 0;
  }
  int32_t* out = Out(msg);
  if (!out) return DbErrLog(kDbErrNullArg, "sheet method 52");
  const int32_t t = Rec(h)->tMod;
  if (!msg->flag || t > *out) *out = t;
  return 0;
}

int CreTime(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->arg1) {
    if (Touch(h) != 0) return 1;
    Rec(h)->tCreate = JkTime();
    return 0;
  }
  int32_t* out = Out(msg);
  if (!out) return DbErrLog(kDbErrNullArg, "sheet method 58");
  *out = Rec(h)->tCreate;
  return 0;
}

int NetFree(JsObjHandle* h, JsObjMsg*) {
  const int32_t net = Rec(h)->net;
  if (net < 1 || JgCdUndoIsActive) return 0;
  if (OmObjInactiveIdx(net)) {
    Rec(h)->net = -1;
    return 0;
  }
  JsObjHandle n{net, nullptr, 0};
  if (OmBinObjGet(Bin(), net, &n) != 0) return 1;
  const bool quiet = n.obj->revision == kNetRecording;
  struct Recording {
    JsObjDoc* doc;
    int32_t saved;
    bool on;
    ~Recording() {
      if (on && doc) doc->undoOn = saved;
    }
  } keep{JgOm, JgOm ? JgOm->undoOn : 0, quiet};
  if (quiet && JgOm) JgOm->undoOn = 0;
  if (Touch(h) != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kMsgNetUpdate);
  JsObjHandle s{h->idx, nullptr, 0};
  if (const int st = OmDocNetMsg(JgOm, Bin(), &s, &m); st != 0) return st;
  int32_t field = net;
  const int st = OmDocNetDelIdx(JgOm, Bin(), &field, 0);
  if (st == 0) Rec(h)->net = -1;
  return st;
}

// Messages 62 and 67: the active drawing's, else the sheet's own.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (HasDrawing(*Rec(h))) return Obj(Rec(h)->activeDwg, msg);
  return CdContainerLimits(h, msg, offsetof(R, lim), Touch);
}

int HasGeom(JsObjHandle* h, JsObjMsg* msg) {
  if (HasDrawing(*Rec(h))) return Obj(Rec(h)->activeDwg, msg);
  return CdContainerHasGeom(msg, Rec(h)->geomGrp);
}

// Message 86: the drawing folder and the views walked; a missing callback
// ends the walk (1).
int PathTrav(JsObjHandle* h, JsObjMsg* msg) {
  const int32_t groups[2] = {Rec(h)->dwgFolder, Rec(h)->viewGrp};
  return CdContainerPathTrav(h, msg, groups, 2, 1);
}

// Message 88: arg1 the new value (null: asked), arg2 where the byte goes.
int FlagByte(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const uint8_t*>(msg->arg1);
  auto* out = reinterpret_cast<uint8_t*>(msg->arg2);
  if (in && *in != Rec(h)->flag) {
    if (Touch(h) != 0) return 1;
    Rec(h)->flag = *in;
  }
  if (out) *out = Rec(h)->flag;
  return 0;
}

int ViewDim(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1 != kViewDimAll) return 0;
  const R r = *Rec(h);
  if (HasDrawing(r)) {
    Group(r.dwgFolder, msg);
    return 0;
  }
  Group(r.viewGrp, msg);
  CdSheetTravDim(h, msg);
  return 0;
}

}  // namespace

void CdSheetMsgSetup() {
  constexpr int c = kCdSheetClass;
  OmMethodSet(c, kOmMethodDump, CdSheetGuarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, CdSheetGuarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, CdSheetGuarded<Net>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges})
    OmMethodSet(c, m, CdSheetGuarded<CdSheetDispMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, CdSheetGuarded<Check>);
  OmMethodSet(c, kMsgRootRename, CdSheetGuarded<RootRename>);
  OmMethodSet(c, kMsgAsmAt, CdSheetGuarded<AsmAt>);
  OmMethodSet(c, kOmMethodPick, CdSheetGuarded<CdSheetPickMsg>);
  OmMethodSet(c, kOmMethodName, CdSheetGuarded<Name>);
  OmMethodSet(c, kOmMethodActive, CdSheetGuarded<CdSheetActivateMsg>);
  OmMethodSet(c, kMsgWireAt, CdSheetGuarded<WireAt>);
  OmMethodSet(c, kOmMethodFindName, CdSheetGuarded<CdSheetPickNameMsg>);
  OmMethodSet(c, kOmMethodLblMatch, CdSheetGuarded<LblSrch>);
  OmMethodSet(c, kMsgIsMod, CdSheetGuarded<IsMod>);
  OmMethodSet(c, kMsgModTime, CdSheetGuarded<ModTime>);
  OmMethodSet(c, kMsgCreTime, CdSheetGuarded<CreTime>);
  OmMethodSet(c, kOmMethodDelTemp, CdSheetGuarded<NetFree>);
  OmMethodSet(c, kOmMethodLimits, CdSheetGuarded<Limits>);
  OmMethodSet(c, kOmMethodHasGeom, CdSheetGuarded<HasGeom>);
  OmMethodSet(c, kOmMethodVisit, CdSheetGuarded<PathTrav>);
  OmMethodSet(c, kMsgFlagByte, CdSheetGuarded<FlagByte>);
  OmMethodSet(c, kOmMethodClearDisp, CdSheetGuarded<ViewDim>);
  OmMethodSet(c, kOmMethodAddTo, CdSheetGuarded<CdSheetAddToMsg>);
}
