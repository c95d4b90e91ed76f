// The objects of one class in an object's net, collected by a traversal
// under a class filter.
#include "sheet/CdDrawingData.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdFilt.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/SheetGuard.h"

using Halvern::Tarvo::Db::Sheet::Guard;

namespace {

constexpr int kDimClass = 77;
constexpr uint8_t kFiltClass = 3;  // the filter's class criterion
constexpr uint8_t kFiltMode = 3;

struct Collect {
  int cls;
  JsObjFilt filt;
  int count = 0;
  int size = 0;
  int* array = nullptr;
  bool failed = false;
};

int CdDrawingObjListCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<Collect*>(msg->arg1);
  if (!c || !h || !h->obj) return 0;
  const int cls = h->obj->classId;
  // Dimensions are not looked for inside the page's format.
  if (c->cls == kDimClass && (cls == kCdDrawingBorderClass || cls == kCdDrawingBlockClass)) return kOmTravNoDescend;
  if (cls != c->cls || CdFiltObj(h, &c->filt) != 0) return 0;
  if (c->count == c->size) {
    const int grown = c->size + kCdDwgObjListGrowth;
    void* p = c->array;
    if (JkMemResize(sizeof(int) * static_cast<size_t>(grown), &p) != 0) {
      c->failed = true;
      return -1;
    }
    c->array = static_cast<int*>(p);
    c->size = grown;
  }
  c->array[c->count++] = h->idx;
  return 0;
}

}  // namespace

int CdDrawingObjListGet(int classId, JsObjHandle* object, int* count, int** array) {
  if (count) *count = 0;
  if (array) *array = nullptr;
  if (!object || !count || !array) return DbErrLog(kDbErrNullArg, "CdDrawingObjListGet");
  return Guard("CdDrawingObjListGet", [&] {
    Collect c{classId, JsObjFilt{}};
    c.filt.all = kFiltMode;
    c.filt.codes[0] = kFiltClass;
    c.filt.cls = static_cast<int16_t>(classId);
    struct Free {
      Collect& c;
      ~Free() {
        if (c.array) JkMemFree(&c.array);
      }
    } release{c};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&c);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdDrawingObjListCb);
    const int st = OmDocNetMsg(JgOm, JgOm ? JgOm->activeBin : nullptr, object, &m);
    if (c.failed || st != 0) return 1;
    *count = c.count;
    *array = c.array;
    c.array = nullptr;
    return 0;
  });
}
