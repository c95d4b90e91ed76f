// The environment object of a document: its text, saving and loading it.
#include "document/CdEnv.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "access/CdTarg.h"
#include "access/CdTargData.h"
#include "block/CdStrPairRec.h"
#include "common/DbMsg.h"
#include "common/DbTextCursor.h"
#include "core/JkConfig.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "dimeval/DmAttrLegacy.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispMode.h"
#include "document/CdDoc.h"
#include "document/CdDocScope.h"
#include "input/JkInpText.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdUnit.h"
#include "settings/YeDbVars.h"
#include "style/CdStyMgr.h"

using namespace Halvern::Tarvo::Db;

const char* const JgCdEnvName = "jk_cad_env";

namespace {

constexpr int kEnvSlot = 3;
constexpr int kUnitLength = 2;
constexpr int kUnitMm = 1;

// Appends to a bounded text; a cut or a name the reader could not split
// off again (it holds a comma) fails the whole text.
struct TextOut {
  char* text;
  int size;
  int status = 0;
  void Int(int v) {
    char b[24];
    std::snprintf(b, sizeof(b), "%d,", v);
    Add(b);
  }
  void Name(const char* n) {
    if (std::strchr(n, ',')) status = DbErrLog(kDbErrBadArg, "CdEnvSave: a name holds a comma");
    Add(n);
    Add(",");
  }
  void Add(const char* s) {
    if (status == 0 && JkStrCat(text, s, size) != 0) status = 1;
  }
};

void WireOut(TextOut* t, const JsWireAt& w) {
  t->Int(w.color);
  t->Int(w.lineType);
  t->Int(w.width);
  t->Int(static_cast<int8_t>(w.last));
}

void WireIn(const char** c, JsWireAt* w) {
  *w = JsWireAt{};
  w->color = static_cast<uint8_t>(TextCursorInt(c));
  w->lineType = static_cast<uint8_t>(TextCursorInt(c));
  w->width = static_cast<uint8_t>(TextCursorInt(c));
  w->last = static_cast<uint8_t>(static_cast<int8_t>(TextCursorInt(c)));
}

JsObjBin* EnvBin(JsObjDoc* doc) { return doc ? doc->bins[kEnvSlot] : nullptr; }

// The display settings of a document active for a scope, the previous ones
// active again on every way out. The view text is written from the
// document's own settings, while the display library's view setter writes
// the active ones: a load makes the document's active so that its view
// lands where the save took it from.
class ActiveDisplayScope {
 public:
  explicit ActiveDisplayScope(const JsObjDoc* doc) : saved_(YeDispPubVars::active()) { YeDispPubVars::setActive(doc); }
  ~ActiveDisplayScope() { YeDispPubVars::setActive(saved_); }
  ActiveDisplayScope(const ActiveDisplayScope&) = delete;
  ActiveDisplayScope& operator=(const ActiveDisplayScope&) = delete;

 private:
  const JsObjDoc* saved_;
};

// The text of a document's environment: 0, or 1 when a field cannot be
// written.
int EnvFormat(JsObjDoc* doc, char* text, int size) {
  if (!doc || !text || size < 1) return DbErrLog(kDbErrNullArg, "EnvFormat");
  text[0] = '\0';
  TextOut t{text, size};
  t.Int(kCdEnvVersion);
  t.Int(JgCfLin.id);
  t.Int(JgCdVuMax);
  YeDbPriVars& pri = YeDbPriVars::get(doc);
  for (const JsCdVuRec& v : pri.views)
    if (t.status == 0) t.status = CdStrPairRecFormat(text, size, &v);
  // The 3D view (view 0) in the input layer's text form.
  if (t.status == 0) t.status = InEncDview3(doc, text, 0, size) != 0 ? 1 : 0;
  char name[sizeof(JgCdSurfAt.name) + 1] = {};
  std::memcpy(name, JgCdSurfAt.name, sizeof(JgCdSurfAt.name));
  t.Name(name);
  const uint8_t* bytes = JgCdSurfAt.prop;
  for (int i = 0; i < 17; ++i) t.Int(bytes[i]);
  WireOut(&t, JgCdWireAt);
  t.Int(JgCdDwgStd);
  WireOut(&t, JgCdPntAt);
  return t.status;
}

// Reads an environment text into the settings, as far as its version goes.
void EnvDecode(JsObjDoc* doc, const char* text) {
  ActiveDisplayScope display(doc);
  const char* c = text;
  const int version = TextCursorInt(&c);
  JgCfLin.id = static_cast<uint8_t>(TextCursorInt(&c));
  CdCfGetById(0, JgCfLin.id, &JgCfLin.factor, JgCfLin.name, 16);
  const int count = TextCursorInt(&c);
  YeDbPriVars& pri = YeDbPriVars::get(doc);
  // A stored count beyond the document's views is read past, not into them.
  for (int i = 0; i < count && TextCursorMore(c); ++i) {
    JsCdVuRec scratch{};
    CdStrPairRecDecode(&c, i < JgCdVuMax ? &pri.views[i] : &scratch);
  }
  // The 3D view (view 0); its reader never writes into the text, and view 0
  // is always one the display library takes.
  char* view = const_cast<char*>(c);
  InDecDview3(doc, &view, 0);
  c = view;
  if (version > 1) {
    if (version < 6) {
      JsDmAttrLegacy old;
      dmAttrDecode1(&c, &old);
    }
    JgCdSurfAt = JsSurfAt{};
    TextCursorStr(&c, JgCdSurfAt.name, sizeof(JgCdSurfAt.name));
    uint8_t* bytes = JgCdSurfAt.prop;
    for (int i = 0; i < 17; ++i) bytes[i] = static_cast<uint8_t>(TextCursorInt(&c));
    WireIn(&c, &JgCdWireAt);
  }
  if (version > 3) JgCdDwgStd = TextCursorInt(&c);
  if (version > 4) WireIn(&c, &JgCdPntAt);
  DspSetVu();
}

}  // namespace

int CdEnvInit() { return CdCfGetById(kUnitLength, kUnitMm, &JgCfLin.factor, JgCfLin.name, 16) != 0 ? 1 : 0; }

int CdEnvLoad(JsObjDoc* doc) {
  try {
    JsObjBin* bin = EnvBin(doc);
    if (OmPrjNotUp() || !bin) return 0;
    int idx = -1;
    if (OmBinNameListGet(bin, JgCdEnvName, kCdEnvNameKind, &idx) != 0) return 0;
    JsObjHandle h{idx, nullptr, 0};
    if (OmBinObjGet(bin, idx, &h) != 0 || !h.obj || !h.obj->record) return 0;
    int saved = 0;
    if (OmBinObjLock(bin, &h, &saved) != 0) return 0;
    // The record is bounded by its size, whatever it holds.
    std::string text(static_cast<const char*>(h.obj->record),
                     strnlen(static_cast<const char*>(h.obj->record), static_cast<size_t>(h.obj->size)));
    EnvDecode(doc, text.c_str());
    OmBinObjUnLock(bin, &h, &saved);
    return 0;
  } catch (...) {
    DbErrCaught("CdEnvLoad");
    return 0;
  }
}

int CdEnvSave(JsObjDoc* doc) {
  char* text = nullptr;
  try {
    JsObjBin* bin = EnvBin(doc);
    if (OmPrjNotUp()) return 0;
    if (!bin) return 1;
    if (JkMemAlloc(kCdEnvTextMax, &text) != 0) return 1;
    int rc = EnvFormat(doc, text, kCdEnvTextMax);
    int made = -1;
    if (rc == 0) {
      SwitchesOff off;
      rc = OmDocStringCreate(JgOm, bin, text, 0, &made);
      if (rc == 0) {
        int old = -1;
        int listed = 1;
        if (OmBinNameListGet(bin, JgCdEnvName, kCdEnvNameKind, &old) == 0) {
          listed = OmDocNameListSet(JgOm, bin, old, JgCdEnvName, made, kCdEnvNameKind);
          if (listed == 0 && old >= 1 && old != made) {
            JsObjHandle h{old, nullptr, 0};
            OmDocObjDel(JgOm, bin, &h);
          }
        } else {
          listed = OmDocNameListIns(JgOm, bin, -1, JgCdEnvName, made, kCdEnvNameKind);
        }
        if (listed != 0) {
          rc = DbErrLog(kDbErrEnvNameList, JgCdEnvName);
        } else {
          JkAcmMod("Jk.DispMode", std::to_string(CdDispModeGet()).c_str());
        }
      }
      if (rc != 0 && made >= 1) {
        JsObjHandle h{made, nullptr, 0};
        OmDocObjDel(JgOm, bin, &h);
      }
    }
    JkMemFree(&text);
    return rc;
  } catch (...) {
    JkMemFree(&text);
    return DbErrCaught("CdEnvSave");
  }
}

int CdEnvSaveAll() {
  const int n = YsCdDocCount();
  for (int i = 0; i < n; ++i) {
    if (OmPrjNotUp()) continue;
    if (CdEnvSave(YsCdDocAt(i)) != 0) return 1;
  }
  return 0;
}

int CdEnvUpdBinName(const char* oldName, const char* newName) {
  if (!oldName || !newName) return DbErrLog(kDbErrNullArg, "CdEnvUpdBinName");
  if (JgTargObj && std::strcmp(JgTargObj->fileName, oldName) == 0) {
    if (CdTargDataTouch() != 0) return 1;
    JkStrCpy(JgTargObj->fileName, newName, sizeof(JgTargObj->fileName));
  }
  if (!JgOm) return 0;
  for (JsCdVuRec& v : YeDbPriVars::get(JgOm).views)
    if (std::strcmp(v.binName, oldName) == 0) JkStrCpy(v.binName, newName, sizeof(v.binName));
  return 0;
}
