#pragma once
// The numbered variables (method 27) of a part object that the object
// access layer and the folders beside it read by message: each is a group
// or object index of the part record, answered by the part's class (other
// classes have none). A part's own fields and its current state's fields
// are answered alike. CdObjVarIdxGet (access/CdObjVar.h) reads them.

constexpr int kCdPartVarHist = 85;         // the history (feature) group
constexpr int kCdPartVarHistObjs = 56;     // the history object group (of the current state)
constexpr int kCdPartVarReplay = 366;      // the replay group
constexpr int kCdPartVarKernelVisu = 386;  // the visualisation group (of the current state), read only
