// The library's settings read from the configuration at start-up. A missing
// key is never an error: each key keeps its default.
#include "startup/DbCfgInit.h"

#include "core/JkConfig.h"
#include "startup/DbGlobalInit.h"

int JkDbCfgInit() {
  int v = 0;
  if (JkConfigInt("Jk.AutoCacheInterval", &v) == 0) {
    JgCdAutoCacheMax = v;
    JgCdAutoCacheInterval = v;
  }
  return 0;
}
