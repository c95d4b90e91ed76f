// A face object and its topology-table face, both ways: writing the face
// into a table (message 20), updating it from the table face after a kernel
// operation, its shell reference, its feature, and the converter's check.
#include <cstring>

#include "access/CdErr.h"
#include "base/ApBase.h"
#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdVersion.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "entity/CdAttribute.h"
#include "curve/CdNsurf.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "common/DbTtShared.h"
#include "display/CdDispVboDel.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "feature/CdEntAt.h"
#include "feature/CdId.h"
#include "feature/LblMgr.h"
#include "settings/CdColor.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdBrepOps.h"
#include "display/CdBrepVboKey.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdFace.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFacet.h"
#include "part/CdFaceOps.h"
#include "part/CdFaceQueryInt.h"
#include "part/CdFaceSlots.h"
#include "part/CdLoopInt.h"
#include "part/TtChkReport.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::FaceQ;
namespace FE = Halvern::Tarvo::Db::FaceEdge;
namespace Topo = Halvern::Tarvo::Db::Topo;

JsCdFaceTtCalls JgCdFaceTtCalls{};

namespace {

using R = JsCdFace;
constexpr int kAttrBytesAt = 32;  // the surface attribute's bytes after its name
constexpr int kAttrBytes = 17;
constexpr int kTransparencyAt = 35;       // byte of surf_at: transparency
constexpr int kRgbAt = 40;                // bytes of surf_at: red, green, blue
constexpr int kShellTransMark = 1;        // the shell transform's mode that marks it transparent
constexpr int kVarShellLock = 309;        // the shell's lock flags: bit 0 gives its attribute to new faces
constexpr int kVarShellTmap = 29;         // the shell's texture map
constexpr int kAppFnTmapColour = 227;     // the application's surface attribute of a texture map
constexpr uint8_t kIsoFromSurface = 255;  // iso_u of a face whose counts come from its surface
constexpr int kFaceListGrow = 4;
constexpr int kVarRef224 = 177;  // the word a feature taking the face over sets
// The surface attributes a face carries into the table, by kind: owner and
// type of the table attribute (the type carries the kind).
struct SatMap {
  int kind;
  int owner;
};
constexpr int kEntAtOwner = 31;  // the number attribute naming the shell's entity attribute
constexpr int kSatHole = 16, kSatOwnerHole = 7, kSatOwnerMisc = 16, kSat17 = 17, kSatOwner17 = 11;
constexpr int kSatMiscFirst = 3, kSatMiscLast = 15;

// A face box (min x, y, z, max x, y, z) as a table box (x min, x max, ...)
// and back.
void BoxToTt(const double in[6], double out[6]) {
  for (int k = 0; k < 3; ++k) {
    out[2 * k] = in[k];
    out[2 * k + 1] = in[3 + k];
  }
}
void BoxFromTt(const double in[6], double out[6]) {
  for (int k = 0; k < 3; ++k) {
    out[k] = in[2 * k];
    out[3 + k] = in[2 * k + 1];
  }
}

// A table face not (yet) in a table: its label and attributes go with it.
struct Pending {
  JsFace* f;
  ~Pending() {
    if (!f) return;
    TtBaseKillAttrAll(f);
    JkMemFree(reinterpret_cast<void**>(&f->label));
  }
};

// Step 4: the face's surface attributes onto the table face.
int SatToTt(int face, JsFace* f) {
  auto add = [&](int kind, int owner) {
    JsCdSat sat{};
    const int st = CdSatGet(face, static_cast<uint8_t>(kind), &sat);
    if (st == -1) return 0;
    if (st != 0) return 1;
    JsTtAttr* a = JkTtAttrSat(0, &sat, owner, kind);
    if (!a) return 1;
    return TtBaseAddAttr(f, a);
  };
  if (int st = add(kSatHole, kSatOwnerHole)) return st;
  for (int kind = kSatMiscFirst; kind <= kSatMiscLast; ++kind)
    if (int st = add(kind, kSatOwnerMisc)) return st;
  return add(kSat17, kSatOwner17);
}

// Step 6: the entity attribute attached to the face's shell travels as a
// number of owner 31 holding its index (the one already there updated).
int EntAtToTt(int shell, JsFace* f) {
  if (shell < 1) return 0;
  JsObjHandle s{shell, nullptr, 0};
  const int entAt = CdObjEntAtInq(&s);
  if (entAt < 1) return 0;
  if (JsTtAttr* old = TtBaseGetAttr(f, kEntAtOwner, 0); old && old->cls == &JgTtAttrClassNum) {
    static_cast<JsTtAttrNum*>(old)->value = entAt;
    return 0;
  }
  JsTtAttr* a = JkTtAttrNum(0, entAt, kEntAtOwner, 0);
  return a ? TtBaseAddAttr(f, a) : 1;
}

// Method 20: the face written into the request's table (word 1 the
// conversion context, word 2 a JsCdFaceTtReq). 1 on any failure: nothing
// stays in the table (the database entry taken back, the record's label
// and attributes freed).
int TtAdd(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<JsTtBrepCtx*>(msg->arg1);
  const auto* req = reinterpret_cast<const JsCdFaceTtReq*>(msg->arg2);
  if (!ctx || !ctx->tt || !req) return DbErrLog(kDbErrNullArg, "CdFace method 20");
  JsApplTopTable* tt = ctx->tt;
  if (!tt->tbl_shell || (!ctx->modified && !tt->list_idxs))
    return DbErrLog(kDbErrNullArg, "CdFace method 20: the table has no lists");
  const R r = *FE::Rec<R>(h);
  JsFace f{};
  BoxToTt(r.box, f.box);
  f.tol = r.tol;
  f.surf = -1;
  f.lp_indx = r.idx_first_loop;
  f.shell_indx = r.idx_shell;
  f.face_dir = r.face_dir;
  f.solid_side = r.solid_side;
  f.ft_indx = r.ft_indx;
  f.attrs = nullptr;
  f.comp_indx_in = f.comp_indx_out = -1;
  f.attr_flag = 1;
  std::memcpy(f.attr_bytes, reinterpret_cast<const uint8_t*>(&r.surf_at) + kAttrBytesAt, kAttrBytes);
  f.ftr_word = 0;  // no attribute-mapping table of an import or export is active
  f.idx_ftr = r.idx_ftr;
  f.imp_attr_idx = -1;
  f.tmap = r.idx_tmap;
  f.spare_idx = -1;
  f.repl_lbl = 0;
  Pending own{&f};
  int lblLen = 0;
  if (OmLblGet(h, &f.label, &lblLen) != 0) return 1;
  if (req->genericAttrs) {
    JsObjGenAt at{};
    if (CdObjGenAt(h, 0, &at) != 0 || TtFaceSetAttrib(&f, &at) != 0) return 1;
  }
  if (SatToTt(h->idx, &f) != 0 || EntAtToTt(r.idx_shell, &f) != 0) return 1;
  if (ctx->dbEntry > 0) {
    JsTtDbEnt ent{};
    if (!JgTtDb || JkListGet(JgTtDb, ctx->dbEntry, &ent) != 0) {
      CdErrInt(kDbErrFaceListEntry, ctx->dbEntry);
      return 1;
    }
    CdXformBox(&ent.mat, f.box);
  }
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, req->shell, &shl) != 0 || !shl) {
    CdErrInt(kDbErrFaceListEntry, req->shell);
    return 1;
  }
  JsObjHandle g{r.idx_geom, nullptr, 0};
  if (r.idx_geom < 1 || OmUpdHandle(&g) != 0) return DbErrLog(kDbErrBadArg, "CdFace method 20: no surface object");
  f.surf = g.obj->tabEntry;
  const int dbCount = tt->list_idxs ? tt->list_idxs->count : 0;
  if (ctx->modified) {
    f.db_idx = -1;
    f.mod = JK_TT_MODIFIED;
    f.geom_mod = 1;
  } else if (Topo::CtxDbIdx(ctx, h->idx, &f) != 0) {
    return 1;
  }
  if (!shl->list_face &&
      JkListMk(2, static_cast<int>(sizeof(JsFace)), kFaceListGrow, kFaceListGrow, 0, &shl->list_face) != 0) {
    Topo::TakeBack(tt->list_idxs, dbCount);
    return 1;
  }
  const int pos = shl->list_face->count;
  if (JkListSet(shl->list_face, pos, &f) != 0) {
    Topo::TakeBack(tt->list_idxs, dbCount);
    return 1;
  }
  own.f = nullptr;  // the table holds the label and the attributes now
  if (OmUpdHandle(h) != 0) return 1;
  h->obj->tabEntry = pos;
  R* w = FE::Rec<R>(h);
  w->tt_face_idx = pos;
  w->tmp_232 = 0;
  return 0;
}

// Locks the face for the scope.
struct FaceLock {
  JsObjHandle* h;
  int saved = 0;
  bool on = false;
  explicit FaceLock(JsObjHandle* face) : h(face) { on = OmBinObjLock(FE::Bin(), h, &saved) == 0; }
  ~FaceLock() {
    if (on) OmBinObjUnLock(FE::Bin(), h, &saved);
  }
};

// The colour index of the red, green and blue bytes of an attribute.
uint8_t ColourOf(const JsSurfAt& at) {
  const auto* b = reinterpret_cast<const uint8_t*>(&at);
  uint8_t c = 0;
  CdColorRgbToIdx(b[kRgbAt], b[kRgbAt + 1], b[kRgbAt + 2], &c);
  return c;
}

// Step 8: the table face's attribute ring onto the face's surface
// attributes; a kind the ring does not bring is deleted (attribute 16, and
// 3 to 15). A number of owner 31 gives a shell without an entity attribute
// an id of kind 7 holding it.
int SatFromTt(int face, int shell, JsFace* f) {
  bool sawHole = false, sawMisc = false;
  if (JsTtAttr* head = f->attrs) {
    JsTtAttr* a = head;
    do {
      if (a->cls == &JgTtAttrClassSat) {
        const auto* s = static_cast<const JsTtAttrSat*>(a);
        JsCdSat sat{};
        std::memcpy(&sat, s->val, sizeof(sat));
        int kind = -1;
        if (a->owner == kSatOwnerHole) {
          kind = kSatHole;
          sawHole = true;
        } else if (a->owner == kSatOwnerMisc && a->type >= kSatMiscFirst && a->type <= kSatMiscLast) {
          kind = a->type;
          sawMisc = true;
        } else if (a->owner == kSatOwner17) {
          kind = kSat17;
        }
        if (kind >= 0 && CdSatSet(face, static_cast<uint8_t>(kind), &sat) != 0) return 1;
      } else if (a->cls == &JgTtAttrClassNum && a->owner == kEntAtOwner && shell >= 1) {
        JsObjHandle s{shell, nullptr, 0};
        const int value = static_cast<int>(static_cast<const JsTtAttrNum*>(a)->value);
        if (CdObjEntAtInq(&s) < 1 && CdIdCreate(shell, kCdIdKindEntAt, value, nullptr) != 0) return 1;
      }
      a = a->next;
    } while (a && a != head);
  }
  if (!sawHole && CdSatDel(face, kSatHole) != 0) return 1;
  if (!sawMisc) {
    for (int kind = kSatMiscFirst; kind <= kSatMiscLast; ++kind)
      if (CdSatDel(face, static_cast<uint8_t>(kind)) != 0) return 1;
  }
  return 0;
}

// The objects the conversion made for the table face's surface, first loop
// and shell. 1 when the entries cannot be read.
int ObjectsOf(const JsTtBrepCtx* ctx, const JsFace* f, int* geom, int* loop, int* shell) {
  if (Topo::CtxObjOf(ctx, kCdTtEntGeom, f->surf, geom) != 0) return 1;
  if (Topo::CtxObjOf(ctx, kCdClsLoop, f->lp_indx, loop) != 0) return 1;
  return Topo::CtxObjOf(ctx, kCdClsShell, f->shell_indx, shell);
}

}  // namespace

int CdFaceFromTtFace(JsObjHandle* h, JsTtBrepCtx* ctx, JsFace* face, int faceIdx, int brep) {
  if (!h || !ctx || !face) return DbErrLog(kDbErrNullArg, "CdFaceFromTtFace");
  try {
    if (!FaceErr(h)) return 1;
    FaceLock lock(h);
    const bool geomChanged = face->geom_mod != 0;
    // What the record takes is gathered first: a look-up that fails leaves
    // the record as it was. Steps 1 and 2 (the display data) come after it.
    if (OmUpdHandle(h) != 0) return 1;
    const R old = *FE::Rec<R>(h);
    int geom = -1, loop = -1, shell = -1;
    if (ObjectsOf(ctx, face, &geom, &loop, &shell) != 0) return 1;
    uint8_t shellLayer = old.layer, shellMode = static_cast<uint8_t>(old.mode);
    if (shell >= 1) {
      if (int st = CdShellGetDisp(shell, &shellLayer, &shellMode)) return st;
    }
    int lblFtr = -1;
    // The feature the label names, -1 when it names none.
    if (old.idx_ftr < 1 && face->label) CdLblFtrIdx(1, -1, face->label, &lblFtr, 0);
    if (!face->label && JgMacQaIsRunning) {
      CdErrObjName(kDbErrFaceNoLabel, h);
      return 1;
    }
    int isoU = -1, isoV = -1;
    if (old.iso_u == kIsoFromSurface && geom >= 1) {
      JsObjHandle g{geom, nullptr, 0};
      int u = 0, v = 0;
      if (CdNsurfIsoNum(&g, &u, &v) == 0) {
        isoU = u;
        isoV = v;
      }
    }
    // 6: a new face whose shell hands its attribute to new faces takes it.
    const bool isNew = old.idx_brep < 1;
    JsObjGenAt shellAt{};
    if (face->attr_flag == 0 && isNew && (old.lock_flags & 1) == 0 && shell >= 1) {
      int32_t shellLock = 0;
      JsObjHandle s{shell, nullptr, 0};
      if (CdObjVarGetIdx(shell, kVarShellLock, &shellLock) != 0 || (shellLock & 1) == 0 ||
          CdObjGenAt(&s, 0, &shellAt) != 0)
        shellAt.validSurf = 0;
    }
    // 1: the triangle-strip model; 2: stale display data. They change only
    // the face's display objects, which nothing gathered above reads.
    if (int st = CdFaceTriVtx2(h, 0)) return st;
    if (geomChanged) {
      if (int st = CdFaceZeroFct(h, 0)) return st;
      if (brep >= 1) {
        char key[kBrepVboKeyBytes];
        BrepVboKey(brep, key);
        CdBrepVboDelete(key, 0);
      }
    }
    // 8: the attribute ring onto the face's surface attributes; 11: the
    // label (no import-attribute table is active here).
    if (int st = SatFromTt(h->idx, shell, face)) return st;
    if (face->label) {
      if (OmLblSet(h, face->label) != 0) return 1;
    } else if (OmLblExists(h)) {
      int* copy = nullptr;
      int len = 0;
      if (OmLblGet(h, &copy, &len) != 0) return 1;
      face->label = copy;
    }
    // 5: a face without a texture map in a shell with one takes the colour
    // the application gives the map (function 227: map, out attribute -> 0
    // when it gives one); the table face's attribute bytes are then not
    // taken.
    bool tmapColour = false;
    uint8_t tmapColourIdx = 0;
    if (face->tmap < 1 && shell >= 1) {
      int32_t shellTmap = -1;
      ApBaseFunc fn = ApBaseGetFunction(ApBase(kAppFnTmapColour));
      JsSurfAt at{};
      if (fn && CdObjVarGetIdx(shell, kVarShellTmap, &shellTmap) == 0 && shellTmap >= 1 &&
          ApBaseCast<int(int, JsSurfAt*)>(fn)(shellTmap, &at) == 0) {
        tmapColour = true;
        tmapColourIdx = ColourOf(at);
      }
    }
    // 3: a face new to the brep takes the brep's next face number.
    int number = old.face_id;
    if (isNew) {
      JsObjHandle b{brep, nullptr, 0};
      if (int st = CdBrepNextFaceNum(&b, &number)) return st;
    }
    if (FE::Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    R* r = FE::Rec<R>(h);
    r->geom_mod = geomChanged ? 1 : 0;
    if (geomChanged) r->idx_disp = 0;
    r->face_id = number;
    r->idx_brep = brep;
    // 4: box, tolerance, the objects, sense, side, texture map.
    BoxFromTt(face->box, r->box);
    SphereOfBox(r);
    r->tol = face->tol;
    r->idx_geom = geom;
    r->idx_first_loop = loop;
    r->idx_shell = shell;
    r->face_dir = static_cast<int8_t>(face->face_dir);
    r->solid_side = static_cast<uint8_t>(face->solid_side);
    r->idx_tmap = face->tmap;
    // 5 and 6: the texture map's colour, or the attribute bytes the way the
    // table face's flag says.
    if (tmapColour) {
      r->colour = tmapColourIdx;
    } else if (face->attr_flag == 0) {
      if (shellAt.validSurf) {
        std::memcpy(&r->surf_at, shellAt.surf, sizeof(shellAt.surf));
        reinterpret_cast<uint8_t*>(&r->surf_at)[sizeof(shellAt.surf)] = shellAt.surfByte;
        r->colour = ColourOf(r->surf_at);
      }
      std::memcpy(face->attr_bytes, reinterpret_cast<const uint8_t*>(&r->surf_at) + kAttrBytesAt, kAttrBytes);
      face->attr_flag = 1;
    } else {
      std::memcpy(reinterpret_cast<uint8_t*>(&r->surf_at) + kAttrBytesAt, face->attr_bytes, kAttrBytes);
      r->colour = ColourOf(r->surf_at);
    }
    // 7: the table index, the blend type, the isolines of the surface.
    r->tt_face_idx = faceIdx;
    r->ft_indx = static_cast<uint8_t>(face->ft_indx);
    if (isoU >= 0) {
      r->iso_u = static_cast<uint8_t>(isoU);
      r->iso_v = static_cast<uint8_t>(isoV);
      if (isoU != 0 || isoV != 0) r->iso_on = 1;
    }
    // 9: the feature; a negative feature word names it by its absolute
    // value, any non-zero one goes to ref_224 (as its absolute value) and
    // is cleared.
    if (lblFtr >= 1) r->idx_ftr = lblFtr;
    const int word = face->ftr_word;
    if (word < 0) r->idx_ftr = -word;
    if (word == 0) {
      if (face->idx_ftr < 1) face->idx_ftr = r->idx_ftr;
    } else {
      r->ref_224 = word < 0 ? -word : word;
      face->ftr_word = 0;
    }
    // 10: layer and mode from the shell.
    r->layer = shellLayer;
    r->mode = static_cast<int8_t>(shellMode);
    const bool transparent = reinterpret_cast<const uint8_t*>(&r->surf_at)[kTransparencyAt] != 0;
    // 10: a transparent face marks its shell.
    if (transparent && shell >= 1) {
      if (int st = CdShellTrans(shell, kShellTransMark)) return st;
    }
    // 12.
    face->repl_lbl = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceFromTtFace");
  }
}

int TtFaceSetAttrib(JsFace* face, const JsObjGenAt* at) {
  if (!face || !at) return DbErrLog(kDbErrNullArg, "TtFaceSetAttrib");
  if (!at->validSurf) return 0;
  // The block and the byte after it are the face's surface attribute; the
  // attribute bytes are its last seventeen.
  static_assert(kAttrBytesAt + kAttrBytes == sizeof(at->surf) + 1, "the attribute bytes end with the block's byte");
  std::memcpy(face->attr_bytes, at->surf + kAttrBytesAt, kAttrBytes - 1);
  face->attr_bytes[kAttrBytes - 1] = at->surfByte;
  face->attr_flag = 1;
  return 0;
}

int CdFaceSetShellRef(int index, int shell, int faceIdx) {
  try {
    JsObjHandle h{index, nullptr, 0};
    const R* r = FaceQuiet(&h);
    if (!r) return 0;
    if (r->idx_shell != shell) {
      if (FE::Touch(&h) != 0 || OmUpdHandle(&h) != 0) return 1;
      FE::Rec<R>(&h)->idx_shell = shell;
    }
    FE::Rec<R>(&h)->tt_face_idx = faceIdx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceSetShellRef");
  }
}

int CdFaceSetFtr(JsObjHandle* h, int feature, int value, int replace) {
  try {
    const R* r = FaceErr(h);
    if (!r) return 1;
    const int shell = r->idx_shell;
    const int ttIdx = r->tt_face_idx;
    if (replace) {
      JsObjHandle f{feature, nullptr, 0};
      if (feature < 1 || OmUpdHandle(&f) != 0 || OmObjReplaceInh(h, &f) != 0) return 1;
    } else if (int st = CdObjSetFtr(h, feature)) {
      return st;
    }
    int32_t v = value;
    if (CdObjVarSet(h, kVarRef224, &v) != 0) return 1;
    if (replace || !JgTt || JgTtIdx < 1 || shell < 1) return 0;
    // The face's table reference names a face of the current table: its
    // feature index follows.
    JsObjHandle s{shell, nullptr, 0};
    int ttShell = -1;
    if (CdObjTtIdxGet(&s, &ttShell) != 0 || ttShell < 0) return 0;
    JsFace* tf = nullptr;
    if (JkFaceGet(JgTt, ttShell, ttIdx, nullptr, &tf) != 0 || !tf) return 0;
    tf->idx_ftr = feature;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceSetFtr");
  }
}

int CdFaceTtCompare(void* check, JsTtBrepCtx* ctx, int position, const JsFace* face, JsObjHandle* h) {
  if (!face || !h || !ctx) return DbErrLog(kDbErrNullArg, "CdFaceTtCompare");
  const R* rp = FaceErr(h);
  if (!rp) return 1;
  const R r = *rp;
  int geom = -1, loop = -1, shell = -1;
  if (ObjectsOf(ctx, face, &geom, &loop, &shell) != 0) return 1;
  if (r.tt_face_idx != position) TtChkReportIdx(check, position, r.tt_face_idx, h);
  if (r.idx_shell != shell) TtChkReportRef(check, r.idx_shell, -1, face->shell_indx, "parent-shell", h);
  if (r.idx_first_loop != loop) TtChkReportRef(check, r.idx_first_loop, -1, face->lp_indx, "first-loop", h);
  if (r.idx_geom != geom) TtChkReportRef(check, r.idx_geom, -1, face->surf, "idx_geom", h);
  return 0;
}

namespace Halvern::Tarvo::Db::FaceQ {
int FaceTtAdd(JsObjHandle* h, JsObjMsg* msg) { return TtAdd(h, msg); }
}  // namespace Halvern::Tarvo::Db::FaceQ
