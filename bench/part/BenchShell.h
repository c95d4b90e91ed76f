#pragma once
// The part the benchmarks fill with faces: a part object without states in
// the current document, its brep and one empty shell; the side of a square
// sheet of faces and the time per face.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdPart.h"
#include "part/CdShell.h"

// Adds the record as an object of the class and revision to the active bin.
inline int BenchAddObj(void* rec, int size, int cls, int rev) {
  JsOmAddHead h{};
  h.record = rec;
  h.reqIdx = -1;
  h.size = size;
  h.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev));
  int idx = -1;
  OmDocObjAdd(JgOm, JgOm->activeBin, &h, &idx);
  return idx;
}

struct BenchShell {
  int part = -1;   // the part (class 89), every index field -1 but its brep
  int brep = -1;   // its brep
  int shell = -1;  // the brep's one shell, without faces
};

// The part, brep and shell classes set up and the three objects made.
inline BenchShell BenchPartShell() {
  CdPartClassSetup();
  CdBrepClassSetup();
  CdShellClassSetup();
  BenchShell s;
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
  s.part = BenchAddObj(b.data(), kCdPartSize, kCdClsPart, kCdPartRevision);
  CdBrepCreate2(s.part, &s.brep);
  CdShellCreate(s.brep, &s.shell);
  JsObjHandle bh{s.brep, nullptr, 0}, sh{s.shell, nullptr, 0}, ph{s.part, nullptr, 0};
  OmUpdHandle(&bh);
  OmDocGrpAddTo(JgOm, JgOm->activeBin, &bh, &sh, &static_cast<JsCdBrep*>(bh.obj->record)->shellGrp);
  OmUpdHandle(&ph);
  static_cast<JsCdPart*>(ph.obj->record)->idxBrep = s.brep;
  return s;
}

// The side of the smallest square sheet of at least faces faces.
inline int BenchSide(int faces) {
  int s = 1;
  while (s * s < faces) ++s;
  return s;
}

// The counter of the time per face (ns_per_face).
inline void BenchNsPerFace(benchmark::State& state, double faces) {
  state.counters["ns_per_face"] =
      benchmark::Counter(faces * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
