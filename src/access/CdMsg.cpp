// The library's message operations: a message text of "Db.MSG" filled with
// texts and shown on the application's message line, or written to the
// application base's error-and-solution log.
#include "access/CdMsg.h"

#include <string>

#include "access/CdLblText.h"
#include "access/CdObjName.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

constexpr int kAppMessageLine = 71;
constexpr int kAppLogAllowed = 53;
constexpr int kMsgNoLabel = 462;
constexpr int kClassAndNameSize = 512;
constexpr int kEsMessageLevel = 1;

// Message texts take texts only: each %s takes the next text (an empty one
// when they run out), %% is a percent sign, and any other conversion is
// copied as written, so no message file can make printf read an argument of
// the wrong type.
std::string FillTexts(const char* fmt, const char* const* texts, int count) {
  std::string out;
  int next = 0;
  for (const char* p = fmt ? fmt : ""; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      const char* t = next < count && texts[next] ? texts[next] : "";
      ++next;
      out += t;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Composes message n with the texts in JgOmBuf (cut at a character
// boundary) and hands it to the application's message line.
int ShowLine(const char* op, int n, const char* const* texts, int count) {
  try {
    JkStrCpy(JgOmBuf, FillTexts(JkMsg(JkDbMsgID(), n), texts, count).c_str(), kOmBufSize);
    auto* show = Ap::Base::instance()->functionAs<int(const char*)>(kAppMessageLine);
    if (show) show(JgOmBuf);
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Whether the application lets the library write console and control
// entries: its function 53 is there and answers 0.
bool LogAllowed() {
  ApBaseHandle entry = ApBase(kAppLogAllowed);
  auto* allowed = ApBaseCast<int()>(ApBaseGetFunction(entry));
  return allowed && allowed() == 0;
}

// One entry of the error-and-solution log: a general (console) entry shown by
// name, or a control entry shown as a form.
int LogEntry(int kind, int n, const char* text) {
  if (!LogAllowed() || EsEnter(kind, 0) != 0) return 0;
  const char* message = JkMsg(JkDbMsgID(), n);
  const char* detail = text ? text : "";
  if (kind == kEsGeneral) {
    EsLogGeneral(EsGeneralGetName(EsGeneralGetLabel(kEsMessageLevel, message, detail)));
  } else {
    EsLogControl(EsControlGetForm(EsControlGetField(kEsMessageLevel, message, detail)));
  }
  EsLeave();
  return 0;
}

}  // namespace

int CdMsgStr2(int n, const char* a, const char* b) {
  const char* texts[] = {a, b};
  return ShowLine("CdMsgStr2", n, texts, 2);
}

int CdMsgClassAndName(int n, JsObjHandle* h) {
  char text[kClassAndNameSize] = {};
  CdObjClassAndName(h, text, sizeof(text));
  const char* texts[] = {text};
  return ShowLine("CdMsgClassAndName", n, texts, 1);
}

int CdMsgObjName(int n, JsObjHandle* h) {
  char text[kOmNameCap] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  if (CdObjGetName(h, &name) != 0) text[0] = '\0';
  const char* texts[] = {text};
  return ShowLine("CdMsgObjName", n, texts, 1);
}

int CdMsgObjNameIdx(int n, int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdMsgObjName(n, &h);
}

int CdConsoleMsgStr(int n, const char* text) { return LogEntry(kEsGeneral, n, text); }

int CdControlMsgStr(int n, const char* text) { return LogEntry(kEsControl, n, text); }

int CdMsgStr(int n, const char* text) {
  CdConsoleMsgStr(n, text);
  CdControlMsgStr(n, text);
  return 0;
}

int CdMsgLbl(int n, const int* label) {
  if (!label || label[0] == -1) {
    char none[64];
    JkStrCpy(none, JkMsg(JkDbMsgID(), kMsgNoLabel), sizeof(none));
    return CdMsgStr(n, none);
  }
  char* text = nullptr;
  if (CdLblPrintText(label, &text) != 0) {
    text = JkStrDup("?");
    if (!text) return 0;
  }
  CdMsgStr(n, text);
  JkMemFree(&text);
  return 0;
}
