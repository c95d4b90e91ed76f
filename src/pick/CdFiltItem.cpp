// Named class sets of the class filters and the feature-kind tests of the
// object filters.
#include "pick/CdFiltItem.h"

#include <cstring>
#include <cstdlib>

#include "access/CdObjLink.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmHandle.h"
#include "pick/PickHooks.h"

JsFiltItem* JgFiltItem = nullptr;
int JgFiltItemCnt = 0;

const char* const JgFiltFtrKindsP5[kFiltFtrKindsP5] = {"CdFtrPtn", "FtShlPtn", "FtComp", "FtPtn", "FtDePtn"};
const char* const JgFiltFtrKindsP6[kFiltFtrKindsP6] = {"CdFtrPtn", "FtShlPtn", "FtComp",
                                                       "FtPtn",    "FtDePtn",  "AsmPtnAll"};
const char* const JgFiltFtrKindsP8[kFiltFtrKindsP8] = {"CdFtrPtn", "CdPtnPtn", "CdFtrMirror", "CdPtnMirror",
                                                       "FtPtn",    "FtShlPtn", "FtComp",      "FtMirror"};

namespace {
// An item's list is read to its 0, at most this many entries.
constexpr int kItemListCap = 65536;
constexpr size_t kTplCap = 32;

const JsFiltItem* FindItem(const char* name) {
  for (int i = 0; JgFiltItem && i < JgFiltItemCnt; ++i) {
    const JsFiltItem& it = JgFiltItem[i];
    if (std::strncmp(it.name, name, sizeof it.name) == 0) return it.classes ? &it : nullptr;
  }
  return nullptr;
}

// Whether the template of feature ftr (an index) is one of the names.
int FtrMatch(int ftr, int count, const char* const* names) {
  char tpl[kTplCap + 1] = {};
  JsObjHandle f{ftr, nullptr, 0};
  if (!JkDbFtrInqTpl || JkDbFtrInqTpl(&f, tpl) != 0) return 0;
  return JkStrMatch(tpl, count, names) != 0 ? 1 : 0;
}
}  // namespace

int CdFiltApplyItem(const char* name, int delta, JsClassFilt* filt) {
  try {
    if (!name || !filt) return DbErrLog(kDbErrNullArg, "CdFiltApplyItem");
    if (filt->classMax == 0) return 0;
    const JsFiltItem* it = FindItem(name);
    if (!it) return DbErrLog(kDbErrBadArg, name);
    const uint8_t d = static_cast<uint8_t>(delta);
    for (int i = 0; i < kItemListCap && it->classes[i] != 0; ++i) {
      const int n = it->classes[i];
      const int cls = std::abs(n);
      if (cls >= filt->classMax) continue;
      if (filt->admit) filt->admit[cls] = static_cast<uint8_t>(filt->admit[cls] + d);
      if (n < 0 && filt->second) filt->second[cls] = static_cast<uint8_t>(filt->second[cls] + d);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFiltApplyItem");
  }
}

int CdFiltFtrTplMatch(JsObjHandle* obj, int count, const char* const* names, int* applied) {
  try {
    if (!obj || !names || count < 1) return 0;
    JsObjHandle h{obj->idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 0;
    const int cls = h.obj->classId;
    if (cls == kCdClsFeature) return FtrMatch(h.idx, count, names);
    if (cls == kCdClsEdge) {
      int face[2] = {-1, -1};
      if (!JgDbFiltCalls.edgeGetFace || JgDbFiltCalls.edgeGetFace(&h, face) != 0) return 0;
      if (face[0] >= 1 && CdFiltFtrTplMatchIdx(face[0], count, names, applied)) return 1;
      return face[1] >= 1 && face[1] != face[0] && CdFiltFtrTplMatchIdx(face[1], count, names, applied) ? 1 : 0;
    }
    return CdFiltFtrTplMatchIdx(h.idx, count, names, applied);
  } catch (...) {
    DbErrCaught("CdFiltFtrTplMatch");
    return 0;
  }
}

int CdFiltFtrTplMatchIdx(int index, int count, const char* const* names, int* applied) {
  try {
    if (!names || count < 1 || index < 1) return 0;
    JsObjHandle h{index, nullptr, 0};
    int ftr = -1;
    if (CdObjGetFtr_Map(&h, &ftr) != 0 || ftr <= 0) return 0;
    if (applied) ++*applied;
    return FtrMatch(ftr, count, names);
  } catch (...) {
    DbErrCaught("CdFiltFtrTplMatchIdx");
    return 0;
  }
}
