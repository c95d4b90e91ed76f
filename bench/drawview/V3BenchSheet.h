#pragma once
// The document the drawing views' benchmarks work in: the drawing bin
// active, a plain sheet as the target, views answering their regeneration
// at once, and views and groups made on it.
#include <vector>

#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "curve/CdLine2.h"
#include "drawview/CdV3ref.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "sheet/CdSheet.h"

namespace v3bench {

constexpr int kRegenMethod = 39;

inline int Regenerated(JsObjHandle*, JsObjMsg*) { return 0; }
inline int GenAt(JsObjHandle*, JsObjMsg* m) {
  reinterpret_cast<JsObjGenAt*>(m->arg1)->wire = JsWireAt{1, 1, 1, 0};
  return 0;
}

// A document whose active bin is the drawing bin, with a plain sheet as
// the target.
struct Sheet {
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  int sheet = -1;
  bool ok = false;

  Sheet() {
    if (OmInit() != 0 || OmDocNew(nullptr, &doc) != 0) return;
    JgOm = doc;
    doc->bins[4] = doc->activeBin;
    CdView3ClassSetup();
    CdV3refClassSetup();
    OmMethodSet(kCdView3Class, kRegenMethod, Regenerated);
    OmMethodSet(kCdClsLine2, kOmMethodGenAt, GenAt);
    JsSheet s{};
    sheet = Add(&s, sizeof s, OmClassWord(kCdSheetClass, kCdSheetRevision));
    targ.cls = kCdSheetClass;
    targ.handle = {sheet, nullptr, 0};
    JgTargObj = &targ;
    ok = sheet >= 1;
  }
  ~Sheet() {
    JgTargObj = nullptr;
    if (!doc) return;
    doc->bins[4] = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add(void* rec, size_t size, uint32_t classWord) {
    JsOmAddHead head{};
    head.record = rec;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(size);
    head.classWord = classWord;
    int idx = -1;
    return OmDocObjAdd(doc, doc->activeBin, &head, &idx) == 0 ? idx : -1;
  }
  JsSheet* Rec() {
    JsObjHandle h{sheet, nullptr, 0};
    OmUpdHandle(&h);
    return static_cast<JsSheet*>(h.obj->record);
  }
  JsView3* View(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    OmUpdHandle(&h);
    return static_cast<JsView3*>(h.obj->record);
  }
  // A view of the sheet on base (-1 none), every group and object none.
  int NewView(int base) {
    JsView3 r{};
    r.type = kCdV3TypeProjFirst;
    for (int32_t* w = &r.grp25; w <= &r.grp8; ++w) *w = -1;
    for (int32_t* w = &r.grp9; w <= &r.obj820; ++w) *w = -1;
    for (int32_t* w = &r.assocDimGrp; w <= &r.grp16; ++w) *w = -1;
    for (int32_t* w = &r.obj896; w <= &r.shellDir; ++w) *w = -1;
    r.base = base;
    r.scale = 1.0;
    r.scaleNum = r.scaleDen = 1;
    r.version = kCdView3Version;
    return Add(&r, sizeof r, OmClassWord(kCdView3Class, kCdView3Revision));
  }
  int Group(const std::vector<int>& members) {
    int head = -1;
    if (OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head) != 0) return -1;
    JsObjHandle hh{head, nullptr, 0};
    OmBinGrpCreate(doc->activeBin, &hh);
    for (int m : members) OmGrpAdd(head, m);
    return head;
  }
};

}  // namespace v3bench
