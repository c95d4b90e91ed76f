// The label texts of a drawing view, their placement and the regeneration
// of its label objects.
#include "drawview/CdView3Label.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "curve/CdLine2.h"
#include "dimeval/DmStyTyp.h"
#include "dimeval/JsDimAttr.h"
#include "display/CdDispAttr.h"
#include "drawview/CdV3BBox.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "geom/GeomTol.h"
#include "sheet/CdText.h"
#include "style/CdStyQuery.h"
#include "style/JsStyAttr.h"

namespace {

constexpr int kCdV3DtlLabelText = 2;    // the detail label type of a text at the centre
constexpr int kCdV3DtlLeaderType = 64;  // the dimension type of a leader note
constexpr int kClsDim = 77;

constexpr int kClsText = 76;
constexpr double kDegToRad = 0.017453292519943295;

std::string Msg(int n) { return JkMsg(JkDbMsgID(), n); }

// The prefix word of the name label by the label prefix kind; false for a
// kind without one.
bool NamePrefix(int kind, std::string* word) {
  // Entry 0 is filler, so a prefix kind of 1 to 4 indexes the table directly. Kind 0 or anything
  // above 4 is turned away before the lookup.
  const int kMsgs[5] = {0, 1092, 2201, 767, 766};
  if (kind < 1 || kind > 4) return false;
  *word = Msg(kMsgs[kind]);
  return true;
}

// The label is cut at its field size because a full field need not end in a zero byte. With the
// label B, format 1 gives B-B, format 2 gives BB and any other format gives B, each after the
// prefix word and a blank if there is one.
std::string NameLabel(const JsView3& r) {
  const std::string n(r.label, strnlen(r.label, sizeof(r.label)));
  std::string p;
  const std::string pre = NamePrefix(r.labelPrefix, &p) ? p + " " : "";
  switch (r.labelFormat) {
    case 1: return pre + n + "-" + n;
    case 2: return pre + n + n;
    default: return pre + n;
  }
}

std::string Printf(const char* fmt, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), fmt, a, b);
  return buf;
}

// Formats 0, 1, 3 and 4 print the stored whole-number pair, while 2 and 5 print the scale value
// with two decimals. With the pair 1 and 2, prefix 2 and format 1 the result is message 768
// followed by ": 1:2".
std::string ScaleLabel(const JsView3& r) {
  std::string s;
  if (r.scalePrefix == 1) s = Msg(768) + " ";
  if (r.scalePrefix == 2) s = Msg(768) + ": ";
  char num[64];
  std::snprintf(num, sizeof(num), "%.2f", r.scale);
  switch (r.scaleFormat) {
    case 0: return s + Printf("%i/%i", r.scaleNum, r.scaleDen);
    case 1: return s + Printf("%i:%i", r.scaleNum, r.scaleDen);
    case 2: return s + num;
    case 3: return s + Printf("(%i/%i)", r.scaleNum, r.scaleDen);
    case 4: return s + Printf("(%i:%i)", r.scaleNum, r.scaleDen);
    case 5: return s + "(" + num + ")";
    // An unknown format drops the prefix too, so no lone prefix word is left as a label.
    default: return "";
  }
}

// A prefix kind that is not 0 wins over the show flag: the text then appears even while showLabel
// is 0.
std::string DetailLabel(const JsView3& r) {
  const std::string n(r.label, strnlen(r.label, sizeof(r.label)));
  if (r.labelPrefix) return Msg(769) + " " + n;
  if (r.showLabel) return n;
  return "";
}

}  // namespace

int CdView3GetLabel(JsObjHandle* view, int part, char** text) {
  if (!view || !text) return DbErrLog(kDbErrNullArg, "CdView3GetLabel");
  *text = nullptr;
  const JsView3* r = CdView3Rec(view, 1);
  if (!r) return 1;
  std::string s;
  switch (part) {
    case kCdV3LblName: s = NameLabel(*r); break;
    case kCdV3LblScale: s = ScaleLabel(*r); break;
    case kCdV3LblDetail: s = DetailLabel(*r); break;
    default: return DbErrLog(kDbErrBadArg, "CdView3GetLabel: the part");
  }
  // The extra byte holds the terminator, so an empty label still yields a valid one-byte string
  // that the caller has to free.
  if (JkMemAlloc(s.size() + 1, text) != 0) return 1;
  std::memcpy(*text, s.c_str(), s.size() + 1);
  return 0;
}

namespace {

// Zero counts as positive. With std::copysign-like zero results the half lengths in Of would
// vanish for an exactly level or upright text.
double Sg(double v) { return v >= 0 ? 1.0 : -1.0; }

struct Trig {
  double c, s, u, v;
};
// u and v are the x and y parts of half the text's length along its own direction. The measured
// box is axis-parallel, so the share the character height adds on each axis is taken off first.
// Width 30, height 5, h 5 at 0 degrees gives u = 15 and v = 0; the same text at 90 degrees has
// width 5 and height 30 and gives u = 0 and v = 15.
Trig Of(const JsV3LblText& t) {
  const double a = t.angle * kDegToRad;
  Trig g{std::cos(a), std::sin(a), 0, 0};
  g.u = (t.width - std::fabs(g.s) * t.h) * Sg(g.c) / 2.0;
  g.v = (t.height - std::fabs(g.c) * t.h) * Sg(g.s) / 2.0;
  return g;
}

}  // namespace

int CdView3LabelPlace(JsView3* r, const double box[4], JsV3LblText* N, JsV3LblText* S) {
  if (!r || !box || !N || !S) return DbErrLog(kDbErrNullArg, "CdView3LabelPlace");
  double b[4] = {box[0], box[1], box[2], box[3]};
  // One inverted axis is enough to collapse both axes to the origin, so the centre and edge
  // formulas below still give a usable point.
  if (b[0] > b[1] || b[2] > b[3]) b[0] = b[1] = r->origin[0], b[2] = b[3] = r->origin[1];
  bool fresh = false;
  // A note location of 11 becomes 1 and sets fresh, which makes this call ignore both old
  // locations. The reduced value stays in the record, so the next call no longer sees the request.
  if (r->noteLoc >= 10) {
    r->noteLoc = static_cast<uint8_t>(r->noteLoc - 10);
    fresh = true;
  }
  // An alignment of 12 becomes 2. The scale gives up its own location only if the name has one to
  // follow; a scale placed alone stays the anchor.
  if (r->noteAlign >= 10) {
    r->noteAlign = static_cast<uint8_t>(r->noteAlign - 10);
    if (N->exists && S->exists && N->placed) S->placed = 0;  // the scale follows the name again
  }
  const int align = r->noteAlign;
  const Trig n = Of(*N), s = Of(*S);
  const bool tookN = !fresh && N->exists && N->placed, tookS = !fresh && S->exists && S->placed;
  // Exactly one text keeps its location here, and the other is computed from it.
  if (tookN != tookS) {
    if (tookN) {
      // Side by side, loc is taken as the middle of each text: half of each length plus a gap of
      // spacing + 1 characters. At 0 degrees, with the name at x = 100, half lengths 15 and 10,
      // and a scale of height 5, aspect 1 and spacing 0, the scale goes to 100 + 15 + 10 + 5 =
      // 130.
      if (align == 0) {
        S->loc[0] = N->loc[0] + n.u + s.u + (S->spacing + 1) * S->aspect * S->h * s.c;
        S->loc[1] = N->loc[1] + n.v + s.v + (S->spacing + 1) * S->aspect * S->h * s.s;
      } else {
        // Stacked, the scale moves at right angles to the text direction. At 0 degrees, with the
        // name at y = 50, both heights 5 and scale spacing 0.5, it lands at 50 - 5 - 2.5 = 42.5.
        S->loc[0] = N->loc[0] + N->h * n.s + S->h * S->spacing * s.s;
        S->loc[1] = N->loc[1] - N->h * n.c - S->h * S->spacing * s.c;
      }
    } else if (align == 0) {
      N->loc[0] = S->loc[0] - (s.u + n.u + (N->spacing + 1) * N->aspect * N->h * n.c);
      N->loc[1] = S->loc[1] - (s.v + n.v + (N->spacing + 1) * N->aspect * N->h * n.s);
    } else {
      // This is the exact reverse of the stacked step above, so the distance is the same whichever
      // text was kept.
      N->loc[0] = S->loc[0] - S->h * S->spacing * s.s - N->h * n.s;
      N->loc[1] = S->loc[1] + S->h * S->spacing * s.c + N->h * n.c;
    }
    // The computed text counts as placed as well, so SetLoc marks both and the next regeneration
    // keeps the pair together.
    N->placed = S->placed = 1;
    return 0;
  }
  if (tookN && tookS) return 0;
  // Afresh: above the box for note location 0, else below it.
  const double cx = (b[0] + b[1]) / 2.0;
  // Above the box, room for both texts and their spacing is added because the scale goes below the
  // name. With the top edge at 100, heights 5 and spacing 0 this gives 100 + 5 + 5 + 6 = 116, and
  // a stacked scale then sits at 111.
  const double y0 = r->noteLoc == 0 ? b[3] + S->h + N->h + S->spacing * S->h + N->spacing * N->h + kCdV3LblGap
                                    : b[2] - N->spacing * N->h - kCdV3LblGap;
  // The pair is split around the box centre only when both labels are shown. A single label takes
  // the other branch and is centred on cx.
  if (align == 0 && r->showLabel && r->showScale) {
    N->loc[0] = cx - n.u - N->spacing * N->aspect * N->h * n.c;
    N->loc[1] = y0 - n.v - N->spacing * N->aspect * N->h * n.s;
    S->loc[0] = cx + s.u + (S->spacing + 1) * S->aspect * S->h * s.c;
    S->loc[1] = y0 + s.v + (S->spacing + 1) * S->aspect * S->h * s.s;
  } else {
    const double d = (align == 1 || align == 2) && N->exists && S->exists ? N->descent : 0.0;
    N->loc[0] = cx;
    N->loc[1] = y0;
    S->loc[0] = cx + N->h * n.s + S->h * S->spacing * s.s;
    S->loc[1] = y0 - N->h * n.c - S->h * S->spacing * s.c - d;
  }
  // Neither text gets the mark, so later regenerations go on following the view's box.
  N->placed = S->placed = 0;
  return 0;
}

namespace {

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// An object without a role gives -1, which matches no role constant: RegenPlain deletes it, while
// the detail view's loop leaves it alone.
int Role(int obj) {
  int v = -1;
  return CdIdGet(obj, kCdIdKindLblRole, &v) == 0 ? v : -1;
}
bool Placed(int obj) {
  int v = -1;
  return CdIdGet(obj, kCdIdKindPlaced, &v) == 0 && v == kCdV3LblPlacedMark;
}
int ClassOf(int obj) {
  JsObjHandle h{obj, nullptr, 0};
  return OmBinObjGet(Bin(), obj, &h) == 0 && h.obj ? h.obj->classId : -1;
}
// Callers may pass -1 for an object they never found or made.
void Delete(int obj) {
  if (obj >= 1) OmDocNetDelIdx(JgOm, Bin(), obj);
}

// The label text attributes of the view.
JsCdTextAt TextAt(const JsView3& r) {
  // Fields not set below keep the values of the current text attributes.
  JsCdTextAt at = JgCdTextAt;
  at.color = r.echo ? JgCdEchoAt.color : r.textColor;
  at.charHeight = r.charHeight;
  at.hAlignType = 2;
  at.vAlignType = 1;
  at.txtAngle = 0.0f;
  at.txtPath = 0.0f;
  at.txtExpansion = 1.0f;
  // The font name decides for the whole set: without one, the view's bold, slant, aspect and
  // spacing values are ignored too. Colour and character height apply either way.
  if (r.fontName[0]) {
    JkStrCpy(at.fontName, r.fontName, sizeof(at.fontName));
    JkStrCpy(at.fontName2, r.fontName, sizeof(at.fontName2));
    at.bold = r.bold;
    at.underline = r.underline;
    at.hAlign = static_cast<int8_t>(r.horAlign);
    at.slantAngle = static_cast<float>(r.slantAngle);
    at.charAspect = static_cast<float>(r.charAspect);
    at.charSpace = static_cast<float>(r.charSpacing);
    at.lineSpace = static_cast<float>(r.lineSpacing);
  }
  return at;
}

// Makes a label text, gives it its role and adds it to the view's labels.
int MakeText(JsObjHandle* view, int part, int role, const JsCdTextAt& at, int* out) {
  char* text = nullptr;
  if (CdView3GetLabel(view, part, &text) != 0) return 1;
  // The text is made at the zero location and moved later by SetLoc, since placement may first
  // need its measured size.
  JsCdTextLoc loc{};
  JsObjHandle h{-1, nullptr, 0};
  const int layer = CdView3Rec(view, 0)->layer;
  int st = CdTextCreate(0, text, &loc, &at, layer, nullptr, &h);
  JkMemFree(&text);
  int id = -1;
  if (st == 0) st = CdIdCreate(h.idx, kCdIdKindLblRole, role, &id);
  if (st == 0) st = CdView3LabelAdd(view, h.idx);
  // A text without its role or its group entry would not be recognised by the next regeneration,
  // so it is not kept.
  if (st != 0) {
    Delete(h.idx);
    return 1;
  }
  *out = h.idx;
  return 0;
}

// The placement input of a text: its attributes and, for an old text
// carrying the placed mark, its location.
JsV3LblText Input(const JsCdTextAt& at, int old) {
  JsV3LblText t{};
  t.h = at.charHeight;
  t.aspect = at.charAspect;
  t.spacing = at.charSpace;
  t.angle = at.txtAngle;
  // An old text without the mark lends nothing; its location was computed and is computed again.
  if (old >= 1 && Placed(old)) {
    JsObjHandle h{old, nullptr, 0};
    JsCdTextLoc loc{};
    if (CdTextGetLoc(&h, &loc) == 0) {
      t.placed = 1;
      t.loc[0] = loc.ins[0];
      t.loc[1] = loc.ins[1];
    }
  }
  return t;
}

int SetLoc(int text, const JsV3LblText& t) {
  JsObjHandle h{text, nullptr, 0};
  JsCdTextLoc loc{};
  // The location is read first so that only the insertion point changes and its other fields are
  // written back as they were.
  if (CdTextGetLoc(&h, &loc) != 0) return 1;
  loc.ins[0] = static_cast<float>(t.loc[0]);
  loc.ins[1] = static_cast<float>(t.loc[1]);
  if (CdTextSetLoc(&h, &loc) != 0) return 1;
  int id = -1;
  // The mark is added only where it is absent, so a text does not collect a second one.
  return t.placed && !Placed(text) ? CdIdCreate(text, kCdIdKindPlaced, kCdV3LblPlacedMark, &id) : 0;
}

// The box of a made text (x min, x max, y min, y max); 1 when it cannot be measured.
int TextBox(int text, double b[4]) {
  JsObjHandle h{text, nullptr, 0};
  JsCdTextLoc loc{};
  JsCdTextAt at{};
  char* s = nullptr;
  int st = CdTextGetLoc(&h, &loc) != 0 || CdTextGetAt(&h, &at) != 0 || CdTextGetStr(&h, &s) != 0 ? 1 : 0;
  if (st == 0) st = CdV3TxtBBoxGet(s, &at, &loc);
  JkMemFree(&s);
  // The box is copied out only on success; a caller's array is otherwise left as it was.
  for (int i = 0; st == 0 && i < 4; ++i) b[i] = loc.frame[i];
  return st;
}

// The separator line under the name text: across the union of both boxes
// in the middle of the gap between them.
int Separator(JsObjHandle* view, int name, int scale, int* out) {
  double bn[4], bs[4];
  if (TextBox(name, bn) != 0 || TextBox(scale, bs) != 0) return 1;
  const double x0 = std::min(bn[0], bs[0]), x1 = std::max(bn[1], bs[1]);
  // Halfway between the name's lower edge and the scale's upper edge: 45 and 40 give 42.5. Both
  // texts must already be at their final locations.
  const double y = (bn[2] + bs[3]) / 2.0;
  if (std::fabs(x1 - x0) <= JgTolPoint) return 0;  // both at one point: no line
  const JsView3* r = CdView3Rec(view, 0);
  JsWireAt at = r->lines[kCdV3CatVisible];
  if (r->echo) at.color = JgCdEchoAt.color;
  const double pts[4] = {x0, y, x1, y};
  int idx = -1, id = -1;
  if (CdLine2Create(pts, &at, 0, &idx) != 0) return 1;
  if (CdIdCreate(idx, kCdIdKindLblRole, kCdV3LblRoleLine, &id) != 0 || CdView3LabelAdd(view, idx) != 0) {
    Delete(idx);
    return 1;
  }
  *out = idx;
  return 0;
}

// The leader dimension of a detail view's label through the anchor points:
// the label style's attributes (an old leader's when there was one) in the
// view's layer and label colour, font and height, its arrow type and size
// at both ends, the name text; the current dimension attributes put back.
int DetailLeader(JsObjHandle* view, const JsDimAttr* old, const double anchor[3][2]) {
  // Copied by value, so these settings hold whatever the calls below do to the view's record.
  const JsView3 r = *CdView3Rec(view, 0);
  JsDimAttr at{};
  if (old)
    at = *old;
  else if (CdDimAttrGet(kDmStyLabel, &at) != 0)
    return 1;
  at.layer = r.layer;
  at.txtColor = at.dimLnColor = at.extLnColor = r.textColor;
  if (r.fontName[0]) {
    std::snprintf(at.fontName, sizeof(at.fontName), "%s", r.fontName);
    std::snprintf(at.fontName2, sizeof(at.fontName2), "%s", r.fontName);
  }
  // A height of 0 keeps the one from the style or the old leader.
  if (r.charHeight > 0.0f) at.charHgt = r.charHeight;
  at.trmType1 = at.trmType2 = r.arrowType1;
  at.trmSize1 = at.trmSize2 = r.arrowSize1;
  char* text = nullptr;
  if (CdView3GetLabel(view, kCdV3LblName, &text) != 0) return 1;
  JsDimInfo info{};
  info.type = kCdV3DtlLeaderType;
  info.plane.ident = 1;
  std::snprintf(info.text, sizeof(info.text), "%s", text);
  JkMemFree(&text);
  JsPoint2 pts[3] = {{anchor[0][0], anchor[0][1]}, {anchor[1][0], anchor[1][1]}, {anchor[2][0], anchor[2][1]}};
  info.pointCount = 3;
  info.points = pts;
  // One member along the same three points (its datum makes it valid).
  if (dmVLAlloc(kDmVLMember, 1, &info.members) != 0) return 1;
  info.members.count = 1;
  auto* m = static_cast<JsPerDmAttr*>(info.members.data);
  if (dmVLAlloc(kDmVLPoint2, 3, &m->points) != 0) {
    dmFreeDimInfo(&info);
    return 1;
  }
  m->points.count = 3;
  std::memcpy(m->points.data, pts, sizeof(pts));
  // CdDimCreate is given no attributes, so they go in through the global current set. It is put
  // back before the status is tested, so a failed creation leaves it unchanged too.
  const JsDimAttr saved = JgCdDimAttr;
  JgCdDimAttr = at;
  int dim = -1;
  const int st = CdDimCreate(&info, 0, &dim);
  JgCdDimAttr = saved;
  // pts is a local array, so the link is cut before dmFreeDimInfo releases what info holds.
  info.points = nullptr;  // the caller's
  info.pointCount = 0;
  dmFreeDimInfo(&info);
  if (st != 0) return 1;
  int id = -1;
  if (CdIdCreate(dim, kCdIdKindLblRole, kCdV3LblRoleDetail, &id) != 0 || CdView3LabelAdd(view, dim) != 0) {
    Delete(dim);
    return 1;
  }
  return 0;
}

// Old texts are replaced, not edited: new ones take over their attributes and marked locations,
// and the old ones go only at the end.
int RegenPlain(JsObjHandle* view, const std::vector<int>& objs) {
  JsView3* r = CdView3Rec(view, 0);
  const bool wantName = r->showLabel && r->label[0];
  int oldName = -1, oldScale = -1, oldLine = -1;
  for (int o : objs) {
    // The first object of each wanted role is remembered; duplicates, unwanted roles and texts of
    // another class are deleted at once. The remainder by 10 lets a pending alignment request of
    // 12 count as 2 before LabelPlace has reduced it.
    const int role = Role(o);
    if (role == kCdV3LblRoleName && wantName && oldName < 0 && ClassOf(o) == kClsText)
      oldName = o;
    else if (role == kCdV3LblRoleScale && r->showScale && oldScale < 0 && ClassOf(o) == kClsText)
      oldScale = o;
    else if (role == kCdV3LblRoleLine && r->noteAlign % 10 == 2 && oldLine < 0)
      oldLine = o;
    else
      Delete(o);
  }
  // The view's text settings serve only a label without a predecessor; an old text's own
  // attributes replace them below.
  JsCdTextAt atN = TextAt(*r), atS = atN;
  if (oldName >= 1) {
    JsObjHandle h{oldName, nullptr, 0};
    CdTextGetAt(&h, &atN);
  }
  if (oldScale >= 1) {
    JsObjHandle h{oldScale, nullptr, 0};
    CdTextGetAt(&h, &atS);
  }
  int name = -1, scale = -1;
  if (wantName && MakeText(view, kCdV3LblName, kCdV3LblRoleName, atN, &name) != 0) return 1;
  if (r->showScale && MakeText(view, kCdV3LblScale, kCdV3LblRoleScale, atS, &scale) != 0) return 1;
  JsV3LblText N = Input(atN, oldName), S = Input(atS, oldScale);
  N.exists = name >= 1;
  S.exists = scale >= 1;
  double nb[4] = {0, 0, 0, 0}, sb[4] = {0, 0, 0, 0};
  // Only the side-by-side layout reads the sizes. Width and height are differences, so it does not
  // matter that the texts still sit at the zero location. If either cannot be measured, both keep
  // size 0.
  if (N.exists && S.exists && r->noteAlign % 10 == 0 && TextBox(name, nb) == 0 && TextBox(scale, sb) == 0) {
    N.width = nb[1] - nb[0], N.height = nb[3] - nb[2];
    S.width = sb[1] - sb[0], S.height = sb[3] - sb[2];
  }
  r = CdView3Rec(view, 0);
  const double box[4] = {r->lim[0], r->lim[1], r->lim[2], r->lim[3]};
  if (CdView3LabelPlace(r, box, &N, &S) != 0) return 1;
  if (name >= 1 && SetLoc(name, N) != 0) return 1;
  if (scale >= 1 && SetLoc(scale, S) != 0) return 1;
  int line = -1;
  // No remainder is needed here, as CdView3LabelPlace has already reduced a pending request. The
  // line comes after SetLoc because it is measured from the placed texts.
  if (CdView3Rec(view, 0)->noteAlign == 2 && name >= 1 && scale >= 1 && Separator(view, name, scale, &line) != 0)
    return 1;
  // Deleted last, so a failure above leaves the old labels in the drawing.
  Delete(oldName);
  Delete(oldScale);
  Delete(oldLine);
  return 0;
}

}  // namespace

int CdView3LabelAdd(JsObjHandle* view, int obj) {
  // CdView3GrpFieldAdd does not check the class, so it is checked here before a view offset is
  // used on the record.
  if (!CdView3Rec(view, 1)) return 1;
  return CdView3GrpFieldAdd(view, offsetof(JsView3, labelGrp), obj);
}

int CdView3LabelRegen(JsObjHandle* view) {
  const JsView3* r = view ? CdView3Rec(view, 1) : nullptr;
  if (!r) return 1;
  const int t = r->type;
  // These types return before anything is collected or deleted, so objects already in their label
  // group stay.
  if (t == 22 || t == 23 || t == 25 || t == 26 || t == 27 || t == 35) return 0;
  if (t == kCdV3TypeDetailDep && r->bndKind == 4) return 0;
  std::vector<int> objs;
  if (r->labelGrp >= 1) {
    int n = 0;
    int* m = nullptr;
    if (OmDocGrpList(JgOm, Bin(), r->labelGrp, &n, &m) != 0) {
      JkMemFree(&m);
      return 1;
    }
    // The first entry is the group object itself; treating it as a label would get the group
    // deleted.
    objs.assign(m + (n > 0 ? 1 : 0), m + n);  // the head lists first
    JkMemFree(&m);
  }
  if (t != kCdV3TypeDetailDep) return RegenPlain(view, objs);
  // An old leader's attributes carry over to the new one.
  JsDimAttr oldAt{};
  bool hadLeader = false;
  for (int o : objs)
    if (Role(o) == kCdV3LblRoleDetail) {
      JsObjHandle h{o, nullptr, 0};
      // The attributes are read before the object goes. Only the first readable dimension counts;
      // a label that was a plain text passes nothing on.
      if (!hadLeader && ClassOf(o) == kClsDim && CdDimGetAt(&h, &oldAt) == 0) hadLeader = true;
      Delete(o);
    }
  r = CdView3Rec(view, 0);
  // The old detail label is already gone at this point, so switching the label off or losing the
  // base view simply removes it.
  if (!r->showLabel || r->base < 1 || r->dtlLabelType == 1) return 0;
  double anchor[3][2];
  if (CdView3DtlAnchorPts(view, anchor) != 0) return 1;
  if (r->dtlLabelType != kCdV3DtlLabelText) return DetailLeader(view, hadLeader ? &oldAt : nullptr, anchor);
  // The name text at the detail centre on the base view.
  int text = -1;
  if (MakeText(view, kCdV3LblName, kCdV3LblRoleDetail, TextAt(*r), &text) != 0) return 1;
  JsV3LblText at{};
  at.loc[0] = anchor[1][0];
  at.loc[1] = anchor[1][1];
  // placed is 0 here, so the text gets no mark and is put at the detail centre again on each
  // regeneration.
  return SetLoc(text, at);
}
