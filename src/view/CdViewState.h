#pragma once
// Switches of drawing views that start-up resets.
#include "DbApi.h"
#include "pick/JsPickPath.h"

extern TARVO_DB_API int JgV3RgnTbl;  // regenerate view tables
extern TARVO_DB_API int JgCdTblRegen;
extern TARVO_DB_API int JgView3ForceRegen[2];  // switch, then its limit
extern TARVO_DB_API int JgNoDetailBound;
extern TARVO_DB_API int JgCdV3RegenAtFlag;
extern TARVO_DB_API double JgCdV3RegenAtVal;  // kept with the flag
extern TARVO_DB_API JsPickPath JgViewCurvPPath;

// A container on the view-curve path (JgViewCurvPPath) for the length of a
// scope: pushed when the path has room (a full path takes no entry, and
// nothing comes off at the end).
class CdViewCurvPush {
 public:
  explicit CdViewCurvPush(int idx) {
    if (JgViewCurvPPath.count < 0 || JgViewCurvPPath.count >= kJsPickPathMax) return;
    JgViewCurvPPath.ent[JgViewCurvPPath.count++] = idx;
    pushed_ = true;
  }
  ~CdViewCurvPush() {
    if (pushed_ && JgViewCurvPPath.count > 0) --JgViewCurvPPath.count;
  }
  CdViewCurvPush(const CdViewCurvPush&) = delete;
  CdViewCurvPush& operator=(const CdViewCurvPush&) = delete;

 private:
  bool pushed_ = false;
};
