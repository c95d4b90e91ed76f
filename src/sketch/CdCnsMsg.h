#pragma once
// What the 2D and 3D constraint classes share: the attribute handler under
// the sketch colour rule, the snap of an explicit coincidence onto its
// bound key point, and the entity lines of their dumps. Internal to the
// folder.
#include <cstdio>
#include <cstring>

#include "access/CdObjClass.h"
#include "entity/CdPointMsg.h"
#include "disp/DispPubVars.h"
#include "feature/CdFixIdx.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

namespace Halvern::Tarvo::Db::CnsMsg {

using PointMsg::Rec;

// Method 35: a read gives the colour without its status bits, the layer
// and the byte beside it; a write (after a touch) takes the colour through
// the sketch colour rule, then resets the line type to 0 and the width to
// 1, and takes the layer bytes given.
template <class R>
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "constraint method 35");
  if (g->dir == kJsObjGenAtRead) return PointMsg::AttributesRead<R>(h, g);
  const JsObjGenAt in = *g;
  if (PointMsg::Touch(h) != 0) return 1;
  R& r = *Rec<R>(h);
  if (in.validWire) {
    CdClrEncodeForProf(&in.wire, &r.at);
    r.at.lineType = 0;
    r.at.width = 1;
  }
  if (in.validLayer) r.layer = in.layer;
  if (in.validLayer2) r.layer2 = in.layer2;
  return 0;
}

// Methods 28 and 92 of an explicit coincidence (kind Coin; other kinds
// answer 0 at once): the key point numbered by point id 1 on entity 1, its
// first Dim coordinates (z 0 for a 2D one), number 0 and the pick depth
// into the pick record, with the display's current view. 0 either way.
template <class R, int Coin, int Dim>
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  const R& r = *Rec<R>(h);
  if (r.kind != Coin) return 0;
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "constraint snap");
  JsObjHandle e{r.ents[0], nullptr, 0};
  double p[3] = {};
  if (CdObjPntCrit(&e, r.ids[0], p) != 0) return 0;
  for (int k = 0; k < 3; ++k) rec->pnt[k] = k < Dim ? p[k] : 0.0;
  rec->snap[0] = 0.0f;
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// The four entity indices or point ids (field) of a constraint of class
// Cls into out, after the class check (reported).
template <class R, int Cls>
int CopyOut(JsObjHandle* h, int out[4], int32_t (R::*field)[4], const char* where) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, where);
  if (OmBinObjClassErr(PointMsg::ActiveBin(), h, Cls) != 0) return 1;
  std::memcpy(out, Rec<R>(h)->*field, sizeof(int32_t[4]));
  return 0;
}

// Stores the location word of a constraint of class Cls without a touch;
// the class is checked without a report.
template <class R, int Cls>
int SetLoc(JsObjHandle* h, int loc) {
  if (!h || OmUpdHandle(h) != 0) return 1;
  if (OmBinObjClass(PointMsg::ActiveBin(), h) != Cls) return 1;
  Rec<R>(h)->loc = loc;
  return 0;
}

// The remap of the four entity indices and the unique id after a copy; 1
// when the touch or the id map fails.
template <class R>
int RemapRefs(JsObjHandle* h) {
  if (PointMsg::Touch(h) != 0) return 1;
  R& r = *Rec<R>(h);
  for (int32_t& e : r.ents) OmIdxMap(&e);
  return OmUidMap(&r.uid) != 0 ? 1 : 0;
}

// One entity line of a dump: "   <entity> <n> = <name>", or the value when
// name is null.
inline void EntityLine(JsObjMsg* msg, int n, const char* name, int value) {
  char line[256];
  const char* entity = PointMsg::DumpLabel(243);
  if (name) {
    std::snprintf(line, sizeof line, "   %s %d = %s", entity, n, name);
  } else {
    std::snprintf(line, sizeof line, "   %s %d = %d", entity, n, value);
  }
  CdPrtLine(msg, line);
}

// The end of a constraint's dump: layer, wire attribute, a blank line, then
// what the parent class and the attached objects show. 0.
template <class R>
int DumpTail(JsObjHandle* h, JsObjMsg* msg) {
  const R& r = *Rec<R>(h);
  CdPrtLayer(msg, r.layer);
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  PointMsg::DumpInherited(h, msg);
  return 0;
}

// Method 14: each entity index that Skip does not pass over goes to the
// index check, which may replace it.
template <class R, bool (*Skip)(int)>
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  for (int n = 0; n < 4; ++n) {
    int e = Rec<R>(h)->ents[n];
    if (Skip(e)) continue;
    if (CdFixIdx(h, -1, &e) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec<R>(h)->ents[n] = e;
  }
  return 0;
}

// The heading of a constraint's dump: "<label> (<index>)" and a blank line.
inline void Heading(JsObjMsg* msg, int label, int idx) {
  char line[256];
  std::snprintf(line, sizeof line, "%s (%d)", PointMsg::DumpLabel(label), idx);
  CdPrtLine(msg, line);
  CdPrtNewLine(msg);
}

}  // namespace Halvern::Tarvo::Db::CnsMsg
