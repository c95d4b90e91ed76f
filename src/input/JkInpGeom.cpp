// Geometric inputs read from input fields and stored back into them.
#include "input/JkInpGeom.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "access/CdObjMat.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/UndoOffScope.h"
#include "access/CdXformGet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkIntSet.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomCopy.h"
#include "geom/GeomXform.h"
#include "input/JkInpEnt.h"
#include "input/JkInpSeam.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

// Inputs, and the matrix and curve objects stored for them, are looked up in the bin of slot 0;
// the owner of a picked entity is looked up in the bin of slot 4. An object index means something
// only together with the bin that is active when it is used.
constexpr int kInputSlot = 0;
constexpr int kTargetSlot = 4;
constexpr int kVarCrvFlag = 341;
// Values compared with the first word of a pick path. A path starting with -3 is refused by both
// JkInpXform and JkInpLine; one starting with -2 makes JkInpLine set a display matrix before it
// goes on.
constexpr int kPathKindNoXform = -3;
constexpr int kPathKindAbsolute = -2;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// Switches bin, slot number and JgOmActiveVBOFile together, so that they do not disagree. Nothing
// is put back afterwards: a caller that must leave the slot as it found it saves activeSlot first
// and selects it again at the end.
void SelectSlot(int slot) {
  if (!JgOm) return;
  JgOm->activeBin = JgOm->bins[slot];
  JgOm->activeSlot = slot;
  JgOmActiveVBOFile = -1;
}

// The point object of an input in the active bin, or a refusal.
int PointOf(int input, JsObjHandle* h) {
  *h = JsObjHandle{input, nullptr, 0};
  return OmBinObjClass(ActiveBin(), h) == kCdClsPnt3 ? 0 : 1;
}

// Exact comparison with no tolerance: a direction of 1e-300 still counts as given, and it is left
// to Normalise to refuse a vector whose length comes out as 0.
bool NonZero(const double d[3]) {
  // A NaN compares unequal to 0 and so counts as non-zero.
  return d[0] != 0.0 || d[1] != 0.0 || d[2] != 0.0;
}

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

bool Normalise(double v[3]) {
  const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The negated test also refuses a NaN length, and isfinite refuses one that overflowed, such as
  // for a component of 1e200 whose square is infinite. On false the vector is left unscaled.
  if (!(n > 0.0) || !std::isfinite(n)) return false;
  for (int i = 0; i < 3; ++i) v[i] /= n;
  return true;
}

// The placement with the axes as the columns of the rotation and the origin
// as the translation, its identity flag set by the geometry library.
JsMat3 Frame(const double o[3], const double x[3], const double y[3], const double z[3]) {
  JsMat3 f{};
  for (int r = 0; r < 3; ++r) {
    f.m[r][0] = x[r];
    f.m[r][1] = y[r];
    f.m[r][2] = z[r];
    f.m[r][3] = o[r];
  }
  double m4[16];
  JsMat3 out = f;
  // f starts zeroed, so its identity flag is 0; when the first conversion fails, the frame is
  // returned as built, marked as not being the identity.
  if (JkMat3ToMatrix(&f, m4) == 0) JkMatrixToMat3(m4, &out);
  return out;
}

// Members of the field, freed on every way out.
struct Members {
  int count = 0;
  int* array = nullptr;
  // Because the destructor frees the array, a Members must be handed on by pointer or reference; a
  // copy would free the same array twice.
  ~Members() { JkMemFree(&array); }
};

// Stores a new object in the field, then deletes the old input (a failed
// store deletes the new object and keeps the old input).
int StoreMade(int data, int field, int made) {
  JsObjHandle list{data, nullptr, 0};
  // The old index has to be read before InSetIdx replaces what the field names. Both this lookup
  // and the deletion below work in the active bin, so the callers select slot 0 first.
  const int old = JkInpIdx_ActBin(data, field);
  if (InSetIdx(&list, field, made) != 0) return 1;
  // An index below 1 means the field was empty. The comparison with made keeps the object just
  // stored from being deleted when the field already named it.
  if (old >= 1 && old != made) OmDocNetDelIdx(JgOm, ActiveBin(), old);
  return 0;
}

// The end points of a generic record's entity and the record's position.
int EndPoints(const JsInpGen& g, int which, double* points, double* position, JsObjHandle* h) {
  // An input without an entity gives -1, apart from the 1 of a failed read. The handle is filled
  // before points is tested, so a caller can receive the entity even when the status is 1.
  if (!g.hasEnt) return -1;
  JsObjHandle e{g.object, nullptr, 0};
  if (h) *h = e;
  if (!points || InpSeamObjEndPnt(&e, which, points) != 0) return 1;
  if (position) {
    // Only which 3 works with three coordinates; other values write two, so position needs room
    // for x and y only. An input that is not a point gives zeros there.
    const int n = which == 3 ? 3 : 2;
    for (int i = 0; i < n; ++i) position[i] = g.isPnt ? g.pnt[i] : 0.0;
  }
  return 0;
}

}  // namespace

int JkInpIdxPnt(int input, int dim, double* pnt) {
  if (!pnt) return DbErrLog(kDbErrNullArg, "JkInpIdxPnt");
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle h{};
  if (PointOf(input, &h) != 0) return 1;
  double xyz[3] = {0, 0, 0};
  if (InpSeamPnt3InqXyz(&h, xyz) != 0) return 1;
  // Dimension 2 copies x and y; every other value copies three doubles, so a caller passing 0 or 1
  // still needs room for three.
  std::memcpy(pnt, xyz, sizeof(double) * (dim == 2 ? 2 : 3));
  return 0;
}

int JkInpPnt(int data, int field, int dim, double* pnt) { return JkInpIdxPnt(JkInpIdx(data, field), dim, pnt); }

int JkInpPntList(int data, int field, int dim, int* count, double** pnts) {
  if (!count || !pnts) return DbErrLog(kDbErrNullArg, "JkInpPntList");
  *count = 0;
  *pnts = nullptr;
  // Doubles per point in the result: 2 stays 2, anything else below 3 becomes 3, and larger values
  // are kept as the stride.
  const int per = dim == 2 ? 2 : (dim < 3 ? 3 : dim);
  Members m;
  if (JkInpList(data, field, &m.count, &m.array) != 0) return 1;
  double* out = nullptr;
  if (JkMemAlloc(sizeof(double) * static_cast<size_t>(per) * static_cast<size_t>(m.count), &out) != 0) return 1;
  std::memset(out, 0, sizeof(double) * static_cast<size_t>(per) * static_cast<size_t>(m.count));
  for (int i = 0; i < m.count; ++i) {
    // With dim 4 the point at i = 2 starts at double 8 and fills 8 to 10, while 11 keeps the 0
    // from the memset. One input that is not a point fails the whole list.
    if (JkInpIdxPnt(m.array[i], per == 2 ? 2 : 3, out + static_cast<ptrdiff_t>(i) * per) != 0) {
      JkMemFree(&out);
      return 1;
    }
  }
  *count = m.count;
  *pnts = out;
  return 0;
}

// The direction comes from the first source that has one: the point's own direction, then the
// third column of the pick matrix of the entity the input names, then 0, 0, 1. Once the position
// has been read the call therefore succeeds. The stored direction is handed out as it is, not
// scaled to unit length.
int JkInpIdxDir(int input, double pnt[3], double dir[3]) {
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle h{};
  if (PointOf(input, &h) != 0) return 1;
  double xyz[3] = {0, 0, 0};
  if (pnt || dir) {
    if (InpSeamPnt3InqXyz(&h, xyz) != 0) return 1;
    if (pnt) std::memcpy(pnt, xyz, sizeof xyz);
  }
  if (!dir) return 0;
  double d[3] = {0, 0, 0};
  if (InpSeamPnt3InqDx(&h, d) == 0 && NonZero(d)) {
    std::memcpy(dir, d, sizeof d);
    return 0;
  }
  JsObjHandle e{};
  JsMat3 pick{};
  // The position read above is passed on because the pick matrix is taken at that place on the
  // entity.
  if (JkInpOh(input, &e) == 0 && InpSeamGeomGetPickMat(&e, xyz, &pick) == 0) {
    for (int r = 0; r < 3; ++r) dir[r] = pick.m[r][2];
    return 0;
  }
  dir[0] = 0.0;
  dir[1] = 0.0;
  dir[2] = 1.0;
  return 0;
}

int JkInpDir(int data, int field, double pnt[3], double dir[3]) { return JkInpIdxDir(JkInpIdx(data, field), pnt, dir); }

int JkInpDirList(int data, int field, int* count, double** dirs, double** pnts) {
  if (!count || !dirs) return DbErrLog(kDbErrNullArg, "JkInpDirList");
  *count = 0;
  *dirs = nullptr;
  if (pnts) *pnts = nullptr;
  Members m;
  if (JkInpList(data, field, &m.count, &m.array) != 0) return 1;
  std::vector<double> d(3 * static_cast<size_t>(m.count)), p(3 * static_cast<size_t>(m.count));
  for (int i = 0; i < m.count; ++i) {
    const int st = JkInpIdxDir(m.array[i], &p[3 * static_cast<size_t>(i)], &d[3 * static_cast<size_t>(i)]);
    // The first input that fails ends the call with its status; count is still 0 and no array has
    // been handed out.
    if (st != 0) return st;
  }
  if (JkMemDup(sizeof(double) * d.size(), d.data(), dirs) != 0) return 1;
  // If the second copy fails the first is freed again, so the caller does not get directions
  // without the positions asked for.
  if (pnts && JkMemDup(sizeof(double) * p.size(), p.data(), pnts) != 0) {
    JkMemFree(dirs);
    return 1;
  }
  *count = m.count;
  return 0;
}

// Builds a placement at the point. A pick matrix of the entity it names is preferred, then a frame
// around the point's own direction, then the axes of the local coordinate system or the identity.
// The result is also attached to the point as a matrix object, which a later call can return
// without computing it again.
int CdPnt3PlaceMat(JsObjHandle* point, JsMat3* mat) {
  if (!point || !mat) return DbErrLog(kDbErrNullArg, "CdPnt3PlaceMat");
  try {
    ActiveSlotScope slot(kInputSlot);
    JsObjHandle h = *point;
    if (PointOf(h.idx, &h) != 0) return 1;
    // With this switch set the matrix object already attached to the point is returned unchanged.
    // If there is none, or it does not answer the message, the placement is computed as usual.
    if (JgCdPnt3_NoRegen) {
      JsObjHandle inh{};
      JsMat3 kept = JgIdentMat3;
      if (OmBinObjGetInh(ActiveBin(), &h, kCdClsTmat, &inh) == 0 && inh.idx >= 1) {
        JsObjMsg m{};
        ObjMsgMake(&m, kOmMethodGetMat, nullptr, &kept);
        if (ObjMsgSend(&inh, &m) == 0) {
          *mat = kept;
          return 0;
        }
      }
    }
    double pos[3] = {0, 0, 0};
    if (InpSeamPnt3InqXyz(&h, pos) != 0) return 1;
    JsMat3 result = JgIdentMat3;
    bool havePick = false;
    {
      {
        // A point that names no entity is an ordinary case here, so errors from the attempt are
        // kept quiet.
        const JkErrOffScope quiet;
        JsObjHandle e{};
        JsMat3 pick{};
        if (JkInpOh(h.idx, &e) == 0 && InpSeamGeomGetPickMat(&e, pos, &pick) == 0) {
          result = pick;
          havePick = true;
        }
      }
      // Resolving the entity leaves its bin active; the point's index must be looked up in slot 0
      // again, with a fresh handle below.
      SelectSlot(kInputSlot);
    }
    if (!havePick) {
      JsObjHandle again{h.idx, nullptr, 0};
      if (PointOf(h.idx, &again) != 0 || InpSeamPnt3InqXyz(&again, pos) != 0) return 1;
      double d[3] = {0, 0, 0};
      // The status is not tested: a direction left at zero simply leads to the branch that takes
      // the local coordinate axes.
      InpSeamPnt3InqDx(&again, d);
      // The direction is normalised before the axis test: a long direction
      // along x would otherwise pick x as the auxiliary axis and give a
      // frame of NaN.
      if (NonZero(d) && Normalise(d)) {
        double aux[3] = {1.0, 0.0, 0.0};
        // The auxiliary axis is x unless the direction runs along x, where the cross product would
        // vanish. For d = (0,0,1) the result is y = (0,1,0) and x = (1,0,0). For d = (1,0,0) the
        // auxiliary axis is (0,1,0), giving y = (0,0,1) and x = (0,1,0). Copying the sign of d
        // keeps y at (0,0,1) for d = (-1,0,0) too.
        if (std::fabs(std::fabs(d[0]) - 1.0) <= 1e-12) aux[0] = 0.0, aux[1] = d[0];
        double y[3], x[3];
        Cross(d, aux, y);
        Normalise(y);
        Cross(y, d, x);
        Normalise(x);
        result = Frame(pos, x, y, d);
      } else {
        result = JgLocalCoordIdx >= 1 ? JgLocalCoordMat : JgIdentMat3;
        // Only the axes of the chosen matrix are used; its translation is replaced by the point's
        // position.
        for (int r = 0; r < 3; ++r) result.m[r][3] = pos[r];
        // A position away from the origin means the matrix can no longer be the identity, so a
        // flag copied from JgIdentMat3 has to be cleared.
        if (pos[0] != 0.0 || pos[1] != 0.0 || pos[2] != 0.0) result.ident = 0;
      }
    }
    *mat = result;
    // Keep the placement as the point's matrix object.
    UndoOffScope undo;
    SelectSlot(kInputSlot);
    int made = -1;
    // Keeping the matrix is optional: the caller already has the result, so a failure here does
    // not change the status. An object that cannot be attached is deleted, as nothing would refer
    // to it.
    if (InpSeamTmatCreate(&result, &made) == 0 && made >= 1) {
      JsObjHandle inh{made, nullptr, 0};
      JsObjHandle owner{h.idx, nullptr, 0};
      if (OmObjReplaceInh(&owner, &inh) != 0) OmDocNetDelIdx(JgOm, ActiveBin(), made);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPnt3PlaceMat");
  }
}

int JkInpPntMat(int data, int field, JsMat3* mat) {
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle h{};
  if (PointOf(JkInpIdx(data, field), &h) != 0) return 1;
  return CdPnt3PlaceMat(&h, mat);
}

int JkInpPntMatList(int data, int field, int* count, JsMat3** mats) {
  if (!count || !mats) return DbErrLog(kDbErrNullArg, "JkInpPntMatList");
  *count = 0;
  *mats = nullptr;
  Members m;
  if (JkInpList(data, field, &m.count, &m.array) != 0) return 1;
  std::vector<JsMat3> out(static_cast<size_t>(m.count));
  for (int i = 0; i < m.count; ++i) {
    ActiveSlotScope slot(kInputSlot);
    JsObjHandle h{};
    if (PointOf(m.array[i], &h) != 0 || CdPnt3PlaceMat(&h, &out[static_cast<size_t>(i)]) != 0) return 1;
  }
  if (JkMemDup(sizeof(JsMat3) * out.size(), out.data(), mats) != 0) return 1;
  *count = m.count;
  return 0;
}

// The caller chooses the bin: the input index and its matrix are both looked up in whichever bin
// is active. JkInpMat is the form that selects slot 0 itself.
int JkInpMat_ActBin(int data, int field, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "JkInpMat_ActBin");
  *mat = JgIdentMat3;
  return CdObjGetMat(JkInpIdx_ActBin(data, field), mat);
}

int JkInpMat(int data, int field, JsMat3* mat) {
  ActiveSlotScope slot(kInputSlot);
  return JkInpMat_ActBin(data, field, mat);
}

namespace {

// Steps 1 to 5 shared by the transform and the line of the k-th entity:
// the k-th member's path and its resolved entity.
int KthEntity(int data, int field, int k, JsPickPath* path, JsObjHandle* e, int* entity, Members* m) {
  if (JkInpList(data, field, &m->count, &m->array) != 0) return 1;
  if (k < 1 || k > m->count) return 1;
  int first = -1, next = -1, restart = 1;
  for (int i = 0; i < k; ++i) {
    // k counts from 1 and the path walk must run in the order of the list. For k = 3 the walk
    // steps three times, leaving the third member's path in path, and the entity is resolved from
    // array[2].
    if (JkInpPathUtil(&first, &next, data, field, &restart, path, nullptr) != 0) return 1;
  }
  // Resolution comes last because it leaves the entity's bin active, and the callers go on to read
  // e.idx in that bin.
  if (JkInpOhUtil(0, m->array[k - 1], e) != 0) return 1;
  if (entity) *entity = e->idx;
  return 0;
}

// The owner's inverse placement (mode 2); slot 4 stays selected.
int OwnerInverse(const JsPickPath& path, int* owner, JsMat3* inv) {
  int o = -1;
  if (CdInpPathOwner(&path, &o) != 0) return 1;
  if (owner) *owner = o;
  // The owner index belongs to the target's bin, so slot 4 has to be active before its matrix is
  // read.
  SelectSlot(kTargetSlot);
  JsMat3 om = JgIdentMat3;
  if (CdObjGetMat(o, &om) != 0) return 1;
  return CdInvMat(&om, inv);
}

}  // namespace

// A mode below 1 gives the entity's own matrix, higher modes start from the matrix of CdXformGet,
// and mode 2 then expresses that relative to the owner. The owner is written in mode 2 only;
// entity is written as soon as the member resolves, even if a later step fails.
int JkInpXform(int data, int field, int k, int mode, double* m4, int* owner, int* entity) {
  if (!m4) return DbErrLog(kDbErrNullArg, "JkInpXform");
  try {
    Members m;
    JsPickPath path{};
    JsObjHandle e{};
    if (KthEntity(data, field, k, &path, &e, entity, &m) != 0) return 1;
    if (path.count > 0 && path.ent[0] == kPathKindNoXform) return DbErrLog(kDbErrPathUnusable, "JkInpXform");
    JsMat3 t = JgIdentMat3;
    if (mode < 1) {
      if (CdObjGetMat(e.idx, &t) != 0) return 1;
    } else {
      JsMat3 model = JgIdentMat3;
      if (CdXformGet(2, &model) != 0) return 1;
      t = model;
      if (!CdObjHasMat(OmBinObjClassIdx(ActiveBin(), e.idx))) {
        JsMat3 own = JgIdentMat3;
        if (CdObjGetMat(e.idx, &own) != 0) return 1;
        diMultMat(&model, &own, &t);
      }
    }
    // This must follow the reads of the entity's matrix, since OwnerInverse switches to slot 4. An
    // owner moved by 10 along x and an entity placed at 12 give a translation of 2.
    if (mode == 2) {
      JsMat3 inv{};
      if (OwnerInverse(path, owner, &inv) != 0) return 1;
      JsMat3 r{};
      diMultMat(&inv, &t, &r);
      t = r;
    }
    return JkMat3ToMatrix(&t, m4) == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("JkInpXform");
  }
}

int JkInpLine(int data, int field, int k, int mode, double line[6], int* owner, int* entity) {
  if (!line) return DbErrLog(kDbErrNullArg, "JkInpLine");
  // Cleared first, and filled only in the last loop, so that a failure on the way leaves six
  // zeros.
  std::memset(line, 0, sizeof(double) * 6);
  try {
    Members m;
    JsPickPath path{};
    JsObjHandle e{};
    if (KthEntity(data, field, k, &path, &e, entity, &m) != 0) return 1;
    double pts[6] = {};
    if (InpSeamObjEndPnt(&e, 3, pts) != 0) return 1;
    if (path.count > 0 && path.ent[0] == kPathKindNoXform) return DbErrLog(kDbErrPathUnusable, "JkInpLine");
    if (path.count > 0 && path.ent[0] == kPathKindAbsolute && JgTargObj) {
      // An absolute path's points are seen through the target's placement.
      JsMat3 r{};
      diMultMat(&JgTargObj->mat, &YeDispPubVars::get(nullptr)->curMat, &r);
      diMatSetAct(&r);
    }
    JsMat3 t = JgIdentMat3;
    bool apply = false;
    // Modes other than 1 and 2 return the end points as read from the entity, with no placement
    // applied.
    if (mode == 1 || mode == 2) {
      if (CdXformGet(2, &t) != 0) return 1;
      apply = true;
    }
    if (mode == 2) {
      JsMat3 inv{};
      if (OwnerInverse(path, owner, &inv) != 0) return 1;
      JsMat3 r{};
      diMultMat(&inv, &t, &r);
      t = r;
    }
    for (int p = 0; p < 2; ++p) {
      const double* in = pts + 3 * p;
      for (int r = 0; r < 3; ++r) {
        // The rotation is applied by rows and the fourth column is added. With an identity
        // rotation and a translation of (0,0,5), an end point (1,2,3) becomes (1,2,8); the first
        // end point fills line[0] to line[2], the second line[3] to line[5].
        line[3 * p + r] = apply ? t.m[r][0] * in[0] + t.m[r][1] * in[1] + t.m[r][2] * in[2] + t.m[r][3] : in[r];
      }
    }
    return 0;
  } catch (...) {
    std::memset(line, 0, sizeof(double) * 6);
    return DbErrCaught("JkInpLine");
  }
}

int JkInpFrameVecs(int data, int field, double origin[3], double x[3], double y[3], double z[3]) {
  if (!origin || !x || !y || !z) return DbErrLog(kDbErrNullArg, "JkInpFrameVecs");
  int restart = 1;
  JsObjHandle e{};
  // Only the first entity of the field is used. JkInpEnt keeps one place for all walks, so calling
  // this in the middle of another JkInpEnt walk makes that walk lose its place.
  const int st = JkInpEnt(data, field, &restart, &e);
  if (st != 0) return st;
  JsMat3 m = JgIdentMat3;
  if (CdObjGetMat(e.idx, &m) != 0) return 1;
  // The columns are split in the layout Frame builds: axes in columns 0 to 2, origin in column 3.
  // The outputs are untouched when the matrix cannot be read.
  for (int r = 0; r < 3; ++r) {
    x[r] = m.m[r][0];
    y[r] = m.m[r][1];
    z[r] = m.m[r][2];
    origin[r] = m.m[r][3];
  }
  return 0;
}

int JkLogMat(int data, int field, const JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "JkLogMat");
  try {
    // Slot 0 remains selected after the call; StoreMade needs it for the old input as well as for
    // the new object.
    SelectSlot(kInputSlot);
    UndoOffScope undo;
    // The new object first: a failure keeps the old input in place.
    int made = -1;
    if (InpSeamMatCreate(mat, &made) != 0 || made < 1) return 1;
    return StoreMade(data, field, made);
  } catch (...) {
    return DbErrCaught("JkLogMat");
  }
}

int JkInpEndPntItem(int input, int which, double* points, double* position, JsObjHandle* h) {
  JsInpGen g{};
  const int st = JkInpGen(input, &g);
  if (st != 0) return st;
  // EndPoints makes its handle from the bare index, so the bin the entity lives in must be active.
  // Slot 4 stays selected on return, which lets the caller use the handle.
  if (g.hasEnt) SelectSlot(kTargetSlot);
  return EndPoints(g, which, points, position, h);
}

int JkInpEndPnt(int data, int field, int which, double* points, double* position, JsObjHandle* h) {
  JsInpGen g{};
  const int st = JkInpGen(JkInpIdx(data, field), &g);
  if (st != 0) return st;
  return EndPoints(g, which, points, position, h);
}

int JkInpBnd(int data, int field, int* count, JsInpBnd** bnds) {
  if (!count || !bnds) return DbErrLog(kDbErrNullArg, "JkInpBnd");
  *count = 0;
  *bnds = nullptr;
  if (!JgOm) return 1;
  // Resolving the members changes the active bin. The way out of the loop is a break rather than a
  // return, so that the saved slot is selected again after a failure too.
  const int savedSlot = JgOm->activeSlot;
  Members m;
  int st = JkInpList(data, field, &m.count, &m.array);
  std::vector<JsInpBnd> out(static_cast<size_t>(m.count));
  for (int i = 0; st == 0 && i < m.count; ++i) {
    JsInpGen g{};
    st = JkInpGen(m.array[i], &g);
    if (st != 0) break;
    JsInpBnd& b = out[static_cast<size_t>(i)];
    // Only the first two of the record's three parameter words are carried over.
    b.par1 = g.par[0];
    b.par2 = g.par[1];
    b.object = g.object;
    JsObjHandle e{g.object, nullptr, 0};
    st = CdObjGetTtRef(&e, &b.ref);
  }
  // An empty field is a success with count 0 and no array; the copy is skipped for it.
  if (st == 0 && m.count > 0 && JkMemDup(sizeof(JsInpBnd) * out.size(), out.data(), bnds) != 0) st = 1;
  if (st == 0) *count = m.count;
  SelectSlot(savedSlot);
  return st;
}

int JkInpOhTtRef(int input, JsTtRef* ref) {
  if (!ref) return DbErrLog(kDbErrNullArg, "JkInpOhTtRef");
  *ref = JsTtRef{-1, -1};
  if (!JgOm) return 1;
  const int savedSlot = JgOm->activeSlot;
  JsObjHandle e{};
  int st = JkInpOhUtil(0, input, &e) == 0 ? CdObjGetTtRef(&e, ref) : 1;
  // A failure of either step is reported as 1, including the -1 of an input that names nothing,
  // and the reference is reset in case it was partly written.
  if (st != 0) {
    *ref = JsTtRef{-1, -1};
    st = 1;
  }
  SelectSlot(savedSlot);
  return st;
}

int JkInpTtRef(int data, int field, JsTtRef* ref) {
  if (!ref) return DbErrLog(kDbErrNullArg, "JkInpTtRef");
  *ref = JsTtRef{-1, -1};
  int input = -1;
  {
    // The scope covers the field lookup only. JkInpOhTtRef saves and reselects the slot itself, so
    // it should start from the caller's slot.
    ActiveSlotScope slot(kInputSlot);
    if (JkInpItem(data, field, &input) != 0) return 1;
  }
  return JkInpOhTtRef(input, ref);
}

namespace {

// The references of a field's members; unique skips an entity met before.
int Refs(int data, int field, bool unique, int* count, JsTtRef** refs) {
  if (!count || !refs) return DbErrLog(kDbErrNullArg, "JkInpTtRefs");
  *count = 0;
  *refs = nullptr;
  Members m;
  if (JkInpList(data, field, &m.count, &m.array) != 0) return 1;
  std::vector<JsTtRef> out;
  JsIntSet seen{};
  JkIntSetInit(&seen);
  int st = 0;
  for (int i = 0; i < m.count; ++i) {
    if (!JgOm) break;
    const int savedSlot = JgOm->activeSlot;
    JsObjHandle e{};
    st = JkInpOhUtil(0, m.array[i], &e);
    JsTtRef r{-1, -1};
    if (st == 0) st = CdObjGetTtRef(&e, &r);
    // The slot is put back before the status is tested, so a member that fails to resolve does not
    // leave another bin active.
    SelectSlot(savedSlot);
    if (st != 0) break;
    // Starts at 1 so that without unique each member is kept. With unique the entity index decides
    // and the first occurrence stays: members naming entities 7, 9, 7 give two references, in that
    // order.
    int added = 1;
    if (unique) JkIntSetAdd(&seen, e.idx, &added);
    if (added) out.push_back(r);
  }
  JkIntSetPurge(&seen);
  // One unresolved member fails the whole call, and the references gathered so far are dropped.
  // RefList differs here: it skips such a member.
  if (st != 0) return st;
  if (!out.empty() && JkMemDup(sizeof(JsTtRef) * out.size(), out.data(), refs) != 0) return 1;
  *count = static_cast<int>(out.size());
  return 0;
}

// The list forms: each reference, or its second word, in a core list.
int RefList(int data, int field, int unique, bool wholeRef, JsListObj** list) {
  if (!list) return DbErrLog(kDbErrNullArg, "JkInpTtRefs2");
  *list = nullptr;
  JsInpItr itr{};
  // A field that cannot be iterated counts as having no references: status 0 and a null list.
  if (JkInpItrInit(data, field, &itr) != 0) return 0;
  JsIntSet seen{};
  JkIntSetInit(&seen);
  JsListObj* out = nullptr;
  int st = 0;
  for (;;) {
    int input = -1;
    if (JkInpItrItem(&itr, &input) != 0) break;
    if (!JgOm) break;
    const int savedSlot = JgOm->activeSlot;
    JsObjHandle e{};
    JsTtRef r{-1, -1};
    const bool ok = JkInpOhUtil(0, input, &e) == 0 && CdObjGetTtRef(&e, &r) == 0;
    SelectSlot(savedSlot);
    if (!ok) continue;
    int added = 1;
    if (unique) JkIntSetAdd(&seen, e.idx, &added);
    if (!added) continue;
    // The list is made when the first reference arrives, so a caller must expect a null list with
    // status 0. Elements are 8 bytes for both words of a reference, or 4 for its second word
    // alone.
    if (!out && JkListMk(2, wholeRef ? 8 : 4, 10, 10, 0, &out) != 0) {
      st = 1;
      break;
    }
    if (JkListSet(out, out->count, wholeRef ? static_cast<const void*>(&r) : static_cast<const void*>(&r.b)) != 0) {
      st = 1;
      break;
    }
  }
  JkIntSetPurge(&seen);
  if (st != 0) {
    // A list that could not be completed is deleted rather than handed out short.
    JkListDel(&out);
    return st;
  }
  *list = out;
  return 0;
}

}  // namespace

int JkInpTtRefs(int data, int field, int* count, JsTtRef** refs) { return Refs(data, field, false, count, refs); }

int JkInpTtRefsUniq(int data, int field, int* count, JsTtRef** refs) { return Refs(data, field, true, count, refs); }

int JkInpTtRefs2(int data, int field, int unique, JsListObj** list) { return RefList(data, field, unique, true, list); }

int JkInpTtEnts(int data, int field, int unique, JsListObj** list) { return RefList(data, field, unique, false, list); }

int JkInpItrTtRef(JsInpItr* itr, int onFailure, int* index, JsTtRef* ref) {
  if (!ref) return DbErrLog(kDbErrNullArg, "JkInpItrTtRef");
  *ref = JsTtRef{-1, -1};
  JsObjHandle e{};
  // onFailure governs inputs that do not resolve. An entity that resolves but has no reference
  // gives 1 instead, even when onFailure is negative. The slot in use before the call is not put
  // back.
  const int st = JkInpItrOh(itr, onFailure, index, &e);
  if (st != 0) return st;
  if (CdObjGetTtRef(&e, ref) != 0) {
    *ref = JsTtRef{-1, -1};
    return 1;
  }
  return 0;
}

int JkInpNrbCrv(int data, int field, void** curve) {
  if (!curve) return DbErrLog(kDbErrNullArg, "JkInpNrbCrv");
  *curve = nullptr;
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle h{JkInpIdx_ActBin(data, field), nullptr, 0};
  JsGeomEnt g{};
  const int st = CdNrbGet(&h, 1, 0, 0, &g);
  if (st != 0) return st;
  // The curve is copied because CdNrbFree releases the geometry next; the copy belongs to the
  // caller. Geometry of another kind leaves curve null and gives 1.
  if (g.kind == 1 || g.kind == 10) *curve = JkCrvCpy(g.crv);
  CdNrbFree(&h, &g);
  return *curve ? 0 : 1;
}

int JkLogNrbCrv(int data, int field, const void* curve) {
  if (!curve) return DbErrLog(kDbErrNullArg, "JkLogNrbCrv");
  try {
    SelectSlot(kInputSlot);
    UndoOffScope undo;
    // The new object first: a failure keeps the old input in place.
    int made = -1;
    if (InpSeamNcurvCreate(curve, &made) != 0 || made < 1) return 1;
    JsObjHandle nh{made, nullptr, 0};
    const uint8_t one = 1;
    // The flag is set before the object is stored in the field; its status is not tested, so the
    // curve is stored either way.
    CdObjVarSet(&nh, kVarCrvFlag, &one);
    return StoreMade(data, field, made);
  } catch (...) {
    return DbErrCaught("JkLogNrbCrv");
  }
}

// Hands out a copy: the label of a point, or the whole body of a pick-path object including its
// closing 0. -1 means there is no object or nothing in it, 1 an object of another class.
int JkInpLbl_ActBin(int data, int field, int** label) {
  if (!label) return DbErrLog(kDbErrNullArg, "JkInpLbl_ActBin");
  *label = nullptr;
  JsObjHandle h{JkInpIdx_ActBin(data, field), nullptr, 0};
  const int cls = OmBinObjClass(ActiveBin(), &h);
  if (cls == kOmNoClass) return -1;
  if (cls == kCdClsPnt3) {
    int len = 0;
    return OmLblGet(&h, label, &len);
  }
  if (cls == kJkInpPpathClass) {
    // The handle was built without an object pointer; h.obj can be used here because the class
    // lookup above filled it in.
    if (!h.obj->record || h.obj->size < 1) return -1;
    return JkMemDup(static_cast<size_t>(h.obj->size), h.obj->record, label) == 0 ? 0 : 1;
  }
  return 1;
}

// Unlike JkInpLbl_ActBin this gives a pointer into the object's own storage. The caller must not
// free it or keep it beyond a change to the object.
int JkInpLblPtr_ActBin(int data, int field, const int** label) {
  if (!label) return DbErrLog(kDbErrNullArg, "JkInpLblPtr_ActBin");
  *label = nullptr;
  JsObjHandle h{JkInpIdx_ActBin(data, field), nullptr, 0};
  const int cls = OmBinObjClass(ActiveBin(), &h);
  if (cls == kOmNoClass) return -1;
  if (cls == kCdClsPnt3) {
    *label = OmLblPtr(&h);
    return *label ? 0 : -1;
  }
  // Integer objects are accepted here as well, their body serving as the label, whereas the
  // copying form answers 1 for them.
  if (cls == kJkInpPpathClass || cls == kOmClassInteger) {
    *label = static_cast<const int*>(h.obj->record);
    return *label ? 0 : -1;
  }
  return 1;
}
