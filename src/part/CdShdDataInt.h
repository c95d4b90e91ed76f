#pragma once
// What the shading data's operations and message handlers share: the
// record's words and layouts, its levels within the record, the level
// chosen for the display tolerance and the face's vertex data. Internal.
#include <cstdint>
#include <vector>

#include "display/CdBrepVboKey.h"
#include "part/CdShdData.h"

namespace Halvern::Tarvo::Db::ShdData {

// The record's words (null, *n 0, when it has none).
const int32_t* Words(const JsObjHandle& h, int* n);
// h names a live object of class cls with a record (the handle updated).
bool Live(JsObjHandle* h, int cls);
// The layout of the n words w; 1 when they are too short for it.
int View(const int32_t* w, int n, JsCdShdDataView* v);
// The shaded-edge record of the chosen level of shading data index.
int LevelOf(int index, const uint8_t attr[6], DiShEdgeRec* rec);
// 0 when the face's vertex data are present, made from its surface when
// they were not; 1 when they cannot be had.
int EnsureVtxData(int face);
// The name the object's vertex buffers are kept under.
void Key(int index, char key[kBrepVboKeyBytes]);

}  // namespace Halvern::Tarvo::Db::ShdData
