// The window-input state and the active-pick geometry cache.
#include "pick/CdWiInput.h"

#include <cstring>

#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"

// Keeps the input flags as plain shared values without locking, and a one-entry cache of the
// picked entity's geometry. CdWiPntUpdActPick compares the cached bin name and index with the
// request and, on a mismatch, empties the cache through CdWiPntFreeActPick before reading again. A
// change to the entity itself does not alter that key, so the cache must be freed to force a new
// read.
JsCdWiEnt JgCdWiEnt = {};
JsCdWiPnt JgCdWiPnt = {};
int JgInDragOk = 0;

namespace {

int gNumActive = 0;
uint8_t gPntActive = 0;
uint8_t gStrActive = 0;
int gLocEvtState = 0;
int gPickActivePntIdx = 0;

const char* ActiveBinName() {
  if (!JgOm || !JgOm->activeBin) return "";
  const char* name = OmNameGet(JgOm->activeBin);
  return name ? name : "";
}

// Resets the fields without releasing anything, so the geometry must be freed first.
void ClearCache() {
  JgCdWiPnt.binName[0] = '\0';
  JgCdWiPnt.ent = JsObjHandle{-1, nullptr, 0};
  JgCdWiPnt.geom = JsGeomEnt{};
}

}  // namespace

int CdWiEntActive() { return static_cast<int8_t>(JgCdWiEnt.active); }
int CdWiNumActive() { return gNumActive; }
int CdWiNumSetActive(int value) { return gNumActive = value; }
int CdWiPntActive() { return static_cast<int8_t>(gPntActive); }
// Returns the unsigned byte: setting 255 returns 255, while CdWiPntActive then reads -1.
int CdWiPntSetActive(uint8_t value) {
  gPntActive = value;
  return value;
}
int CdWiStrActive() { return static_cast<int8_t>(gStrActive); }
int CdWiStrSetActive(uint8_t value) {
  gStrActive = value;
  return value;
}
int CdWiPntLocEvtState() { return gLocEvtState; }
int CdWiPntSetLocEvtState(int value) { return gLocEvtState = value; }
int CdWiPntCtrlPress() {
  if (JgInDragOk) return 0;
  // A state of 12 has bit 8 set and gives 1; a state of 4 gives 0.
  return (gLocEvtState & kCdWiCtrlBit) ? 1 : 0;
}
int CdWiPntPickActivePntIdx() { return gPickActivePntIdx; }
int CdWiPntSetPickActivePntIdx(int value) { return gPickActivePntIdx = value; }

int CdWiPntActPickSet(const double* point) {
  for (int i = 0; i < 3; ++i) JgCdWiPnt.pickPnt[i] = point ? point[i] : 0.0;
  return 0;
}

int CdDblGlobalSet(double value) {
  JgCdWiPnt.scale = value;
  return 0;
}

int CdWiPntFreeActPick() {
  try {
    JsObjHandle h = JgCdWiPnt.ent;
    const int st = CdNrbFree(&h, &JgCdWiPnt.geom);
    // Done whatever the status, so a later call cannot free the same geometry twice.
    ClearCache();
    return st;
  } catch (...) {
    return DbErrCaught("CdWiPntFreeActPick");
  }
}

int CdWiPntUpdActPick(JsObjHandle* entity) {
  if (!entity) return DbErrLog(kDbErrNullArg, "CdWiPntUpdActPick");
  try {
    const char* bin = ActiveBinName();
    if (JkStrSameI(JgCdWiPnt.binName, bin) && JgCdWiPnt.ent.idx == entity->idx) return 0;
    CdWiPntFreeActPick();
    // Read into a local first: on failure the cache stays empty instead of pairing a key with
    // missing geometry.
    JsGeomEnt g{};
    if (int st = CdNrbGet(entity, 0, 1, 0, &g)) return st;
    JgCdWiPnt.geom = g;
    JkStrCpy(JgCdWiPnt.binName, bin, static_cast<int>(sizeof(JgCdWiPnt.binName)));
    JgCdWiPnt.ent = *entity;
    return 0;
  } catch (...) {
    return DbErrCaught("CdWiPntUpdActPick");
  }
}
