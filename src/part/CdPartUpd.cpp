// The data-level update of a part: the steps in their fixed order, each run
// while the part's data level is below its number, with the document's undo
// recording on for the update; the level is raised only after the last.
#include <cstdio>

#include "common/DbClasses.h"
#include "feature/CdEntAt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmGrp.h"
#include "curve/CdGeom.h"
#include "sketch/CdProfMsg.h"
#include "part/CdBrepOps.h"
#include "part/CdEdgeShInit.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartTrav.h"
#include "part/CdPartUpdInt.h"

using namespace Halvern::Tarvo::Db::PartUpd;
using Halvern::Tarvo::Db::PartState::ActiveBin;
using Halvern::Tarvo::Db::PartState::RecQuiet;

namespace {

// A step that does not stop the update: its failure has been logged where
// it arose, and the update goes on.
void Goes(int) {}

// Turns the current document's undo recording on for the update, unless the
// document is the global one or a file operation runs; puts it back at the
// end of the scope.
class RecordingScope {
 public:
  RecordingScope() : doc_(JgOm), saved_(JgOm ? JgOm->undoOn : 0) {
    if (doc_ && doc_ != JgOg && !JgOmFileOpActive) doc_->undoOn = 1;
  }
  ~RecordingScope() {
    if (doc_) doc_->undoOn = saved_;
  }
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;

 private:
  JsObjDoc* doc_;
  int saved_;
};

// The part's record again (a step may have changed the bin's tables).
// Step 8: the enclosure data of the current state's brep.
int Enclosing(JsObjHandle* part) {
  JsObjHandle state{-1, nullptr, 0};
  JsCdPart* s = nullptr;
  if (CdPartLoadStateEx(ActiveBin(), part, &state, &s) != 0) return 1;
  if (s->idxBrep < 1) return 0;
  JsObjHandle brep{s->idxBrep, nullptr, 0};
  JsObjMsg m = Request(nullptr);
  return CdBrepEnclosing(&brep, &m);
}

int EdgeShInitCb(JsObjHandle* h, JsObjMsg*) { return CdEdgeShInit(h); }

// Steps 6 and 10: each dimension handed to the conversion the sketch's
// upgrade uses too; null while that is not installed.
int DimStrCb(JsObjHandle* h, JsObjMsg*) { return JgCdProfCalls.dimStrConvert(h); }
int DimAngCb(JsObjHandle* h, JsObjMsg*) { return JgCdProfCalls.dimVerAng(h); }
JfOmTravCb DimStr() { return JgCdProfCalls.dimStrConvert ? DimStrCb : nullptr; }
JfOmTravCb DimAng() { return JgCdProfCalls.dimVerAng ? DimAngCb : nullptr; }
int GeomUpdateCb(JsObjHandle* h, JsObjMsg* msg) { return CdGeomUpdateCb(h, msg); }

// Step 22: the entity-attribute map over the attribute list.
int EntAtMap(JsObjHandle* part) {
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  if (!r) return 1;
  JsObjMsg m = Request(CdEntAtMapObjUpdateCb);
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), r->idx1880, &m);
}

// The steps from the part's level on; 1 at the first step that stops the
// update.
int Steps(JsObjHandle* part, int level) {
  const auto runs = [level](int step) { return level < step; };
  JsCdPart* r = nullptr;
  if (runs(kCdUpdAlign2)) Goes(CdPartAlignUpd2(part));
  if (runs(kCdUpdBox)) Goes(CdPartBoxRebuild(part));
  if (runs(kCdUpdDimStr) && TravSlot(CdPartTravDim, part, DimStr(), "CdDimStrConvert")) return 1;
  if (runs(kCdUpdBoxInvalid)) {
    if (!(r = RecQuiet(ActiveBin(), part))) return 1;
    r->box[0] = 1e20;
    r->box[1] = -1e20;
  }
  if (runs(kCdUpdEnclosing)) Goes(Enclosing(part));
  if (runs(kCdUpdFtrIcon)) {
    JsObjMsg m = Request(CdPartFtrIconSet);
    Goes(CdPartTravHist(part, &m));
  }
  if (runs(kCdUpdDimAng) && TravSlot(CdPartTravDim, part, DimAng(), "CdDimVerAng")) return 1;
  if (runs(kCdUpdAlign23)) Goes(CdPartAlignUpd3(part));
  if (runs(kCdUpdProfAng) && TravSlot(CdPartTravDim, part, JgCdPartUpdCalls.profVerAng2, "CdProfVerAng2")) return 1;
  if (runs(kCdUpdNotGeom)) {
    JsObjMsg m = Request(CdPartFtrNotGeomMark);
    Goes(CdPartTravHist(part, &m));
  }
  if (runs(kCdUpdAlignFtr) && UpdAlignFtr(part) != 0) return 1;
  if (runs(kCdUpdChanges)) {
    if (!(r = RecQuiet(ActiveBin(), part))) return 1;
    r->nChanges = 0;
  }
  if (runs(kCdUpdAsmMode)) {
    if (!(r = RecQuiet(ActiveBin(), part))) return 1;
    r->asmMode = 0;
  }
  if (runs(kCdUpdBackupPar)) Goes(UpdBackupPar(part));
  if (runs(kCdUpdEdgeSh)) {
    if (!(r = RecQuiet(ActiveBin(), part))) return 1;
    if (r->version < kCdUpdEdgeShVersion) {
      JsObjMsg m = Request(EdgeShInitCb);
      Goes(CdPartTravEdges(part, &m));
    }
  }
  if (runs(kCdUpdGeom)) {
    JsObjMsg m = Request(GeomUpdateCb);
    if (CdPartTravGeom(part, &m) != 0) return 1;
  }
  if (runs(kCdUpdEntAtMap)) Goes(EntAtMap(part));
  if (runs(kCdUpdAnnoCfgPmi) && UpdAnnoCfgPmi(part) != 0) return 1;
  if (runs(kCdUpdCounters)) {
    if (!(r = RecQuiet(ActiveBin(), part))) return 1;
    for (int32_t& c : r->nameCounters2) c = kCdUpdCounterStart;
  }
  if (runs(kCdUpdAssy2) && UpdAssy2(part) != 0) return 1;
  if (runs(kCdUpdCfgData)) Goes(CdPartCfgDataUpdate(part));
  if (runs(kCdUpdStaleLinks)) Goes(UpdStaleLinks(part));
  if (runs(kCdUpdCleanup)) Goes(UpdCleanup(part));
  return 0;
}

}  // namespace

int CdPartUpdate(JsObjHandle* h) {
  JsObjHandle part{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (CdPartLoadPartEx(ActiveBin(), h, &part, &r) != 0) return 1;
  const int level = r->dataLevel;
  if (level >= kCdPartDataLevel) return 0;
  RecordingScope recording;
  CdDocPartTouch(JgOm, ActiveBin(), 0, &part);  // as the update always did: the steps run whatever it answers
  if (Steps(&part, level) != 0) return 1;
  if (!(r = RecQuiet(ActiveBin(), &part))) return 1;
  r->dataLevel = static_cast<uint8_t>(kCdPartDataLevel);
  return 0;
}
