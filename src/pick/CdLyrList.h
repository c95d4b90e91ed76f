#pragma once
// Lists of layers: the target's layer objects and their numbers, sorted by
// name, the layer a set of objects shares, and the map of blanked layers.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Appends the indices of the target's layer objects (in their traversal
// order) to list (OmAddToList). 1 when the target is inactive, list is
// null or an append fails (what was appended stays).
TARVO_DB_API int CdLyrObjListGet(JsOmList* list);
// Appends the layer numbers of those layer objects to list; 1 as
// CdLyrObjListGet.
TARVO_DB_API int CdLyrIdListGet(JsOmList* list);
// Sorts a list of layer object indices by layer name, ascending by JkStrcmp
// (equal names keep their order); objects whose description cannot be read
// are dropped. 1 (logged) for a null list.
TARVO_DB_API int CdLyrObjListSortByName(JsOmList* list);
// The layer shared by the objects of the list, not counting layer objects
// and objects without a layer: *id := that layer, -1 when they differ (and
// when none counts). 1 (logged) only for a null list or id.
TARVO_DB_API int CdLyrGetIntersectId(JsOmList* list, int* id);

// The record CdLyrMapRecordBlankedLayers maps into.
struct JsLyrBlankMap {
  uint8_t fill;      // non-zero: a map byte of 255 is replaced by the layer's visible state first
  uint8_t pad[3];    // unused, 0
  JsOmList layers;   // the hidden layers' numbers, appended (the caller frees the array)
  uint8_t map[256];  // by layer number: 0 hidden, non-zero shown, 255 not known yet
};
// Maps layer id into rec: with rec->fill set a map byte of 255 becomes the
// layer's visible state (CdLayerFrozenVisible mode 0; 1 when it cannot be
// read); then a layer whose map byte is 0 is appended to rec->layers
// (OmAddToList2). 1 (logged) for a null record or an id outside 0..255.
TARVO_DB_API int CdLyrMapRecordBlankedLayers(int id, JsLyrBlankMap* rec);

// Set while a file of the exchange format that numbers its first layer 0
// is read: the clean-up then keeps a later layer of the first layer's
// number in place of the first (and clears the switch).
extern TARVO_DB_API int JgIgesLyr0;
// Removes duplicate layers of the target: going through its layers in
// order, a layer whose number an earlier one has is deleted with its
// dependents, message 1291 shown with its name and the host's function 73
// called when it has one. With JgIgesLyr0 set and a later layer of the
// first layer's number, the first layer is deleted instead and the switch
// cleared. 1 when the layers or a layer's number cannot be read (layers
// deleted before stay deleted).
TARVO_DB_API int CdTargLyrClean();

// Moves the objects of a layer to layer 0 instead of counting them.
constexpr int kCdLyrInHistMove = -999;
// The history objects of the target on a layer object's layer (the target's
// history, CdTargTravHist): counted, the first mode of them (mode above 0)
// each reported by message 898 with the layer's and the object's names;
// string objects naming the layer after "LAYER" are counted the same way.
// History objects on other layers pass the walk on to their dependents.
// With mode -999 the objects move to layer 0 (CdObjSetLyrId) and the string
// objects take layer 0's name in place of the layer's (CdStrObjSubst).
// Answers the count (0 for none); with mode -999, 0, or 1 when the layer or
// layer 0 cannot be read (nothing moved then). The records of pick paths
// that name a layer by its unique id are not looked at.
TARVO_DB_API int CdTargLyrInHist(JsObjHandle* layerObj, int mode);
