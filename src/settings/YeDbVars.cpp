// The library's variable blocks.
#include "settings/YeDbVars.h"

#include <cstring>
#include <new>

#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "settings/SettingsHooks.h"
#include "common/DbVarBlock.h"
#include "common/JkException.h"
#include "core/JkConfig.h"
#include "disp/DispCallback.h"
#include "ds/DsDocument.h"
#include "geom/GeomTol.h"
#include "pick/CdPickPath.h"
#include "pick/CdPickRec.h"
#include "pick/CdRayPick.h"
#include "settings/CdPickFilt.h"

namespace Ds = Halvern::Tarvo::Ds;
using Halvern::Tarvo::Db::DocBlock;

// Sets up, resets and tears down the two variable blocks of a document: the public one for
// display, the private one for picking and sketch checks. appInit prepares the application's
// blocks, which a new document receives as copies; docInit then gives the copy its own filters,
// set and lists, and docExit releases them. Each docInit therefore needs its docExit on the same
// block. get finds a block by document and slot.
const int JgCdVuMax = kJgCdVuMax;

namespace {
void ClearViews(JsCdVuRec* views) {
  for (int i = 0; i < kJgCdVuMax; ++i) {
    views[i] = JsCdVuRec{};
    views[i].pathLevel = 2;
  }
}

void FreePickData(JsDbPickData* pd) {
  CdRayPickFree(&pd->faceTree, &pd->edgeTree, &pd->paths);
  *pd = JsDbPickData{};
}
}  // namespace

void YeDynSectVars::init() {
  path0 = JsPickPath{};
  mode = 0;
  path1 = JsPickPath{};
  path2 = JsPickPath{};
  path3 = JsPickPath{};
}

void YeDynSectVars::exit() {}

bool YeDynSectVars::isObjInclude(JsPickPath* path) {
  if (comps.empty()) return mode == 0;
  int under = 0;
  if (path) {
    for (const JsPickPath& listed : comps) {
      if (CdPickPathInclude(path, &listed) == 0) {
        under = 1;
        break;
      }
    }
  }
  // Example: for a path below a listed component under is 1, so mode 1 gives true and mode 0 gives
  // false. A mode other than 0 or 1 matches nothing.
  return under == mode;
}

int DbDispCallbacksSet(const char* name) {
  int st = diSetAppFuncPtrDoc(name, 1, CdPickTravVu, 1, &JgPickStd);
  if (st == 0) st = diSetAppFuncPtrDoc(name, 2, CdPickInqCnt);
  if (st == 0 && DbDispTravHook) st = diSetAppFuncPtrDoc(name, 0, DbDispTravHook, 0, nullptr);
  return st;
}

YeDbPubVars& YeDbPubVars::get(JsObjDoc* doc) { return DocBlock<YeDbPubVars>(doc, Ds::Variable::DbPubVars); }

int YeDbPubVars::appInit() {
  dispMode = 2;
  baseDispMode = 2;
  frzBarIdx = -1;
  oldFrzBarIdx = -1;
  frzFtrSet = nullptr;
  return DbDispCallbacksSet(nullptr);
}

void YeDbPubVars::appExit() {}

void YeDbPubVars::docInit(const char* name) {
  // A failed allocation leaves the filters empty; it is not reported.
  CdPickFiltInit(this);
  DbDispCallbacksSet(name);
  // The old pointer is overwritten, not deleted, because it came with the copied block. After a
  // failed allocation it is null, so users of the set must allow for that.
  frzFtrSet = new (std::nothrow) std::set<int>();
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(27))) {
    if (ApBaseCast<int()>(fn)() == 0) {
      double v = 0.0;
      // The range test comes before the cast because converting an out-of-range double to int32_t
      // is undefined; NaN fails it too. A configured 2.9 becomes 2. Without a usable value
      // baseDispMode stays, and dispMode still takes it.
      if (JkConfigVal("Jk.DispMode", &v) == 0 && v > -2147483648.0 && v < 2147483648.0) {
        baseDispMode = static_cast<int32_t>(v);
      }
      dispMode = baseDispMode;
    }
  }
  dynSect.init();
}

void YeDbPubVars::docExit() {
  CdPickFiltExit(this);
  delete frzFtrSet;
  frzFtrSet = nullptr;
}

YeDbPriVars& YeDbPriVars::get(JsObjDoc* doc) { return DocBlock<YeDbPriVars>(doc, Ds::Variable::DbPriVars); }

void YeDbPriVars::appInit() {
  pick = JsDbPickData{};
  ClearViews(views);
  prfOpen = JsPrfOpenVer{};
  pickListDefault = 1;
  word8 = 0;
}

void YeDbPriVars::appExit() { FreePickData(&pick); }

// The constraint-icon lists and the open-profile check are reset on this
// block, the one of the document that starts or ends, whichever document is
// the active one at the time.
void YeDbPriVars::docInit() {
  pick = JsDbPickData{};
  iconListsEmpty();
  prfOpenReset();
  ClearViews(views);
}

void YeDbPriVars::docExit() {
  prfOpenDestroy();
  iconListsRelease();
  FreePickData(&pick);
}

void YeDbPriVars::prfOpenReset() {
  // The list pointer is set aside because the whole record is zeroed below. If making the list
  // fails, the throw leaves prfOpen unchanged.
  JsListObj* ends = prfOpen.ends;
  if (ends) {
    JkListReset(ends);
  } else if (JkListMk(3, 32, 10, 10, 0, &ends) != 0) {
    throw JK::JkException(__FILE__, __LINE__);
  }
  prfOpen = JsPrfOpenVer{};
  prfOpen.ends = ends;
  prfOpen.on = 1;
  prfOpen.tol = JgTolPoint;
  prfOpen.xform = JgIdentMat3;
}

void YeDbPriVars::prfOpenDestroy() {
  JkListDel(&prfOpen.ends);
  prfOpen = JsPrfOpenVer{};
}

void YeDbPriVars::iconListsEmpty() {
  iconAnchors.clear();
  iconPntAnchors.clear();
  iconAliases.clear();
  iconKeyPnts.clear();
  iconMeets.clear();
}

void YeDbPriVars::iconListsRelease() {
  // Swapping with an empty temporary gives the memory back; clear() would keep a vector's
  // capacity.
  std::unordered_map<int32_t, JsCns2Anchor>().swap(iconAnchors);
  std::map<JsCns2PntKey, JsCns2Anchor>().swap(iconPntAnchors);
  std::vector<JsCns2Alias>().swap(iconAliases);
  std::vector<JsCns2KeyPnt>().swap(iconKeyPnts);
  std::unordered_map<int32_t, JsCns2Meet>().swap(iconMeets);
}
