// The box rebuild of the data-level update: a part's box collected anew over
// its shells, then the same for the component parts of the same document
// that are older still, each part once however the components refer.
#include <cstring>
#include <set>
#include <utility>

#include "access/CdAsmCtx.h"
#include "common/DbClasses.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "part/CdShellOps.h"
#include "part/CdBrepOps.h"
#include "part/CdPartMsg.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartUpdInt.h"

using namespace Halvern::Tarvo::Db::PartUpd;
using Halvern::Tarvo::Db::PartState::RecQuiet;

namespace {

// Component parts below this data level get their box rebuilt with the part.
constexpr int kBoxOldLevel = 3;
constexpr int kSkipContents = -1;  // the walk's pre-order answer: the contents are not visited

// One rebuild: the parts met so far (by bin and index) and the name of the
// document it started in.
struct Rebuild {
  std::set<std::pair<const JsObjBin*, int>> met;  // the parts met: each is walked and rebuilt once
  char docName[256];                              // the starting bin's name
};

// The box of the part's shells into its record; a part whose shells cannot
// be walked keeps its box.
void ShellBox(JsObjBin* bin, JsObjHandle* part) {
  const JsCdPart* r = RecQuiet(bin, part);
  if (!r || r->idxBrep < 1) return;
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  JsObjMsg m = Request(CdShellUpdBox, box);
  JsObjHandle brep{r->idxBrep, nullptr, 0};
  if (CdBrepTravShells(&brep, &m) != 0) return;
  if (CdDocPartTouch(JgOm, bin, 0, part) != 0) return;
  JsCdPart* w = RecQuiet(bin, part);
  if (w) std::memcpy(w->box, box, sizeof box);
}

int RebuildPart(JsObjHandle* part, Rebuild* rb);

int Visit(JsCdPartPickTrav* walk, JsObjHandle* visited) {
  auto* rb = static_cast<Rebuild*>(walk->user);
  if (walk->path.count <= 1) return 0;  // the walk's own part: its contents are walked
  JsObjBin* bin = visited && visited->obj ? visited->obj->bin : nullptr;
  const JsCdPart* r = RecQuiet(bin, visited);
  if (!r) return 0;
  // A part met before is not walked again: a component naming its own part
  // (or one above it) ends here.
  if (!rb->met.insert({bin, visited->idx}).second) return kSkipContents;
  if (r->idxOwnerPart >= 1 || r->dataLevel >= kBoxOldLevel) return 0;
  if (std::strncmp(bin->name, rb->docName, sizeof rb->docName) != 0) return 0;
  JsObjBin* const current = JgOm->activeBin;
  JgOm->activeBin = bin;
  JsObjHandle h{visited->idx, nullptr, 0};
  RebuildPart(&h, rb);
  JgOm->activeBin = current;
  return kSkipContents;  // its own walk visited its contents
}

int RebuildPart(JsObjHandle* part, Rebuild* rb) {
  JsObjBin* bin = JgOm->activeBin;
  const JsCdPart* r = RecQuiet(bin, part);
  if (!r) return 1;
  if (r->idxOwnerPart >= 1) return 0;  // a state keeps its box
  rb->met.insert({bin, part->idx});
  ShellBox(bin, part);
  JsCdPartPickTrav walk{};
  walk.descend = 1;
  walk.pre = Visit;
  walk.user = rb;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(&walk);
  JK::AssyCtx::JkAssemCtxFork fork;
  JsObjHandle h{part->idx, nullptr, 0};
  return OmDocObjMsg(JgOm, bin, &h, &m) != 0 ? 1 : 0;
}

}  // namespace

int CdPartBoxRebuild(JsObjHandle* part) {
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "CdPartBoxRebuild: no current bin");
  JsObjBin* const bin = JgOm->activeBin;
  if (!part || OmBinObjClassErr(bin, part, kCdClsPart) != 0) return 1;
  Rebuild rb;
  std::strncpy(rb.docName, bin->name, sizeof rb.docName - 1);
  rb.docName[sizeof rb.docName - 1] = '\0';
  const int st = RebuildPart(part, &rb);
  JgOm->activeBin = bin;
  return st;
}
