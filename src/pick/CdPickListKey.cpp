// Pick-list keys: a path made absolute.
#include "pick/CdPickListKey.h"

#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "pick/CdPickRec.h"

namespace {
// Builds pick-list keys by making paths absolute, so that a path given relative to the target
// compares equal to the same path written out in full. CdPickListKeyCur adds an object to the
// current traversal path and leaves the conversion to CdPickListKey. A refusal leaves a non-null
// key empty.
constexpr int kKeyMax = kJsPickPathMax;

// The target's own path words, false without a target.
bool TargetWords(JsPickListKey* key) {
  if (!JgTargObj || JgTargObj->pathCount < 1 || JgTargObj->pathCount > kKeyMax) return false;
  key->assign(JgTargObj->path, JgTargObj->path + JgTargObj->pathCount);
  return true;
}
}  // namespace

int CdPickListKey(int count, const int* words, JsPickListKey* key) {
  try {
    if (!key) return DbErrLog(kDbErrNullArg, "CdPickListKey");
    key->clear();
    if (count < 1 || count > kKeyMax) return 1;
    if (!words) {
      if (!TargetWords(key)) return 1;
      key->push_back(count);
    } else if (words[0] == kCdPathTarget) {
      if (!TargetWords(key)) return 1;
      // The leading -1 is dropped: a target path {-2, 7, 12} and words {-1, 30, 31} give {-2, 7,
      // 12, 30, 31}.
      key->insert(key->end(), words + 1, words + count);
    } else if (words[0] == kCdPathAbsolute || words[0] == kCdPathParent || words[0] == kCdPathGlobal) {
      key->assign(words, words + count);
    } else {
      return 1;
    }
    // Two parts that fit alone can be too long together: 150 target words and a path of 60 make
    // 209.
    if (static_cast<int>(key->size()) > kKeyMax) {
      key->clear();
      return 1;
    }
    return 0;
  } catch (...) {
    if (key) key->clear();
    return DbErrCaught("CdPickListKey");
  }
}

int CdPickListKeyCur(int obj, JsPickListKey* key) {
  if (!key) return DbErrLog(kDbErrNullArg, "CdPickListKeyCur");
  key->clear();
  const JsPickPath& path = JgPickStd.path;
  if (path.count < 1 || path.count >= kJsPickPathMax) return 1;
  int words[kJsPickPathMax + 1];
  for (int k = 0; k < path.count; ++k) words[k] = path.ent[k];
  words[path.count] = obj;
  return CdPickListKey(path.count + 1, words, key);
}
