// The view conventions of the active drafting standard.
#include "style/CdStyViewStd.h"

#include "style/CdDftStd.h"
#include "style/CdStyByType.h"
#include "style/CdStyMgr.h"

namespace {
// A layout position with its switch and its view code for method 1 and
// for the other method.
struct LayoutPos {
  // Index into JgCdV3Method. Entry 2 is missing from kLayout because the centre view is set
  // separately.
  int entry;
  // A pointer to the member, so one loop can read six different switches of the standard.
  int8_t YsDftStd::*on;
  int method1;
  int other;
};
constexpr LayoutPos kLayout[] = {{0, &YsDftStd::Bottom_View, 14, 11}, {1, &YsDftStd::Right_View, 17, 12},
                                 {3, &YsDftStd::Left_View, 16, 13},   {4, &YsDftStd::Back_View, 16, 13},
                                 {5, &YsDftStd::ISO_View, 7, 7},      {6, &YsDftStd::Top_View, 15, 10}};
}  // namespace

int CdV3ActMethodGet(int which) {
  const YsDftStd* s = CdStyActiveStd();
  if (!s) return -1;
  if (which == 1) return s->Projection_method;
  if (which == 2) return s->Center_View;
  return -1;
}

int CdV3ActGetLayoutViewSet(int method, JsV3Method* table) {
  const YsDftStd* s = CdStyActiveStd();
  if (!s || !table) return 1;
  table[kV3MethodCentre].view = s->Center_View;
  // A method of 0 or 3, for example, gives way to the standard's own. With Bottom_View on, method
  // 1 then gives view 14 and method 2 gives 11.
  if (method != 1 && method != 2) method = s->Projection_method;
  for (const LayoutPos& p : kLayout)
    JgCdV3Method[p.entry].view = s->*p.on == 0 ? 0 : (method == 1 ? p.method1 : p.other);
  return 0;
}

int CdV3ActThreadStyGet() {
  const YsDftStd* s = CdStyActiveStd();
  return s ? s->view[kStdThreadSty] : 0;
}

// Applying it twice gives the kind back: 3 becomes 7, and 7 becomes 3.
int CdV3PairStyType(int kind) {
  switch (kind) {
    case 3:
    case 4:
    case 5: return kind + 4;
    case 7:
    case 8:
    case 9: return kind - 4;
    default: return 0;
  }
}

// Only the projected kinds look at auxFlag: kind 18 gives 3 with auxFlag 1 and 2 with 0. Kinds
// such as 9 and 24 match no test and give 0; 6 is never answered.
int CdV3TypToStyTyp(int viewKind, int auxFlag) {
  const int k = viewKind;
  if ((k >= 1 && k <= 7) || (k >= 28 && k <= 34) || k == 39) return 1;
  if (k == 18 || k == 36 || k == 8 || (k >= 10 && k <= 17)) return auxFlag > 0 ? 3 : 2;
  if (k == 20 || k == 37 || k == 38) return 4;
  if (k == 19) return 5;
  if (k == 22 || k == 23 || k == 25 || k == 27 || k == 35) return 8;
  if (k == 26) return 7;
  if (k == 21) return 9;
  return 0;
}
