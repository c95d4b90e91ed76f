// The library's settings read from the configuration at start-up. A missing
// key is never an error: each key keeps its default, and numbers are held
// to their ranges.
#include "startup/DbCfgInit.h"

#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdErr.h"
#include "access/CdNameValid.h"
#include "access/CdTarg.h"
#include "block/CdBlank.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkStr.h"
#include "curve/CdCurveState.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "display/CdDispTrav.h"
#include "feature/CdFtrList.h"
#include "feature/CdLblEval.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"
#include "startup/DbGblAttr.h"
#include "startup/DbGlobalInit.h"
#include "startup/DbSettings.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"
#include "view/JsV3Attr.h"

namespace {
// Reads the configuration group by group into the library's globals, in an order the later steps
// rely on: the switches give the widths, the colour step gives the palette numbers, and the
// highlight, surface and default-attribute steps combine them. The small readers answer a fallback
// for a missing key and pass their status through Note, which records a failed read in one flag.
// JkDbCfgInit clears that flag, runs the steps and turns it into the final status, so a failed
// read does not stop the keys after it from being read.
constexpr int kNoColor = 255;  // a view colour key that names no colour

// Set when a configuration read itself failed (out of memory), which is not
// a key left unset: the whole read then fails instead of taking defaults.
bool gReadFailed = false;
// Hands the status back unchanged, so a read can be wrapped inside a condition. The flag is set
// here but not cleared, so one failed read outlasts the good ones after it.
int Note(int st) {
  if (st == kJkConfigReadFailed) gReadFailed = true;
  return st;
}

// Keeps the low eight bits: 256 becomes 0 and -1 becomes 255.
uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// An integer key, missing: fallback.
int Int(const char* key, int fallback) {
  int v = fallback;
  // Assigned again so that the answer does not depend on whether the failed call touched v.
  if (Note(JkConfigInt(key, &v)) != 0) v = fallback;
  return v;
}
// A width 1 to 4; missing or outside: fallback.
uint8_t Width(const char* key, int fallback) {
  const int v = Int(key, fallback);
  // An outside value is replaced, not moved to the nearest limit: with fallback 1, a configured 9
  // gives 1 and not 4.
  return Byte(v >= 1 && v <= 4 ? v : fallback);
}
// A number, missing: fallback.
double Val(const char* key, double fallback) {
  double v = fallback;
  if (Note(JkConfigVal(key, &v)) != 0) v = fallback;
  return v;
}
double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
// A yes-or-no key, missing: fallback.
int YesNo(const char* key, int fallback) {
  int v = fallback;
  if (Note(JkConfigYesOrNo(key, &v)) != 0) v = fallback;
  return v;
}
// Copies the colour's parts, so a later change of the palette entry does not reach an attribute
// made before it.
DiWireAttr TrueColor(const DiColor& c) { return DiWireAttr{0, {c.r, c.g, c.b}, 0, 1}; }

// The class of the active target object; 0 without one.
int TargetClass() {
  // The answer 0 makes SetSurfaces leave the wire attributes alone.
  if (!JgTargObj || JgTargObj->handle.idx < 1 || JgTargObj->cls == kCdTargNoClass) return 0;
  return JgTargObj->cls;
}

// Whether a configured text is a valid object name (checked silently).
bool NameValid(char* text) {
  JsOmName name{};
  if (OmNameProxy(&name, text, 256) != 0) return false;
  return CdNameIsValid(&name, 0) == 1;
}

// The configured units; 1 when either names a unit the table lacks.
int ReadUnits() {
  // Both units are read before either status is tested, so a bad length unit does not keep the
  // mass unit from being read.
  const int lin = Note(CdCfConfigUnit("Jk.Units", 256, &JgCdInitUnits));
  const int mass = Note(CdCfConfigUnit("Jk.MassUnits", 256, &JgCdInitMassUnits));
  return lin != 0 || mass != 0 ? 1 : 0;
}

// A missing filter key reaches CdFtrListClass as 65535, because -1 is converted to an unsigned
// 16-bit number.
void ReadSelection() {
  // Rows 1 and 2 act on whatever value is delivered; a missing key counts
  // as a value outside the lists.
  CdFtrListClass(static_cast<uint16_t>(Int("Jk.FeatureFilter", -1)));
  // The value 2 clears both flags and 3 sets both. A missing key and all other numbers share the
  // default row, which sets JgExactMatch alone.
  switch (Int("Jk.AlternateSelection", -1)) {
    case 2:
      JgExactMatch = 0;
      JgEvalPartialInputEn = 0;
      break;
    case 3:
      JgExactMatch = 1;
      JgEvalPartialInputEn = 1;
      break;
    default: JgExactMatch = 1; JgEvalPartialInputEn = 0;
  }
  JgExactMatchAll = JkConfigYes("Jk.ExactMatchAll") ? 1 : 0;
  CdLblEval(-777, nullptr, nullptr);
}

void ReadSwitches() {
  char text[256];
  // Copied only after a successful read, so a missing key leaves JgCdTemplates as it was.
  if (Note(JkConfigString("Jk.Templates", sizeof(text), text)) == 0)
    JkStrCpy(JgCdTemplates, text, sizeof(JgCdTemplates));
  JgCdAutoScaleDim = JkConfigYes("Jk.AutoScaleDim") ? 1 : 0;
  JgShEdgColor = JkConfigYes("Jk.UseEdgeColor") ? (JkConfigColor("Jk.EdgeColor") & 0xFF) : 0;
  JgEdgeThickness = Width("Jk.EdgeThickness", 1);
  JgDtmThickness = Width("Jk.DtmThickness", 1);
  JgAnimateView = Byte(YesNo("Jk.AnimateView", 0));
  JgCdAutoRegen = Byte(YesNo("Jk.AutoRegen", 0));
  JgCdAutoShape = Byte(YesNo("Jk.AutoShape", 1));
  JgAutoFeatureset = Byte(YesNo("Jk.AutoFeatureset", 0));
  JgEnableFeatureset = Byte(YesNo("Jk.EnableFeatureset", 0));
  // Has to follow both reads: the automatic switch cannot stay on while the feature it depends on
  // is off.
  if (!JgEnableFeatureset) JgAutoFeatureset = 0;
  JgCdAutoMergeInit = JgCdAutoMerge = YesNo("Jk.AutoMerge", 1);
  JgTolCrvDsp = Clamp(Val("Jk.CrvTol", 2.5), 0.1, 10.0);
  // Taken from the clamped value: a configured 20 is held to 10 and gives a maximum of 30.
  JgTolCrvDspMax = 3.0 * JgTolCrvDsp;
  JgCdDrawBorder = YesNo("Jk.DrawBorder", 1);
}

void ReadDrawing() {
  char std[256] = "ansi";
  // The text is refilled after a failed read because the style start-up below is given it in
  // either case.
  if (Note(JkConfigString("Jk.DwgStd", sizeof(std), std)) != 0) JkStrCpy(std, "ansi", sizeof(std));
  // A missing style library is logged and start-up goes on without it.
  if (CdStyStartUp(std) == kCdStyStartFailed) gReadFailed = true;
  const int pos = JkConfigOpt("Jk.DwgStd", "ansi,iso,din,jis,GB");
  JgCdDwgStd = pos > 0 ? pos : 1;
  const double spacing = Val("Jk.GridSpacing", 5.0);
  // Spacing has a lower limit only: zero or a negative number becomes JgTolPoint.
  JgDwgGridSpc = JgCdGridSpc = spacing < JgTolPoint ? JgTolPoint : spacing;
  JgDwgHighModDim = YesNo("Jk.HighLightModDim", 0);
  char layer[256];
  // A missing key or an invalid name leaves JgCdLayer0 unchanged; nothing is reported.
  if (Note(JkConfigString("Jk.Layer0", sizeof(layer), layer)) == 0 && NameValid(layer)) {
    JkStrCpy(JgCdLayer0, layer, sizeof(JgCdLayer0));
  }
  const int grid = JkConfigOpt("Jk.GridStyle", "off,point,line");
  // Answers 1, 2 and 3 are stored as 0, 1 and 2. Without a positive answer the style is 1, the
  // same as for answer 2.
  JgCdGridStyle = grid > 0 ? grid - 1 : 1;
  // Needs JgCdDwgStd from above: standards 3 and 5 give type 1, the others type 2.
  JgDwgAutoType = JgCdDwgStd == 3 || JgCdDwgStd == 5 ? 1 : 2;
}

void ReadTolerances() {
  // Set before the key is read, so that a missing or refused value leaves the point tolerance in
  // force.
  JgCdInitTol = JgTolPoint;
  double tol = 0.0;
  if (Note(JkConfigVal("Jk.ProxTol", &tol)) == 0) {
    // Unlike the display tolerances, this one is not clamped: a configured 20 is reported and
    // dropped, where Jk.SrfTol would turn 20 into 10.
    if (tol < 0.0001 || tol > 10.0) {
      CdErrVal(kDbErrProxTol, tol);
    } else {
      JgCdInitTol = tol;
    }
  }
  double srf = 0.0;
  if (Note(JkConfigVal("Jk.SrfTol", &srf)) == 0) {
    JgTolFctDsp = Clamp(srf, 0.1, 10.0);
    JgTolFctDspMax = 3.0 * JgTolFctDsp;
  } else {
    JgTolFctDsp = 2.5;
    JgTolFctDspMax = 3.0;
  }
  int interval = 0;
  // One number sets both the limit and the interval; a missing key leaves both as they are.
  if (Note(JkConfigInt("Jk.AutoCacheInterval", &interval)) == 0) JgCdAutoCacheMax = JgCdAutoCacheInterval = interval;
  int listed = 0;
  if (Note(JkConfigInt("Jk.MaxEntListed", &listed)) == 0) JgMaxEntListFold = listed;
}

void ReadView() {
  JgCdViewExtent = Clamp(Val("Jk.ViewExtent", 200.0), JgTolPoint, 1000000.0);
  double v = 0.0;
  if (Note(JkConfigVal("Jk.RotateCenter", &v)) == 0) {
    // The key counts from 1 and the stored type from 0. The fraction is cut off first, so 2.7
    // gives 2 and is stored as 1.
    Jg3DRotationCenterType = static_cast<int>(v) - 1;
  } else {
    Jg3DRotationCenterType = 0;
  }
  if (Note(JkConfigVal("Jk.RCDispMode", &v)) == 0) {
    Jg3DRotationCenterDispMode = static_cast<int>(v) - 1;
  } else {
    Jg3DRotationCenterDispMode = 1;
  }
  // Mode 0, a configured 1, switches the display on; the other modes leave that switch untouched.
  if (Jg3DRotationCenterDispMode == 0) Jg3DRotationCenterDisp = 1;
  JgLineThickness = Width("Jk.LineThickness", 2);
  JgWireThickness = Width("Jk.WireThickness", 1);
}

void ReadColors() {
  JgModDimColor = JkConfigColor("Jk.ModDimColor");
  JgDangDimColor = JkConfigColor("Jk.DangDimColor");
  JgThreadColor = JkConfigColor("Jk.ThreadColor");
  JgTangentColor = JkConfigColor("Jk.TangentColor");
  JgWireColor = JkConfigColor("Jk.PartColor");
  JgLineColor = JkConfigColor("Jk.DwgColor");
  JgPointColor = JkConfigColor("Jk.MarkerColor");
  JgTextColor = JkConfigColor("Jk.TextColor");
  JgWireHiColor = JkConfigColor("Jk.HighLight");
  JgPreHiColor = Byte(JkConfigColor("Jk.Pre-Highlight"));
  JgPartingLineColor = JkConfigColor("Jk.PartingLineColor");
  JgCdLimAt.color = JgCdLimWireAt.color = Byte(JkConfigColor("Jk.BorderColor"));
  JgCdDtmAt.color = Byte(JkConfigColor("Jk.DtmPlaneColor"));
  JgCdConAt.color = Byte(JkConfigColor("Jk.CnstrGeomColor"));
  int thick = 0;
  // A thickness outside 1 to 4 is ignored and the width already in the attribute stays.
  if (Note(JkConfigInt("Jk.CnstrGeomThick", &thick)) == 0 && thick >= 1 && thick <= 4) JgCdConAt.width = Byte(thick);
  JgCdRefPntAt.color = JgCdRefShpAt.color = JgCdRefConAt.color = Byte(JkConfigColor("Jk.RefGeomColor"));
  JgCdFrameAt.color = Byte(JkConfigColor("Jk.AxisColor"));
  JgCdTraceAt.color = Byte(JkConfigColor("Jk.TraceColor"));
  JgCdTraceInvAt.color = Byte(JkConfigColor("Jk.TraceInvColor"));
  JgCdPlistAt.color = Byte(JkConfigColor("Jk.PlistColor"));
  JgCdEchoAt.color = Byte(JkConfigColor("Jk.EchoWireColor"));
  JgCdAnnoDimClr = JkConfigColor("Jk.DimColor");
  JgToolsDimBGDColor = JkConfigColor("Jk.ToolsDimBGDColor");
  Note(DbConfigRgb("Jk.DragDimArrowColor", JgCdDragDimArrowClr, 0, 255, 255));
  Note(DbConfigRgb("Jk.DragDimExtLineColor", JgCdDragDimExtLineClr, 0, 0, 0));
  Note(DbConfigRgb("Jk.DragDimPyramidColor", JgCdDragDimPyramidClr, 0, 0, 0));
  Note(DbConfigRgb("Jk.DragDimTextColor", JgCdDragDimTextClr, 0, 0, 0));
}

// The highlight attributes, from the colours just read.
void SetHighlights() {
  const uint8_t hi = Byte(JgWireHiColor);
  JgSmtEchoAt[2].color = hi;
  JgSmtEchoAt[4].color = hi;
  JgSmtEchoAt[3].color = Byte(JgLineColor);
  // Palette entry 35 is overwritten with the highlight colour, and this must come before the reads
  // of entry 35 below. With highlight colour 5, entry 35 then holds the same colour as entry 5.
  JgColorEnv.color[35] = JgColorEnv.color[hi];
  JgCdHiAt[0] = TrueColor(JgColorEnv.color[JgLineColor & 0xFF]);
  JgCdHiAt[1] = TrueColor(JgColorEnv.color[35]);
  for (int i = 2; i < 5; ++i) JgCdHiAt[i] = TrueColor(JgColorEnv.color[36]);
  // A first value only: SetSurfaces replaces its rgb when the active target is neither absent nor
  // a drawing.
  JgActiveWireAt = JgCdHiAt[0];
  JgAuxColor = JgLineColor;
  const DiColor& c35 = JgColorEnv.color[35];
  JgCdTmpPntAt.rgb[0] = c35.r;
  JgCdTmpPntAt.rgb[1] = c35.g;
  JgCdTmpPntAt.rgb[2] = c35.b;
  // The widths used from here on come from ReadSwitches, which therefore has to run earlier.
  JgCdDtmAt.width = JgDtmThickness;
  JgCdFrameAt.width = JgDtmThickness;
  // One more than the edge thickness, so between 2 and 5.
  JgCdPlistAt.width = Byte(JgEdgeThickness + 1);
}

void ReadFreeEdges() {
  JgCdOpenColor = JkConfigColor("Jk.FreeEdgeColor");
  JgCdOpenEdgeDisp = 0;
  // The colour just read survives only when its switch is answered yes; otherwise it becomes 0.
  if (!JkConfigYes("Jk.UseFreeEdgeColor")) JgCdOpenColor = 0;
  const int size = Int("Jk.FreeEdgeSize", 2);
  JgCdOpenSize = size < 1 ? 1 : size;
  const int type = Int("Jk.FreeEdgeType", 2);
  JgCdOpenType = type < 0 ? 0 : type;
  JgGridColor = JkConfigColor("Jk.GridColor");
  JgLineGridColor = JkConfigColor("Jk.LineGridColor");
  const int ray = JkConfigOpt("Jk.PickRay", "never,always,shaded");
  // Stored from 0, like the grid style, but without a positive answer the value is 2, the same as
  // for answer 3.
  JgPickRay = ray > 0 ? ray - 1 : 2;
  if (JkConfigNo("Jk.LogBlank")) CdBlankLog(0, nullptr);
}

void SetSurfaces(int targetClass) {
  // Comes first because the back and third colours of JgCdSurfAt are copied into the two echo
  // attributes below.
  Note(DbPartColorStep(&JgCdSurfAt));
  Note(DbConfigRgb("Jk.EchoFaceColor", JgCdEchoFaceAt[0].front, 160, 255, 160));
  Note(DbConfigRgb("Jk.EchoFaceColor", JgCdEchoFaceAt[1].front, 160, 255, 160));
  for (int i = 0; i < 2; ++i) {
    std::memcpy(JgCdEchoFaceAt[i].back, JgCdSurfAt.back, 3);
    std::memcpy(JgCdEchoFaceAt[i].third, JgCdSurfAt.third, 3);
  }
  if (targetClass != 0) {
    const bool drawing = targetClass == 90 || targetClass == 91;
    int color = JgWireColor;
    if (targetClass == kCdClsSketch) {
      color = JgLineColor;
      JgCdWireAt.color = Byte(color);
      JgCdWireAt.width = JgLineThickness;
    } else if (drawing) {
      // A drawing takes the same fixed colour and width numbers that SetDefaults puts in
      // JgCdDwgAt, not the configured ones.
      JgCdWireAt.color = 253;
      JgCdWireAt.width = 255;
    } else {
      JgCdWireAt.color = Byte(color);
      JgCdWireAt.width = JgWireThickness;
    }
    if (!drawing) {
      // The mask keeps the palette index within 0 to 255.
      const DiColor& c = JgColorEnv.color[color & 0xFF];
      JgActiveWireAt.rgb[0] = c.r;
      JgActiveWireAt.rgb[1] = c.g;
      JgActiveWireAt.rgb[2] = c.b;
    }
  }
  const int ghost = JkConfigVuColor("Jk.GhostingColor");
  JsSurfAt& g = JgCdEchoFaceAt[2];
  // The no-colour answer only turns ghosting off; the three colours keep their old values, while
  // the property bytes further down are written in both cases.
  if (ghost == kNoColor) {
    JgCdGhosting = 0;
  } else {
    JgCdGhosting = 1;
    DbPaletteRgb(g.front, ghost);
    DbPaletteRgb(g.back, ghost);
    DbPaletteRgb(g.third, ghost);
  }
  constexpr uint8_t kGhostProp[8] = {0, 0, 1, 80, 0, 100, 0, 0};
  std::memcpy(g.prop, kGhostProp, sizeof(kGhostProp));

  const int freeze = JkConfigVuColor("Jk.FreezeColor");
  JsSurfAt& f = JgCdFreezeSurfAt;
  if (freeze == kNoColor) {
    YeDispPubVars::get(nullptr)->freezeColor = 0;
    DbPaletteRgb(f.front, 18);
  } else {
    YeDispPubVars::get(nullptr)->freezeColor = 1;
    DbPaletteRgb(f.front, freeze);
    DbPaletteRgb(f.back, freeze);
    DbPaletteRgb(f.third, freeze);
  }
  // Copied after the branch, so it holds either the configured colour or palette colour 18.
  std::memcpy(JgCdFreezeColor, f.front, 3);
  const uint8_t prop[8] = {1, Byte(JgCdOutOfTargetScopeTrans ? 80 : 0), 0, 100, 0, 0, 0, 0};
  std::memcpy(f.prop, prop, sizeof(prop));
  JgCdPntLayer = JgCdHatLayer = JgCdWireLayer = JgCdTextLayer = -1;
}

// The default attributes of new objects, from everything read before; 0, or
// 1 when a builder failed.
int SetDefaults(int targetClass) {
  JgCdPartAt = JsWireAt{Byte(JgWireColor), 0, JgWireThickness, 0};
  JgCdProfAt = JsWireAt{Byte(JgLineColor), 0, JgLineThickness, 0};
  JgCdDwgAt = JsWireAt{253, 254, 255, 0};
  // The initializer runs all eight builders in order before any status is looked at, so a failing
  // one does not keep the rest from filling their attributes.
  const int st[] = {JkCdGblDmAt(0, &JgCdDimAttr),           JkCdGblDmAt(1, &JgCdPMIDimAttr),
                    JkCdGblDmAt(2, &JgCdToolsDimAttr),      JkCdGblTxAt(targetClass, &JgCdTextAt),
                    JkCdGblHtAt(targetClass, &JgCdHatAttr), JkCdGblV3At(&JgCdV3Attr),
                    JkCdGblTblAt(targetClass, &JgCdTblAt),  JkCdGblPntAt(targetClass, &JgCdPntAt)};
  for (int s : st) {
    if (s != 0) return 1;
  }
  return 0;
}
}  // namespace

int JkDbCfgInit() {
  try {
    int result = 0;
    // The flag outlives a call, so a failure from an earlier call must not count in this one.
    gReadFailed = false;
    ReadSelection();
    ReadSwitches();
    ReadDrawing();
    ReadTolerances();
    if (ReadUnits() != 0) result = 1;
    ReadView();
    ReadColors();
    SetHighlights();
    ReadFreeEdges();
    const int targetClass = TargetClass();
    SetSurfaces(targetClass);
    // On by default: it is cleared only when JkConfigNo answers for the key.
    JgCdAutoCrvRefine = JkConfigNo("Jk.AutoRefineCurves") ? 0 : 1;
    JgNoPreHiOnAsmTree = JkConfigNo("Jk.NoPreHiOnAsmTree") ? 0 : 1;
    if (SetDefaults(targetClass) != 0) gReadFailed = true;
    // A failed read outranks an unknown unit, whose result of 1 is returned only when the flag is
    // clear.
    return gReadFailed ? kDbCfgReadFailed : result;
  } catch (...) {
    // Globals set before the exception keep their new values; nothing is rolled back.
    DbErrCaught("JkDbCfgInit");
    return kDbCfgReadFailed;
  }
}
