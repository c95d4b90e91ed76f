// The object filters of a document's public block.
#include "settings/CdPickFilt.h"

#include <cstring>

#include "common/DbMsg.h"
#include "pick/CdFilt.h"
#include "settings/YeDbVars.h"

int CdPickFiltInit(YeDbPubVars* vars) {
  try {
    YeDbPubVars& v = vars ? *vars : YeDbPubVars::get(nullptr);
    // In the order first, third, second.
    for (int k : {0, 2, 1}) {
      if (CdFiltAlloc(&v.filt[k]) != 0) return 1;
    }
    JsClassFilt& pick = v.filt[1];
    if (pick.classMax > 0) {
      std::memset(pick.admit, 1, static_cast<size_t>(pick.classMax));
      std::memset(pick.second, 255, static_cast<size_t>(pick.classMax));
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickFiltInit");
  }
}

int CdPickFiltExit(YeDbPubVars* vars) {
  try {
    YeDbPubVars& v = vars ? *vars : YeDbPubVars::get(nullptr);
    for (JsClassFilt& f : v.filt) CdFiltFree(&f);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickFiltExit");
  }
}
