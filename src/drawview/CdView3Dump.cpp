// The drawing view's dump (message 1): one labelled line per field through
// the dump printers, the labels from the library's message file; the
// boundary, section or broken-out fields by view type, the line categories
// last, then the linked object.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Msg.h"
#include "drawview/JsView3.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

namespace {

using R = JsView3;
constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;

const char* M(int n) { return JkMsg(JkDbMsgID(), n); }
std::string Two(int a, int b) { return std::string(M(a)) + " " + M(b); }
// The length is bounded by the field size, so a name that fills its field without a terminator is
// still read correctly.
std::string Text(const char* field) { return std::string(field, strnlen(field, kCdView3NameBytes)); }

// An index line of one, two or three labels.
void Idx(JsObjMsg* msg, int value, int a, int b = 0, int c = 0) {
  // A label number of 0 means the label is absent. The third label is tested first, so passing c
  // requires b as well.
  if (c)
    CdPrtNameEqInt(msg, M(a), M(b), M(c), value);
  else if (b)
    CdPrtIdx2(msg, M(a), M(b), value);
  else
    CdPrtIdx(msg, M(a), value);
}

// A named view prints its stored name, other types the name derived from the type number. The
// optional texts follow only when their first character is set.
void Names(JsObjMsg* msg, const R& r) {
  if (r.type == kCdV3TypeNamed9) {
    CdPrtName(msg, Two(376, 68).c_str(), Text(r.name1).c_str());
  } else {
    // CdV3PrintVuName writes into this buffer, so its size must stay kCdV3NameBytes.
    char name[kCdV3NameBytes];
    CdV3PrintVuName(r.type, name);
    CdPrtName(msg, Two(376, 114).c_str(), (std::string(name) + "    ").c_str());
    const int t = r.type;
    if (r.name2[0] && (t == 20 || t == 38 || t == 37 || t == 35 || t == 27))
      CdPrtName(msg, Two(1018, 68).c_str(), (Text(r.name2) + "    ").c_str());
  }
  if (r.label[0]) CdPrtName(msg, M(526), Text(r.label).c_str());
  if (r.name3[0]) CdPrtName(msg, M(2108), Text(r.name3).c_str());
}

void Fields(JsObjMsg* msg, const R& r) {
  // The three offsets are printed only when the view's flag says they apply.
  if (r.offsetFlag) {
    CdPrtValUnit(msg, M(1105), r.offset[0]);
    CdPrtValUnit(msg, M(1106), r.offset[1]);
    CdPrtValUnit(msg, M(1107), r.offset[2]);
  }
  switch (r.dispMode) {
    case 0: CdPrtText2(msg, M(376), M(66), M(1604)); break;
    case 2: CdPrtText2(msg, M(376), M(66), M(1605)); break;
    case 3: CdPrtText2(msg, M(376), M(66), M(1606)); break;
    // Modes 0, 2 and 3 have a text of their own. Another value, such as 1, is printed as a plain
    // number so that it still shows up in the dump.
    default: CdPrtIdx2(msg, M(376), M(66), r.dispMode); break;
  }
  CdPrtIdx(msg, M(193), r.owner);
  CdPrtInt(msg, M(1002), r.opt582);
  CdPrtLayer(msg, r.layer);
  CdPrtIdx(msg, M(595), r.comp);
  CdPrtIdx(msg, M(559), r.base);
  CdPrtIdx(msg, M(31), r.obj540);
  CdPrtInt(msg, M(66), r.subOpt);
  CdPrtVal(msg, M(274), r.scale);
  // Angles are held in radians and printed in degrees, so a stored 1.5708 appears as about 90.
  CdPrtAng(msg, M(300), r.angle * kDegPerRad);
  CdPrtAng(msg, M(437), r.angle2 * kDegPerRad);
  CdPrtText(msg, M(587), JkTimeToAsc(r.tRegen));
}

// Group indices are printed even when they are 0 or negative, so the dump shows which lists are
// unset. The order here sets the order of the output lines and does not follow the numbers in the
// field names.
void Groups(JsObjMsg* msg, const R& r) {
  Idx(msg, r.grp2, 162, 376);
  Idx(msg, r.grp1, 162);
  Idx(msg, r.grp16, 527, 1202);
  Idx(msg, r.grp18, 527, 1202);
  Idx(msg, r.dimGrp, 163);
  Idx(msg, r.labelGrp, 588);
  Idx(msg, r.grp7, 527, 589);
  Idx(msg, r.grp3, 527, 590);
  Idx(msg, r.grp4, 527, 591);
  Idx(msg, r.grp5, 527, 592);
  Idx(msg, r.compDir, 527, 593);
  Idx(msg, r.grp8, 527, 1020);
  Idx(msg, r.grp13, 527, 1020, 1016);
  Idx(msg, r.grp9, 527, 1369);
  Idx(msg, r.grp12, 527, 1369, 1016);
  Idx(msg, r.grp6, 527, 1021);
  Idx(msg, r.grp14, 527, 1021, 1016);
  Idx(msg, r.grp21, 527, 2331);
  Idx(msg, r.grp22, 527, 2332);
  Idx(msg, r.grp10, 527, 1139);
  Idx(msg, r.grp11, 527, 1285);
  Idx(msg, r.pnt3Grp, 110, 1071);
  Idx(msg, r.grp17, 165);
  Idx(msg, r.assocEntGrp, 527, 439);
  Idx(msg, r.assocDimGrp, 163, 439);
  Idx(msg, r.grp15, 527, 160);
  Idx(msg, r.grp19, 527, 2239);
  Idx(msg, r.grp20, 527, 2239, 1016);
  Idx(msg, r.grp23, 527, 1960);
  Idx(msg, r.grp24, 527, 1960, 1016);
  Idx(msg, r.brkGrp, 527, 1821);
  Idx(msg, r.profGrp, 157);
  Idx(msg, r.pmiDimGrp, 163, 2435);
  Idx(msg, r.pmiSymGrp, 1755, 2435);
  Idx(msg, r.grp27, 527, 2423);
  CdPrtNewLine(msg);
}

// The boundary of a detail or broken-out view under its heading label.
void Boundary(JsObjMsg* msg, const R& r, int heading, bool oldKinds) {
  // The flag oldKinds widens what is accepted. With it, kind 4 is a polygon like 3 and a kind
  // outside 1, 3 and 4 prints as a circle. Without it, only kinds 1, 2 and 3 print, and kind 4
  // leaves no boundary lines.
  const int k = r.bndKind;
  if (k == 3 || (oldKinds && k == 4)) {
    CdPrtText(msg, M(heading), M(145));
    Idx(msg, r.defGrp, 1439, 145);
  } else if (k == 1) {
    CdPrtText(msg, M(heading), M(1322));
    CdPrtLim2(msg, r.rect);
  } else if (oldKinds || k == 2) {
    CdPrtText(msg, M(heading), M(147));
    CdPrtPnt2Unit(msg, r.circCenter, M(75));
    CdPrtValUnit(msg, M(60), r.radius);
  }
}

// Types without a case here add nothing. Each case that prints ends with a line break of its own,
// which separates the block from the line categories.
void ByType(JsObjMsg* msg, const R& r) {
  switch (r.type) {
    case kCdV3TypeDetail:
    case kCdV3TypeDetailDep:
      Boundary(msg, r, 1503, true);
      CdPrtNewLine(msg);
      return;
    case kCdV3TypeOwnMat:
      Idx(msg, r.mat38, 222, 1920, 2023);
      CdPrtInt(msg, M(2024), r.opt829);
      CdPrtNewLine(msg);
      return;
    case kCdV3TypeSection:
    case kCdV3TypeSect22:
    case kCdV3TypeSect23:
    case kCdV3TypeSect25:
    case kCdV3TypeSect27:
    case kCdV3TypeSect35: {
      // The stored method is first reduced by CdV3GetSectMeth. Results 1 and 2 select labels 1204
      // and 1205, and any other result falls to 1303.
      const int g = CdV3GetSectMeth(r.sectMeth);
      CdPrtText2(msg, M(1018), M(3), M(g == 1 ? 1204 : g == 2 ? 1205 : 1303));
      CdPrtNameEqInt(msg, M(114), M(70), M(1018), r.sectOpt);
      CdPrtInt(msg, M(1395), r.opt835);
      CdPrtInt(msg, M(1394), r.opt828);
      CdPrtInt(msg, M(2024), r.opt829);
      CdPrtInt(msg, M(2417), r.opt647);
      CdPrtNewLine(msg);
      return;
    }
    case kCdV3TypeBrkOut:
      Boundary(msg, r, 2043, false);
      // This option decides which single field describes the depth line: 0 prints val336, 1 prints
      // obj900 and 2 prints name2. Another value prints none of them.
      if (r.opt37 == 0) {
        CdPrtText(msg, M(2044), M(2045));
        CdPrtValUnit(msg, M(2048), r.val336);
      } else if (r.opt37 == 1) {
        CdPrtText(msg, M(2044), M(2046));
        CdPrtIdx(msg, M(2049), r.obj900);
      } else if (r.opt37 == 2) {
        CdPrtText(msg, M(2044), M(2047));
        CdPrtName(msg, M(1018), Text(r.name2).c_str());
      }
      CdPrtInt(msg, M(1395), r.opt835);
      CdPrtInt(msg, M(2024), r.opt829);
      CdPrtNewLine(msg);
      return;
    default: return;
  }
}

// The table pairs a category index with its label, and its order is the print order. Categories 13
// and 14 have no row, so they never appear. A new category needs a row here to be dumped.
void Categories(JsObjMsg* msg, const R& r) {
  static constexpr struct {
    int cat, label;
  } kOrder[] = {{0, 1015}, {1, 1016}, {2, 1017},  {9, 1172}, {8, 1139},  {10, 1285}, {3, 1018},  {4, 1019},
                {7, 1093}, {5, 1020}, {11, 1392}, {6, 1021}, {12, 1393}, {15, 2331}, {16, 2332}, {17, 2423}};
  OmIndent(msg);
  // This counts rows rather than category numbers. The special texts for layers -1 and -2 apply to
  // the first six rows, that is categories 0, 1, 2, 9, 8 and 10. Later rows print the layer as a
  // number from 0 to 255.
  int printed = 0;
  for (const auto& c : kOrder) {
    CdPrtLine(msg, M(c.label));
    CdPrtWireAt(msg, &r.lines[c.cat]);
    const int layer = r.layers[c.cat];
    if (layer == kCdView3LayerFollow)
      CdPrtText(msg, M(696), M(2200));
    else if (printed < 6 && layer == -1)
      CdPrtText(msg, M(696), M(1212));
    else if (printed < 6 && layer == -2)
      CdPrtText(msg, M(696), M(1292));
    else
      CdPrtLayer(msg, static_cast<uint8_t>(layer));
    CdPrtNewLine(msg);
    ++printed;
  }
}

// The handle's object and record are read without a test, so a loaded view is a precondition. The
// whole record is copied first, and the helpers print from that one copy.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<const R*>(h->obj->record);
  CdPrtClass(msg, M(273), h->idx);
  OmIndent(msg);
  // The version is stored in hundredths, so 1250 prints as 12.5.
  CdPrtVal(msg, M(647), r.version / 100.0);
  Names(msg, r);
  Fields(msg, r);
  Groups(msg, r);
  ByType(msg, r);
  Categories(msg, r);
  const int linked = h->obj->linkIdx;
  // The same dump message goes on to the linked object. The test against h->idx stops a view
  // linked to itself from dumping itself without end.
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, JgOm ? JgOm->activeBin : nullptr, linked, msg);
  return 0;
}

}  // namespace

// Dump runs through CdView3Guarded instead of being called directly, because it makes no checks of
// its own.
int CdView3DumpMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Dump); }
