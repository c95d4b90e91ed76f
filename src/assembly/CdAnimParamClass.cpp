// The handlers of animation parameters (class 164), keys (class 166) and
// values (class 165) and their registrars.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "assembly/CdAnimInt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Anim;
using Halvern::Tarvo::Db::Assy::Label;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

constexpr int kMsgParam = 1411, kMsgKey = 1410, kMsgValue = 1412;

template <int N>
int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "animation method 0");
  *size = N;
  return 0;
}
// The drawing passes and the rename pass an animation sends its
// parameters and keys: nothing to do.
int Nothing(JsObjHandle*, JsObjMsg*) { return 0; }

// Parameters.
JsCdAnimParamRec* P(JsObjHandle* h) { return static_cast<JsCdAnimParamRec*>(h->obj->record); }

int ParamDump(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdAnimParamRec r = *P(h);
  CdPrtClass(msg, Label(kMsgParam), h->idx);
  CdPrtInt(msg, Label(1415), r.variable);
  CdPrtIdx(msg, Label(1414), r.object);
  CdPrtIdx(msg, Label(1406), r.values);
  return 0;
}
int ParamRemap(JsObjHandle* h, JsObjMsg* msg) {
  if (OmIdxMap1(&P(h)->values) != 0 || OmIdxMap1(&P(h)->object) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}
int ParamNet(JsObjHandle* h, JsObjMsg* msg) {
  const int values = P(h)->values;
  return values >= 1 ? OmNetMsgIdx(values, msg) : 0;
}
int ParamVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdAnimParam method 27");
  const int which = *code < 0 ? -*code : *code;
  auto* value = reinterpret_cast<uint8_t*>(msg->arg2);
  if (which != kCdAnimParamVarFlag12 && which != kCdAnimParamVarFlag13) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdAnimParam method 27: no value");
  uint8_t JsCdAnimParamRec::*field =
      which == kCdAnimParamVarFlag12 ? &JsCdAnimParamRec::flag160 : &JsCdAnimParamRec::flag132;
  if (*code < 0) {
    *value = P(h)->*field;
    return 0;
  }
  auto* w = static_cast<JsCdAnimParamRec*>(Cfg::TouchRec(h));
  if (!w) return 1;
  w->*field = *value;
  return 0;
}
int ParamAdd(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member || OmUpdHandle(member) != 0 || !member->obj) return DbErrLog(kDbErrNullArg, "CdAnimParam method 31");
  if (member->obj->classId != kCdAnimValueClass) {
    OmErrAddItem(h, msg);
    return 1;
  }
  auto* w = static_cast<JsCdAnimParamRec*>(Cfg::TouchRec(h));
  if (!w) return 1;
  int group = w->values;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), h, member, &group) != 0) return 1;
  P(h)->values = group;
  return 0;
}
int ParamName(JsObjHandle* h, JsObjMsg* msg) {
  const int object = P(h)->object;
  return object >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), object, msg) : 0;
}

// Keys.
JsCdAnimKeyRec* K(JsObjHandle* h) { return static_cast<JsCdAnimKeyRec*>(h->obj->record); }

int KeyDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgKey), h->idx);
  return CdPrtVal(msg, Label(1404), K(h)->time);
}
int KeyVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdAnimKey method 27");
  auto* value = reinterpret_cast<double*>(msg->arg2);
  const bool read = *code == -kCdAnimVarNumber || *code == -kCdAnimKeyVarTime2;
  if (!read && *code != kCdAnimVarNumber) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdAnimKey method 27: no value");
  if (read) {
    *value = K(h)->time;
    return 0;
  }
  auto* w = static_cast<JsCdAnimKeyRec*>(Cfg::TouchRec(h));
  if (!w) return 1;
  w->time = *value;
  return 0;
}

// Values.
JsCdAnimValueRec* V(JsObjHandle* h) { return static_cast<JsCdAnimValueRec*>(h->obj->record); }

int ValueDump(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdAnimValueRec r = *V(h);
  CdPrtClass(msg, Label(kMsgValue), h->idx);
  CdPrtIdx(msg, Label(1405), r.key);
  switch (r.variable) {
    case kCdAnimVarXform:
      for (int row = 0; row < kCdAnimXformWords; row += 13) {
        char line[256];
        int n = 0;
        for (int k = row; k < row + 13 && k < kCdAnimXformWords; ++k)
          n += std::snprintf(line + n, sizeof(line) - static_cast<size_t>(n), " %d", r.xform[k]);
        CdPrtLine(msg, line);
      }
      break;
    case kCdAnimVarNumber: CdPrtVal(msg, Label(530), r.number); break;
    case kCdAnimVarByte: CdPrtInt(msg, Label(530), r.byteVal); break;
    case kCdAnimVarView:
      CdPrtPnt3(msg, r.view, Label(1417));
      CdPrtPnt3(msg, r.view + 3, Label(1416));
      CdPrtPnt3(msg, r.view + 6, Label(1422));
      CdPrtVal(msg, Label(1418), r.viewScale);
      break;
    default: break;
  }
  return 0;
}
int ValueRemap(JsObjHandle* h, JsObjMsg* msg) {
  if (OmIdxMap1(&V(h)->key) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}
int NotHandled(JsObjHandle*, JsObjMsg* msg) {
  if (auto* code = reinterpret_cast<int32_t*>(msg->arg1)) *code = 0;
  return 0;
}

template <int Size, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Assy::GuardedRun(h, msg, Size, "animation handler", F);
}
int ReviseNone(intptr_t, JsOmObj*) { return 0; }

}  // namespace

void CdAnimParamClassSetup() {
  constexpr int c = kCdAnimParamClass, n = kCdAnimParamSize;
  OmReviseSet(c, ReviseNone, 0, n);
  OmMethodSet(c, kOmMethodSize, Size<n>);
  OmMethodSet(c, kOmMethodDump, Guarded<n, ParamDump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<n, ParamRemap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<n, ParamNet>);
  OmMethodSet(c, kOmMethodDisp, Guarded<n, Nothing>);
  for (int m : {kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges, kOmMethodUpdName})
    OmMethodSet(c, m, Guarded<n, Nothing>);
  OmMethodSet(c, kOmMethodPick, Guarded<n, PickCount>);
  OmMethodSet(c, kOmMethodFindName, Guarded<n, PickCount>);
  OmMethodSet(c, kOmMethodClassName, Guarded<n, Assy::ClassNameMsg<kMsgParam>>);
  OmMethodSet(c, kOmMethodVar, Guarded<n, ParamVar>);
  OmMethodSet(c, kOmMethodAddTo, Guarded<n, ParamAdd>);
  OmMethodSet(c, kOmMethodName, Guarded<n, ParamName>);
}

void CdAnimKeyClassSetup() {
  constexpr int c = kCdAnimKeyClass, n = kCdAnimKeySize;
  OmReviseSet(c, ReviseNone, 0, n);
  OmMethodSet(c, kOmMethodSize, Size<n>);
  OmMethodSet(c, kOmMethodDump, Guarded<n, KeyDump>);
  OmMethodSet(c, kOmMethodDisp, Guarded<n, Nothing>);
  for (int m : {kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges, kOmMethodUpdName})
    OmMethodSet(c, m, Guarded<n, Nothing>);
  OmMethodSet(c, kOmMethodPick, Guarded<n, PickCount>);
  OmMethodSet(c, kOmMethodFindName, Guarded<n, PickCount>);
  OmMethodSet(c, kOmMethodClassName, Guarded<n, Assy::ClassNameMsg<kMsgKey>>);
  OmMethodSet(c, kOmMethodVar, Guarded<n, KeyVar>);
}

void CdAnimValueClassSetup() {
  constexpr int c = kCdAnimValueClass, n = kCdAnimValueSize;
  OmReviseSet(c, ReviseNone, 0, n);
  OmMethodSet(c, kOmMethodSize, Size<n>);
  OmMethodSet(c, kOmMethodDump, Guarded<n, ValueDump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<n, ValueRemap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<n, Nothing>);
  OmMethodSet(c, kOmMethodDisp, Guarded<n, Nothing>);
  for (int m : {kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges, kOmMethodUpdName})
    OmMethodSet(c, m, Guarded<n, Nothing>);
  OmMethodSet(c, kOmMethodPick, Guarded<n, PickCount>);
  OmMethodSet(c, kOmMethodFindName, Guarded<n, PickCount>);
  OmMethodSet(c, kOmMethodClassName, Guarded<n, Assy::ClassNameMsg<kMsgValue>>);
  OmMethodSet(c, kOmMethodVar, Guarded<n, NotHandled>);
}
