// Reading an object's name and composing its class-and-name text.
#include "access/CdObjName.h"

#include <cstdio>

#include "access/AccessHooks.h"
#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmRootClass.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kMsgObject = 52;   // "Object": a nameless object that cannot be asked
constexpr int kDocNameCap = 32;  // the composed texts of the document form

char gObjNameBuf[kOmNameCap];

// Method 32 to h in (doc, bin), and the "#<index>" or "<Object> #<index>"
// texts in its place when it gives no name. cap > 0 cuts the composed texts.
int NameBy32(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsOmName* name, int cap, const char* op) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, op);
    OmNameSet(name, "");
    if (!h) return 0;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodName, nullptr, name);
    char text[kOmNameCap];
    text[0] = '\0';
    if (OmDocObjMsg(doc, bin, h, &m) == 0) {
      const char* got = OmNameGet(name);
      if (got[0] == '\0' || JkStrSame(got, "*")) JkSprintf(text, sizeof(text), "#%d", h->idx);
    } else if (h->idx > 0) {
      JkSprintf(text, sizeof(text), "%s #%d", JkMsg(JkDbMsgID(), kMsgObject), h->idx);
    }
    if (text[0] != '\0') {
      if (cap > 0 && cap < static_cast<int>(sizeof(text))) text[cap - 1] = '\0';
      OmNameSet(name, text);
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}
}  // namespace

int CdObjGetName2(JsObjHandle* h, JsOmName* name) {
  return NameBy32(JgOm, ObjActiveBin(), h, name, 0, "CdObjGetName2");
}

namespace {

// The name of the object's name attribute in the bin into name; false when
// it has none (or no attribute can be asked).
bool NatName(JsObjBin* bin, JsObjHandle* h, JsOmName* name) {
  return h && h->idx >= 1 && JgDbObjCalls.natGet && JgDbObjCalls.natGet(bin, h->idx, name) == 0;
}

}  // namespace

int CdObjGetName(JsObjHandle* h, JsOmName* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdObjGetName");
  OmNameSet(name, "");
  if (NatName(ObjActiveBin(), h, name)) return OmUpdHandleErr(h);
  return CdObjGetName2(h, name);
}

int CdObjGetNameIdx(int index, JsOmName* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdObjGetNameIdx");
  OmNameSet(name, "");
  if (index < 1) return index;
  JsObjHandle h{index, nullptr, 0};
  return CdObjGetName(&h, name);
}

int CdDocObjGetName2(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsOmName* name) {
  return NameBy32(doc, bin, h, name, kDocNameCap, "CdDocObjGetName2");
}

int CdDocObjGetName(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsOmName* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdDocObjGetName");
  OmNameSet(name, "");
  if (bin && NatName(bin, h, name)) return OmUpdHandleErr_Bin(bin, h);
  return CdDocObjGetName2(doc, bin, h, name);
}

int CdObjInqName(JsObjHandle* h, JsOmName* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdObjInqName");
    OmNameSet(name, "");
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjInqName");
    if (NatName(ObjActiveBin(), h, name)) return OmUpdHandleErr(h);
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodName, nullptr, name);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdObjInqName");
  }
}

const char* CdObjName(JsObjHandle* h) {
  JsOmName name;
  OmNameProxy(&name, gObjNameBuf, sizeof(gObjNameBuf));
  if (CdObjGetName(h, &name) != 0) gObjNameBuf[0] = '\0';
  return gObjNameBuf;
}

const char* CdObjNameIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjName(&h);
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

int CdObjMessage(JsObjHandle* h) {
  try {
    if (!h || OmUpdHandle(h) != 0) return 0;
    const int cls = h->obj->classId;
    JkSprintf(JgOmBuf, JgOmBufSize, "%s %d\n", OmObjClassName(cls), h->idx);
    OmDspMsg(JgOmBuf);
    if (IsRootClass(cls)) {
      CdObjClassAndName(h, JgOmBuf, JgOmBufSize);
      OmDspMsg(JgOmBuf);
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdObjMessage");
    return 0;
  }
}
