// What a dimension gives the display and pick layers: application-value
// texts, name display texts, the streams of an evaluated dimension with
// the units, current type and attributes put back on every path, text
// bundle centres and the nearby-text rule.
#include "annotobj/CdDimDispDat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <array>
#include <string>
#include <vector>

#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimInt.h"
#include "annotobj/CdDimScale.h"
#include "annotobj/CdDimVal.h"
#include "curve/CdCop2.h"
#include "display/CdDispAttr.h"
#include "common/DbClasses.h"
#include "om/OmHandle.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "dimcalc/DmCopious.h"
#include "dimcalc/DmEvalDim.h"
#include "dimeval/DimUnit.h"
#include "dimeval/YeDimenVars.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "entity/CdPointMsg.h"
#include "om/OmGlobals.h"
#include "settings/CdUnit.h"
#include "text/CdTxt.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kMsgFlat = 729;             // the flat-face suffix of application values
constexpr double kNegValue = -1e-12;      // below: a negative value
constexpr int kTypeAngle = 48;            // its units are degrees
constexpr int kUnitDegree = 8;            // the degree unit code
constexpr double kTextFrameSize = 0.005;  // the two other sizes of an application text
constexpr float kCodeCritPoint = 15.0f;   // the frame point record of a colour-override stream
constexpr int kNearTolerance = 24;        // pixels
constexpr int kNearPoints = 6;            // points remembered
constexpr int kValueTextSize = 80;        // the info's value text

// Never answers 0 or a non-finite number, so callers can divide by it; 1.0 leaves lengths in their
// stored unit.
double LenFactor() {
  const double f = JgCfLin.factor;
  return std::isfinite(f) && f != 0.0 ? f : 1.0;
}

const char* FlatText() {
  const char* s = JkMsg(JkDbMsgID(), kMsgFlat);
  return s ? s : "";
}

// The units of the private block, saved and put back.
struct UnitBlock {
  int32_t linCode = 0, angCode = 0;
  double linFactor = 0, angFactor = 0, scale = 0;
  char linName[8] = {}, angName[8] = {};
  void Save(const YeDimenPriVars& p) {
    linCode = p.linCode;
    angCode = p.angCode;
    linFactor = p.linFactor;
    angFactor = p.angFactor;
    scale = p.scale;
    std::memcpy(linName, p.linName, sizeof linName);
    std::memcpy(angName, p.angName, sizeof angName);
  }
  void Restore(YeDimenPriVars& p) const {
    p.linCode = linCode;
    p.angCode = angCode;
    p.linFactor = linFactor;
    p.angFactor = angFactor;
    p.scale = scale;
    std::memcpy(p.linName, linName, sizeof linName);
    std::memcpy(p.angName, angName, sizeof angName);
  }
};

// The current type and JgCdDimAttr of the stream stage, put back at the end.
struct StreamScope {
  YeDimenPubVars* pub = nullptr;
  int32_t type = 0;
  JsDimAttr attr{};
  // Stays false until Enter has run, and the destructor then puts nothing back.
  bool set = false;
  void Enter(int t, const JsDimAttr& a) {
    // If the public variables cannot be had, the type is left alone but the attributes are still
    // swapped and later restored.
    try {
      pub = &YeDimenPubVars::get(JgOm);
    } catch (...) {
      pub = nullptr;
    }
    if (pub) type = pub->curDimType;
    attr = JgCdDimAttr;
    if (pub) pub->curDimType = t;
    JgCdDimAttr = a;
    set = true;
  }
  ~StreamScope() {
    if (!set) return;
    if (pub) pub->curDimType = type;
    JgCdDimAttr = attr;
  }
};

// The nearby-text rule's state.
struct NearState {
  // Counts nested switch-ons; the rule is active while it is above 0.
  int depth = 0;
  double tol = 0;
  int count = 0;
  double pts[kNearPoints][3] = {};
} gNear;

// Without a current view the point is taken over unchanged. False means the transform failed and
// out must not be used.
bool ViewPoint(const double in[3], double out[3]) {
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (dv && dv->curView) return diXformPnt(&dv->curView->frame, in, out) == 0;
  std::memcpy(out, in, 3 * sizeof(double));
  return true;
}

// Member 0's text list made the given text, unowned, or owned when owned.
void SetMemberText(JsPerDmAttr& m, char* text, int len, int room, bool owned) {
  dmVLFree(&m.text);
  // The value text lives inside the info record and is only borrowed, while a name text is a block
  // of its own that the list has to release.
  m.text.owned = owned ? 1 : 0;
  m.text.kind = kDmVLByte;
  m.text.capacity = room;
  m.text.count = len;
  m.text.data = text;
}

// Clears the outputs and hands rc through, so it serves both as the initial reset and as the
// failure exit. It frees nothing: a stream already made must be released before the call.
int Fail(float** disp, int* dispCount, float** pickData, int* pickCount, int rc) {
  *disp = nullptr;
  *dispCount = 0;
  if (pickData && pickCount) {
    *pickData = nullptr;
    *pickCount = 0;
  }
  return rc;
}

// Three floats after the stream's first: the frame point of the first text.
int AddFramePoint(JsDimOut& out, const JsDimAttr& attr) {
  JsDimVList& s = out.dispStream;
  const auto* tb = static_cast<const JsDimTextBndl*>(out.texts.data);
  // Without a text or a stream there is nothing to mark, and the stream stays as it is with status
  // 0.
  if (!tb || out.texts.count < 1 || !s.data || s.count < 1) return 0;
  void* mem = s.data;
  if (JkMemResize(static_cast<size_t>(s.count + 3) * sizeof(float), &mem) != 0 || !mem)
    return DbErrLog(kDbErrNoMemory, "CdDimGetDispDat");
  float* f = static_cast<float*>(mem);
  // Opens a gap of three floats behind the first: in a stream of 10 floats, entries 1 to 9 move to
  // 4 to 12 and the count becomes 13. The ranges overlap, hence memmove.
  std::memmove(f + 4, f + 1, static_cast<size_t>(s.count - 1) * sizeof(float));
  const double half = attr.charHgt / 2;
  f[1] = kCodeCritPoint;
  // Half a character height is taken off both text sizes: width 20, height 5 and character height
  // 4 give the point (18, 3).
  f[2] = static_cast<float>(tb->width - half);
  f[3] = static_cast<float>(tb->height - half);
  // The leading float goes up by one for the single record inserted.
  f[0] += 1.0f;
  s.data = f;
  s.count += 3;
  s.capacity = s.count;
  return 0;
}

int AppText(JsDimInfo* info, const JsDimAttr* attr, int streamMode, int* dispCount, float** disp) {
  char text[kCdDimAppTextSize];
  if (CdDimAppValText(info, attr, text) != 0) return 1;
  JsFnTextAttr at{};
  CdTxtAtInit(static_cast<float>(info->numbers[4]), static_cast<float>(kTextFrameSize),
              static_cast<float>(kTextFrameSize), &at);
  // This stream mode ends with empty outputs and status 0, but only after the text could be
  // formed.
  if (streamMode == 1) return 0;
  float* list = nullptr;
  if (CdTxtCreateCopData(&at, text, 0, &list) != 0) return 1;
  if (!list) return 0;  // a text of blanks draws nothing
  int len = 0;
  // The length has to be measured from the list, because the text call returns only the pointer.
  // Until it is known the list belongs to this function, which frees it on failure.
  if (dmCopiousLen(list, &len) != 0) {
    JkMemFree(&list);
    return 1;
  }
  *disp = list;
  *dispCount = len;
  return 0;
}

}  // namespace

// The list has gaps: -4, -8 and -11 are not application texts and take the evaluated route.
bool CdDimIsAppTextType(int t) {
  return t == -1 || t == -2 || t == -3 || t == -5 || t == -6 || t == -7 || t == -9 || t == -10 || t == -12 || t == -13;
}

int CdDimAppValText(const JsDimInfo* info, const JsDimAttr* attr, char text[kCdDimAppTextSize]) {
  constexpr const char* kOp = "CdDimAppValText";
  if (!info || !attr || !text) return DbErrLog(kDbErrNullArg, kOp);
  text[0] = '\0';
  const int t = info->type;
  if (!CdDimIsAppTextType(t)) return DbErrLog(kDbErrBadArg, kOp);
  // A text entered for the value replaces the formatted number, but only when it is not empty and
  // its use flag is set. The precision stops the copy after 80 characters even without a
  // terminator.
  if (info->text[0] != '\0' && info->flags[kDmInfoUseText] != 0) {
    std::snprintf(text, kCdDimAppTextSize, "%.*s", kValueTextSize, info->text);
    return 0;
  }
  const double v = info->numbers[0];
  // Read differently per type: -7 takes an axis from the low two bits and the flat suffix from bit
  // 4, while -9 and -10 add the suffix for any non-zero value.
  const int fl = info->flags[kDmInfoBlnHost];  // the application flags
  // The bounded length keeps the read inside the array when the prefix fills it without a
  // terminator.
  const std::string pre(attr->prefix, strnlen(attr->prefix, sizeof attr->prefix));
  const std::string suf(attr->suffix, strnlen(attr->suffix, sizeof attr->suffix));
  constexpr int n = kCdDimAppTextSize;
  switch (t) {
    // Types -2, -5 and -10 divide by the length factor, the others print the value as stored. A
    // value of 50.8 with factor 25.4 shows as 2 between prefix and suffix.
    case -2: std::snprintf(text, n, "%s%g%s", pre.c_str(), v / LenFactor(), suf.c_str()); break;
    case -5: std::snprintf(text, n, "Off%g", v / LenFactor()); break;
    case -6: std::snprintf(text, n, "A%g", v); break;
    case -7: {
      static const char* const kAxis[4] = {"S ", "Sx ", "Sy ", "Sz "};
      // Flags 6 with value 2 give "Sy 2" followed by the flat suffix, since 6 & 3 is 2 and 6 & 4
      // is set.
      std::snprintf(text, n, "%s%g%s", kAxis[fl & 3], v, (fl & 4) != 0 ? FlatText() : "");
      break;
    }
    case -9: std::snprintf(text, n, "Or %g deg%s", v, fl != 0 ? FlatText() : ""); break;
    case -10: std::snprintf(text, n, "R%g%s", v / LenFactor(), fl != 0 ? FlatText() : ""); break;
    default: std::snprintf(text, n, "%s%g%s", pre.c_str(), v, suf.c_str()); break;
  }
  return 0;
}

int CdDimNameText(int mode, const char* name, const char* expr, char** text) {
  constexpr const char* kOp = "CdDimNameText";
  if (!name || !text) return DbErrLog(kDbErrNullArg, kOp);
  *text = nullptr;
  // Other modes and an empty name succeed with a null text, so the caller has to test the pointer
  // as well as the status.
  if ((mode != 2 && mode != 3) || name[0] == '\0') return 0;
  std::string s = name;
  if (mode == 3) {
    // Name D1 with expression A+2 becomes "D1=A+2=[Val]"; without an expression it is "D1=[Val]".
    if (expr && expr[0] != '\0') s += std::string("=") + expr;
    s += "=[Val]";
  }
  void* mem = nullptr;
  if (JkMemAlloc(s.size() + 1, &mem) != 0 || !mem) return DbErrLog(kDbErrNoMemory, kOp);
  std::memcpy(mem, s.c_str(), s.size() + 1);
  *text = static_cast<char*>(mem);
  return 0;
}

void CdDimBndlCentre(const JsDimTextBndl* b, double p[3]) {
  if (!b || !p) return;
  // Turns half the width and half the height by the text angle and adds them to the bundle's
  // origin. Origin (10, 5), width 4 and height 2 give (12, 6) at angle 0 and (9, 7) after a
  // quarter turn.
  const double c = std::cos(b->angle), s = std::sin(b->angle);
  p[0] = b->x + b->width / 2 * c - b->height / 2 * s;
  p[1] = b->y + b->width / 2 * s + b->height / 2 * c;
  p[2] = 0.0;
}

void CdDimTxtNearSet(int on) {
  if (on == 0) {
    if (gNear.depth > 0) --gNear.depth;
    return;
  }
  ++gNear.depth;
  // Each switch-on forgets the points remembered so far, a nested one included; switching off
  // keeps them.
  gNear.count = 0;
  const double scale = diCurVuScale();
  // Turns pixels into view units: at scale 12 the tolerance is 2. An unusable scale gives 0, which
  // turns the comparison off.
  gNear.tol = scale > 0 && std::isfinite(scale) ? kNearTolerance / scale : 0.0;
}

int CdDimTxtNearSkip(const double point[3]) {
  if (gNear.depth < 1 || !point) return 0;
  double p[3];
  if (!ViewPoint(point, p)) return 0;
  if (gNear.tol > 0) {
    for (int i = 0; i < gNear.count; ++i) {
      const double* q = gNear.pts[i];
      // Compares axis by axis with the limit included, so at tolerance 2 a point off by (2, 2, 0)
      // is still skipped.
      if (std::fabs(p[0] - q[0]) <= gNear.tol && std::fabs(p[1] - q[1]) <= gNear.tol &&
          std::fabs(p[2] - q[2]) <= gNear.tol)
        return 1;
    }
  }
  // A skipped point is not remembered, so a chain of close texts is measured against the one that
  // was kept. Once six are stored, later points are still compared but no longer added.
  if (gNear.count < kNearPoints) std::memcpy(gNear.pts[gNear.count++], p, sizeof p);
  return 0;
}

// Application texts leave early; other types are evaluated from a copy of info, turned into
// streams and, in placing modes, written back to the dimension. On success the caller owns the
// streams and whatever outRec receives. The call also changes info, because member 0's text may be
// replaced.
int CdDimGetDispDat(JsObjHandle* h, int pick, JsDimInfo* info, JsDimAttr* attr, int streamMode, int* dispCount,
                    float** disp, int* pickCount, float** pickData, JsDimOut* outRec) {
  constexpr const char* kOp = "CdDimGetDispDat";
  if (!info || !attr || !dispCount || !disp) return DbErrLog(kDbErrNullArg, kOp);
  const bool wantPick = pickCount && pickData;
  Fail(disp, dispCount, pickData, pickCount, 0);
  // Overwritten without being freed, so the caller must not pass a record that still holds lists.
  if (outRec) *outRec = JsDimOut{};
  if (CdDimIsAppTextType(info->type)) {
    const int rc = AppText(info, attr, streamMode, dispCount, disp);
    return rc == 0 ? 0 : Fail(disp, dispCount, pickData, pickCount, rc);
  }
  auto* members = static_cast<JsPerDmAttr*>(info->members.data);
  // Member 0 is read and written below without further checks, so at least one entry of the member
  // kind is required.
  if (!members || info->members.count < 1 || info->members.kind != kDmVLMember) return DbErrLog(kDbErrBadArg, kOp);
  JsCdDim* rec = h && h->obj ? static_cast<JsCdDim*>(h->obj->record) : nullptr;
  const int colour = info->reserved;  // the colour override
  // The evaluated record: what the driver reads, the lists unowned.
  JsDimInfo e{};
  e.reserved = colour;
  e.evalMode = info->evalMode;
  e.type = CdDimEvalType(info->type);
  // Mode 2 keeps the element lists from which dmCopious builds the streams. In mode 1 that step is
  // skipped and the display stream is the one the evaluator left.
  e.outMode = pick != 0 || colour == 1 ? 2 : 1;
  std::memcpy(e.flags, info->flags, sizeof e.flags);
  std::memcpy(e.trailing, info->trailing, sizeof e.trailing);
  e.layer = info->layer;
  e.ftrLink = info->ftrLink;
  e.ftrLink2 = info->ftrLink2;
  e.infoWord = info->infoWord;
  e.hostObj = info->hostObj;
  e.labelCount = info->labelCount;
  e.labels = info->labels;
  e.viewScale = info->viewScale;
  e.refStatus = info->refStatus;
  e.members = info->members;
  // The copy shares its member data with info and must not release it. Sharing also means that a
  // text set on members[0] below reaches the evaluation.
  e.members.owned = 0;
  e.infoObjs = info->infoObjs;
  e.infoObjs.owned = 0;
  std::memcpy(e.numbers, info->numbers, sizeof e.numbers);
  // Member 0's text: the value text, or the name display.
  const int vlen = static_cast<int>(strnlen(info->text, kValueTextSize - 1));
  // A non-zero bracket shows the value text even without the use flag.
  if (vlen > 0 && (info->flags[kDmInfoUseText] != 0 || (rec && rec->bracket != 0))) {
    SetMemberText(members[0], info->text, vlen, kValueTextSize, false);
  } else if (rec && members[0].text.count < 1 && rec->nameMode >= 2 && attr->reference == 0) {
    const std::string name(rec->name, strnlen(rec->name, sizeof rec->name));
    char* text = nullptr;
    // Mode 3 shows the expression behind the value unless it is a constant.
    std::string expr(kCdDimExpSize, '\0');
    const bool withExpr = rec->nameMode >= 3 && CdDimGetExp(h, expr.data(), kCdDimExpSize) == 0;
    if (CdDimNameText(rec->nameMode >= 3 ? 3 : 2, name.c_str(), withExpr ? expr.c_str() : nullptr, &text) != 0)
      return 1;
    if (text) {
      const int n = static_cast<int>(std::strlen(text));
      SetMemberText(members[0], text, n, n + 1, true);
    }
  }
  YeDimenPriVars* pv = nullptr;
  try {
    pv = dmPriVarsGet(JgOm);
  } catch (...) {
    return DbErrLog(kDbErrInternal, kOp);
  }
  // A negative value of a feature is evaluated with the unit negated.
  UnitBlock units;
  units.Save(*pv);
  // A value of -5 on a feature gets factor -1.0 in degrees for an angle, or the negated length
  // factor, such as -25.4, for the rest. Values from -1e-12 up to 0 count as rounding and keep the
  // normal unit.
  if (info->numbers[0] < kNegValue && info->ftrLink > 0) {
    const int rc = e.type == kTypeAngle ? dmUnitSet(kUnitDegree, -1.0, "deg", pv->scale)
                                        : dmUnitSet(JgCfLin.id, -LenFactor(), JgCfLin.name, pv->scale);
    if (rc != 0) {
      // The failed call may already have changed some of the unit fields, so they are put back
      // here too.
      units.Restore(*pv);
      return rc;
    }
  }
  JsDimOut out{};
  int rc = dmEvalDim(&e, attr, &out);
  // Runs before the status is looked at, so a failed evaluation does not leave the negated unit
  // behind for the next dimension.
  units.Restore(*pv);
  if (rc == 0) {
    // Confined to this block, so type and attributes are back in place before anything below runs.
    StreamScope scope;
    scope.Enter(e.type, *attr);
    // The colour override wins over a pick request, and only this case gets the extra frame point
    // record.
    if (colour == 1) {
      rc = dmCopious(0, streamMode, &out);
      if (rc == 0) rc = AddFramePoint(out, *attr);
    } else if (pick != 0) {
      rc = dmCopious(0, streamMode, &out);
    }
  }
  if (rc != 0) {
    dmFreeDimOut(&out);
    return Fail(disp, dispCount, pickData, pickCount, rc);
  }
  *disp = static_cast<float*>(out.dispStream.data);
  *dispCount = out.dispStream.count;
  // The caller holds this stream now; emptying the list keeps dmFreeDimOut from releasing it as
  // well.
  out.dispStream = JsDimVList{};
  // When no pick stream was asked for, it stays in out and is freed with it or passed on in
  // outRec.
  if (wantPick) {
    *pickData = static_cast<float*>(out.pickStream.data);
    *pickCount = out.pickStream.count;
    out.pickStream = JsDimVList{};
  }
  if (outRec) {
    *outRec = out;
  } else {
    dmFreeDimOut(&out);
  }
  // Placing modes write the first member's arc back and update the datums.
  if (rec && (info->evalMode == 3 || info->evalMode == 4) && colour != 1) {
    // The record must be touched before it is written, and its pointer is fetched again afterwards
    // instead of trusting the earlier one.
    if (Touch(h) != 0) return 1;
    rec = static_cast<JsCdDim*>(h->obj->record);
    // The evaluation worked on the same member data, so the radius and angles it placed can be
    // read from info's first member.
    rec->nums[0] = members[0].radius;
    rec->nums[1] = members[0].startAngle;
    rec->nums[2] = members[0].endAngle;
    int grp = rec->datGrp;
    // The update may answer with another group index through grp, which is stored only when it
    // differs.
    if (grp >= 1 && CdDatGrpUpdFromInfo(&grp, info) != 0) return 1;
    rec = static_cast<JsCdDim*>(h->obj->record);
    if (rec->datGrp != grp) rec->datGrp = grp;
  }
  // State -2 is dropped to 0 once the display data exist, in every evaluation mode.
  if (rec && rec->state == -2) {
    if (Touch(h) != 0) return 1;
    static_cast<JsCdDim*>(h->obj->record)->state = 0;
  }
  return 0;
}

namespace {

constexpr int kTypeCentreMark = 66;
constexpr int kTypeCross = 89;

// Points of the text centres into a new block.
int PutPoints(const std::vector<std::array<double, 3>>& pts, int n, int* count, double** out) {
  // Needs at least one point in the list. The block holds x, y, z for each point in turn, and the
  // count is passed separately because it can differ from the list size.
  void* mem = nullptr;
  const size_t bytes = pts.size() * 3 * sizeof(double);
  if (JkMemAlloc(bytes, &mem) != 0 || !mem) return DbErrLog(kDbErrNoMemory, "CdDimGetTxtPnt");
  std::memcpy(mem, pts.data(), bytes);
  *out = static_cast<double*>(mem);
  *count = n;
  return 0;
}

int TxtPnts(JsObjHandle* h, JsDimInfo& info, int* count, double** points) {
  if (CdDimGet(0, h, &info) != 0) return 1;
  auto* members = static_cast<const JsPerDmAttr*>(info.members.data);
  if (!members || info.members.count < 1) return 1;
  std::vector<std::array<double, 3>> pts;
  // A centre mark takes its point straight from the stored definition, so neither attributes nor
  // an evaluation are needed.
  if (info.type == kTypeCentreMark) {
    const auto* p = static_cast<const JsPoint2*>(members[0].points.data);
    if (!p || members[0].points.count < 1) return 1;
    pts.push_back({p[0].u, p[0].v, 0.0});
    return PutPoints(pts, 1, count, points);
  }
  JsDimAttr at{};
  if (CdDimGetAt(h, &at) != 0) return 1;
  info.type = CdDimEvalType(info.type);
  // The read sets output mode 1; mode 2 is needed here for the critical points and text bundles
  // used below.
  info.outMode = 2;
  JsDimOut out{};
  if (dmEvalDim(&info, &at, &out) != 0) {
    dmFreeDimOut(&out);
    return 1;
  }
  int n = 0;
  if (info.type == kTypeCross) {
    const auto* c = static_cast<const JsDmCritPnt*>(out.crits.data);
    const bool any = c && out.crits.count >= 1;
    // Without a critical point the caller gets a block with one zero point but a count of 0, so
    // the count decides and the block still has to be freed.
    pts.push_back({any ? c[0].x : 0.0, any ? c[0].y : 0.0, 0.0});
    n = any ? 1 : 0;
  } else {
    const auto* tb = static_cast<const JsDimTextBndl*>(out.texts.data);
    for (int i = 0; tb && i < out.texts.count; ++i) {
      // Hidden texts are left out, so the count can be lower than the number of bundles.
      if (tb[i].visible != kDmElemShown) continue;
      std::array<double, 3> p{};
      CdDimBndlCentre(&tb[i], p.data());
      pts.push_back(p);
    }
    n = static_cast<int>(pts.size());
  }
  dmFreeDimOut(&out);
  // No shown text is a success with count 0 and a null pointer.
  if (pts.empty()) return 0;
  return PutPoints(pts, n, count, points);
}

}  // namespace

int CdDimGetTxtPnt(JsObjHandle* h, int* count, double** points) {
  if (!count || !points) return DbErrLog(kDbErrNullArg, "CdDimGetTxtPnt");
  *count = 0;
  *points = nullptr;
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdClsDim) return 1;
  JsDimInfo info{};
  const int rc = TxtPnts(h, info, count, points);
  // TxtPnts leaves at many points without cleaning up info, so it is released here for all of
  // them.
  dmFreeDimInfo(&info);
  if (rc != 0) {
    JkMemFree(points);
    *count = 0;
  }
  return rc;
}

int CdDimGenCop2(JsObjHandle* h, int, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdDimGenCop2");
  *out = -1;
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdClsDim) return 1;
  JsDimInfo info{};
  if (CdDimGet(0, h, &info) != 0) return 1;
  // Works on a copy, so the echo colour and the automatic scale do not reach the current
  // attributes.
  JsDimAttr at = JgCdDimAttr;
  at.extLnColor = at.dimLnColor = at.txtColor = at.dtmPntColor = JgCdEchoAt.color;
  at.scale = CdDimAutoScale(0);
  int n = 0;
  float* stream = nullptr;
  // The read sets evaluation mode 3, so unless info's colour override is 1, an evaluated dimension
  // also has its arc values and datums written back by this call.
  int rc = CdDimGetDispDat(h, 0, &info, &at, 0, &n, &stream, nullptr, nullptr, nullptr);
  dmFreeDimInfo(&info);
  // A text of blanks succeeds without a stream, which is a failure here because an object needs
  // data.
  if (rc == 0 && (!stream || n < 1)) rc = 1;
  // The object takes the stream over (and counts its memory).
  if (rc == 0 && CdCop2Create(0, -n, stream, out) == 0) return 0;
  // Reached only while the stream still belongs to this function; after a successful create it has
  // already returned.
  JkMemFree(&stream);
  *out = -1;
  return 1;
}
