/*
 * Fills a part record in a byte buffer through a JsCdPart pointer, then adds it to the bin as an
 * object and returns its index.
 */
#pragma once
// A part object without states for the assembly tests: every index field
// -1, an empty box, added to the bin as the current revision.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "OmTestAdd.h"
#include "common/DbClasses.h"
#include "om/OmClass.h"
#include "om/OmObj.h"
#include "part/CdPart.h"

namespace assy_test {

inline int MakeBarePart(JsObjDoc* doc, JsObjBin* bin) {
  // Starts from zeros, so a field not set below reads as 0. An index field added to the record has
  // to join the list below, or it would hold 0 instead of -1.
  std::vector<uint8_t> b(kCdPartSize, 0);
  auto* r = reinterpret_cast<JsCdPart*>(b.data());
  for (int32_t* f : {&r->idxActiveState,  &r->idxRefs,      &r->idxGeom,         &r->idxNetLink,     &r->idxAnno,
                     &r->idxHist,         &r->idxHistDims,  &r->idxHistObjs,     &r->idxBrep,        &r->idxLayers,
                     &r->idxLights,       &r->idxReplay,    &r->idxViews,        &r->idxAttrib,      &r->idxAssy,
                     &r->idxHoles,        &r->idxHistFtrs,  &r->idxCfgs,         &r->idxAuxFtrs,     &r->idxEqns,
                     &r->idxAsmFtrs,      &r->idxStates,    &r->idxDefaultState, &r->idxCfg,         &r->idxPmiMgr,
                     &r->idxExplicitBrep, &r->idxAssy2,     &r->idx2336,         &r->idxVisu,        &r->idxAssyOwnAt,
                     &r->idxCalcAttr,     &r->idxKernelPmi, &r->idxExplicit,     &r->idxCfgKeyItems, &r->idxExtra})
    *f = -1;
  // Low bounds sit at even places and high bounds at odd ones, turned inside out: taking in a
  // first coordinate of 5 by minimum and maximum gives 5 and 5.
  for (int k = 0; k < 3; ++k) {
    r->box[2 * k] = 1e20;
    r->box[2 * k + 1] = -1e20;
  }
  JsOmAddHead h = TestAddHead(b.data(), b.size(), OmClassWord(kCdClsPart, kCdPartRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  return idx;
}

}  // namespace assy_test
