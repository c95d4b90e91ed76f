// A dimension made from an information record, read back into one, and an
// evaluation's result written back.
#include "annotobj/CdDimCreate.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "annotobj/CdAnnotObjState.h"
#include "annot/CdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDatInt.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimScale.h"
#include "annotobj/CdDimText.h"
#include "annotobj/CdDimVal.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "dimcalc/DmBrkView.h"
#include "dimcalc/DmEvalVal.h"
#include "entity/CdMat.h"
#include "feature/CdDimInfo.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db;

namespace {

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

constexpr int kMatVersion = 1440;  // from this feature version the matrix follows the target
constexpr int kHostProf3 = 192;    // a 3D sketch host: the matrix is remade on write-back
// These are bits 1 and 2 of byte 192. Bit 0 belongs to the value label setting in CdDimAt.cpp, so
// each writer of the byte has to mask out its own bits only.
constexpr uint8_t kInfoFlag2 = 0x2;
constexpr uint8_t kInfoFlag3 = 0x4;

// The flags of the information record that DmInfoFlag does not name.
enum InfoFlag : int {
  kFlagInfo2 = 3,     // the second information flag (byte 192 bit 1)
  kFlagHidden = 4,    // the hidden flag
  kFlagNoEval = 7,    // the no-evaluation flag
  kFlagBlank = 8,     // the blank-state byte
  kFlagInfo182 = 9,   // information byte 182
  kFlagInfo189 = 10,  // information byte 189
};

const JsPerDmAttr* Members(const JsDimInfo* info) { return static_cast<const JsPerDmAttr*>(info->members.data); }
// A count without data is taken as none, so the loops over members never follow a null pointer;
// InfoCount does the same for the information objects.
int MemberCount(const JsDimInfo* info) { return Members(info) ? info->members.count : 0; }
int InfoCount(const JsDimInfo* info) { return info->infoObjs.data ? info->infoObjs.count : 0; }

// The fields create, modify and write-back share.
void FieldsToRec(const JsDimInfo* info, JsCdDim* r) {
  r->type = static_cast<int16_t>(info->type);
  // One copy fills value and the numbers behind it: numbers[0] lands in value and numbers[1] in
  // nums[0]. The fields must therefore stay adjacent in the record.
  std::memcpy(&r->value, info->numbers, sizeof info->numbers);
  r->ftr = info->ftrLink;
  // Zero and negative links are both stored as -1, the form for no second feature.
  r->ftr2 = info->ftrLink2 > 0 ? info->ftrLink2 : -1;
  r->dimNum = info->dimNumber;
  r->appEnt = info->appEntity;
  r->info52 = info->infoWord;
  r->assocDim = info->assocDim;
  r->cache = info->cachedWord;
  r->state = info->refStatus;
  r->useText = info->flags[kDmInfoUseText];
  r->infoFlag = info->flags[kDmInfoNumVals];
  r->appFlags = info->flags[kDmInfoBlnHost];
  r->noEval = info->flags[kFlagNoEval];
  r->blank = info->flags[kFlagBlank];
  r->info182 = info->flags[kFlagInfo182];
  r->overrideMode = info->flags[kDmInfoFixed];
  r->info189 = info->flags[kFlagInfo189];
  r->weak = info->trailing[0];
  r->info193 = info->trailing[2];
  r->endFlags = info->endFlags;
  // Bit 0 is kept and the two information bits are replaced: an old 1 with the second flag set and
  // trailing[1] zero gives 3.
  r->flags192 = static_cast<uint8_t>((r->flags192 & ~(kInfoFlag2 | kInfoFlag3)) |
                                     (info->flags[kFlagInfo2] ? kInfoFlag2 : 0) | (info->trailing[1] ? kInfoFlag3 : 0));
}

// The record back into the information record (get).
void RecToFields(const JsCdDim* r, JsDimInfo* info) {
  info->type = r->type;
  std::memcpy(info->numbers, &r->value, sizeof info->numbers);
  info->ftrLink = r->ftr;
  info->ftrLink2 = r->ftr2;
  info->dimNumber = r->dimNum;
  info->appEntity = r->appEnt;
  info->infoWord = r->info52;
  // The host and the layer travel in this direction only. FieldsToRec leaves them alone, so a
  // modification cannot change them and CdDimCreate sets them itself.
  info->hostObj = r->host;
  info->assocDim = r->assocDim;
  info->cachedWord = r->cache;
  info->refStatus = r->state;
  info->layer = r->layer;
  info->flags[kDmInfoUseText] = r->useText;
  info->flags[kDmInfoNumVals] = r->infoFlag;
  info->flags[kDmInfoBlnHost] = r->appFlags;
  info->flags[kFlagNoEval] = r->noEval;
  info->flags[kFlagBlank] = r->blank;
  info->flags[kFlagInfo182] = r->info182;
  info->flags[kDmInfoFixed] = r->overrideMode;
  info->flags[kFlagInfo189] = r->info189;
  info->flags[kFlagInfo2] = (r->flags192 & kInfoFlag2) ? 1 : 0;
  info->trailing[0] = r->weak;
  info->trailing[1] = (r->flags192 & kInfoFlag3) ? 1 : 0;
  info->trailing[2] = r->info193;
  info->endFlags = static_cast<uint8_t>(r->endFlags);
}

// The objects a failed creation made, deleted again in reverse (the
// dimension takes its parts with it: those are passed over).
class Made {
 public:
  // Every early return after the first Add relies on this destructor for its clean-up. The class
  // test passes over an index whose object has already gone with its owner.
  ~Made() {
    if (kept_) return;
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
      if (OmBinObjClassIdx(Bin(), *it) >= 0) OmDocNetDelIdx(JgOm, Bin(), *it, 0);
  }
  void Add(int index) {
    if (index >= 1) list_.push_back(index);
  }
  // To be called once no step that should undo the new objects is left; from then on they belong
  // to the dimension.
  void Keep() { kept_ = true; }

 private:
  std::vector<int> list_;
  bool kept_ = false;
};

// The layer of a new dimension: on a sheet the attributes' layer when it
// names one (the look-up succeeds and finds it), else the active layer.
uint8_t LayerOf() {
  if (CdTargIsSheet() && JgCdDimAttr.layer >= 0) {
    JsObjHandle lyr{-1, nullptr, 0};
    if (CdLyrGetById(JgCdDimAttr.layer, &lyr) == 0 && lyr.idx >= 1) return static_cast<uint8_t>(JgCdDimAttr.layer);
  }
  return static_cast<uint8_t>(CdLayerActiveGet());
}

// Before version 1440 any plane other than the identity gets a matrix. From 1440 a 3D target gets
// one even for the identity, while a 2D target needs both another plane and override mode 2. A
// plane left without a matrix is applied by CdDimCreate through CdObjXform.
bool MatWanted(const JsDimInfo* info) {
  if (JgFtrVersion < kMatVersion) return info->plane.ident == 0;
  return (CdTargIdx() > 0 && CdTargDim() == 3) || (info->plane.ident == 0 && info->flags[kDmInfoFixed] == 2);
}

int MakeMat(const JsDimInfo* info, int* field) {
  JsMat3 m = info->plane;
  JsObjHandle h{-1, nullptr, 0};
  // The link is written only on success, so after a failure the caller still has its old value.
  if (CdMatCreate(&m, -1, &h) != 0) return 1;
  *field = h.idx;
  return 0;
}

// The name a new dimension of a feature's parameter takes: the feature's
// name, "_d" and the dimension number, made by its own name handler (method
// 32 asked without a name); the name read back is a temporary one, deleted.
int GenName(JsObjHandle* dim) {
  JsOmName tmp{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodName);
  m.arg2 = reinterpret_cast<uintptr_t>(&tmp);
  const int st = OmDocObjMsg(JgOm, Bin(), dim, &m);
  // The temporary name is deleted before the status is looked at, so a failed message does not
  // leak it.
  OmNameDel(&tmp);
  return st != 0 ? 1 : 0;
}

// The point array, the placeholder display or the datum group, and the
// information group of a new definition, each recorded in made.
int MakeParts(const JsDimInfo* info, JsCdDim* r, Made* made) {
  // The points are stored as plain doubles, two for each, so 3 points make an array of 6. This
  // needs JsPoint2 to be exactly two adjacent doubles, which ReadPoints relies on as well.
  if (info->pointCount > 0 && info->points) {
    if (OmDocDoubleCreate(JgOm, Bin(), 0, 2 * info->pointCount, &info->points[0].u, &r->pnts) != 0) return 1;
    made->Add(r->pnts);
  }
  // A definition gets either a placeholder display or a datum group, not both. The other link
  // keeps the -1 that the callers put there beforehand.
  int* field = MemberCount(info) == 0 ? &r->disp : &r->datGrp;
  if ((MemberCount(info) == 0 ? OmNullCreateForDisplay(field) : OmDocHeadCreate(JgOm, Bin(), 0, 0, field)) != 0)
    return 1;
  made->Add(*field);
  if (InfoCount(info) > 0) {
    if (OmDocHeadCreate(JgOm, Bin(), 0, 0, &r->infoGrp) != 0) return 1;
    made->Add(r->infoGrp);
  }
  return 0;
}

}  // namespace

// The record is built on the stack, then the string, matrix, points and groups it links to are
// created. The dimension is added next, and last come the datums and information objects, which
// need its index. An early return lets made delete what exists, and out stays -1 until everything
// has succeeded.
int CdDimCreate(const JsDimInfo* info, int, int* out) {
  if (!info || !out) return DbErrLog(kDbErrNullArg, "CdDimCreate");
  *out = -1;
  const int members = MemberCount(info);
  const int infos = InfoCount(info);
  JsCdDim r{};
  FieldsToRec(info, &r);
  // Zeroing the record left these links at 0; -1 is the stored form of no object. They are set
  // before MakeParts, which fills only the ones it needs.
  for (int32_t* w :
       {&r.host, &r.objIdx, &r.mat, &r.disp, &r.pnts, &r.datGrp, &r.link95, &r.link251, &r.stack, &r.text, &r.infoGrp})
    *w = -1;
  r.layer = LayerOf();
  r.byte148 = static_cast<uint8_t>(JgCdXlatorActive);
  const bool hidden = info->flags[kFlagHidden] != 0;
  // The attributes, with the scale and style of the target.
  const double scale = JgCdDimAttr.scale;
  const int style = JgCdDimAttr.styleId;
  // The global attributes are changed only for the two copies below, the record's and at. Scale
  // and style are put back before the first step that can return early.
  if (!CdTargIsPart()) JgCdDimAttr.scale = CdDimAutoScale(0);
  if (!CdTargIsSheet()) {
    JgCdDimAttr.styleId = -1;
    JgCdDimAttr.fontType = 1;
  }
  CdDimAtToObj(&JgCdDimAttr, &r);  // no datums yet to take the overrun
  const JsDimAttr at = JgCdDimAttr;
  JgCdDimAttr.scale = scale;
  JgCdDimAttr.styleId = style;
  // The attribute copy above stored the dimension line size here, so this line has to come after
  // it to have an effect.
  r.wire.width = 1;
  r.wire.last = hidden ? 0xFF : 0;

  Made made;
  const std::string text = DimText::Build(info->text, at, DimText::MembersJoin(*info));
  if (OmStringCreate(text.c_str(), 0, &r.text) != 0) return 1;
  made.Add(r.text);
  bool matMade = false;
  if (MatWanted(info)) {
    if (MakeMat(info, &r.mat) != 0) return 1;
    made.Add(r.mat);
    matMade = true;
  }
  if (MakeParts(info, &r, &made) != 0) return 1;
  // Only a free dimension is measured: positive type, members present, no feature link, evaluation
  // not switched off and no override. One linked to a feature keeps the value it was given. The
  // second number is taken over only when the evaluation succeeds.
  if (info->type > 0 && Members(info) && r.ftr < 1 && r.noEval == 0 && r.overrideMode == 0) {
    double v2 = r.nums[0];
    if (dmEvalDimVal(info, &JgCdDimAttr, &r.value, &v2) == 0) r.nums[0] = v2;
  }
  JsOmAddHead head{};
  head.record = &r;
  head.size = sizeof r;
  head.reqIdx = -1;
  head.classWord = kCdDimHeadWord;
  int idx = -1;
  if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0) return 1;
  // Recorded after its parts, the dimension is the first of them to be deleted when made unwinds
  // in reverse.
  made.Add(idx);
  JgVarSolveReq = 1;
  // Types whose members carry their own attributes ask CdDatCreate for them; this is the same test
  // that CdDimSetDatAt uses to choose between datum and dimension.
  const int ownAt = DatInt::DatMemberAttrType(info->type) ? 1 : 0;
  for (int i = 0; i < members; ++i)
    if (CdDatCreate(idx, r.datGrp, 0, hidden ? 1 : 0, ownAt, &Members(info)[i]) != 0) return 1;
  const auto* recs = static_cast<const JsDmNumVal*>(info->infoObjs.data);
  for (int i = 0; i < infos; ++i)
    if (CdDimInfoCreate(idx, r.infoGrp, &recs[i]) != 0) return 1;
  JsObjHandle h{idx, nullptr, 0};
  // The name comes from a message to the dimension's own handler, so the object must already be in
  // the bin. It is asked for only with a feature link and a dimension number of at least 1.
  if (r.name[0] == '\0' && r.ftr >= 1 && r.dimNum >= 1 && GenName(&h) != 0) return 1;
  if (info->labelCount > 0 && info->labels && OmLblAppend(&h, info->labelCount, info->labels) != 0) return 1;
  // The plane takes effect in one way only: through the matrix made above or, without one, through
  // this call once the datums exist.
  if (!matMade && info->plane.ident == 0 && CdObjXform(&h, &info->plane) != 0) return 1;
  made.Keep();
  *out = idx;
  return 0;
}

namespace {

// Special text types are valid without points or with points that hold
// data; the evaluated types when their datums pass the check: 0 valid, 1
// invalid, DatInt::kDatGrpUnread when the datums could not be listed (the
// dimension is then neither read nor marked).
int Validity(const JsCdDim* r) {
  if (CdDimIsTextType(r->type)) {
    if (r->pnts < 1) return 0;
    JsObjHandle p{r->pnts, nullptr, 0};
    // A linked point object that cannot be resolved or is empty makes a text dimension invalid,
    // whereas having no point object at all is fine.
    return OmUpdHandle(&p) == 0 && p.obj->record && p.obj->size > 0 ? 0 : 1;
  }
  // Of the special types only -4 and -11 are checked by their datums. The type 0 that Invalidate
  // writes lies outside 1 to 91.
  if (r->type == -4 || r->type == -11 || (r->type >= 1 && r->type <= 91)) return DatInt::DatGrpState(r->datGrp);
  return 1;
}

// Marks an invalid dimension: type 0, error 539.
void Invalidate(JsObjHandle* dim) {
  // The error is reported even when the touch is refused; the stored type then stays as it was.
  if (OmDocObjTouch(JgOm, Bin(), dim) == 0 && OmUpdHandle(dim) == 0) static_cast<JsCdDim*>(dim->obj->record)->type = 0;
  CdErrInt(kCdDimErrInvalid, dim->idx);
}

int ReadPoints(const JsCdDim* r, JsDimInfo* info) {
  if (r->pnts < 1) return 0;
  JsObjHandle p{r->pnts, nullptr, 0};
  if (OmUpdHandle(&p) != 0) return 1;
  // The count comes from the size of the stored object, as the record keeps none: 48 bytes hold 3
  // points of two doubles.
  const int count = p.obj->size / static_cast<int>(sizeof(JsPoint2));
  if (!p.obj->record || count < 1) {
    CdErrInt(kCdDimErrNoPoints, r->pnts);
    return 1;
  }
  // The buffer belongs to info from here on, so CdDimGet frees it with the rest when a later step
  // fails.
  if (JkMemAlloc(static_cast<size_t>(count) * sizeof(JsPoint2), &info->points) != 0) return 1;
  std::memcpy(info->points, p.obj->record, static_cast<size_t>(count) * sizeof(JsPoint2));
  info->pointCount = count;
  return 0;
}

int ReadLabel(JsObjHandle* dim, JsDimInfo* info) {
  int* words = nullptr;
  int len = 0;
  if (OmLblGet(dim, &words, &len) != 0) return 1;
  // The length is one more than the number of label words: 4 gives 3 labels, and 1 means none. In
  // that case the buffer is freed here, since info does not take it.
  if (len <= 1) {
    JkMemFree(&words);
    return 0;
  }
  info->labels = words;
  info->labelCount = len - 1;
  return 0;
}

void ValueText(const JsCdDim* r, const std::string& text, JsDimInfo* info) {
  if (r->bracket) {
    const double f = JgCfLin.factor > 0.0 ? JgCfLin.factor : 1.0;  // no unit yet: model units
    // Lengths are shown in the user's unit: 50.8 with a factor of 25.4 gives [2]. Other values are
    // printed as stored.
    if (CdDimTypeNumClass(r->type) == kCdDimNumLength)
      std::snprintf(info->text, sizeof info->text, "[%g]", r->value / f);
    else if (std::fabs(r->value) >= 1e-12)
      std::snprintf(info->text, sizeof info->text, "[%g]", r->value);
    else
      std::snprintf(info->text, sizeof info->text, "[%.02f]", 0.0);
    return;
  }
  const std::string v = DimText::SecExtract(text, 0).value_or("");
  std::snprintf(info->text, sizeof info->text, "%s", v.c_str());
}

// The one member of a dimension without datums, from its numbers.
int Synthesize(const JsCdDim* r, JsDimInfo* info) {
  if (dmVLAlloc(kDmVLMember, 1, &info->members) != 0) return 1;
  info->members.count = 1;
  auto* m = static_cast<JsPerDmAttr*>(info->members.data);
  m->byte0 = 1;
  // The first four numbers map to value, radius, start angle and end angle, the same order in
  // which CdDimUpdInfo writes a member back.
  m->value = info->numbers[0];
  m->radius = info->numbers[1];
  m->startAngle = info->numbers[2];
  m->endAngle = info->numbers[3];
  const size_t n = std::strlen(info->text);
  if (n > 0 && r->useText) {
    if (dmVLAlloc(kDmVLByte, static_cast<int>(n) + 1, &m->text) != 0) return 1;
    std::memcpy(m->text.data, info->text, n);
    m->text.count = static_cast<int32_t>(n);
  }
  // The member's list shares the array in info->points; no copy is made, so both refer to the same
  // memory.
  if (info->pointCount > 0) m->points = JsDimVList{0, kDmVLPoint2, info->pointCount, info->pointCount, info->points};
  return 0;
}

int ReadInto(int mode, JsObjHandle* dim, const JsCdDim* r, JsDimInfo* info) {
  if (const int v = Validity(r); v != 0) {
    if (v == 1) Invalidate(dim);
    return 1;
  }
  info->evalMode = 3;
  info->outMode = 1;
  RecToFields(r, info);
  if (CdObjGetMat(r->mat, &info->plane) != 0) return 1;
  if (DmAssocViewScl(dim, &info->viewScale) == 0 && (r->type == 66 || r->type == 79 || r->type == 86))
    info->flags[kDmInfoCenMark] = 1;
  int count = 0;
  JsPerDmAttr* members = nullptr;
  if (CdDatGrpGetAt(r->datGrp, &count, &members) != 0) return 1;
  // The list takes over the array CdDatGrpGetAt returned, without copying it, so dmFreeDimInfo
  // releases it together with info.
  if (count > 0) info->members = JsDimVList{1, kDmVLMember, count, count, members};
  if (r->infoGrp >= 1) {
    int n = 0;
    JsDmNumVal* recs = nullptr;
    if (CdDimInfoGet(r->infoGrp, &n, &recs) != 0) return 1;
    info->infoObjs = JsDimVList{1, kDmVLInfoObj, n, n, recs};
  }
  const std::string text = DimText::Read(r->text).value_or("");
  // The member texts are spread over the members in info, so this has to follow the line that
  // hangs them there.
  if (DimText::MembersSplit(DimText::SecExtract(text, 2).value_or(""), info) != 0) return 1;
  // Mode 0 reads everything. Other modes leave out points and value text, and read the label only
  // for override mode 2.
  if (mode == 0) {
    if (ReadPoints(r, info) != 0 || ReadLabel(dim, info) != 0) return 1;
    ValueText(r, text, info);
  } else if (r->overrideMode == 2 && ReadLabel(dim, info) != 0) {
    return 1;
  }
  // This comes last because the made-up member takes the text and points that the steps above put
  // into info.
  if (!CdDimIsTextType(r->type) && count == 0) return Synthesize(r, info);
  return 0;
}

}  // namespace

int CdDimGet(int mode, JsObjHandle* dim, JsDimInfo* info) {
  if (!dim || !info) return DbErrLog(kDbErrNullArg, "CdDimGet");
  // Zeroed before any check, so a caller gets an empty record on early failure and dmFreeDimInfo
  // can later tell unfilled parts from filled ones.
  std::memset(info, 0, sizeof *info);
  if (OmBinObjClassErr(Bin(), dim, kCdClsDim) != 0 || dim->obj->size < static_cast<int>(sizeof(JsCdDim))) return 1;
  if (OmObjLockErr(dim) != 0) return 1;
  // The reading works on a copy, because Invalidate touches the dimension and that may move the
  // record.
  const JsCdDim r = *static_cast<const JsCdDim*>(dim->obj->record);
  const int st = ReadInto(mode, dim, &r, info);
  OmBinObjUnLock(Bin(), dim, nullptr);
  if (st != 0) {
    dmFreeDimInfo(info);
    return 1;
  }
  return 0;
}

int CdDimUpdInfo(JsObjHandle* dim, const JsDimInfo* info) {
  if (!dim || !info) return DbErrLog(kDbErrNullArg, "CdDimUpdInfo");
  // Without members there is no result to write back: the call succeeds and the dimension is not
  // even touched.
  if (MemberCount(info) == 0) return 0;
  if (OmDocObjChkAndTouch(JgOm, Bin(), dim, kCdClsDim) != 0 || OmUpdHandle(dim) != 0 ||
      dim->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return 1;
  auto* r = static_cast<JsCdDim*>(dim->obj->record);
  // The dimension's own numbers repeat those of its first member; further members reach only their
  // datums, through CdDatGrpUpdFromInfo.
  const JsPerDmAttr& first = Members(info)[0];
  r->type = static_cast<int16_t>(info->type);
  r->value = first.value;
  r->nums[0] = first.radius;
  r->nums[1] = first.startAngle;
  r->nums[2] = first.endAngle;
  r->info52 = info->infoWord;
  r->assocDim = info->assocDim;
  r->state = info->refStatus;
  r->noEval = info->flags[kFlagNoEval];
  r->blank = info->flags[kFlagBlank];
  r->overrideMode = info->flags[kDmInfoFixed];
  // Only the second information flag is written back. Bit 2, which FieldsToRec would also replace,
  // keeps its stored value here.
  r->flags192 = static_cast<uint8_t>((r->flags192 & ~kInfoFlag2) | (info->flags[kFlagInfo2] ? kInfoFlag2 : 0));
  JsCdDim f = *r;  // the link fields, written back at the end
  JsObjHandle host{f.host, nullptr, 0};
  const bool hostProf3 = f.host >= 1 && OmBinObjClass(Bin(), &host) == kHostProf3;
  int st = 0;
  if (f.overrideMode == 2 || hostProf3) {
    int mat = -1;
    // The new matrix is made before the old one is deleted, so a failure leaves the dimension with
    // a matrix link that still holds.
    st = MakeMat(info, &mat);
    if (st == 0) {
      if (f.mat >= 1) OmDocNetDelIdx(JgOm, Bin(), f.mat, 0);
      f.mat = mat;
    }
  }
  if (st == 0) st = CdDatGrpUpdFromInfo(&f.datGrp, info);
  const int infos = InfoCount(info);
  // An information group that has lost all its objects is deleted with its link. One with objects
  // is updated or, if there was none, created and filled.
  if (st == 0 && f.infoGrp >= 1 && infos == 0) {
    st = OmDocNetDelIdx(JgOm, Bin(), f.infoGrp, 0);
    if (st == 0) f.infoGrp = -1;
  } else if (st == 0 && infos > 0) {
    const bool fresh = f.infoGrp < 1;
    if (!fresh) {
      st = CdDimInfoUpd(&f.infoGrp, info) != 0 ? 1 : 0;
    } else if ((st = OmDocHeadCreate(JgOm, Bin(), 0, 0, &f.infoGrp)) == 0) {
      const auto* recs = static_cast<const JsDmNumVal*>(info->infoObjs.data);
      for (int i = 0; st == 0 && i < infos; ++i) st = CdDimInfoCreate(dim->idx, f.infoGrp, &recs[i]) != 0;
    }
  }
  // The member texts go into the section that ReadInto reads as 2; the other sections keep the
  // value text and attribute texts.
  if (st == 0) st = DimText::SecReplace(&f.text, -2, DimText::MembersJoin(*info).c_str());
  // Creating and deleting objects may have moved the record, so it is looked up again. The links
  // are stored even after a failure, because some of the old objects may already have been
  // replaced.
  if (OmUpdHandle(dim) == 0) {
    r = static_cast<JsCdDim*>(dim->obj->record);
    r->mat = f.mat;
    r->datGrp = f.datGrp;
    r->infoGrp = f.infoGrp;
    r->text = f.text;
  }
  CdDatZeroDsp(f.datGrp);
  return st != 0 ? 1 : 0;
}

int CdDimMod(JsObjHandle* dim, const JsDimInfo* info) {
  if (!dim || !info) return DbErrLog(kDbErrNullArg, "CdDimMod");
  JsDimAttr at{};
  // The text string is rebuilt from scratch below, and its attribute sections can come only from
  // the present dimension, so they are read before anything changes.
  if (CdDimGetAt(dim, &at) != 0) return 1;
  if (OmDocObjChkAndTouch(JgOm, Bin(), dim, kCdClsDim) != 0 || OmUpdHandle(dim) != 0) return 1;
  const int members = MemberCount(info);
  const int infos = InfoCount(info);
  JsCdDim n = *static_cast<const JsCdDim*>(dim->obj->record);
  const JsCdDim old = n;
  Made made;
  const std::string text = DimText::Build(info->text, at, DimText::MembersJoin(*info));
  if (OmStringCreate(text.c_str(), 0, &n.text) != 0) return 1;
  made.Add(n.text);
  // The links are cleared in the working copy, so a part the new definition lacks ends as -1
  // instead of pointing at an object about to be deleted. old keeps the previous links for that
  // deletion.
  n.mat = n.pnts = n.datGrp = n.disp = n.infoGrp = -1;
  // A zeroed information record has ident 0 and a matrix of zeros, which is no usable plane. It is
  // told apart here and gets no matrix.
  bool anyMat = false;
  for (const auto& row : info->plane.m)
    for (double v : row) anyMat = anyMat || v != 0.0;
  if (info->plane.ident == 0 && anyMat) {
    if (MakeMat(info, &n.mat) != 0) return 1;
    made.Add(n.mat);
  }
  if (MakeParts(info, &n, &made) != 0) return 1;
  if (members > 0) {
    const int ownAt = DatInt::DatMemberAttrType(info->type) ? 1 : 0;
    const bool hidden = info->flags[kFlagHidden] != 0;
    for (int i = 0; i < members; ++i)
      if (CdDatCreate(dim->idx, n.datGrp, 0, hidden ? 1 : 0, ownAt, &Members(info)[i]) != 0) return 1;
  }
  if (infos > 0) {
    const auto* recs = static_cast<const JsDmNumVal*>(info->infoObjs.data);
    for (int i = 0; i < infos; ++i)
      if (CdDimInfoCreate(dim->idx, n.infoGrp, &recs[i]) != 0) return 1;
  }
  if (info->labelCount > 0 && info->labels && OmLblAppend(dim, info->labelCount, info->labels) != 0) return 1;
  // From here the new objects stay even if a later step fails, since the old ones are now deleted.
  made.Keep();
  // The old objects go; the record takes the new ones and the fields.
  for (int idx : {old.text, old.mat, old.pnts, old.datGrp, old.disp, old.infoGrp})
    if (idx >= 1) OmDocNetDelIdx(JgOm, Bin(), idx, 0);
  if (OmUpdHandle(dim) != 0) return 1;
  auto* r = static_cast<JsCdDim*>(dim->obj->record);
  // FieldsToRec overwrites these fields along with the rest, so they are saved first and put back
  // after it.
  const int32_t cache = r->cache;
  const uint8_t i182 = r->info182, i189 = r->info189, weak = r->weak, i193 = r->info193;
  // The saved bit keeps its place in the byte, 4 or 0, so it can be merged back without a shift.
  const uint8_t bit3 = r->flags192 & kInfoFlag3;
  FieldsToRec(info, r);
  r->cache = cache;  // not part of a modification
  r->info182 = i182;
  r->info189 = i189;
  r->weak = weak;
  r->info193 = i193;
  r->flags192 = static_cast<uint8_t>((r->flags192 & ~kInfoFlag3) | bit3);
  r->link95 = -1;
  r->text = n.text;
  r->mat = n.mat;
  r->pnts = n.pnts;
  r->datGrp = n.datGrp;
  r->disp = n.disp;
  r->infoGrp = n.infoGrp;
  return 0;
}

int CdDimUpdate(JsObjHandle* dim) {
  if (!dim) return DbErrLog(kDbErrNullArg, "CdDimUpdate");
  if (OmBinObjClassErr(Bin(), dim, kCdClsDim) != 0 || dim->obj->size < static_cast<int>(sizeof(JsCdDim))) return 1;
  // The group index is copied out at once, so no pointer into the record is needed while the
  // datums are updated.
  const int group = static_cast<const JsCdDim*>(dim->obj->record)->datGrp;
  std::vector<int> datums;
  if (!DatInt::DatGroupMembers(Bin(), group, &datums)) return 1;
  // A dimension without datums has nothing to update and succeeds; only a group that cannot be
  // listed is a failure.
  if (datums.empty()) return 0;
  JsMat3 m = JgIdentMat3;
  // The dimension's matrix is put on the stack so that the datums are updated in its frame.
  if (CdDimGetMat(dim, &m) != 0 || CdPushMat(&m) != 0) return 1;
  int st = 0;
  for (int d : datums) {
    JsObjHandle h{d, nullptr, 0};
    JsObjMsg msg;
    JsObjMsgInit(&msg, 0);
    st = CdDatUpdDim(&h, &msg);
    // The loop is left by a break, not a return, so that the matrix pushed above is popped after a
    // failure too. Datums before the failing one stay updated.
    if (st != 0) break;
  }
  CdPopMat();
  return st;
}
