// The library's settings read from the configuration at start-up. A missing
// key is never an error: each key keeps its default.
#include "startup/DbCfgInit.h"

#include "core/JkConfig.h"
#include "startup/DbGlobalInit.h"

int JkDbCfgInit() {
  int v = 0;
  const int st = JkConfigInt("Jk.AutoCacheInterval", &v);
  if (st == 0) {
    JgCdAutoCacheMax = v;
    JgCdAutoCacheInterval = v;
  }
  return st == kJkConfigReadFailed ? 1 : 0;  // a read that failed is not a key left unset
}
