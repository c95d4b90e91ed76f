// The standard pick record, the pick count and the view pick traversal.
#include "pick/CdPickRec.h"

#include "common/DbMsg.h"

JsPickRec JgPickStd;
int JgPickIsActive = 0;
int JgParentOfPick = -1;
int JgChildOfTarg = 0;

int CdPickInqCnt(int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdPickInqCnt");
  *count = JgPickStd.hitCount;
  return 0;
}
