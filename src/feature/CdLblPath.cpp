// Pick paths turned into labels and back.
#include "feature/CdLblPath.h"

#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblWords.h"
#include "feature/LblMgr.h"
#include "om/OmLbl.h"
#include "pick/CdPickState.h"

int CdLblFromPath(int count, const int* path, int** label, int* len) {
  if (!path || !label) return DbErrLog(kDbErrNullArg, "CdLblFromPath");
  *label = nullptr;
  if (len) *len = 0;
  if (count < 1 || count > kLblPathMax) return DbErrLog(kDbErrBadArg, "CdLblFromPath");
  for (int i = 0; i < count; ++i)
    if (path[i] < 1) return DbErrLog(kDbErrBadArg, "CdLblFromPath: a marker in the path");
  try {
    const int entity = path[count - 1];
    std::vector<int> w{kLblLead};
    const int* own = OmLblPtrIdx(entity);
    if (own && *own == kLblLead) ++own;
    const int* end = own ? CdLblPartEnd(own) : nullptr;
    if (end) {
      w.insert(w.end(), own, end);
    } else {
      w.push_back(entity);
    }
    w.insert(w.end(), path, path + count - 1);
    w.push_back(0);
    int* p = nullptr;
    if (int st = JkMemDup(sizeof(int) * w.size(), w.data(), &p)) return st;
    *label = p;
    if (len) *len = static_cast<int>(w.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblFromPath");
  }
}

int CdLblToPathUtil(int mode, int, const int* label, int* count, int* path) {
  if (!label || !count || !path) return DbErrLog(kDbErrNullArg, "CdLblToPath");
  try {
    const int* p = *label == kLblLead ? label + 1 : label;
    std::vector<int> out;
    const int* rest = nullptr;
    int entity = -1;
    if (*p >= 1) {
      entity = *p;
      rest = p + 1;
    } else {
      const int* end = CdLblPartEnd(p);
      if (!end) return DbErrLog(kDbErrLblEval, "CdLblToPath");
      std::vector<int> part(p, end);
      part.push_back(0);
      const bool loose = mode != 0 && JgExactMatch == 0;
      if (CdLblFind(part.data(), loose ? 1 : 0, &entity) != 0) return DbErrLog(kDbErrLblEval, "CdLblToPath");
      rest = end;
    }
    // The component words end at the first word that is not an index (a
    // picked point kept after them, or the terminator).
    for (; *rest > 0; ++rest) out.push_back(*rest);
    out.push_back(entity);
    if (static_cast<int>(out.size()) > kLblPathMax) return DbErrLog(kDbErrLblEval, "CdLblToPath: too long");
    for (size_t i = 0; i < out.size(); ++i) path[i] = out[i];
    *count = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblToPath");
  }
}

int CdLblToPath(const int* label, int* count, int* path) { return CdLblToPathUtil(0, 0, label, count, path); }
