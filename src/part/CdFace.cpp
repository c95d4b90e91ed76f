// The face object (class 43): its stored form, the upgrade of older
// revisions, its creation for display, the made-and-deleted counters and the
// registrar with the handlers every class has.
#include "part/CdFace.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "settings/CdColor.h"
#include "access/CdIo.h"
#include "display/CdDispAttr.h"
#include "access/CdDispIdx.h"
#include "access/DbRevise.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceOps.h"
#include "part/CdFaceQueryInt.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::FaceEdge;

namespace {

using R = JsCdFace;
constexpr int kMsgClassName = 11;  // "Face"
constexpr double kRoundTolFloor = 1e-12;
constexpr double kRoundShare = 0.1;
constexpr uint16_t kRev0SurfWord = 3840;  // the first word of the attribute after its name
constexpr int kSurfWordAt = 184;
constexpr int kRgbAt = 192;
constexpr int kDeleteInhClass = 127;  // the attached object that makes a deletion count
// Kinds of the display-index transfer.
constexpr int kKindDisp = 0;
constexpr int kKindFacets = 2;
constexpr int kKindTri = 3;
constexpr int kKindVtx = 4;
// Dump labels, by number in the library's message file.
constexpr int kMsgLoop = 30, kMsgShell = 32, kMsgGeom = 34, kMsgFtr = 31, kMsgBrep = 140, kMsgDir = 33;
constexpr int kMsgFtIndx = 646, kMsgFaceId = 1150, kMsgRef220 = 2151, kMsgRef224 = 2150;
constexpr int kMsgTmap = 482, kMsgTmap2 = 483, kMsgTmap3 = 484, kMsgIdx236 = 192, kMsgTol = 38;
constexpr int kMsgFacets = 105, kMsgTri = 958, kMsgVtx = 957, kMsgDisp = 106, kMsgIsoOn = 151;
constexpr int kMsgIso = 152, kMsgConeAxis = 1185, kMsgConeLimit = 1186, kMsgLock = 1458;

// The switch and the two counters of CdFaceAddDelete.
bool gCountOn = false;
int gMade = 0;
int gDeleted = 0;

uint8_t* Bytes(R* r) { return reinterpret_cast<uint8_t*>(r); }

// Box coordinates within a tenth of the tolerance of their nearest
// single-precision value take that value, so that what is written and what
// is kept agree.
void RoundBox(R* r) {
  if (!(std::fabs(r->tol) > kRoundTolFloor)) return;
  for (double& c : r->box) {
    const double f = static_cast<float>(c);
    if (std::fabs(f - c) < kRoundShare * r->tol) c = f;
  }
}

// A double stored as a 4-byte float.
int IoAsFloat(JsOmEncoder* e, double* v) {
  float f = static_cast<float>(*v);
  const int st = OmIoFloat(e, &f);
  if (e->direction == 0) *v = f;
  return st;
}

// Moves the fields of a record of revision 0 to 3 from the old layout `o`
// into the zeroed new record `n` (box and tolerance are in place already).
void MoveOldLayout(int rev, const uint8_t* o, uint8_t* n) {
  const int words = rev <= 1 ? 12 : 14;
  std::memcpy(n + 88, o + 56, static_cast<size_t>(words) * 4);
  struct Layout {
    int surf, surfLen, b200, b201, dir, b207, b212, layer;
  };
  static constexpr Layout kLayouts[4] = {
      {104, 32, -1, 151, 155, 156, 161, 163},
      {104, 48, 152, 153, 157, 158, 163, 165},
      {112, 48, 160, 161, 165, 166, 171, 173},
      {120, 48, 168, 169, -1, -1, 180, 182},
  };
  const Layout& l = kLayouts[rev];
  std::memcpy(n + 152, o + l.surf, static_cast<size_t>(l.surfLen));
  if (rev == 0) std::memcpy(n + 186, o + 136, 15);
  if (l.b200 >= 0) n[200] = o[l.b200];
  std::memcpy(n + 201, o + l.b201, 4);
  if (rev == 3) {
    std::memcpy(n + 205, o + 173, 6);
  } else {
    n[205] = o[l.dir];
    std::memcpy(n + 207, o + l.b207, 4);
  }
  n[212] = o[l.b212];
  n[214] = o[l.layer];
}

// Method 0: the stored size of the object's revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdFace method 0");
  *size = CdFaceRevSize(h->obj->revision);
  return 0;
}

int ClassNameF(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Method 1: one line per field, then what the attached objects show.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtLayer(msg, r.layer);
  CdPrtIdx(msg, Label(kMsgLoop), r.idx_first_loop);
  CdPrtIdx(msg, Label(kMsgShell), r.idx_shell);
  CdPrtIdx(msg, Label(kMsgGeom), r.idx_geom);
  CdPrtIdx(msg, Label(kMsgFtr), r.idx_ftr);
  CdPrtIdx(msg, Label(kMsgBrep), r.idx_brep);
  CdPrtInt(msg, Label(kMsgDir), r.face_dir);
  CdPrtInt(msg, Label(kMsgFtIndx), r.ft_indx);
  CdPrtInt(msg, Label(kMsgFaceId), r.face_id);
  CdPrtInt(msg, Label(kMsgRef220), r.ref_220);
  CdPrtInt(msg, Label(kMsgRef224), r.ref_224);
  CdPrtIdx(msg, Label(kMsgTmap), r.idx_tmap);
  CdPrtIdx(msg, Label(kMsgTmap2), r.idx_tmap2);
  CdPrtIdx(msg, Label(kMsgTmap3), r.idx_tmap3);
  CdPrtIdx(msg, Label(kMsgIdx236), r.idx_236);
  CdPrtValUnit(msg, Label(kMsgTol), r.tol);
  CdPrtIdx(msg, Label(kMsgFacets), r.idx_facets);
  CdPrtIdx(msg, Label(kMsgTri), r.idx_tri);
  CdPrtIdx(msg, Label(kMsgVtx), r.idx_vtx);
  CdPrtIdx(msg, Label(kMsgDisp), r.idx_disp);
  CdPrtInt(msg, Label(kMsgIsoOn), r.iso_on);
  CdPrtInt2(msg, Label(kMsgIso), r.iso_u, r.iso_v);
  CdPrtPnt3(msg, r.cone_axis, Label(kMsgConeAxis));
  CdPrtVal(msg, Label(kMsgConeLimit), r.cone_limit);
  CdPrtSurfAt(msg, &r.surf_at);
  CdPrtInt(msg, Label(kMsgLock), r.lock_flags);
  FILE* f = DumpFile(msg);
  OmIndent(msg);
  std::fprintf(f, "%d %d %d %d\n", r.colour, r.edge_style, r.attr_203, static_cast<uint8_t>(r.mode));
  CdPrtLim3(msg, r.box);
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  std::fprintf(f, "\n");
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 2: the indices through the copy's map, the single-index word
// through the single map, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* w :
       {&r->idx_brep, &r->idx_first_loop, &r->idx_shell, &r->idx_geom, &r->idx_facets, &r->idx_vtx, &r->idx_tri,
        &r->idx_disp, &r->idx_disp_aux, &r->idx_tmap, &r->idx_tmap2, &r->idx_tmap3, &r->idx_ftr}) {
    if (OmIdxMap(w) != 0) return 1;
  }
  if (OmIdxMap1(&r->idx_228) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: the facets, the vertex data when the strips are a null object,
// the strips, the display object and the further dependent; the first
// failure stops.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  int order[5] = {r.idx_facets, ClassOfIdx(r.idx_tri) == kNullClass ? r.idx_vtx : 0, r.idx_tri, r.idx_disp,
                  r.idx_disp_aux};
  for (int idx : order) {
    if (idx < 1) continue;
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

// Method 14: the model indices by their classes; the display indices only
// outside the corruption-only check and when the object's flag 4 is set.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  static constexpr IdxRule kModel[] = {{offsetof(R, idx_brep), kCdClsBrep},
                                       {offsetof(R, idx_geom), kCdClsSurface},
                                       {offsetof(R, idx_shell), kCdClsShell},
                                       {offsetof(R, idx_ftr), kCdFixAnyClass},
                                       {offsetof(R, idx_first_loop), kCdClsLoop}};
  if (FixModelIdx(h, kModel) != 0) return 1;
  if (JgDbCorruptionCheck || (h->obj->flags & 4) == 0) return 0;
  if (FixDispIdx(h, &Rec<R>(h)->idx_tri, {kCdClsTriStrip, kCdClsTriStrip161, kCdClsTriStrip160}) != 0) return 1;
  if (FixDispIdx(h, &Rec<R>(h)->idx_vtx, {kCdClsTriVtx2, kCdClsTriVtx}) != 0) return 1;
  if (FixDispIdx(h, &Rec<R>(h)->idx_facets, {kCdClsFacetSet, kCdClsFacetObj, kCdClsFacet158}) != 0) return 1;
  return FixDispIdx(h, &Rec<R>(h)->idx_disp, {kCdClsPntStream3});
}

// Method 22: the face's vertex buffer in the display, the facets, the vertex
// data, the strips, the display object and the further dependent, each with
// its net (CdDelFieldNets), then the face; the first failure stops and is
// the answer.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  if (int st = CdFaceVBORemove(h)) return st;
  const int self = h->idx;
  const int fields[] = {r.idx_facets, r.idx_vtx, r.idx_tri, r.idx_disp, r.idx_disp_aux};
  if (int st = CdDelFieldNets(self, fields, std::size(fields))) return st;
  // A field whose net named the face back has taken it already.
  if (OmUpdHandle_Bin(Bin(), h) != 0) return 0;
  if (gCountOn && OmUpdHandle(h) == 0) {
    JsObjHandle inh{};
    if (OmBinObjGetInh(Bin(), h, kDeleteInhClass, &inh) == 0 && inh.idx >= 1) ++gDeleted;
  }
  return OmDocObjDel(JgOm, Bin(), h);
}

}  // namespace

int CdFaceRevSize(int rev) {
  if (rev <= 1) return kCdFaceSizeRev1;
  if (rev == 2) return kCdFaceSizeRev2;
  if (rev == 3) return kCdFaceSizeRev3;
  if (rev == 4) return kCdFaceSizeRev4;
  if (rev <= 6) return kCdFaceSizeRev6;
  return kCdFaceSize;
}

int CdFaceIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdFaceIo");
  try {
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kCdFaceSize, &e, &r) != 0) return 1;
    CdIoDistMm(e, &r->tol);
    if (e->direction != 0) RoundBox(r);
    for (double& c : r->box) OmIoDouble(e, &c);
    for (double& c : r->cone_axis) IoAsFloat(e, &c);
    IoAsFloat(e, &r->cone_limit);
    for (float& s : r->sphere) OmIoFloat(e, &s);
    OmIoFloat(e, &r->facet_tol);
    for (int32_t* w : {&r->idx_brep, &r->idx_first_loop, &r->idx_shell, &r->idx_ftr, &r->idx_geom}) OmIoInt(e, w);
    CdIoDispIdx(e, head, kKindFacets, &r->idx_facets);
    CdIoDispIdx(e, head, kKindTri, &r->idx_tri);
    CdIoDispIdx(e, head, kKindVtx, &r->idx_vtx);
    for (int32_t* w : {&r->face_id, &r->ref_220, &r->ref_224}) OmIoInt(e, w);
    CdIoDispIdx(e, head, kKindDisp, &r->idx_disp);
    for (int32_t* w : {&r->idx_disp_aux, &r->idx_tmap, &r->idx_tmap2, &r->idx_tmap3, &r->idx_228, &r->idx_236})
      OmIoInt(e, w);
    uint8_t* b = Bytes(r);
    for (int at : {208, 209, 207, 205, 206, 210, 212, 216, 214, 213, 215, 211}) OmIoChar(e, &b[at]);
    for (int at = 201; at <= 204; ++at) OmIoChar(e, &b[at]);
    OmIoString(e, r->surf_at.name, static_cast<int>(sizeof(r->surf_at.name)));
    for (size_t at = sizeof(r->surf_at.name); at < sizeof(JsSurfAt); ++at)
      OmIoChar(e, &reinterpret_cast<uint8_t*>(&r->surf_at)[at]);
    OmIoLabel(e, head);
    return OmEncodeEnd(ctx, e, kCdFaceSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdFaceIo");
  }
}

int CdFaceRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdFaceRevise");
  const int rev = head->revision;
  if (rev >= kCdFaceRevision) return 0;
  const int oldSize = CdFaceRevSize(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdFaceRevise: short record");
  try {
    uint8_t old[kCdFaceSize] = {};
    std::memcpy(old, head->record, static_cast<size_t>(oldSize));
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kCdFaceSize, &rec) != 0) return 1;
    R* r = static_cast<R*>(rec);
    uint8_t* n = Bytes(r);
    if (rev <= 3) {
      std::memset(n + 56, 0, kCdFaceSize - 56);
      MoveOldLayout(rev, old, n);
    }
    if (rev < 1) {
      const uint16_t w = kRev0SurfWord;
      std::memcpy(n + kSurfWordAt, &w, sizeof(w));
    }
    if (rev < 2) r->idx_tmap3 = r->idx_ftr = -1;
    if (rev < 3) r->solid_side = 1;
    if (rev < 4) {
      r->cone_axis[0] = r->cone_axis[1] = r->cone_axis[2] = 0.0;
      r->cone_limit = 2.0;
      if (r->colour == 0) CdColorRgbToIdx(n[kRgbAt], n[kRgbAt + 1], n[kRgbAt + 2], &r->colour);
      r->idx_tri = r->idx_vtx = -1;
    }
    r->idx_tmap2 = r->idx_tmap3 = -1;
    Halvern::Tarvo::Db::FaceQ::SphereOfBox(r);
    return DbReviseEnd(head, oldSize, rec, kCdFaceSize, kCdFaceRevision);
  } catch (...) {
    return DbErrCaught("CdFaceRevise");
  }
}

int CdFaceCreateDisp(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdFaceCreateDisp");
  *index = -1;
  if (!JgOm || !Bin()) return DbErrLog(kDbErrNullArg, "CdFaceCreateDisp: no active document");
  try {
    R r{};
    for (int32_t* w : {&r.idx_brep, &r.idx_first_loop, &r.idx_shell, &r.idx_geom, &r.idx_facets, &r.idx_disp_aux,
                       &r.idx_tmap, &r.idx_tmap2, &r.idx_tmap3, &r.idx_228, &r.idx_tri, &r.idx_vtx})
      *w = -1;
    r.surf_at = JgCdSurfAt;
    r.colour = JgCdSurfAtColorIdx;
    r.edge_style = 0;
    r.attr_203 = 1;
    r.iso_on = 0;
    r.iso_u = r.iso_v = 255;
    r.solid_side = 1;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.cone_limit = 2.0;
    r.tol = JgTolPoint;
    // The null display objects go again when the face cannot be made.
    int made[3] = {-1, -1, -1};
    auto undo = [&]() {
      for (int m : made)
        if (m >= 1) OmDocObjDelIdx(JgOm, Bin(), m);
    };
    for (int k = 0; k < 3; ++k) {
      if (OmNullCreateForDisplay(&made[k]) != 0 || made[k] < 1) {
        made[k] = -1;
        undo();
        return 1;
      }
    }
    r.idx_disp = made[0];
    r.idx_vtx = made[1];
    r.idx_tri = made[2];
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdFaceSize;
    head.classWord = OmClassWord(kCdFaceClass, kCdFaceRevision);
    int out = -1;
    if (OmDocObjAdd(JgOm, Bin(), &head, &out) != 0) {
      undo();
      return 1;
    }
    *index = out;
    if (gCountOn) ++gMade;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceCreateDisp");
  }
}

int CdFaceAddDelete(int mode) {
  if (mode < 0) {
    gCountOn = !gCountOn;
    return 0;
  }
  const int answer = gMade > 0 && gDeleted > 0 ? 1 : 0;
  if (mode > 0) gMade = gDeleted = 0;
  return answer;
}

void CdFaceClassSetup() {
  constexpr int c = kCdFaceClass;
  OmReviseSet(c, CdFaceRevise, kCdFaceRevision, kCdFaceSize);
  OmIoSet(c, CdFaceIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodClassName, ClassNameF);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  CdFaceQueryMsgSetup(c);
  CdFaceTtMsgSetup(c);
  CdFaceDispMsgSetup(c);
}
