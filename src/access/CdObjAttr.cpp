// Display attributes of one object through methods 35 and 91, and the
// copying of attributes and labels.
#include "access/CdObjAttr.h"

#include <optional>

#include "access/CdObjMsg.h"
#include "access/UndoOffScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"

using namespace Halvern::Tarvo::Db;

int JgInClearVBO = 0;

namespace {

// A read of the record with the colour's valid byte preset as given.
int ReadAt(JsObjHandle* h, JsObjGenAt* at, uint8_t presetWire) {
  *at = JsObjGenAt{};
  at->dir = kJsObjGenAtRead;
  at->validWire = presetWire;
  return CdObjGenAt(h, 0, at);
}

int CopyLabel(JsObjHandle* source, JsObjHandle* target) {
  int* label = nullptr;
  int len = 0;
  if (OmLblGet(source, &label, &len) != 0) return 1;
  if (!label) return 0;
  const int st = OmLblSet(target, label);
  JkMemFree(&label);
  return st;
}
}  // namespace

int CdObjGenAt(JsObjHandle* h, int noUndo, JsObjGenAt* at) {
  try {
    if (!h || !at) return DbErrLog(kDbErrNullArg, "CdObjGenAt");
    int st = 0;
    {
      std::optional<UndoOffScope> off;
      if (noUndo) off.emplace();
      st = ObjMsgSendOp(h, kOmMethodGenAt, at, nullptr, "CdObjGenAt");
    }
    if (at->dir == kJsObjGenAtWrite) JgInClearVBO = 1;
    return st;
  } catch (...) {
    return DbErrCaught("CdObjGenAt");
  }
}

int CdObjCpAt(JsObjHandle* source, JsObjHandle* target) {
  JsObjGenAt at{};
  if (CdObjGenAt(source, 0, &at) != 0) return 1;
  at.dir = kJsObjGenAtWrite;
  return CdObjGenAt(target, 0, &at) != 0 ? 1 : 0;
}

int CdObjGetLyrId(JsObjHandle* h, uint8_t* layer) {
  if (!layer) return DbErrLog(kDbErrNullArg, "CdObjGetLyrId");
  *layer = 0;
  JsObjGenAt at;
  if (ReadAt(h, &at, 1) != 0 || at.validLayer == 0) return 1;
  *layer = at.layer;
  return 0;
}

int CdObjSetLyrId(JsObjHandle* h, uint8_t layer) {
  JsObjGenAt at{};
  at.dir = kJsObjGenAtWrite;
  at.layer = layer;
  at.validLayer = 1;
  return CdObjGenAt(h, 0, &at);
}

int CdObjSetWireAt(JsObjHandle* h, const JsWireAt* wire) {
  if (!wire) return DbErrLog(kDbErrNullArg, "CdObjSetWireAt");
  JsObjGenAt at{};
  at.dir = kJsObjGenAtWrite;
  at.wire.color = wire->color;
  at.validWire = 1;
  return CdObjGenAt(h, 1, &at);
}

int CdObjGetMode(JsObjHandle* h, uint8_t* mode) {
  if (!mode) return DbErrLog(kDbErrNullArg, "CdObjGetMode");
  *mode = kCdObjModeDefault;
  uint8_t preset = 0;
  if (h && OmUpdHandle(h) == 0 && h->obj->classId == kCdClsShell) preset = 1;
  JsObjGenAt at;
  if (ReadAt(h, &at, preset) != 0) return 1;
  if (at.validWire) *mode = at.wire.last;
  return 0;
}

uint8_t CdObjMode(JsObjHandle* h) {
  uint8_t mode = kCdObjModeDefault;
  if (CdObjGetMode(h, &mode) != 0 || mode == kCdObjModeDefault) return 0;
  return mode;
}

uint8_t CdObjModeIdx(int index) {
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  return CdObjMode(&h);
}

int CdObjSetMode(JsObjHandle* h, uint8_t mode) {
  return ObjMsgSendOp(h, kOmMethodSetMode, &mode, nullptr, "CdObjSetMode");
}

int CdObjSetModeIdx(int index, int mode) {
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  return CdObjSetMode(&h, static_cast<uint8_t>(mode));
}

int CdObjIsVisible(JsObjHandle* h) {
  try {
    if (!h) {
      DbErrLog(kDbErrNullArg, "CdObjIsVisible");
      return 0;
    }
    if (OmBinObjInactive(ObjActiveBin(), h) != 0) return 0;
    uint8_t mode = kCdObjModeDefault;
    CdObjGetMode(h, &mode);
    return mode <= kCdObjModeVisibleMax ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdObjIsVisible");
    return 0;
  }
}

int CdObjCpLbl(JsObjHandle* source, JsObjHandle* target) {
  try {
    return CopyLabel(source, target);
  } catch (...) {
    return DbErrCaught("CdObjCpLbl");
  }
}

int CdObjCpLbl_NoUr(JsObjHandle* source, JsObjHandle* target) {
  try {
    UndoOffScope off;
    return CopyLabel(source, target);
  } catch (...) {
    return DbErrCaught("CdObjCpLbl_NoUr");
  }
}
