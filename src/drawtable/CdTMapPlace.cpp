// Texture-map placement: the placement record of a texture map, the text
// image laid on a surface, and the frame the texture's display draws.
#include "drawtable/CdTMapPlace.h"

#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "access/CdObjMat.h"
#include "access/CdTargName.h"
#include "access/CdXform.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "disp/DispMatrix.h"
#include "disp/DispText.h"
#include "drawtable/CdTMap.h"
#include "drawtable/CdTMapInp.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "input/JkInpGeom.h"
#include "om/OmHandle.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using namespace Halvern::Tarvo::Db::TMap;

namespace {

// Fields of a text laid on a surface.
constexpr int kFieldTextFace = 1;
constexpr int kFieldTextImage = 6;
constexpr int kFieldTextSx = 19;
constexpr int kFieldTextSy = 20;
// Classes of the stored items and of a datum.
constexpr int kNumClass = 81;
constexpr int kPntClass = 78;
constexpr int kDatumClass = 95;

// The origin of the last type-1 map read, and the last text image measured.
double gLastOrigin[3] = {0.0, 0.0, 0.0};
// The name and the two sizes belong together: a matching name lets CdTMapTextPlaceGet reuse the
// sizes without measuring.
char gImageName[kCdTMapBitmapSize] = {};
int gImageW = 0;
int gImageH = 0;

// Returning def, not v, on failure keeps the result independent of anything a failed read left in
// v. The three readers below follow the same pattern.
int IntOr(int data, int field, int def) {
  int v = def;
  return JkInpInt(data, field, &v) == 0 ? v : def;
}
double DstOr(int data, int field, double def) {
  double v = def;
  return JkInpDstWeak(data, field, &v) == 0 ? v : def;
}
double AngOr(int data, int field, double def) {
  double v = def;
  return JkInpAng(data, field, &v) == 0 ? v : def;
}
double NumOr(int data, int field, double def) {
  double v = def;
  return JkInpNum(data, field, &v) == 0 ? v : def;
}
// The point is read into q first, so p keeps its value when the field is missing. Callers depend
// on this to chain several sources, the last successful one winning.
bool Pnt(int data, int field, double p[3]) {
  double q[3] = {};
  if (JkInpPnt(data, field, 3, q) != 0) return false;
  std::memcpy(p, q, sizeof q);
  return true;
}

// The point at (u, v) of the entity's surface: 1 when it has none.
int SurfacePoint(JsObjHandle* h, int transform, double u, double v, double p[3]) {
  JsGeomEnt g{};
  if (CdNrbGet(h, 0, 1, transform, &g) != 0) return 1;
  // Stays 1 when the entity has geometry that is no surface; p is written only after a successful
  // evaluation, and the geometry is freed either way.
  int st = 1;
  if (g.kind == kGeomSurface && g.srf) {
    JsEvalSurf e{};
    st = JkSrfEvalGeom(g.srf, u, v, 1, 0, 0, 1, &e);
    if (st == 0) {
      p[0] = e.pnt.x;
      p[1] = e.pnt.y;
      p[2] = e.pnt.z;
    }
  }
  CdNrbFree(h, &g);
  return st;
}

// The input data an index stands for: a carrier's, or the index itself.
int RecordOf(int index, int* data) {
  JsObjHandle h{index, nullptr, 0};
  *data = index;
  // An index that is no live object is passed through as input data with status 0, as is an object
  // of another class. Only a carrier whose data cannot be fetched gives 1.
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return 0;
  const int cls = h.obj->classId;
  if (cls != kCdTMapClsFeature && cls != kCdTMapClsTexture) return 0;
  return CdTMapFtrDataGet(index, data) == 0 ? 0 : 1;
}

// Puts the display's matrix state back and saves it again.
struct MatStateScope {
  void* state = nullptr;
  MatStateScope() { diMatSave(&state); }
  ~MatStateScope() {
    if (state) diMatRestore(state);
    JkMemFree(&state);
  }
  // Can be called repeatedly: the saved state is kept, and the destructor restores it once more
  // before freeing it.
  void Restore() const {
    if (state) diMatRestore(state);
  }
};

int SrfPnt(int data, double point[3]) {
  double u = 0.0, v = 0.0;
  // Both parameters are needed; with one missing, point is left alone, which lets CdTMapPlaceGet
  // ignore the status and keep the origin it already has.
  if (JkInpNum(data, kFieldU, &u) != 0 || JkInpNum(data, kFieldV, &v) != 0) return 1;
  const int type = IntOr(data, kFieldType, JgTMapTyp);
  JsObjHandle face{-1, nullptr, 0};
  if (FirstEntity(data, type == 1 ? kFieldPick : kFieldFaces, &face) != 0) return 1;
  return SurfacePoint(&face, 2, u, v, point);
}

}  // namespace

int CdTMapSrfPntGet(int data, double point[3]) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdTMapSrfPntGet");
  try {
    const ActiveBinKeepScope keep;
    return SrfPnt(data, point);
  } catch (...) {
    return DbErrCaught("CdTMapSrfPntGet");
  }
}

int CdTMapPlaceGet(int data, JsTMapPlace* place) {
  if (!place) return DbErrLog(kDbErrNullArg, "CdTMapPlaceGet");
  try {
    const ActiveBinKeepScope keep;
    *place = JsTMapPlace{};
    place->type = IntOr(data, kFieldType, JgTMapTyp);
    // Dividing by 100.0 avoids integer division: 25 becomes 0.25 and not 0.
    place->trans = static_cast<float>(IntOr(data, kFieldTrans, JgTMapTrans) / 100.0);
    if (place->type == 1) {
      double o[3] = {gLastOrigin[0], gLastOrigin[1], gLastOrigin[2]};
      Pnt(data, kFieldPick, o);
      // The origin is remembered here, before the two later sources may replace it, so the next
      // map without a picked point inherits this pick and not a surface point.
      std::memcpy(gLastOrigin, o, sizeof o);
      Pnt(data, kFieldOrigin1, o);
      SrfPnt(data, o);
      std::memcpy(place->origin, o, sizeof o);
      place->locType = IntOr(data, kFieldLoc, JgTMapLocTyp);
    } else if (place->type == 2) {
      Pnt(data, kFieldOrigin2, place->origin);
      place->locType = IntOr(data, kFieldLoc, JgTMapLocTyp);
    }
    // Other types keep the angle 0 from the clearing above, whatever their angle field holds.
    if (place->type >= 1 && place->type <= 3) place->angle = AngOr(data, kFieldAngle, JgTMapAng);
    int repeat = 0;
    // A stored repeat field wins. Without one, regenerating a version 1319 feature gives 0, while
    // version 1320, or any map outside regeneration, takes JgTMapRepeat.
    if (JkInpInt(data, kFieldRepeat, &repeat) != 0)
      repeat = (JgFtrRegen && JgFtrVersion < kCdTMapRepeatVersion) ? 0 : JgTMapRepeat;
    place->repeat = repeat;
    place->height = DstOr(data, kFieldHeight, JgTMapHgt);
    place->width = DstOr(data, kFieldWidth, JgTMapWid);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapPlaceGet");
  }
}

int CdTMapTextPlaceGet(int data, JsTMapPlace* place, JsObjHandle* face) {
  if (!place || !face) return DbErrLog(kDbErrNullArg, "CdTMapTextPlaceGet");
  // Declared outside the try block so that the handler can free it as well.
  char* path = nullptr;
  try {
    const ActiveBinKeepScope keep;
    *place = JsTMapPlace{};
    int st = CdTMapInpFileGet(data, kFieldTextImage, &path);
    const double sx = st == 0 ? NumOr(data, kFieldTextSx, 1.0) : 0.0;
    const double sy = st == 0 ? NumOr(data, kFieldTextSy, 1.0) : 0.0;
    double origin[3] = {}, angle = 0.0, scale = 0.0;
    // Without the application function the status stays 0 but scale stays 0 too, so width and
    // height come out as 0 and the face builder rejects them as too small.
    if (st == 0) {
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kCdTMapAppTextPlace)))
        st = ApBaseCast<JfCdTMapTextPlace>(f)(data, face, origin, &angle, &scale);
    }
    // Runs after the application function, so the face named by the input field replaces one the
    // function may have set.
    if (st == 0) st = JkInpOh(JkInpIdx(data, kFieldTextFace), face) == 0 ? 0 : 1;
    if (st == 0 && std::strcmp(path, gImageName) != 0) {
      // Only a measured image of some width is remembered, and only a name
      // that fits whole.
      int w = 0, h = 0;
      // A width below 1 is refused because the height is later divided by it. The remembered name
      // and sizes are not changed on this path.
      if (diImageSize(path, &w, &h) != 0 || w < 1) {
        st = 1;
      } else {
        gImageW = w;
        gImageH = h;
        // The strict comparison leaves room for the closing zero. For a longer name the old one is
        // cleared, since it would otherwise be paired with the new image's sizes; such an image is
        // measured again on the next call.
        if (std::strlen(path) < sizeof gImageName)
          std::memcpy(gImageName, path, std::strlen(path) + 1);
        else
          gImageName[0] = '\0';
      }
    }
    if (st == 0) {
      place->type = 1;
      std::memcpy(place->origin, origin, sizeof origin);
      place->angle = angle;
      place->width = sx * scale;
      // The height follows the image's proportions. An image 200 wide and 50 high with sx and sy 1
      // and scale 80 gets width 80 and height 50 / 200 * 80 = 20.
      place->height = (gImageH * sy / gImageW) * scale;
      place->locType = 4;
      place->repeat = 0;
    }
    JkMemFree(&path);
    return st;
  } catch (...) {
    JkMemFree(&path);
    return DbErrCaught("CdTMapTextPlaceGet");
  }
}

int CdTMapSizeFromItems(int index, double* height, double* width, double* angle, double origin[3]) {
  if (!height || !width || !angle || !origin) return DbErrLog(kDbErrNullArg, "CdTMapSizeFromItems");
  try {
    const ActiveBinKeepScope keep;
    int data = -1;
    if (RecordOf(index, &data) != 0) return 1;
    // Falls back to def both when the item is missing or of another class and when its value
    // cannot be read, so one bad item does not spoil the others.
    auto num = [data](int field, double def) {
      JsObjHandle n{-1, nullptr, 0};
      double v = def;
      if (InGetItem(data, field, kNumClass, &n, nullptr) != 0 || CdNumInq(&n, nullptr, &v) != 0) return def;
      return v;
    };
    *height = num(kFieldHeight, JgTMapHgt);
    *width = num(kFieldWidth, JgTMapWid);
    *angle = num(kFieldAngle, JgTMapAng);
    origin[0] = origin[1] = origin[2] = 0.0;
    JsObjHandle p{-1, nullptr, 0};
    double xyz[3] = {};
    if (InGetItem(data, kFieldOrigin1, kPntClass, &p, nullptr) == 0 && CdPnt3InqXyz(&p, xyz) == 0)
      std::memcpy(origin, xyz, sizeof xyz);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapSizeFromItems");
  }
}

int CdTMapGetSize(int mode, int noPush, int index, double* height, double* width, double* angle, double origin[3],
                  int* locType) {
  if (!height || !width || !angle || !origin || !locType) return DbErrLog(kDbErrNullArg, "CdTMapGetSize");
  *height = *width = *angle = 0.0;
  origin[0] = origin[1] = origin[2] = 0.0;
  *locType = 0;
  // The outputs are cleared first because this path never sets locType, which therefore stays 0.
  if (mode == 1) return CdTMapSizeFromItems(index, height, width, angle, origin);
  try {
    const ActiveBinKeepScope keep;
    int data = -1;
    if (RecordOf(index, &data) != 0) return 1;
    // Declared after keep, so it is destroyed first: the matrix state goes back before the slot
    // and bin do.
    const MatStateScope mats;
    *height = DstOr(data, kFieldHeight, JgTMapHgt);
    *width = DstOr(data, kFieldWidth, JgTMapWid);
    // Maps of other kinds end here with status 0, their size filled and angle, origin and location
    // type still 0.
    if (CdTMapKindGet(data) != kCdTMapKindImage) return 0;
    const int type = IntOr(data, kFieldType, JgTMapTyp);
    double u = 0.0, v = 0.0;
    const bool uv = JkInpNum(data, kFieldU, &u) == 0 && JkInpNum(data, kFieldV, &v) == 0;
    if (type == 1) {
      // Later sources overwrite earlier ones: the picked point, then the origin point, then the
      // point at (u, v). Unlike CdTMapPlaceGet, this neither reads nor updates the remembered
      // origin.
      Pnt(data, kFieldPick, origin);
      Pnt(data, kFieldOrigin1, origin);
      JsObjHandle ent{-1, nullptr, 0};
      int restart = 1;
      if (uv && JkInpEnt(data, kFieldPick, &restart, &ent) == 0 && OmUpdHandle(&ent) == 0 && ent.obj) {
        // Puts back the display matrices as they were saved on entry, so the geometry below is not
        // read under a state changed by the input reads.
        mats.Restore();
        if (ent.obj->classId == kDatumClass) {
          JsMat3 own = JgIdentMat3, trg = JgIdentMat3;
          // push records that all three steps went through, and the pop below depends on it;
          // popping without a successful push would take a matrix belonging to the caller.
          const bool push = !noPush && CdObjGetMat(ent.idx, &own) == 0 && CdPushMat(&own) == 0;
          if (CdObjGetTrgMat(ent.idx, &trg) == 0) {
            double p[3] = {u, v, 0.0};
            CdXformPnt(&trg, p);
            std::memcpy(origin, p, sizeof p);
          }
          if (push) CdPopMat();
        } else {
          // The status is ignored on purpose of the fallback: when no surface point can be had,
          // origin keeps the point read from the fields.
          SurfacePoint(&ent, 2, u, v, origin);
        }
      }
      *locType = IntOr(data, kFieldLoc, JgTMapLocTyp);
    } else if (type == 2) {
      Pnt(data, kFieldOrigin2, origin);
      JsObjHandle ent{-1, nullptr, 0};
      int restart = 1;
      if (uv && JkInpEnt(data, kFieldFaces, &restart, &ent) == 0) {
        mats.Restore();
        SurfacePoint(&ent, 2, u, v, origin);
      }
      *locType = IntOr(data, kFieldLoc, JgTMapLocTyp);
    } else if (type != 3) {
      // Types other than 1 to 3 report angle 0, matching what CdTMapPlaceGet stores for them.
      return 0;
    }
    *angle = AngOr(data, kFieldAngle, JgTMapAng);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapGetSize");
  }
}

#ifdef TARVO_TEST_HOOKS
// The sizes are reset together with the name, so no size outlives the image it was measured from.
void CdTMapPlaceTestReset() {
  gLastOrigin[0] = gLastOrigin[1] = gLastOrigin[2] = 0.0;
  gImageName[0] = '\0';
  gImageW = gImageH = 0;
}
#endif  // TARVO_TEST_HOOKS
