// The stretch points and the end points of an object.
#include "access/CdObjStrch.h"

#include <cstring>

#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"

namespace {

// The traversal's list: what the first object reached hands back.
struct StrchList {
  int dim;
  int count;
  double* pts;
};

int StrchCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* list = reinterpret_cast<StrchList*>(msg->arg1);
  if (!list || !JkDbObjPntList || list->pts) return 0;
  int n = 0;
  double* pts = nullptr;
  if (JkDbObjPntList(h, list->dim, &n, &pts) != 0) return 0;
  list->count = n;
  list->pts = pts;
  return 0;
}

}  // namespace

int CdObjStrchPnt(JsObjHandle* h, int dimension, int* count, double** points) {
  if (count) *count = 0;
  if (points) *points = nullptr;
  if (!h || !count || !points) return DbErrLog(kDbErrNullArg, "CdObjStrchPnt");
  if (dimension != 2 && dimension != 3) return DbErrLog(kDbErrBadArg, "CdObjStrchPnt: dimension");
  try {
    if (OmUpdHandleErr(h) != 0) return 1;
    StrchList list{dimension, 0, nullptr};
    JsObjMsg m;
    Halvern::Tarvo::Db::ObjMsgMake(&m, kOmMethodTrav, &list, reinterpret_cast<const void*>(&StrchCb));
    m.depth = 1;
    if (Halvern::Tarvo::Db::ObjMsgSend(h, &m) != 0) {
      JkMemFree(&list.pts);
      return 1;
    }
    *count = list.count;
    *points = list.pts;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjStrchPnt");
  }
}

int CdObjEndPnt(JsObjHandle* h, int mode, double* points) {
  if (!h || !points) return DbErrLog(kDbErrNullArg, "CdObjEndPnt");
  if (mode < 1 || mode > 3) return DbErrLog(kDbErrBadArg, "CdObjEndPnt: mode");
  try {
    JsObjWire wire{};
    if (CdObjGetWire(h, &wire) != 0) return kCdObjEndPntNoWire;
    if (!JkDbWireEndPnt) return DbErrLog(kDbErrNoService, "CdObjEndPnt");
    double ends[6] = {};
    if (const int st = JkDbWireEndPnt(&wire, 3, ends); st != 0) return st;
    if (mode == 1) std::memcpy(points, ends, 3 * sizeof(double));
    if (mode == 2) std::memcpy(points, ends + 3, 3 * sizeof(double));
    if (mode == 3) std::memcpy(points, ends, sizeof(ends));
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjEndPnt");
  }
}
