#pragma once
// Isoline parameters through loops: every loop of a face that no isoline
// crosses yet gets one more isoline, a little past the middle of its
// parameter box in its longer direction, placed off the reserved values.
#include <set>
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// The source unit of the exceptions thrown here, and its raise sites.
extern TARVO_DB_API const char* const kCalcSrfNodesUnit;  // "src\triangulation\CalcSrfNodes"
enum : int {
  kCalcSrfLineChain = 66,   // a loop of the sibling chain cannot be fetched (or the tree cycles)
  kCalcSrfLineLoop = 92,    // the loop record cannot be fetched
  kCalcSrfLineStart = 227,  // a pre-edge's start point cannot be evaluated
  kCalcSrfLineMid = 234,    // a pre-edge's middle point cannot be evaluated
};

// The share of a loop box's extent cut off each side before the crossing
// test, the weights of the new value and the half width of its window.
constexpr double kIsoBoxShrink = 0.05;
constexpr double kIsoPickLo = 0.438754877;
constexpr double kIsoPickHi = 0.561245123;
constexpr double kIsoPickWindow = 1e-7;

// Walks the face's loops (its first loop's chain and, unless noInner, the
// inner chains) and appends to uParams / vParams (unsorted) one value for
// each loop that none of them crosses inside its shrunk box. Throws
// JK::JkException (kCalcSrfNodesUnit; a missing face or pre-edge
// "topo/inc/JkTopoHndl" 102); values appended before a throw stay.
TARVO_DB_API void CalcSrfNodes(JsApplTopTable* tt, const JsXRef2* face, int noInner, const std::set<double>& uReserved,
                               const std::set<double>& vReserved, std::vector<double>& uParams,
                               std::vector<double>& vParams);
// The loop and its following siblings (nothing for -1).
TARVO_DB_API void CalcSrfNodesLpChain(JsApplTopTable* tt, int loop, int noInner, const std::set<double>& uReserved,
                                      const std::set<double>& vReserved, std::vector<double>& uParams,
                                      std::vector<double>& vParams);
// One loop, then its inner chain unless noInner.
TARVO_DB_API void CalcSrfNodesLoop(JsApplTopTable* tt, int loop, int noInner, const std::set<double>& uReserved,
                                   const std::set<double>& vReserved, std::vector<double>& uParams,
                                   std::vector<double>& vParams);
// The approximate parameter box {umin, umax, vmin, vmax} of a loop: the
// start and middle points of its live pre-edges' uv curves in loop
// direction; empty (JkBndBoxInit) for a loop without pre-edges. Throws as
// CalcSrfNodes.
TARVO_DB_API void LoopUvBoxApprox(JsApplTopTable* tt, int loop, double box[4]);
// Appends the value for the range [lo, hi]: m = kIsoPickLo lo + kIsoPickHi hi,
// or, when reserved values lie within kIsoPickWindow of m, the middle of
// the widest gap between them and the window's ends (the first of equal
// gaps).
TARVO_DB_API void IsoParamPick(const std::set<double>& reserved, double lo, double hi, std::vector<double>& params);
