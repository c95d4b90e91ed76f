// View-type names, section-method groups and the type predicates.
#include "drawview/CdV3Names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdObjAttr.h"
#include "access/CdObjHelp.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3BrkData.h"
#include "feature/CdId.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "om/OmHandle.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "drawview/CdView3Var.h"
#include "drawview/JsView3.h"

namespace {

// One or two message numbers per view type 1 to 39 (0: none).
struct Name {
  // A zero first marks a type without a name, and a zero second a name made of one message.
  int16_t first, second;
};
// Indexed by the type itself, so entry 0 is a filler. Type 10 takes messages 1196 and 1197, type
// 14 takes 1195 and 1197; types 8, 9 and 24 hold zeros and get an empty name.
constexpr Name kNames[40] = {
    {0, 0},       {817, 0},     {818, 0},     {821, 0},     {1013, 0},    {1014, 0},    {819, 0},     {820, 0},
    {0, 0},       {0, 0},       {1196, 1197}, {1196, 1198}, {1196, 1199}, {1196, 1200}, {1195, 1197}, {1195, 1198},
    {1195, 1199}, {1195, 1200}, {1093, 0},    {766, 0},     {767, 0},     {1019, 0},    {1202, 0},    {1203, 0},
    {0, 0},       {1201, 0},    {1093, 234},  {1229, 0},    {1334, 0},    {1335, 0},    {1336, 0},    {1337, 0},
    {1338, 0},    {1339, 0},    {1340, 0},    {392, 1202},  {1093, 0},    {2043, 0},    {2023, 0},    {2723, 0},
};

const char* Msg(int n) { return JkMsg(JkDbMsgID(), n); }

}  // namespace

int CdV3PrintVuName(int type, char name[kCdV3NameBytes]) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdV3PrintVuName");
  // Emptied before the range test, so a type without a name returns 0 with an empty string and not
  // with what the caller's buffer held.
  name[0] = 0;
  if (type < 1 || type > 39 || kNames[type].first == 0) return 0;
  const Name n = kNames[type];
  if (n.second == 0) {
    JkStrCpy(name, Msg(n.first), kCdV3NameBytes);
    return 0;
  }
  // Two messages joined by a blank are built in a wider buffer and then cut to the 31 characters
  // that fit. The copy's status is not passed on, so a cut name still returns 0.
  char two[80];
  std::snprintf(two, sizeof(two), "%s %s", Msg(n.first), Msg(n.second));
  JkStrCpy(name, two, kCdV3NameBytes);
  return 0;
}

int CdV3GetSectMeth(int method) {
  switch (method) {
    case 1:
    case 5:
    case 7:
    case 11: return 1;
    case 2:
    case 6:
    case 8:
    case 12: return 2;
    case 9:
    case 10:
    case 13:
    case 14: return 3;
    default: return 0;
  }
}

int CdV3IsDefn(JsObjHandle* view) {
  uint8_t type = 0;
  if (!view || CdObjVarGet(view, kCdV3VarType, &type) != 0) return 0;
  return CdView3TypeIsDependent(type);
}

int CdV3OldBrk(JsObjHandle* view) {
  uint8_t type = 0, kind = 0;
  if (!view || CdObjVarGet(view, kCdV3VarType, &type) != 0 || type != kCdV3TypeDetail) return 0;
  return CdObjVarGet(view, kCdV3VarBndKind, &kind) == 0 && kind == 4 ? 1 : 0;
}

int CdV3IncSectLbl(char label[kCdV3NameBytes]) {
  if (!label) return DbErrLog(kDbErrNullArg, "CdV3IncSectLbl");
  // One byte more than the label holds: the carry may put an 'A' in front.
  char work[kCdV3NameBytes + 1] = {};
  JkStrCpy(work, label, kCdV3NameBytes);
  const int n = static_cast<int>(std::strlen(work));
  if (n == 0) return 0;
  // Scans from the end and turns each trailing 'Z' into 'A', leaving i on the character that takes
  // the carry. "AHZ" stops at the 'H', which is raised to 'I' and then to 'J', giving "AJA".
  int i = n - 1;
  for (; i >= 0 && work[i] == 'Z'; --i) work[i] = 'A';
  if (i < 0) {
    // Every character was a 'Z'. The n + 1 bytes moved include the end mark; n is at most 31, so
    // they still fit the 33 bytes of work.
    std::memmove(work + 1, work, static_cast<size_t>(n) + 1);
    work[0] = 'A';
  } else {
    ++work[i];
    // One extra step is enough because no two of the skipped letters are neighbours: 'H' goes to
    // 'J', 'N' to 'P' and 'P' to 'R'.
    if (work[i] == 'I' || work[i] == 'O' || work[i] == 'Q') ++work[i];
  }
  return JkStrCpy(label, work, kCdV3NameBytes);
}

namespace {

constexpr int kDrawSlot = 4;  // the drawing root's bin slot

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

JsView3* Rec(JsObjHandle* view) { return view ? CdView3Rec(view, 0) : nullptr; }

// The view that owns the view's breaks, its record; null when none.
JsView3* BrkOwner(JsObjHandle* view, JsObjHandle* out) {
  // The view must have a record of its own before its break owner is looked up. The caller's
  // handle receives the owner, and the record returned is the owner's, not the view's.
  if (!Rec(view) || CdV3BrkSectBase(view, out) != 0) return nullptr;
  return Rec(out);
}

}  // namespace

int CdV3HasBrk(JsObjHandle* view) {
  JsObjHandle owner{-1, nullptr, 0};
  const JsView3* o = BrkOwner(view, &owner);
  if (!o || o->brkGrp < 1) return 0;
  int n = 0;
  int* m = nullptr;
  // The head counts as a member, so a group of one holds no breaks.
  const bool any = OmDocGrpList(JgOm, Bin(), o->brkGrp, &n, &m) == 0 && n > 1;  // the head lists first
  JkMemFree(&m);
  return any ? 1 : 0;
}

int CdV3HasCrop(JsObjHandle* view) {
  const JsView3* r = Rec(view);
  // Breaks rule a crop out, so CdV3HasBrk is asked before the owner's boundary group is looked at.
  if (!r || CdView3TypeIsDependent(r->type) || r->type == kCdV3TypeDetail || CdV3HasBrk(view)) return 0;
  JsObjHandle owner{-1, nullptr, 0};
  const JsView3* o = BrkOwner(view, &owner);
  return o && o->defGrp > 0 ? 1 : 0;
}

namespace {

// The x and y of the group's members after its head.
int GroupPoints(int group, std::vector<double>& xy, const char* who) {
  int n = 0;
  int* m = nullptr;
  if (group < 1 || OmDocGrpList(JgOm, Bin(), group, &n, &m) != 0) {
    JkMemFree(&m);
    return DbErrLog(kDbErrBadArg, who);
  }
  int st = 0;
  // Starts at 1 to pass over the head. Points go into xy as x, y pairs, so a caller halves its
  // size to count them, and the first point that cannot be read ends the loop.
  for (int i = 1; st == 0 && i < n; ++i) {
    JsObjHandle p{m[i], nullptr, 0};
    double q[2];
    st = CdPnt3InqXy(&p, q);
    xy.push_back(q[0]);
    xy.push_back(q[1]);
  }
  JkMemFree(&m);
  return st;
}

// The centre (the sum over div) and the extents of the samples.
void Centre(const std::vector<double>& s, double div, double centre[2], double extents[4]) {
  double sx = 0, sy = 0, box[4] = {s[0], s[0], s[1], s[1]};
  for (size_t i = 0; i < s.size(); i += 2) {
    sx += s[i];
    sy += s[i + 1];
    box[0] = std::min(box[0], s[i]);
    box[1] = std::max(box[1], s[i]);
    box[2] = std::min(box[2], s[i + 1]);
    box[3] = std::max(box[3], s[i + 1]);
  }
  centre[0] = sx / div;
  centre[1] = sy / div;
  // Extents are relative to the centre. The corners (0,0), (4,0), (4,2), (0,2) with a divisor of 4
  // give the centre (2,1) and the extents -2, 2, -1, 1.
  extents[0] = box[0] - centre[0];
  extents[1] = box[1] - centre[0];
  extents[2] = box[2] - centre[1];
  extents[3] = box[3] - centre[1];
}

int BndStart(int group, double centre[2], double extents[4], std::vector<double>& xy, size_t least, const char* who) {
  if (!centre || !extents) return DbErrLog(kDbErrNullArg, who);
  // The results are zeroed before the group is read, so a failure further on leaves zeros for the
  // caller.
  centre[0] = centre[1] = 0.0;
  for (int i = 0; i < 4; ++i) extents[i] = 0.0;
  if (const int st = GroupPoints(group, xy, who); st != 0) return st;
  // least counts points after the head, and xy holds two numbers for each point.
  if (xy.size() < 2 * least) return DbErrLog(kDbErrBadArg, who);
  return 0;
}

}  // namespace

int CdV3DtlBndCentre(int group, double centre[2], double extents[4]) {
  std::vector<double> xy;
  if (const int st = BndStart(group, centre, extents, xy, 1, "CdV3DtlBndCentre"); st != 0) return st;
  Centre(xy, static_cast<double>(xy.size() / 2), centre, extents);
  return 0;
}

int CdV3DtlBndCentreOld(int group, double centre[2], double extents[4]) {
  std::vector<double> xy;
  if (const int st = BndStart(group, centre, extents, xy, 2, "CdV3DtlBndCentreOld"); st != 0) return st;
  const size_t n = xy.size() / 2;
  const double dx = xy[2 * n - 2] - xy[0], dy = xy[2 * n - 1] - xy[1];
  std::vector<double> s{xy[0], xy[1]};
  // The first point is sampled once and the last one serves just to give d; each point between
  // them enters twice, as it stands and moved by d.
  for (size_t i = 1; i + 1 < n; ++i) {
    s.insert(s.end(), {xy[2 * i], xy[2 * i + 1], xy[2 * i] + dx, xy[2 * i + 1] + dy});
  }
  // The divisor is one more than the number of samples: four points give 1 + 2 x 2 = 5 samples and
  // a divisor of 6. Existing older views depend on this centre, so dividing by the sample count
  // would shift them.
  Centre(s, 2.0 * static_cast<double>(n) - 2.0, centre, extents);
  return 0;
}

namespace {

// 1 when the member's source object (id kind 3) has the word 8 in its label.
bool SourceHas8(int member) {
  int src = -1;
  if (CdIdGet(member, kCdIdKindModel, &src) != 0 || src < 1) return false;
  JsObjHandle h{src, nullptr, 0};
  if (OmBinObjGet(Bin(), src, &h) != 0) return false;
  int* w = nullptr;
  int len = 0;
  bool has = false;
  if (OmLblGet(&h, &w, &len) == 0)
    for (int i = 0; i < len && !has; ++i) has = w[i] == 8;
  JkMemFree(&w);
  return has;
}

}  // namespace

int CdV3GrpMsgHoldOne(int group, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdV3GrpMsgHoldOne");
  int n = 0;
  int* m = nullptr;
  if (group < 1 || OmDocGrpList(JgOm, Bin(), group, &n, &m) != 0) {
    JkMemFree(&m);
    return 0;
  }
  bool held = false;
  int st = 0;
  for (int i = 1; i < n; ++i) {  // the head lists first
    // Just the first match is held back; once held is set, later members with the word 8 get the
    // message like the rest.
    if (!held && SourceHas8(m[i])) {
      held = true;
      continue;
    }
    const int s = OmDocObjMsgIdx(JgOm, Bin(), m[i], msg);
    // The first failure is kept, but the members after it are still sent the message.
    if (st == 0) st = s;
  }
  JkMemFree(&m);
  return st;
}

int CdV3UpgDtlPolyCopy(JsObjHandle* view, JsObjMsg*) {
  JsView3* r = Rec(view);
  if (!r || r->type != kCdV3TypeDetail || r->bndKind != 3 || r->defGrp < 1) return 0;
  int copy = -1;
  // The view is pointed at the copy after the copy exists, so a failed copy leaves variable 206
  // naming the old group.
  if (CdCpyObj(0, kDrawSlot, r->defGrp, kDrawSlot, &copy) != 0 || copy < 1) return 1;
  int32_t v = copy;
  return CdObjVarSet(view, kCdV3VarDefGrp, &v) != 0 ? 1 : 0;
}

namespace {

constexpr int kClsPnt3D = 78;
constexpr int kVarPntOwnerView = 66;

// The drawing view the point's own label names in its second word; -1 none.
int PointView(int idx) {
  JsObjHandle p{idx, nullptr, 0};
  if (OmBinObjGet(Bin(), idx, &p) != 0 || !p.obj || p.obj->classId != kClsPnt3D) return -1;
  int* w = nullptr;
  int len = 0;
  int view = -1;
  if (OmLblGet(&p, &w, &len) == 0 && len >= 2) {
    JsObjHandle v{w[1], nullptr, 0};
    if (w[1] >= 1 && OmBinObjGet(Bin(), w[1], &v) == 0 && v.obj && v.obj->classId == kCdView3Class) view = w[1];
  }
  JkMemFree(&w);
  return view;
}

}  // namespace

int CdV3UpgDimPntOwner(JsObjHandle* dim, JsObjMsg*) {
  if (!dim) return DbErrLog(kDbErrNullArg, "CdV3UpgDimPntOwner");
  JsObjDoc* const doc = JgOm;
  int* w = nullptr;
  int len = 0;
  int st = 0;
  if (OmLblGet(dim, &w, &len) == 0) {
    for (int i = 0; st == 0 && i < len; ++i) {
      // Words below 1 cannot name an object, and words naming something other than an owned 3D
      // point are passed over without an error.
      if (w[i] < 1) continue;
      int32_t view = PointView(w[i]);
      if (view < 1) continue;
      JsObjHandle p{w[i], nullptr, 0};
      st = CdObjVarSet(&p, kVarPntOwnerView, &view) != 0 ? 1 : 0;
    }
  }
  JkMemFree(&w);
  JgOm = doc;
  return st;
}

namespace {

constexpr int kClsLine2 = 58;
constexpr uint8_t kNotDrawn = 255;

// The wire attribute of a 2D line; false for another object or a failed read.
bool LineWire(JsObjHandle* h, JsObjGenAt* g) {
  if (!h || OmBinObjClassIdx(Bin(), h->idx) != kClsLine2) return false;
  *g = JsObjGenAt{};
  g->dir = kJsObjGenAtRead;
  return CdObjGenAt(h, 0, g) == 0 && g->validWire;
}

}  // namespace

int CdV3ArrowHiddenCb(JsObjHandle* obj, JsObjMsg*) {
  JsObjGenAt g;
  // An object that is no 2D line, or whose attribute cannot be read, answers 0 and lets the walk
  // go on.
  return LineWire(obj, &g) && g.wire.lineType < kNotDrawn ? 1 : 0;
}

int CdV3ArrowShowCb(JsObjHandle* obj, JsObjMsg* msg) {
  const int* value = msg ? reinterpret_cast<const int*>(msg->arg1) : nullptr;
  if (!value) return DbErrLog(kDbErrNullArg, "CdV3ArrowShowCb");
  JsObjGenAt g;
  if (!LineWire(obj, &g) || g.wire.lineType < kNotDrawn) return 0;
  // A fresh record carries the write: the wire attribute goes back as it was read except for the
  // line type, and validWire is the one valid flag set here.
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = g.wire;
  // The line type is a byte, so just the low eight bits of the caller's int are kept.
  w.wire.lineType = static_cast<uint8_t>(*value);
  w.validWire = 1;
  return CdObjGenAt(obj, 0, &w) != 0 ? 1 : 0;
}

int CdV3CrvTo2D(int view, const JsNurbCurv* crv, JsNurbCurv** out) {
  if (out) *out = nullptr;
  if (!crv || !out) return DbErrLog(kDbErrNullArg, "CdV3CrvTo2D");
  JsObjHandle h{view, nullptr, 0};
  if (OmBinObjGet(Bin(), view, &h) != 0 || !CdView3Rec(&h, 1)) return 1;
  // Stays the identity when the host has no matrix function; the curve is then projected into the
  // x-y plane.
  JsMat3 mat = JgIdentMat3;
  using Fn = int(int, JsMat3*);
  if (Fn* f = ApBaseCast<Fn>(ApBaseGetFunction(ApBase(kCdV3HostViewMat))))
    if (const int st = f(view, &mat); st != 0) return st;
  double m4[16];
  JkMat3ToMatrix(&mat, m4);
  if (const int st = PrjCvToPlnMat(crv, m4, JgTolPoint, out); st != 0) return st;
  // In the plane's own coordinates the curve is 2D: its zero z goes.
  if (Cnvrt3dTo2d_IP(*out) != 0) {
    // The projection has already made a curve by now, so it must be freed when the step to 2D
    // fails.
    JkCrvFree(out);
    return 1;
  }
  return 0;
}
