#pragma once
// Internal to the folder: what the per-configuration data of a component and
// its message 125 share (the checked records, the change mark, the colour,
// the record search, reading, making and updating a class-303 record).
#include <cstdint>

#include "assembly/CdComp.h"
#include "assembly/CdCompCfg.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::CompCfg {

using R = JsCdComp;
using C = JsCdCompCfg;
constexpr int kVarSuppressed = 81;     // the component's suppression variable
constexpr int kVarSuppressedEq = 104;  // and the one its equation drives
constexpr int kExprCap = 256;          // room for a suppression expression

// The values one update writes; each kind only when asked.
struct Src {
  bool supp = false;           // write the suppression state and expression
  int32_t suppState = 0;       // the suppression state
  const char* expr = nullptr;  // the expression (null or empty: none)
  bool partState = false;      // write the part state id
  int32_t state = -1;          // the part state id
  bool colour = false;         // write the colour
  int32_t colourValue = 0;     // the colour, 24 bits
};

// The bin given, or the active bin for null.
JsObjBin* BinOf(JsObjBin* bin);
// The component record at h in bin (null: the active bin), null otherwise.
R* Comp(JsObjBin* bin, JsObjHandle* h);
// The class-303 record at idx of bin, its handle in out; null otherwise.
C* Cfg(JsObjBin* bin, int idx, JsObjHandle* out);
// Marks the component changed (the run-time fields kept out of the undo copy).
int Touch(JsObjBin* bin, JsObjHandle* h);
// The component's colour, 24 bits, and its setter.
int ColourOf(const R* r);
void PutColour(R* r, int colour);
// The record of cfgId in the group headed at head; -1 when there is none.
int FindIn(JsObjBin* bin, int head, int cfgId);
// Reads a record into data; has-position and the matrix from its matrix.
void ReadRec(JsObjBin* bin, JsObjHandle* rh, CdCompCfgData* d);
// Updates an existing record kind by kind, touching it only when a value
// changes.
int UpdateRec(JsObjBin* bin, JsObjHandle* rh, const Src& s);
// Makes a record for cfgId from the values and links it into group 244 of
// the component; *out := its index. A failure leaves no record behind.
int MakeRec(JsObjBin* bin, JsObjHandle* h, int cfgId, const Src& s, int* out);
// Updates the record of cfgId, or makes one (its index in *recIdx when given).
int Store(JsObjBin* bin, JsObjHandle* h, int cfgId, const Src& s, int* recIdx = nullptr);
// Writes the component's placement as the matrix of record recIdx.
int PutPosition(JsObjBin* bin, JsObjHandle* h, int recIdx);
// The component's own values as update sources (suppression with its
// equation text in eqBuf, kExprCap bytes; part state; colour).
Src OwnValues(JsObjHandle* h, char* eqBuf);

}  // namespace Halvern::Tarvo::Db::CompCfg
