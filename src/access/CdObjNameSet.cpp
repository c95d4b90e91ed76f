// Setting, copying, generating and updating object names.
#include "access/CdObjNameSet.h"

#include <cstring>

#include "access/AccessHooks.h"
#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kGenNameCap = 32;
constexpr int kSuffixCap = 17;  // at most 16 characters and the terminator

int SetNameIn(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, const char* text) {
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodName, text, nullptr);
  return OmDocObjMsg(doc, bin, h, &m);
}
}  // namespace

int CdObjSetName(JsObjHandle* h, const char* text) {
  try {
    if (!h || !text) return DbErrLog(kDbErrNullArg, "CdObjSetName");
    return SetNameIn(JgOm, ObjActiveBin(), h, text);
  } catch (...) {
    return DbErrCaught("CdObjSetName");
  }
}

int CdObjCpName(JsObjHandle* source, JsObjHandle* target) {
  try {
    if (!source || !target) return DbErrLog(kDbErrNullArg, "CdObjCpName");
    char text[kOmNameCap] = {};
    JsOmName name;
    OmNameProxy(&name, text, sizeof(text));
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodName, nullptr, &name);
    if (ObjMsgSend(source, &m) != 0) return 1;
    if (text[0] != '\0' && SetNameIn(JgOm, ObjActiveBin(), target, text) != 0) return 1;
    // The name attribute goes with the name: a new one takes the place of
    // the target's only once it is made, so a failure leaves the old one.
    char natText[kOmNameCap] = {};
    JsOmName nat;
    OmNameProxy(&nat, natText, sizeof(natText));
    if (source->idx < 1 || !JgDbObjCalls.natGet || JgDbObjCalls.natGet(ObjActiveBin(), source->idx, &nat) != 0)
      return 0;
    JsObjHandle made{-1, nullptr, 0};
    if (!JgDbObjCalls.natCreate) return DbErrLog(kDbErrNoService, "CdObjCpName: no name attributes");
    return JgDbObjCalls.natCreate(-1, target->idx, OmNameGet(&nat), &made) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjCpName");
  }
}

int CdObjUpdName(JsObjHandle* h, JsOmName* name) {
  try {
    if (!h || !name) return DbErrLog(kDbErrNullArg, "CdObjUpdName");
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodUpdName, name, nullptr);
    m.flag = 1;
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdObjUpdName");
  }
}

int CdObjUpdName2(int index, int a, const char* s1, const char* s2, const char* s3, const char* s4) {
  return CdObjUpdName3(index, 0, a, s1, s2, s3, s4, 0);
}

int CdObjUpdName3(int index, intptr_t p, int a, const char* s1, const char* s2, const char* s3, const char* s4,
                  intptr_t b) {
  try {
    JsObjNameUpd block{};
    const char* texts[4] = {s1, s2, s3, s4};
    for (int i = 0; i < 4; ++i)
      if (texts[i]) JkSprintf(block.text[i], sizeof(block.text[i]), "%s", texts[i]);
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodUpdName, &block, nullptr);
    m.arg5 = static_cast<uintptr_t>(p);
    m.arg6 = static_cast<uintptr_t>(b);
    m.flag = static_cast<uint8_t>(a);
    return OmDocObjMsgIdx(JgOm, ObjActiveBin(), index, &m);
  } catch (...) {
    return DbErrCaught("CdObjUpdName3");
  }
}

int CdObjGenNameUtil(const char* base, const char* kind, int n, char* dst, int size) {
  if (!base || !kind || !dst) return DbErrLog(kDbErrNullArg, "CdObjGenNameUtil");
  char suffix[kSuffixCap];
  JkSprintf(suffix, sizeof(suffix), "_%s%d", kind, n);
  const int suffixLen = static_cast<int>(std::strlen(suffix));
  const int room = size - suffixLen - 1;
  if (room < 1) return 1;
  const int baseLen = static_cast<int>(std::strlen(base));
  const int keep = baseLen < room ? baseLen : room;
  std::memcpy(dst, base, static_cast<size_t>(keep));
  std::memcpy(dst + keep, suffix, static_cast<size_t>(suffixLen) + 1);
  return 0;
}

int CdObjSetGenName(JsObjHandle* h, const char* base, const char* kind, int n) {
  char text[kGenNameCap];
  if (CdObjGenNameUtil(base, kind, n, text, sizeof(text)) != 0) return 1;
  return CdObjSetName(h, text);
}

int CdObjCreateGenName(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, const char* base, const char* kind, int n) {
  try {
    char text[kGenNameCap];
    if (CdObjGenNameUtil(base, kind, n, text, sizeof(text)) != 0) return 1;
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjCreateGenName");
    return SetNameIn(doc, bin, h, text);
  } catch (...) {
    return DbErrCaught("CdObjCreateGenName");
  }
}
