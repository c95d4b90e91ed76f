// Pick-path relations.
#include "pick/CdPickPath.h"

#include <algorithm>

#include "common/DbMsg.h"

int CdPickPathInclude(const JsPickPath* path, const JsPickPath* prefix) {
  if (!path || !prefix) return DbErrLog(kDbErrNullArg, "CdPickPathInclude");
  const int n = prefix->count;
  if (n < 0 || n > kJsPickPathMax || path->count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathInclude");
  if (n > path->count) return 1;
  return std::equal(prefix->ent, prefix->ent + n, path->ent) ? 0 : 1;
}
