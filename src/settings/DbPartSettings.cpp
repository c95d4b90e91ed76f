// The configured settings a new part takes.
#include "settings/DbPartSettings.h"

#include "common/DbMsg.h"

// Holds the defaults for new parts and their start values as plain globals; JkDispBgGet copies the
// current background into the caller's record.
int JgCdAutoMergeInit = 0;
int JgCdAutoMerge = 0;
char JgCdLayer0[32] = "Layer0000";
double JgCdInitTol = 0.0;
int JgCdDispExplode = 0;
int JgCdExplodeLevel = 0;
JsCdPartDft JgCdPartDft = {};
JsIoRec288 JgCdDispBg = {};

int JkDispBgGet(JsIoRec288* bg) {
  if (!bg) return DbErrLog(kDbErrNullArg, "JkDispBgGet");
  *bg = JgCdDispBg;
  return 0;
}
