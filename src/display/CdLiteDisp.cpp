// A light's icon in the view: the picture of its type at its position (or
// at a corner of the view), the direction arrow of the lights that have
// one, and the same drawing with the light's pick name while picking.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/DmFile.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdLite.h"
#include "om/OmHandle.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"

namespace {

using R = JsCdLite;

constexpr int kIconSize = 16;           // the picture's width and height in pixels
constexpr int kPickTable = 2;           // the pick record's table of pickable classes
constexpr int kEnvHilite = 35;          // the environment's highlight colour
constexpr int kApIconFolder = 63;       // the application's test of a located icon
constexpr uint8_t kImgPick = 1;         // DiImageRec::flags: picking
constexpr uint8_t kImgHilite = 2;       // DiImageRec::flags: highlighted
constexpr char kResourceDir[] = ":\\";  // the application's own resources

// How a light of each type shows: its picture, whether it has an arrow and
// where the picture goes.
enum class Place { AtLight, ViewCorner, ViewBack };
struct Icon {
  const char* file;  // the picture
  bool arrow;        // a direction arrow from the position
  Place place;       // where it is drawn
  float dx, dy;      // ViewCorner: the fractions of the view's size back from its corner
};
const Icon* IconOf(int type) {
  static const Icon kIcons[] = {
      {"ICON1497.png", false, Place::ViewCorner, 0.1F, 0.05F},   // 1 ambient
      {"ICON1500.png", true, Place::AtLight, 0.0F, 0.0F},        // 2 directional
      {"ICON1499.png", false, Place::AtLight, 0.0F, 0.0F},       // 3 point
      {"ICON1501.png", true, Place::AtLight, 0.0F, 0.0F},        // 4 spot
      {"ICON1498.png", false, Place::ViewCorner, 0.05F, 0.05F},  // 5 eye
      {"ICON1502.png", true, Place::ViewBack, 0.0F, 0.0F},       // 6 at the view
      {"ICON1502.png", true, Place::ViewBack, 0.0F, 0.0F},       // 7 at the view
  };
  return type >= 1 && type <= 7 ? &kIcons[type - 1] : nullptr;
}

// The folder of the icons, found once per process from the first icon
// located; empty while none has been.
std::string& IconFolder() {
  static std::string folder;
  return folder;
}

// The path of an icon: "" when it cannot be located.
std::string IconPath(const char* file) {
  std::string& folder = IconFolder();
  if (folder.empty()) {
    char found[1024] = {};
    if (DmFileFind(file, static_cast<int>(sizeof found), found) != 0 || found[0] == '\0') return {};
    ApBaseFunc accept = ApBaseGetFunction(ApBase(kApIconFolder));
    if (accept && ApBaseCast<int(const char*)>(accept)(found) != 0) {
      folder = kResourceDir;
    } else {
      const std::string path(found);
      const size_t cut = path.find_last_of("/\\");
      folder = cut == std::string::npos ? std::string("./") : path.substr(0, cut + 1);
    }
  }
  return folder + file;
}

const DiViewRec* CurView(const YeDispPubVars* pv) {
  if (pv->curView) return pv->curView;
  const int n = pv->curVport >= 0 && pv->curVport < 12 ? pv->curVport : 0;
  return &pv->vports[n].view;
}

// The picture's anchor and, for the lights drawn at the view, the position
// the light takes (written into the record). false when the view cannot
// give the point.
bool Anchor(const YeDispPubVars* pv, const Icon& icon, R* r, float pos[3]) {
  const DiViewRec* v = CurView(pv);
  switch (icon.place) {
    case Place::AtLight: break;
    case Place::ViewCorner: {
      const float w = static_cast<float>(v->devRect[2] - v->devRect[0]);
      const float hgt = static_cast<float>(v->devRect[3] - v->devRect[1]);
      const int x = static_cast<int>(std::lround(static_cast<float>(v->devRect[2]) - w * icon.dx));
      const int y = static_cast<int>(std::lround(static_cast<float>(v->devRect[3]) - hgt * icon.dy));
      float wld[3];
      return diDevToWld(x, y, wld) == 0 && diWldToLoc(wld, pos) == 0;
    }
    case Place::ViewBack: {
      const double len = std::sqrt(r->dir[0] * r->dir[0] + r->dir[1] * r->dir[1] + r->dir[2] * r->dir[2]);
      const double back = len > 0.0 ? 0.5 * v->size / len : 0.0;
      for (int i = 0; i < 3; ++i) r->pos[i] = v->frame.m[i][3] - back * r->dir[i];
      break;
    }
  }
  for (int i = 0; i < 3; ++i) pos[i] = static_cast<float>(r->pos[i]);
  return true;
}

// Draws the icon (and arrow) of the light; id is the pick name while
// picking. Non-zero when an entry reports a hit.
int Draw(JsObjHandle* h, bool pick) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdLiteClass || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(R))) {
    return DbErrLog(kDbErrBadArg, "CdLite display: not a light");
  }
  auto* r = static_cast<R*>(h->obj->record);
  if (!JgVisualEnv.showIcons || r->hideIcon) return 0;
  const Icon* icon = IconOf(r->type);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!icon || !pv) return 0;
  float pos[3];
  if (!Anchor(pv, *icon, r, pos)) return 0;
  const bool hilite = pv->hilite != 0;
  const DiColor hi = JgColorEnv.color[kEnvHilite];
  int hit = 0;
  if (icon->arrow && pv->fn.arrow) {
    DiArrowRec a{};
    a.flags = pick ? 1 : 0;
    a.one = 1;
    a.rgb[0] = hilite ? hi.r : r->rgb[0];
    a.rgb[1] = hilite ? hi.g : r->rgb[1];
    a.rgb[2] = hilite ? hi.b : r->rgb[2];
    for (int i = 0; i < 3; ++i) {
      a.tail[i] = static_cast<float>(r->pos[i]);
      a.tip[i] = static_cast<float>(r->pos[i] + r->dir[i]);
    }
    hit |= pv->fn.arrow(pick ? h->idx : JgVBOID_Arrow_Standard, &a) != 0 ? 1 : 0;
  }
  const std::string path = IconPath(icon->file);
  if (!path.empty() && pv->fn.image) {
    DiImageRec img{};
    img.path = path.c_str();
    std::memcpy(img.pos, pos, sizeof img.pos);
    img.width = kIconSize;
    img.height = kIconSize;
    img.flags = static_cast<uint8_t>((pick ? kImgPick : 0) | (hilite ? kImgHilite : 0));
    img.rgb[0] = hilite ? hi.r : 255;
    img.rgb[1] = hilite ? hi.g : 255;
    img.rgb[2] = hilite ? hi.b : 255;
    hit |= pv->fn.image(pick ? h->idx : 0, &img) != 0 ? 1 : 0;
  }
  return pick ? hit : 0;
}

}  // namespace

int CdLiteDraw(JsObjHandle* h, JsObjMsg*) {
  try {
    return Draw(h, false);
  } catch (...) {
    return DbErrCaught("CdLiteDraw");
  }
}

int CdLitePick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !rec) return DbErrLog(kDbErrNullArg, "CdLitePick");
  try {
    const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
    if (!pickable || !pickable[kCdLiteClass]) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    JcPickPathEntry entry(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
    if (!entry.ok()) return 1;
    if (Draw(h, true) == 0) return 0;
    int answer = 0;
    const int st = CdPickObjOrFtr(h, msg, rec, &answer, nullptr);
    return st != 0 ? st : answer;
  } catch (...) {
    return DbErrCaught("CdLitePick");
  }
}
