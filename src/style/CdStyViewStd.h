#pragma once
// The view conventions of the active drafting standard: projection method,
// centre view, standard view layout, thread style, and the view style kind
// that serves a drawing view.
#include "DbApi.h"
#include "view/CdV3Method.h"

// which 1: the active standard's projection method; 2: its centre view;
// any other value, or no active standard: -1.
TARVO_DB_API int CdV3ActMethodGet(int which);

// The standard view layout of the active standard: table's centre entry
// (2) takes its centre view; the other six entries of JgCdV3Method take the
// view code of their switch (bottom 14 or 11, right 17 or 12, left and back
// 16 or 13, iso 7, top 15 or 10; 0 when the switch is off), the first code
// for projection method 1, the second for any other. The method is the
// given one when 1 or 2, else the standard's. 0; 1 without an active
// standard or a table (nothing set).
TARVO_DB_API int CdV3ActGetLayoutViewSet(int method, JsV3Method* table);

// The active standard's thread display style; 0 without one.
TARVO_DB_API int CdV3ActThreadStyGet();

// The other part of a two-part view style kind: 3 and 7, 4 and 8, 5 and 9
// swapped; 0 for any other kind.
TARVO_DB_API int CdV3PairStyType(int kind);

// The view style kind (1 base, 2 projection, 3 auxiliary, 4 section, 5
// detail, 7 auxiliary arrow, 8 section line, 9 detail boundary) that serves
// a drawing view of kind viewKind; auxFlag above 0 makes the projected kinds
// (8, 10 to 18, 36) auxiliary. 0 for a kind no view style serves.
TARVO_DB_API int CdV3TypToStyTyp(int viewKind, int auxFlag);
