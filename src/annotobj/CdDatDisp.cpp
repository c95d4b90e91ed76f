// The value label of a dimension's datum: its text from the value text,
// the member's text or the name display, the markup marker taken out, the
// coordinate lines of a leader, and the font, size and style it is drawn
// with; and the datum's nearest-item pick through its display object.
#include "annotobj/CdDatDisp.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "annot/CdDim.h"
#include "access/CdTarg.h"
#include "annotobj/CdAnnotObjState.h"
#include "core/JkMsg.h"
#include "display/CdDispMeasure.h"
#include "settings/CdUnit.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDatInt.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimDispDat.h"
#include "annotobj/CdDimVal.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmHandle.h"
#include "common/DbMsg.h"
#include "disp/DispMsg.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

constexpr int kTypeLeader = 64;
constexpr int kMaxPrecision = 15;
constexpr int kCoordRecords = 3;
constexpr int kValueTextSize = 80;

// A list of another kind, without data or with a count below 1 gives an empty string. The length
// is the smaller of count and capacity, cut at the first zero byte, so the bytes need no
// terminator.
std::string Chars(const JsDimVList& l) {
  if (l.kind != kDmVLByte || !l.data || l.count < 1) return {};
  const int n = l.count < l.capacity ? l.count : l.capacity;
  const auto* s = static_cast<const char*>(l.data);
  return std::string(s, strnlen(s, static_cast<size_t>(n)));
}

void Put(char* dst, size_t size, const std::string& s) { std::snprintf(dst, size, "%s", s.c_str()); }

}  // namespace

bool CdDimIsMarkup(const char* text) { return text && std::strstr(text, kCdDimMarkupMarker) != nullptr; }

int CdDatValLabelText(const JsDimInfo* info, const JsDimAttr* attr, const JsCdDatLabelSrc* src, JsCdDatLabel* out) {
  if (!info || !attr || !src || !out) return DbErrLog(kDbErrNullArg, "CdDatValLabelText");
  *out = JsCdDatLabel{};
  const auto* members = static_cast<const JsPerDmAttr*>(info->members.data);
  const bool hasMembers = members && info->members.count >= 1 && info->members.kind == kDmVLMember;
  std::string text;
  // The flag or the bracket byte selects the value text even when that text is empty; the member's
  // text is no fallback for it. The text field may fill its 80 bytes without a zero, hence
  // strnlen.
  if (info->flags[kDmInfoUseText] != 0 || src->bracket != 0)
    text.assign(info->text, strnlen(info->text, kValueTextSize));
  else if (hasMembers)
    text = Chars(members[0].text);
  // The name replaces the text chosen above, a marker included, before the marker is looked for.
  // With name d5 and expression a*2, switch value 1 gives "d5" and 2 gives "d5=a*2=[Val]"; a null
  // name keeps the earlier text.
  if (src->showNames >= 1 && hasMembers && attr->reference == 0 && src->name) {
    text = src->name;
    if (!text.empty() && src->showNames >= 2) {
      if (src->expr && src->expr[0] != '\0') text += std::string("=") + src->expr;
      text += "=[Val]";
    }
  }
  Put(out->font, sizeof out->font, kDispDefaultFont);
  out->size = JgDefaultFontSize;
  const size_t at = text.find(kCdDimMarkupMarker);
  if (at != std::string::npos) {
    out->markup = 1;
    text.erase(at, std::strlen(kCdDimMarkupMarker));
    const int t = info->type;
    if ((t == 48 || t == 52 || t == 56) && src->angMark) text += src->angMark;
    Put(out->font, sizeof out->font, std::string(attr->fontName, strnlen(attr->fontName, sizeof attr->fontName)));
    out->size = attr->charHgt;
    out->style[0] = 1;
  } else if (src->toolsDim == 0) {
    Put(out->font, sizeof out->font, std::string(attr->fontName, strnlen(attr->fontName, sizeof attr->fontName)));
    out->size = attr->charHgt;
    out->style[0] = out->style[1] = 1;
    const auto* recs = static_cast<const JsDmNumVal*>(info->infoObjs.data);
    // The three records are read below without further tests, so kind and count are settled here;
    // with two records the text chosen above stays.
    if (info->type == kTypeLeader && info->trailing[2] == 1 && recs && info->infoObjs.count >= kCoordRecords &&
        info->infoObjs.kind == kDmVLInfoObj) {
      int p = attr->precision;
      p = p < 0 ? 0 : p > kMaxPrecision ? kMaxPrecision : p;
      char buf[kCdDatLabelTextSize];
      // With precision 2 and values 1, 2.5 and -3 the text becomes X:1.00, Y:2.50 and Z:-3.00 on
      // three lines. snprintf cuts an overlong result at the buffer, which is as large as the
      // label's text.
      std::snprintf(buf, sizeof buf, "X:%.*f\nY:%.*f\nZ:%.*f", p, recs[0].value, p, recs[1].value, p, recs[2].value);
      text = buf;
    }
  }
  Put(out->text, sizeof out->text, text);
  return 0;
}

namespace {

constexpr int kClsPlaceholder = 14;
constexpr int kMsgDispAngle = 16;  // the display's text appended to markup angles

// -1 stands for an index below 1, a handle that does not open or one without an object, so a
// comparison with the placeholder class fails for each of them.
int ClassAt(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

// The datum's member evaluated into its two streams; their display objects
// built when asked.
int Build(int datIdx, const JsCdDat& r, bool make) {
  Halvern::Tarvo::Db::DatInt::DatStreams s;
  int st = Halvern::Tarvo::Db::DatInt::DatEval(datIdx, r, &s, nullptr);
  if (st == 0 && make) {
    st = CdCop2CreateDuringDisplay(r.disp, 0, &s.dispCount, &s.disp);
    if (st == 0 && r.critDisp >= 1) st = CdCop2CreateDuringDisplay(r.critDisp, 0, &s.pickCount, &s.pick);
  }
  return st;
}

}  // namespace

int CdDatValLabelDraw(int mode, JsObjHandle* dat, int* result) {
  if (!dat) return DbErrLog(kDbErrNullArg, "CdDatValLabelDraw");
  if (OmUpdHandle(dat) != 0 || !dat->obj) return 1;
  if (dat->obj->classId != kCdClsDimDat) return 0;
  const JsCdDat r = *static_cast<const JsCdDat*>(dat->obj->record);
  JsObjHandle dim{r.dim, nullptr, 0};
  JsMat3 frame{};
  JsDimAttr at{};
  JsDimInfo info{};
  if (OmUpdHandle(&dim) != 0 || !dim.obj || CdDimGetMat(&dim, &frame) != 0 || CdDimGet(0, &dim, &info) != 0) return 1;
  // From here on info holds memory, so each way out has to pass dmFreeDimInfo.
  if (CdDimGetAt(&dim, &at) != 0) {
    dmFreeDimInfo(&info);
    return 1;
  }
  const auto* rec = static_cast<const JsCdDim*>(dim.obj->record);
  const std::string name(rec->name, strnlen(rec->name, sizeof rec->name));
  JsCdDatLabelSrc src{};
  src.bracket = rec->bracket;
  src.showNames = JgShowDimNames;
  src.name = name.c_str();
  std::string expr(kCdDimExpSize, '\0');
  // src keeps pointers into name and expr, so both strings have to outlive the label call. The
  // expression is read only at switch value 2 or more, the one case in which CdDatValLabelText
  // uses it.
  if (JgShowDimNames >= 2 && CdDimGetExp(&dim, expr.data(), kCdDimExpSize) == 0) src.expr = expr.c_str();
  src.angMark = JkMsg(JkDispMsgID(), kMsgDispAngle);
  JsCdDatLabel label{};
  CdDatValLabelText(&info, &at, &src, &label);
  const auto* members = static_cast<const JsPerDmAttr*>(info.members.data);
  const double* pts = members && info.members.count >= 1 ? static_cast<const double*>(members[0].points.data) : nullptr;
  // A unit factor of 25.4 with a linear scale of 2 gives 12.7. A scale that is zero or not finite
  // cannot serve as a divisor, and 1.0 is passed.
  const double unitDiv = at.linearScale != 0.0 && std::isfinite(at.linearScale) ? JgCfLin.factor / at.linearScale : 1.0;
  const int drawn = CdDispValLabelDraw(info.type, at.precision, at.reference, label.font, label.size, nullptr,
                                       label.style[0], r.value[0], unitDiv, label.text[0] ? label.text : nullptr,
                                       &frame, pts, r.param, result, 0, label.style[1]);
  // pts points into info's first member, which is why the release waits until the drawer has
  // returned.
  dmFreeDimInfo(&info);
  if (mode == 0) return drawn != 0 || !result ? 1 : 0;
  return 0;
}

bool CdDatLabelShown(JsObjHandle* dat) {
  if (!dat || OmUpdHandle(dat) != 0 || !dat->obj || dat->obj->classId != kCdClsDimDat) return false;
  if (!CdTargIsSheet()) return true;
  JsObjHandle dim{static_cast<const JsCdDat*>(dat->obj->record)->dim, nullptr, 0};
  JsDimInfo info{};
  if (OmUpdHandle(&dim) != 0 || CdDimGet(0, &dim, &info) != 0) return false;
  const bool markup = CdDimIsMarkup(std::string(info.text, strnlen(info.text, kValueTextSize)).c_str());
  dmFreeDimInfo(&info);
  return markup;
}

int CdDatUpdDim(JsObjHandle* dat, JsObjMsg* msg) {
  if (!dat) return DbErrLog(kDbErrNullArg, "CdDatUpdDim");
  if (OmUpdHandle(dat) != 0 || !dat->obj) return 1;
  if (dat->obj->classId != kCdClsDimDat) return 0;
  JsCdDat r = *static_cast<const JsCdDat*>(dat->obj->record);
  JsObjHandle disp{r.disp, nullptr, 0};
  if (OmUpdHandle(&disp) != 0) return 1;
  // Taken before a missing critical-point display is created: a datum that gets its placeholder in
  // this call returns 0 further down, and the build waits for a call that finds both placeholders
  // in place.
  const bool hadCrit = r.critDisp >= 1;
  if (r.critDisp < 0 && CdTargIsSheet()) {
    int idx = -1;
    if (OmNullCreateForDisplay(&idx) != 0) return 1;
    if (Halvern::Tarvo::Db::DatInt::DatTouch(dat) != 0) return 1;
    // The record is fetched again through the handle because the touch may move it; the copy r is
    // kept in step.
    static_cast<JsCdDat*>(dat->obj->record)->critDisp = idx;
    r.critDisp = idx;
  } else if (hadCrit) {
    JsObjHandle crit{r.critDisp, nullptr, 0};
    if (OmUpdHandle(&crit) != 0) return 1;
  }
  if (!hadCrit || ClassAt(r.disp) != kClsPlaceholder || ClassAt(r.critDisp) != kClsPlaceholder) return 0;
  // A count of 0 still evaluates the member but creates no display objects; a null message or a
  // null pointer lets them be built.
  const auto* count = msg ? reinterpret_cast<const int*>(msg->arg5) : nullptr;
  return Build(dat->idx, r, !count || *count >= 1);
}

namespace Halvern::Tarvo::Db::DatInt {

DatStreams::~DatStreams() {
  JkMemFree(&disp);
  JkMemFree(&pick);
}

int DatEval(int datIdx, const JsCdDat& r, DatStreams* s, JsDimOut* out) {
  JsObjHandle dim{r.dim, nullptr, 0};
  JsDimAttr at{};
  JsDimInfo info{};
  if (OmUpdHandle(&dim) != 0 || CdDimGetAt(&dim, &at) != 0 || CdDimGet(0, &dim, &info) != 0) return 1;
  // The datum's place in its group is the member evaluated.
  std::vector<int> members;
  const int grp = dim.obj ? static_cast<const JsCdDim*>(dim.obj->record)->datGrp : -1;
  if (DatGroupMembers(DatBin(), grp, &members)) {
    // The member count tells CdDimGetDispDat which member is meant: the third datum of five lowers
    // it from 5 to 3. A datum not found in the group, or one placed beyond the count, leaves the
    // count as read.
    for (size_t i = 0; i < members.size(); ++i)
      if (members[i] == datIdx && static_cast<int>(i) + 1 <= info.members.count)
        info.members.count = static_cast<int>(i) + 1;
  }
  const int st = CdDimGetDispDat(&dim, 1, &info, &at, 0, &s->dispCount, &s->disp, &s->pickCount, &s->pick, out);
  dmFreeDimInfo(&info);
  return st;
}

int DatNearItem(JsObjHandle* h, JsObjMsg* msg) {
  const int disp = static_cast<const JsCdDat*>(h->obj->record)->disp;
  if (disp < 1) return 0;
  const uint32_t method = msg->method;
  // The same message object goes on to the display with its arguments, so just the method is
  // swapped, and it is put back whatever the status. The handle has to be open on entry.
  msg->method = kOmMethodPick;
  const int st = OmDocObjMsgIdx(JgOm, DatBin(), disp, msg);
  msg->method = method;  // the caller's message as it was
  return st;
}

}  // namespace Halvern::Tarvo::Db::DatInt
