#pragma once
// The layer object's description (variable 236): reading and writing a
// layer's settings as one layer information record, and making a layer
// object from one. Internal to the folder except CdLyrCreate.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/CdLayer.h"

// One further text of a layer (an element of JsLyrInfo::objs).
struct JsLyrText {
  char text[256];  // 0-terminated
};

// Makes a layer object in the active bin from *info: its name, number,
// description text (a string object when not blank), visible, frozen and
// flag bytes, colour, line type and width, further texts (a string group
// when the list holds any), a new unique id. *out becomes {index, 0, 0},
// or {-1, 0, 0} on failure (1), and then nothing is left. 1 (logged) for a
// null argument.
TARVO_DB_API int CdLyrCreate(const JsLyrInfo* info, JsObjHandle* out);

namespace Halvern::Tarvo::Db::LyrVar {
// Variable 236 of the layer h: read (the fields the mask names) or write.
// A write touches the layer first (1 when it cannot) and ends by copying the
// masked fields into the layer table's entry of the layer's number; a text
// or group that cannot be replaced leaves the answer 0.
int Read(JsObjHandle* h, JsLyrInfo* info);
int Write(JsObjHandle* h, const JsLyrInfo* info);
}  // namespace Halvern::Tarvo::Db::LyrVar
