// Object filters.
#include "pick/CdFilt.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

#include "access/CdObjAttr.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdNrb.h"
#include "core/JkGlobals.h"
#include "om/OmGlobals.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "pick/CdFiltItem.h"
#include "pick/CdLayer.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace {
// The verdict of one criterion on an object. A criterion without a test here
// does not apply: it is skipped and not counted.
// kCounted: the criterion counts but neither holds nor fails.
enum Verdict { kSkip, kHolds, kFails, kCounted, kPassNow, kRejectNow };
constexpr size_t kTplCap = 32;
constexpr int kViewKindVar = 13;             // a view's kind
constexpr int kDimKindVar = 110;             // a dimension's kind
constexpr int kClsTableGroup = 126;          // a group that may hold a drawing table
constexpr int kClsFaceCurve = 106;           // a face curve
constexpr int kClsTable = 144;               // a table (code 61)
constexpr int kClsSymbol = 123;              // a drafting symbol (code 90)
constexpr int kNoFtr = -200;                 // the feature lookup's answer for no feature
constexpr int kFtrVersionNoFtrCheck = 1320;  // code 2 stops refusing -200 from here
constexpr int kProcIdxLimit = 99999;         // process indices from here are the host's own

// Code 15: the third further attribute byte of the general attributes is 1;
// it does not apply when the object gives no such byte.
Verdict ThirdAttr(JsObjHandle* obj) {
  JsObjGenAt at{};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (CdObjGenAt(&probe, 0, &at) != 0 || at.validAttr[2] == 0) return kSkip;
  return at.attr[2] == 1 ? kHolds : kFails;
}

// Code 27: a feature whose template name begins with tplName (case counts);
// any other object counts and decides nothing. A template that cannot be
// read fails.
Verdict TemplatePrefix(const JsObjFilt* f, JsObjHandle* obj, int cls) {
  if (cls != kCdClsFeature) return kCounted;
  char tpl[kTplCap + 1] = {};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (!JkDbFtrInqTpl || JkDbFtrInqTpl(&probe, tpl) != 0) return kFails;
  const size_t n = strnlen(f->tplName, sizeof(f->tplName));
  return std::strncmp(tpl, f->tplName, n) == 0 ? kHolds : kFails;
}

// The general attributes of the object (all zero when they cannot be read).
JsObjGenAt GenAt(JsObjHandle* obj) {
  JsObjGenAt at{};
  at.dir = kJsObjGenAtRead;
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (CdObjGenAt(&probe, 0, &at) != 0) at = JsObjGenAt{};
  return at;
}

// Codes 4, 5, 6: a wire attribute value, "by layer" resolved through the
// object's layer, against the filter's.
Verdict Wire(int code, const JsObjFilt* f, JsObjHandle* obj) {
  const JsObjGenAt at = GenAt(obj);
  if (!at.validWire) return kSkip;
  uint8_t c = at.wire.color, t = at.wire.lineType, w = at.wire.width;
  if (at.validLayer) {
    if (code == 4) CdLayerWireAtGet(nullptr, at.layer, &c, nullptr, nullptr);
    if (code == 5) CdLayerWireAtGet(nullptr, at.layer, nullptr, &t, nullptr);
    if (code == 6) CdLayerWireAtGet(nullptr, at.layer, nullptr, nullptr, &w);
  }
  const bool same = code == 4 ? c == f->color : code == 5 ? t == f->lineType : w == f->lineWidth;
  return same ? kHolds : kFails;
}

// A byte variable of the object; false when it cannot be read.
bool ByteVar(JsObjHandle* obj, int number, uint8_t* value) {
  uint8_t buf[16] = {};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (CdObjVarGet(&probe, number, buf) != 0) return false;
  *value = buf[0];
  return true;
}
bool IntVar(JsObjHandle* obj, int number, int32_t* value) {
  int32_t buf[4] = {};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (CdObjVarGet(&probe, number, buf) != 0) return false;
  *value = buf[0];
  return true;
}

bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}

// View-kind codes: a view (class 87) by its kind (variable 13); other
// objects hold (or, with othersFail, fail). A kind that cannot be read
// does not apply.
template <class Test>
Verdict ViewKind(JsObjHandle* obj, int cls, Test holds, bool othersFail = false) {
  if (cls != kCdClsView) return othersFail ? kFails : kHolds;
  int32_t kind = 0;
  if (!IntVar(obj, kViewKindVar, &kind)) return kSkip;
  return holds(kind) ? kHolds : kFails;
}

// Dimension-kind codes: a dimension (77) by its kind (variable 110), a
// datum dimension (84) by its parent's; other objects do not apply. A kind
// or parent that cannot be read passes the object at once.
template <class Test>
Verdict DimKind(JsObjHandle* obj, int cls, Test holds) {
  if (cls != kCdClsDim && cls != kCdClsDim84) return kSkip;
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (cls == kCdClsDim84) {
    JsObjHandle par{-1, nullptr, 0};
    if (CdObjGetPar(&probe, &par) != 0 || par.idx < 1) return kPassNow;
    probe = par;
  }
  int32_t kind = 0;
  if (!IntVar(&probe, kDimKindVar, &kind)) return kPassNow;
  return holds(kind) ? kHolds : kFails;
}

bool Kind67(int k) { return !(In(k, {77, 78, 79, 81, 82, 84, 85, 86, 89, 91}) || (k >= 64 && k <= 73)); }

// Codes 35, 39, 100: counted only when the template match looked at a
// feature.
Verdict FtrKinds(JsObjHandle* obj, int count, const char* const* names) {
  int applied = 0;
  const int hit = CdFiltFtrTplMatch(obj, count, names, &applied);
  if (applied == 0) {
    JsObjHandle probe{obj->idx, nullptr, 0};
    if (OmUpdHandle(&probe) != 0 || probe.obj->classId != kCdClsFeature) return kSkip;
  }
  return hit ? kHolds : kFails;
}

// Host tests 153 to 156 (codes 49, 50, 71, 83): hold when the host's
// function answers 0 for the object; a missing function does not apply.
Verdict HostTest(int n, JsObjHandle* obj, bool holdsOnZero) {
  ApBaseFunc fn = ApBaseGetFunction(ApBase(n));
  if (!fn) return kSkip;
  JsObjHandle probe{obj->idx, nullptr, 0};
  const int answer = ApBaseCast<int(JsObjHandle*)>(fn)(&probe);
  return (answer == 0) == holdsOnZero ? kHolds : kFails;
}

// Code 92: the parent's name equals parName exactly; none: the empty name.
Verdict ParentName(const JsObjFilt* f, JsObjHandle* obj) {
  JsObjHandle probe{obj->idx, nullptr, 0}, par{-1, nullptr, 0};
  char text[kOmNameCap] = {};
  if (CdObjGetPar(&probe, &par) == 0 && par.idx >= 1) {
    JsOmName name;
    OmNameProxy(&name, text, sizeof(text));
    if (CdObjGetName2(&par, &name) != 0) text[0] = 0;
  }
  text[32] = 0;
  return JkStrSame(text, f->parName) ? kHolds : kFails;
}

// Codes 2, 16, 43 for objects other than edges (whose features are asked
// through their pre-edges, not reachable here: they do not apply): the
// feature that made the object, which must not be -200; code 2 only
// checks that from feature version 1320 on.
Verdict MadeBy(int code, const JsObjFilt* f, JsObjHandle* obj, int cls) {
  if (cls == kCdClsEdge || (code == 16 && cls == kCdClsDim)) return kSkip;
  JsObjHandle probe{obj->idx, nullptr, 0};
  int ftr = -200;
  const int st = code == 43 ? CdFiltObjPpathTestA(&probe, &ftr) : CdObjGetFtr2_Map(&probe, &ftr);
  if (st != 0) return kSkip;
  const bool checkNone = code != 2 || JgFtrVersion < kFtrVersionNoFtrCheck;
  if (checkNone && ftr == kNoFtr) return kSkip;
  return ftr == f->ftr ? kHolds : kFails;
}

// Codes 29, 64, 65: the face tests that answer through a flag.
Verdict FaceFlag(int code, JsObjHandle* obj) {
  int32_t flag = 0;
  JsObjMsg m{};
  m.arg3 = reinterpret_cast<uintptr_t>(&flag);
  JsObjHandle probe{obj->idx, nullptr, 0};
  const int st = code == 29 ? CdObjIsCylFc(&probe, &m) : CdFiltObjArcMidRadius(&probe, code == 64 ? 1 : 0, &m);
  if (st != 0) return kFails;
  return flag != 0 ? kHolds : kFails;
}

// Code 34: not a face curve, nor (with a path of more than two entries)
// reached through one.
Verdict NotFaceCurve(JsObjHandle* obj, int cls, const JsPickPath* path) {
  if (cls == kClsFaceCurve) return kFails;
  if (path && path->count > 2) {
    JsObjHandle above{path->ent[path->count - 2], nullptr, 0};
    if (OmUpdHandle(&above) == 0 && above.obj->classId == kClsFaceCurve) return kFails;
  }
  (void)obj;
  return kHolds;
}

// Codes 25 and 30: a feature's template equal to tplName, an object's name
// beginning with name, both ignoring case.
Verdict TemplateSame(const JsObjFilt* f, JsObjHandle* obj, int cls) {
  if (cls != kCdClsFeature) return kCounted;
  char tpl[kTplCap + 1] = {};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (!JkDbFtrInqTpl || JkDbFtrInqTpl(&probe, tpl) != 0) return kFails;
  return JkStrSameI(tpl, f->tplName) ? kHolds : kFails;
}
Verdict NamePrefix(const JsObjFilt* f, JsObjHandle* obj) {
  char text[kOmNameCap] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (CdObjGetName2(&probe, &name) != 0) return kFails;
  const size_t n = strnlen(f->name, sizeof(f->name));
  if (std::strlen(text) < n) return kFails;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(f->name[i])))
      return kFails;
  return kHolds;
}

Verdict Criterion(int code, const JsObjFilt* f, JsObjHandle* obj, int cls, const JsPickPath* path) {
  switch (code) {
    case 1:
      if (!f->classTable || !f->classTable->admit || cls <= 0 || cls >= f->classTable->classMax) return kSkip;
      return f->classTable->admit[cls] != 0 ? kHolds : kFails;
    case 3: return cls == f->cls ? kHolds : kFails;
    case 77:
    case 78:
    case 79:
      if (!JgDbFiltViewCalls.viewFilt) return kSkip;
      return JgDbFiltViewCalls.viewFilt(code, obj->idx, path) != 0 ? kHolds : kFails;
    case 9: {
      int32_t answer = 0;
      JsObjMsg m;
      Halvern::Tarvo::Db::ObjMsgMake(&m, kOmMethodHasHistDims, nullptr, &answer);
      JsObjHandle probe{obj->idx, nullptr, 0};
      if (Halvern::Tarvo::Db::ObjMsgSend(&probe, &m) != 0) return kSkip;
      return answer != 0 ? kHolds : kFails;
    }
    case 25: return TemplateSame(f, obj, cls);
    case 30: return NamePrefix(f, obj);
    case 61: {
      if (cls != kClsTable) return kFails;
      int32_t kind = 0, version = 0;
      if (!IntVar(obj, 209, &kind) || !IntVar(obj, 103, &version)) return kFails;
      return kind == 1 && version > 1399 ? kHolds : kFails;
    }
    case 90: {
      int32_t kind = 0;
      if (cls == kClsSymbol && IntVar(obj, 183, &kind) && (kind == 5 || kind == 6)) return kRejectNow;
      return kSkip;
    }
    case 2:
    case 16:
    case 43: return MadeBy(code, f, obj, cls);
    case 38:
    case 97: {
      if (cls != kCdClsEdge) return kHolds;
      if (!JgDbFiltCalls.edgeIsOpen) return kSkip;
      JsObjHandle probe{obj->idx, nullptr, 0};
      const bool open = JgDbFiltCalls.edgeIsOpen(&probe) != 0;
      return open == (code == 38) ? kHolds : kFails;
    }
    case 11: return CdObjIsLine(obj) ? kHolds : kFails;
    case 17: return CdFiltObjPpathTestB(obj) ? kHolds : kFails;
    case 22: {
      JsObjHandle probe{obj->idx, nullptr, 0};
      int ftr = kNoFtr;
      if (CdObjGetFtr2_Map(&probe, &ftr) != 0 || ftr == kNoFtr) return kSkip;
      return ftr >= 1 ? kHolds : kFails;
    }
    case 29:
    case 64:
    case 65: return FaceFlag(code, obj);
    case 31:
    case 85: {
      JsObjHandle probe{obj->idx, nullptr, 0};
      const int proc = OmObjProcIdx(&probe);
      if (code == 31) return proc >= kProcIdxLimit ? kHolds : kFails;
      return proc < kProcIdxLimit ? kHolds : kFails;
    }
    case 34: return NotFaceCurve(obj, cls, path);
    case 4:
    case 5:
    case 6: return Wire(code, f, obj);
    case 7: {
      const JsObjGenAt at = GenAt(obj);
      if (!at.validLayer) return kSkip;
      return at.layer == f->layer ? kHolds : kFails;
    }
    case 8:
    case 10: {
      const JsObjGenAt at = GenAt(obj);
      const int i = code == 8 ? 0 : 1;
      if (!at.validAttr[i]) return kSkip;
      return at.attr[i] == (code == 8 ? f->attrB : f->attrC) ? kHolds : kFails;
    }
    case 12: return CdObjIsPlane(obj) ? kHolds : kFails;
    case 18: return CdObjIsCircle(obj) || CdObjIsArc(obj) ? kHolds : kFails;
    case 19: return CdObjIsArc(obj) ? kHolds : kFails;
    case 23: return CdObjIsCnLn(obj) ? kHolds : kFails;
    case 24: return cls != kClsTableGroup || CdObjIsDwgtbl(obj) ? kHolds : kFails;
    case 26: return ViewKind(obj, cls, [](int k) { return In(k, {22, 23, 25, 27, 35}); });
    case 33: return CdObjIsLine(obj) || CdObjIsPlane(obj) ? kHolds : kFails;
    case 35: return FtrKinds(obj, kFiltFtrKindsP8, JgFiltFtrKindsP8);
    case 37: return cls != kCdClsView ? kHolds : kFails;
    case 39: return FtrKinds(obj, kFiltFtrKindsP5, JgFiltFtrKindsP5);
    case 41:
      if (cls != kCdClsFace) return kSkip;
      return CdObjIsPlane(obj) ? kHolds : kFails;
    case 42: return DimKind(obj, cls, [](int k) { return k <= 30 || In(k, {75, 80, 83}); });
    case 44: return DimKind(obj, cls, [](int k) { return (k >= 48 && k <= 63) || k == 74; });
    case 49: return HostTest(153, obj, true);
    case 50: return HostTest(154, obj, true);
    case 51: return ViewKind(obj, cls, [](int k) { return In(k, {20, 22, 23, 25, 27, 35, 37}); });
    case 52: return ViewKind(obj, cls, [](int k) { return !In(k, {21, 22, 23, 25, 26, 27, 35}); });
    case 53: return ViewKind(obj, cls, [](int k) { return In(k, {19, 21}); });
    case 56:
    case 82: {
      uint8_t v = 0;
      if (!ByteVar(obj, code == 56 ? 220 : 304, &v)) return kSkip;
      return v == 0 ? kHolds : kFails;
    }
    case 57: return ViewKind(obj, cls, [](int k) { return !In(k, {20, 21, 22, 23, 25, 26, 27, 35, 37, 38}); });
    case 67: return DimKind(obj, cls, Kind67);
    case 69: return ViewKind(obj, cls, [](int k) { return k == 37; });
    case 71: return HostTest(155, obj, true);
    case 73: return HostTest(171, obj, false);
    case 74:
      return DimKind(obj, cls, [](int k) { return Kind67(k) && !((k >= 48 && k <= 63) || In(k, {74, 76, -3})); });
    case 75:
      return ViewKind(
          obj, cls, [](int k) { return (k >= 1 && k <= 9) || (k >= 28 && k <= 34) || k == 39; }, true);
    case 80: {
      if (cls != kCdClsFeature && cls != kCdClsDatum) return kSkip;
      uint8_t v = 0;
      if (!ByteVar(obj, 234, &v)) return kSkip;
      return v != 0 ? kHolds : kFails;
    }
    case 83: return HostTest(156, obj, true);
    case 92: return ParentName(f, obj);
    case 100: return FtrKinds(obj, kFiltFtrKindsP6, JgFiltFtrKindsP6);
    case 13: {
      char text[kOmNameCap] = {};
      JsOmName name;
      OmNameProxy(&name, text, sizeof(text));
      JsObjHandle probe{obj->idx, nullptr, 0};
      if (CdObjGetName2(&probe, &name) != 0) return kFails;
      const bool same = f->nameNoCase == 255 ? JkStrSameI(text, f->name) : JkStrSame(text, f->name);
      return same ? kHolds : kFails;
    }
    case 15: return ThirdAttr(obj);
    case 27: return TemplatePrefix(f, obj, cls);
    case 84:
      if (!f->test) return kHolds;
      return f->test(obj->idx) != 0 ? kHolds : kFails;
    default: return kSkip;  // 81 and 99 do nothing, and so does every code without a test
  }
}
}  // namespace

int CdFiltObjPpath(JsObjHandle* obj, JsObjFilt* filt, JsPickPath* ppath) {
  try {
    if (!obj || !filt) return DbErrLog(kDbErrNullArg, "CdFiltObjPpath");
    int n = 0;
    while (n < kJsObjFiltCodes && filt->codes[n] != 0) ++n;
    if (n == 0) return 0;

    if (OmUpdHandle(obj) != 0) return 1;
    const int cls = obj->obj->classId;
    if (cls == 74 || cls == 75) {
      if (filt->codes[0] == 13) return 1;
      return 0;
    }
    if (cls == 15) return 1;

    int counted = 0;
    bool decided = false;
    bool match = false;
    for (int i = 0; i < n && !decided; ++i) {
      const Verdict v = Criterion(filt->codes[i], filt, obj, cls, ppath);
      if (v == kPassNow) return 0;
      if (v == kRejectNow) return 1;
      if (v == kSkip) continue;
      ++counted;
      if (v == kFails && filt->all) {
        decided = true;
        match = false;
      } else if (v == kHolds && !filt->all) {
        decided = true;
        match = true;
      }
    }
    if (counted == 0) return 0;
    if (!decided) match = filt->all != 0;
    if (match) return filt->exclude ? 1 : 0;
    return filt->exclude ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdFiltObjPpath");
  }
}

int CdFiltObj(JsObjHandle* obj, JsObjFilt* filt) { return CdFiltObjPpath(obj, filt, nullptr); }

int CdFiltAlloc(JsClassFilt* filt) {
  if (!filt) return DbErrLog(kDbErrNullArg, "CdFiltAlloc");
  *filt = JsClassFilt{};
  filt->classMax = OmClassInqMax();
  if (filt->classMax <= 0) return 0;
  if (JkMemAlloc(static_cast<size_t>(filt->classMax), &filt->admit) != 0) return 1;
  std::memset(filt->admit, 0, static_cast<size_t>(filt->classMax));
  if (JkMemAlloc(static_cast<size_t>(filt->classMax), &filt->second) != 0) return 1;
  std::memset(filt->second, 0, static_cast<size_t>(filt->classMax));
  return 0;
}

int CdFiltFree(JsClassFilt* filt) {
  if (!filt) return 0;
  JkMemFree(&filt->admit);
  JkMemFree(&filt->second);
  *filt = JsClassFilt{};
  return 0;
}

int CdFiltClear(JsClassFilt* filt) {
  if (filt) *filt = JsClassFilt{};
  return 0;
}
