// The creation of a new part: its record with the application's defaults,
// the objects it owns from the start (display materials, material,
// rendering and point attributes, two empty objects, the brep, the PMI
// manager, the part attribute and its first layer) and its standard items.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>

#include "access/CdObjHelp.h"
#include "access/CdObjLink.h"
#include "access/CdVersion.h"
#include "part/CdLayerNew.h"
#include "part/CdLyrVar.h"
#include "curvelist/CdPMIMgr.h"
#include "sketch/CdPat.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "disp/DispView.h"
#include "display/CdGblAttr.h"
#include "feature/CdDmat.h"
#include "feature/CdMtat.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdCgat.h"
#include "part/CdPart.h"
#include "part/CdPartAt.h"
#include "part/CdPartSlots.h"
#include "settings/DbPartSettings.h"
#include "settings/CdUnit.h"
#include "style/CdDftSty.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kRevEngVersion = 1800;  // from: new parts take the reverse-engineering mode
constexpr double kBoxEmpty = 1e20;
constexpr int kNameBytes = 32;  // an attribute name with its suffix and terminator
constexpr int kItemName = 1;
constexpr int kItemMaterial = 10;
constexpr int kItemCreated = 11;
constexpr int kItemModified = 12;
constexpr int kDisplayMaterials = 3;  // kinds 0, 1 and 2

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The part name cut so that it and suffix fit one 32-byte attribute name.
void Named(const char* name, const char* suffix, char* out) {
  const size_t room = kNameBytes - 1 - std::strlen(suffix);
  const size_t n = std::min(std::strlen(name), room);
  std::memcpy(out, name, n);
  out[n] = '\0';
}

// The cleared record, its name, reference point, every index that starts
// as none, and the tolerance.
int Begin(const char* name, JsCdPart* r) {
  float p[3] = {0.0f, 0.0f, 0.0f};
  diGetSpcRefPnt(p);
  for (int k = 0; k < 3; ++k) r->refPoint[k] = p[k];
  if (OmNameCreate(JgOm, ActiveBin(), &r->name, name) != 0) return 1;
  for (int32_t* f : {&r->idxActiveState, &r->stateId,      &r->idxOwnerPart,    &r->idxRefs,      &r->idxGeom,
                     &r->idxNetLink,     &r->idxAnno,      &r->idxHist,         &r->idxHistDims,  &r->idxHistObjs,
                     &r->idxLayers,      &r->idxLights,    &r->idxReplay,       &r->idxViews,     &r->idxAsmReps,
                     &r->idx956,         &r->idxAssy,      &r->idxHoles,        &r->idx988,       &r->idx996,
                     &r->idxCfgs,        &r->idxAnims,     &r->idx1136,         &r->idx1880,      &r->idx1884,
                     &r->setting284,     &r->idxEqns,      &r->idxAsmFtrs,      &r->idxStates,    &r->idxDefaultState,
                     &r->idxCfg,         &r->idxPmiMgr,    &r->idxExplicitBrep, &r->idxAssy2,     &r->idx2336,
                     &r->idxVisu,        &r->idxAssyOwnAt, &r->idxCalcAttr,     &r->idxKernelPmi, &r->idxCfgKeyItems,
                     &r->idxIopPname,    &r->setting383,   &r->idxExtra,        &r->idxAuxFtrs})
    *f = -1;
  r->tolPoint = JgCdInitTol;
  return 0;
}

// A group of the three display materials.
int DisplayMaterials(const char* name, JsCdPart* r) {
  int head = -1;
  if (OmDocHeadCreate(JgOm, ActiveBin(), 0, 0, &head) != 0) return 1;
  JsObjHandle hh{head, nullptr, 0};
  if (OmBinGrpCreate(ActiveBin(), &hh) != 0) return 1;
  for (int kind = 0; kind < kDisplayMaterials; ++kind) {
    int idx = -1;
    if (CdDmatCreateGlobal(kind, name, &idx) != 0) return 1;
    if (OmGrpAdd(head, idx) != 0) return 1;
  }
  r->idxDmatGrp = head;
  return 0;
}

// The time stamps, the version, the look and the three attributes named
// after the part.
int Stamps(const char* name, JsCdPart* r) {
  r->timeMark1 = r->timeModified = r->timeMark2 = r->timeCreated = JkTime();
  r->version = kJkFtrVersionCurrent;
  JkCdGblSfAt(&r->surfAttr);
  std::memcpy(r->dispFlags, JgCdPartDft.dispFlags, sizeof(r->dispFlags));
  r->dispLevel = JgCdPartDft.dispLevel;
  char cut[kNameBytes];
  Named(name, "@MTAT", cut);
  if (CdMtatCreateNamed(cut, &r->idxMtat) != 0) return 1;
  if (CdCgatCreateForPart(name, &r->idxCgat) != 0) return 1;
  // The point attribute cuts its own name so that the suffix fits.
  return CdPatCreateGlobal(kCdClsPart, name, &r->idxPat) != 0 ? 1 : 0;
}

// The settings a new part takes.
void Settings(JsCdPart* r) {
  r->flag1054 = 1;
  for (int k = 0; k < 3; ++k) {
    r->box[2 * k] = kBoxEmpty;
    r->box[2 * k + 1] = -kBoxEmpty;
  }
  std::fill(std::begin(r->nameCounters0), std::end(r->nameCounters0), 1);
  std::fill(std::begin(r->nameCounters1), std::end(r->nameCounters1), 1);
  std::fill(std::begin(r->nameCounters2), std::end(r->nameCounters2), 1);
  r->unitLinear = JgCdInitUnits;
  r->unitMass = JgCdInitMassUnits;
  r->autoMerge = static_cast<uint8_t>(JgCdAutoMerge);
  r->setting54 = JgCdPartDft.setting54;
  r->setting264 = JgCdPartDft.setting264;
  r->lblMethod = JgCdPartDft.lblMethod;
  CdPartDraftingDefaults(r);
  r->attrLevel = 1;
  r->setting1102 = 1;
  r->dataLevel = kCdPartDataLevel;
  r->compGrpMode = 1;
  r->newRevEng = static_cast<uint8_t>(CdPartNewRevEngDefault());
  r->notRoot = JgCdPartDft.notRoot;
  int mode = 0;
  CdConfigurationAssyMode(0, &mode);
  r->asmMode = static_cast<uint8_t>(mode);
  CdDftStyGlobalsInit();
  r->refAxis[5] = 1.0;
}

// The two empty objects, the brep, the PMI manager and the part attribute.
int Owned(JsCdPart* r) {
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &r->idxNullObj) != 0) return 1;
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &r->idxNotes) != 0) return 1;
  if (CdBrepCreate2(-1, &r->idxBrep) != 0) return 1;
  if (CdPMIMgrCreate(&r->idxPmiMgr) != 0) return 1;
  JsObjHandle at{-1, nullptr, 0};
  if (CdPartAtCreate("", &at) != 0) return 1;
  r->idxAttrib = at.idx;
  JkDispBgGet(&r->dispBg);
  r->idxAuxFtrs = -1;
  return 0;
}

// Once the part is added: the parents and the standard items.
int Attach(JsObjHandle* part, const JsCdPart& r, const char* name) {
  JsObjHandle brep{r.idxBrep, nullptr, 0};
  if (CdObjSetPar(&brep, part) != 0) return 1;
  JsObjHandle pmi{r.idxPmiMgr, nullptr, 0};
  if (CdObjSetPar(&pmi, part) != 0) return 1;
  char created[16];
  char modified[16];
  std::snprintf(created, sizeof(created), "%d", r.timeCreated);
  std::snprintf(modified, sizeof(modified), "%d", r.timeModified);
  if (CdPartAtSetStandardItem(r.idxAttrib, kItemName, name, 0) != 0) return 1;
  if (CdPartAtSetStandardItem(r.idxAttrib, kItemMaterial, OmNameGet(&JgActMtat.name), 0) != 0) return 1;
  if (CdPartAtSetStandardItem(r.idxAttrib, kItemCreated, created, 0) != 0) return 1;
  if (CdPartAtSetStandardItem(r.idxAttrib, kItemModified, modified, 0) != 0) return 1;
  JsObjHandle at{r.idxAttrib, nullptr, 0};
  return CdObjSetPar(&at, part) != 0 ? 1 : 0;
}

// The first layer, in the part's layer group.
int FirstLayer(JsObjHandle* part) {
  JsLyrInfo desc{};
  if (CdLayerInit(&desc, JgCdLayer0, 0) != 0) return 1;
  JsObjHandle layer{-1, nullptr, 0};
  if (CdLyrCreate(&desc, &layer) != 0) return 1;
  if (OmUpdHandle(part) != 0) return 1;
  auto* r = static_cast<JsCdPart*>(part->obj->record);
  return OmDocGrpAddTo(JgOm, ActiveBin(), part, &layer, &r->idxLayers) != 0 ? 1 : 0;
}

}  // namespace

int CdPartNewRevEngDefault() {
  if (CdVersionLessThan(kRevEngVersion)) return 0;
  return JkConfigNo("Jk.NewRevEng") ? 0 : 1;
}

int CdPartCreate(const char* name, int layer, JsObjHandle* out) {
  if (!name || !out) return DbErrLog(kDbErrNullArg, "CdPartCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  try {
    auto r = std::make_unique<JsCdPart>();
    std::memset(r.get(), 0, sizeof(JsCdPart));
    if (Begin(name, r.get()) != 0 || DisplayMaterials(name, r.get()) != 0 || Stamps(name, r.get()) != 0) return 1;
    Settings(r.get());
    if (Owned(r.get()) != 0) return 1;
    JsOmAddHead head{};
    head.record = r.get();
    head.reqIdx = -1;
    head.size = kCdPartSize;
    head.classWord = OmClassWord(kCdClsPart, kCdPartRevision);
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) return 1;
    if (Attach(out, *r, name) != 0) return 1;
    return layer && FirstLayer(out) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartCreate");
  }
}
