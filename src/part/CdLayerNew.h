#pragma once
// New layers: the name rule of a layer, the defaults of a new layer's
// description and the creation of a layer object in the active target.
// They stand beside the layer object, which they make.
#include "DbApi.h"
#include "pick/CdLayer.h"

// Answers of CdLayerCheckName.
constexpr int kCdLayerNameOk = 0;
constexpr int kCdLayerNameUsed = 5;     // an object of that name exists
constexpr int kCdLayerNameInvalid = 6;  // not an acceptable name (error raised)

// Whether name may name a new layer: 6 when it is not an acceptable name
// (CdNameIsOkUtil on a copy, 32 bytes, mode 1, which raises the error), 5
// when an object of the target has it (CdNameLocate), else 0. A null name
// is 6 (logged).
TARVO_DB_API int CdLayerCheckName(const char* name);
// Fills info with the defaults of a new layer (empty description, visible,
// not frozen, flag 0, colour JgLineColor, line type 0, width
// JgLineThickness, no list), numbered id; id -1 takes the lowest number no
// layer of the target uses (1 when all 256 are used, or they cannot be
// listed; info is filled with number 0 then). A non-empty name is copied
// (cut to 31 bytes); otherwise the name is message 67 followed by four
// digits, trying the layer number and upward to 255 until CdLayerCheckName
// accepts one (1 when none does, the name left empty). 1 (logged) for a
// null record or an id outside -1..255.
TARVO_DB_API int CdLayerInit(JsLyrInfo* info, const char* name, int id);
// Creates a layer object from info in the target: *id := -1; the name must
// pass CdLayerCheckName (else 1, nothing made); the record takes
// the lowest free number (CdTargLyrNum: with all 256 in use the number in
// info stays), the object is made (CdLyrCreate) and added to the target
// (CdTargAddTo -1). 0 with *id the new number. 1 when a step fails; an
// object made and not added is deleted again.
TARVO_DB_API int CdLayerCreate(JsLyrInfo* info, int* id);
