// Lights, textures, images, screen text and drawing helpers.
#include "disp/DispText.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "disp/DispInt.h"

namespace {

// Keeps the texture and light state behind the display's decals, image sizes and default lights,
// and records screen text and small drawing helpers. A decal is known by its path: enabling it
// reads the image size, gives it an id on first use and binds it, and diTxtrImageSize then answers
// from that binding. Image sizes come from images preset by tests before any file is opened.
// Drawing calls check their pointers, pack the points into one array and log them; lines, arrow
// heads and marker cubes also return the pick result as their status.
struct Decal {
  int id;
  int w;
  int h;
};

struct TexState {
  std::map<std::string, Decal> decals;
  int next = 1;
  int bound = 0;
  int boundW = 0;
  int boundH = 0;
  int lights = 0;
};

TexState& Tx() {
  static TexState t;
  return t;
}

// Reports a null and returns true, so callers can chain checks with || and stop at the first
// missing argument.
bool Null(const char* call, const void* a) {
  if (a) return false;
  DiErrLog(kDispErrNullArg, call);
  return true;
}

// Width and height of an image file the display reads: test images first,
// then the header of a binary PPM or a PNG on disk. A header whose size is
// not positive is no image.
bool ImageSize(const char* path, int* w, int* h) {
  auto it = DiSt().images.find(path);
  if (it != DiSt().images.end()) {
    *w = it->second.first;
    *h = it->second.second;
    return true;
  }
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  // 24 bytes reach just far enough for a PNG, whose width sits at byte 16 and height at byte 20.
  unsigned char head[24] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  int ww = 0, hh = 0;
  if (n >= 24 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
    // Big-endian 32-bit sides; one beyond an int is refused below.
    auto side = [&](int at) {
      // Widened to unsigned before shifting, as a top byte of 128 or more would overflow an int.
      // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
      const uint32_t v =
          (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
      return v > INT_MAX ? -1 : static_cast<int>(v);
    };
    ww = side(16);
    hh = side(20);
  } else if (n >= 2 && head[0] == 'P' && head[1] == '6') {
    // One byte longer than head, so the text stays terminated for sscanf even when all 24 bytes
    // were read.
    char text[25] = {};
    std::memcpy(text, head, n);
    if (std::sscanf(text, "P6 %d %d", &ww, &hh) != 2) return false;
  }
  // Also catches files of any other format, whose sides are still 0. The outputs are written on
  // success alone.
  if (ww <= 0 || hh <= 0) return false;
  *w = ww;
  *h = hh;
  return true;
}

}  // namespace

void DiTextResetAll() { Tx() = TexState{}; }

// The display's own lights are dropped; the light slots and their count in
// the display settings belong to the caller, who has just filled them.
int diResetLites() {
  Tx().lights = 0;
  return Rec("diResetLites").done(0);
}

// The stand-in's defaults: an ambient light in entry 0 and directional
// lights from above and the front in entries 1 to 1 + type (at most 3).
int diLiteDefaultSet(int type) {
  Tx().lights = type;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Clamped to 1..3 so that i - 1 stays inside kDirs: type -1 and 0 give 1, type 1 gives 2, type 2
  // and above give 3.
  const int last = type < 0 ? 1 : type > 2 ? 3 : 1 + type;
  static constexpr float kDirs[3][3] = {{0.0F, 0.0F, -1.0F}, {0.0F, -1.0F, 0.0F}, {-1.0F, 0.0F, 0.0F}};
  for (int i = 0; i <= last; ++i) {
    DiLight& e = pv->lights[i];
    // Clears what an earlier light left in the entry. Entries past last are not touched; nLights
    // puts them out of use.
    e = DiLight{};
    e.on = 1;
    e.type = i == 0 ? 1 : 2;
    e.rgb[0] = e.rgb[1] = e.rgb[2] = 255;
    e.factor = i == 0 ? 0.3F : 0.7F;
    if (i > 0) std::memcpy(e.dir, kDirs[i - 1], sizeof e.dir);
    e.objIdx = -1;
  }
  pv->nLights = last + 1;
  return Rec("diLiteDefaultSet").i(type).done(0);
}

int diUpdEyeLite() { return Rec("diUpdEyeLite").done(0); }

int diTxtrDecalEnable(int mode1, int mode2, int on, int repeat, double alpha, int flags, const char* path, int* id) {
  if (Null("diTxtrDecalEnable", path) || Null("diTxtrDecalEnable", id)) return Rec("diTxtrDecalEnable").done(1);
  return DiGuard("diTxtrDecalEnable", [&] {
    int w = 0, h = 0;
    // On failure the id becomes 0, which no decal has, and the current binding stays.
    if (!ImageSize(path, &w, &h)) {
      *id = 0;
      DiErrLog(kDispErrImage, "diTxtrDecalEnable", path);
      return Rec("diTxtrDecalEnable").t(path).done(1);
    }
    TexState& t = Tx();
    auto it = t.decals.find(path);
    // The path alone is the key: the same file with another alpha or mode keeps its id. The
    // counter moves only for a new path.
    if (it == t.decals.end()) it = t.decals.emplace(path, Decal{t.next++, w, h}).first;
    t.bound = it->second.id;
    t.boundW = w;
    t.boundH = h;
    *id = t.bound;
    YeDispPriVars* pv = YeDispPriVars::get(nullptr);
    if (pv) pv->curTexture = t.bound;
    return Rec("diTxtrDecalEnable").i(mode1).i(mode2).i(on).i(repeat).i(flags).i(t.bound).r(alpha).t(path).done(0);
  });
}

int diTxtrDecalExist(int mode1, int on, double alpha, int flags, const char* path) {
  (void)mode1;
  (void)on;
  (void)alpha;
  (void)flags;
  if (!path) return 0;
  return Tx().decals.count(path) ? 1 : 0;
}

int diTxtrDecalDel(int mode1, int on, double alpha, int flags, const char* path) {
  if (Null("diTxtrDecalDel", path)) return Rec("diTxtrDecalDel").done(1);
  // Status 1 means there was no such decal. The counter is not turned back, so enabling the path
  // again gives a new id.
  const size_t n = Tx().decals.erase(path);
  return Rec("diTxtrDecalDel").i(mode1).i(on).i(flags).r(alpha).t(path).done(n ? 0 : 1);
}

int diTxtrDisable() {
  // With 0 bound, diTxtrImageSize answers with the preset size and status 1; the old sides are no
  // longer read.
  Tx().bound = 0;
  return Rec("diTxtrDisable").done(0);
}

int diTxtrImageSize(int* w, int* h) {
  if (!w || !h) return DiErrLog(kDispErrNullArg, "diTxtrImageSize");
  if (!Tx().bound) {
    *w = DiSt().answers.imageW;
    *h = DiSt().answers.imageH;
    return 1;
  }
  *w = Tx().boundW;
  *h = Tx().boundH;
  return 0;
}

int diImageFileExists(const char* path) {
  if (!path) return 0;
  int w = 0, h = 0;
  // A file counts only if its size can be read: one on disk in an unknown format gives 0.
  return ImageSize(path, &w, &h) ? 1 : 0;
}

int diImageSize(const char* path, int* w, int* h) {
  if (Null("diImageSize", path) || Null("diImageSize", w) || Null("diImageSize", h)) return 1;
  // The preset size is written even on failure, so the caller has numbers along with the error
  // status.
  if (!ImageSize(path, w, h)) {
    *w = DiSt().answers.imageW;
    *h = DiSt().answers.imageH;
    return DiErrLog(kDispErrImage, "diImageSize", path);
  }
  return 0;
}

int diDrawSysText(const float pos[3], const char* text) {
  if (Null("diDrawSysText", pos) || Null("diDrawSysText", text)) return Rec("diDrawSysText").done(1);
  return Rec("diDrawSysText").t(text).pts(3, pos, 1).done(0);
}

int diDrawScreenSymbText(const float pos[3], int mode, const char* text, const char* font, int size,
                         const DiColor* color) {
  if (Null("diDrawScreenSymbText", pos) || Null("diDrawScreenSymbText", text))
    return Rec("diDrawScreenSymbText").done(1);
  Rec r("diDrawScreenSymbText");
  r.i(mode).i(size).t(text).pts(3, pos, 1);
  // The colour is optional: an entry holds two integers without it and five with it.
  if (color) r.i(color->r).i(color->g).i(color->b);
  (void)font;
  return r.done(0);
}

int diDrawScreenTextBackground(const float pos[3], const char* text, const char* font, int size) {
  if (Null("diDrawScreenTextBackground", pos) || Null("diDrawScreenTextBackground", text))
    return Rec("diDrawScreenTextBackground").done(1);
  (void)font;
  return Rec("diDrawScreenTextBackground").i(size).t(text).pts(3, pos, 1).done(0);
}

int diDrawScreenPMILeaderText(const float p0[3], const float p1[3], const char* text) {
  if (Null("diDrawScreenPMILeaderText", p0) || Null("diDrawScreenPMILeaderText", p1))
    return Rec("diDrawScreenPMILeaderText").done(1);
  const float p[6] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]};
  return Rec("diDrawScreenPMILeaderText").t(text).pts(3, p, 2).done(0);
}

double diGetScreenSymbTextWidth(const char* text, const char* font, int size) {
  (void)font;
  if (!text || size <= 0) return 0.0;
  // An estimate of 0.6 of the size per byte, whatever the font: "ABCD" at size 10 is 24 wide.
  return 0.6 * size * static_cast<double>(std::strlen(text));
}

double glFontLineHeight(const char* font, int size) {
  (void)font;
  return size > 0 ? 1.2 * size : 0.0;
}

int diDrawLine(const float p0[3], const float p1[3]) {
  if (Null("diDrawLine", p0) || Null("diDrawLine", p1)) return Rec("diDrawLine").done(1);
  const float p[6] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]};
  // The status is the pick answer, not a plain 0. A call refused above returns before DiEntryHit
  // is asked.
  return Rec("diDrawLine").pts(3, p, 2).done(DiEntryHit());
}

int diDrawArrowHead(double size, const float tip[3], const float dir[3]) {
  if (Null("diDrawArrowHead", tip) || Null("diDrawArrowHead", dir)) return Rec("diDrawArrowHead").done(1);
  // The second triple is the direction as passed, not the far end of the arrow.
  const float p[6] = {tip[0], tip[1], tip[2], dir[0], dir[1], dir[2]};
  return Rec("diDrawArrowHead").r(size).pts(3, p, 2).done(DiEntryHit());
}

int diDrawMarkerCube(double size, const float centre[3]) {
  if (Null("diDrawMarkerCube", centre)) return Rec("diDrawMarkerCube").done(1);
  return Rec("diDrawMarkerCube").r(size).pts(3, centre, 1).done(DiEntryHit());
}

// Shrinks as the view scale grows: scale 3 gives 5, scale 30 gives 0.5.
double diArrowSize() { return 15.0 / DiViewScale(DiCurView()); }

int diInqCopSize(const float* stream, int* size) {
  if (!stream || !size) return DiErrLog(kDispErrNullArg, "diInqCopSize");
  const int a = DiSt().answers.copSize;
  // A preset of 0 or more wins and the stream is not read.
  if (a >= 0) {
    *size = a;
    return 0;
  }
  const float n = stream[0];
  // Finite is tested first; the limit of 1e9 keeps the cast and the added 1 within an int, and a
  // header of 12.5 is refused as no whole number. The size counts the header word too, so 12 gives
  // 13.
  if (!std::isfinite(n) || n < 0 || n > 1e9f || n != std::floor(n)) {
    // The word is logged as an int only where an int holds it (a cast of a
    // NaN or of a huge value is undefined).
    const int shown = std::isfinite(n) && std::fabs(n) < 2e9f ? static_cast<int>(n) : -1;
    return DiErrLog(kDispErrBadCount, "diInqCopSize", shown);
  }
  *size = static_cast<int>(n) + 1;
  return 0;
}

double diGetInqRetTol(int* decimals) {
  // The decimals are optional and agree with the tolerance returned, 1e-6.
  if (decimals) *decimals = 6;
  return 1e-6;
}
