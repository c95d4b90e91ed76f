// The object name an input record's field gives, with the target's default
// name of the object's kind for a field that holds none.
#include <cstring>

#include "access/CdTargName.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "input/JkInp.h"

namespace {
constexpr int kNameSize = 32;  // the name buffer of a caller
}  // namespace

int JkInpObjName(int data, int field, int kind, char* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "JkInpObjName");
  out[0] = '\0';
  if (field < 0) {
    CdTargObjName(kind, out);  // a name it cannot give stays empty
    return 0;
  }
  if (JkInpStr(data, field, kNameSize, out) == 0) return 0;
  out[0] = '\0';
  CdTargObjName(kind, out);
  if (out[0] == '\0') return 0;
  return JkLogStr(data, field, out) != 0 ? 1 : 0;
}
