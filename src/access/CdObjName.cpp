// Reading an object's name and composing its class-and-name text.
#include "access/CdObjName.h"

#include <cstdio>

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr uint32_t kMethodName = 32;
constexpr int kMsgObject = 52;  // "Object": a nameless object that cannot be asked
}  // namespace

int CdObjGetName2(JsObjHandle* h, JsOmName* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdObjGetName2");
    OmNameSet(name, "");
    if (!h) return 0;
    JsObjMsg m;
    ObjMsgMake(&m, kMethodName, nullptr, name);
    if (ObjMsgSend(h, &m) == 0) {
      const char* text = OmNameGet(name);
      if (text[0] == '\0' || JkStrSame(text, "*")) OmNameSet(name, "#%d", h->idx);
    } else if (h->idx > 0) {
      OmNameSet(name, "%s #%d", JkMsg(JkDbMsgID(), kMsgObject), h->idx);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjGetName2");
  }
}

int CdObjGetName(JsObjHandle* h, JsOmName* name) { return CdObjGetName2(h, name); }

int CdObjGetNameIdx(int index, JsOmName* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdObjGetNameIdx");
  OmNameSet(name, "");
  if (index < 1) return index;
  JsObjHandle h{index, nullptr, 0};
  return CdObjGetName(&h, name);
}

int CdObjClassAndName(JsObjHandle* h, char* buffer, int size) {
  if (!buffer || size < 1) return DbErrLog(kDbErrNullArg, "CdObjClassAndName");
  char text[kOmNameCap] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  if (CdObjGetName(h, &name) != 0) text[0] = '\0';
  JkSprintf(buffer, size, "%s [%s]", h ? OmObjClassName(h) : "", text);
  return 0;
}
