#pragma once
// The state the host's input windows share with the library: which input is
// active, the point input's locator state and picked point, the entity
// input's alternative pick paths, and a cached copy of the geometry of the
// entity under the active pick. The host reads and writes the two exported
// records directly.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// The number of alternative pick paths the entity input keeps.
constexpr int kJgPickAltMax = 255;

// The entity-input record.
struct JsCdWiEnt {
  int32_t word[3];   // the host's; the third is 1 after start-up
  uint8_t pathKind;  // 1 when the last input path read was a label path (kind byte 254 or 255)
  uint8_t active;    // the entity input is active (written by the host)
  uint8_t pad[2];
  JsPickPath alt[kJgPickAltMax];  // the alternative pick paths, nearest first
};
static_assert(offsetof(JsCdWiEnt, alt) == 16, "the alternative paths follow the flags");

// The point-input record.
struct JsCdWiPnt {
  JsMat3 mat;         // the identity after start-up
  double scale;       // 10.0 after start-up (CdDblGlobalSet)
  int32_t set[3];     // 2, 1 and 1 after start-up
  int32_t echoOff;    // non-zero: no face echo of the point input
  char binName[32];   // the bin of the cached entity
  JsObjHandle ent;    // the cached entity
  JsGeomEnt geom;     // its geometry, owned by the cache
  double pickPnt[3];  // the active pick point
  int32_t srfPick;    // surface entities are picked on (CdPickOnEnt)
};

extern TARVO_DB_API JsCdWiEnt JgCdWiEnt;
extern TARVO_DB_API JsCdWiPnt JgCdWiPnt;
// Dragging is allowed (the host's).
extern TARVO_DB_API int JgInDragOk;

// The bit of the locator event state that is set while the control key is held.
constexpr int kCdWiCtrlBit = 8;

// The active flags, each as the host wrote it (the byte flags as signed
// bytes); the setters return the value set.
TARVO_DB_API int CdWiEntActive();
TARVO_DB_API int CdWiNumActive();
TARVO_DB_API int CdWiNumSetActive(int value);
TARVO_DB_API int CdWiPntActive();
TARVO_DB_API int CdWiPntSetActive(uint8_t value);
TARVO_DB_API int CdWiStrActive();
TARVO_DB_API int CdWiStrSetActive(uint8_t value);
// The locator event state of the point input.
TARVO_DB_API int CdWiPntLocEvtState();
TARVO_DB_API int CdWiPntSetLocEvtState(int value);
// 0 while dragging is allowed; otherwise 1 when the control bit of the
// locator event state is set, else 0.
TARVO_DB_API int CdWiPntCtrlPress();
// The index of the point input being picked.
TARVO_DB_API int CdWiPntPickActivePntIdx();
TARVO_DB_API int CdWiPntSetPickActivePntIdx(int value);
// Copies the point into the active pick point; null clears it to zeros. 0.
TARVO_DB_API int CdWiPntActPickSet(const double* point);
// Sets the scalar setting of the point input. 0.
TARVO_DB_API int CdDblGlobalSet(double value);
// Refreshes the cache for the entity: nothing when the cached bin name
// equals the active bin's name (ignoring case) and the cached index the
// entity's; otherwise the old geometry is freed, the cache cleared and the
// entity's geometry read (CdNrbGet, an owned copy), the bin name (cut to 31
// characters) and handle being stored only when the read succeeds. 0, the
// read's status, or 1 (logged) for a null entity.
TARVO_DB_API int CdWiPntUpdActPick(JsObjHandle* entity);
// Frees the cached geometry and clears the cached bin name, handle and
// record; CdNrbFree's status.
TARVO_DB_API int CdWiPntFreeActPick();
