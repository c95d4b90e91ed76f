#pragma once
// Internal: the document feature versions at which a behaviour of the
// library changed, one constant each (kFtrV1800 is version 1800), and the
// gates that compare the document's feature version JgFtrVersion with them.
// New code compares the version through these, never with a bare number (a
// test macro's recorded version takes part only through CdVersionLessThan).
#include "core/JkGlobals.h"

inline constexpr int kFtrV500 = 500;
inline constexpr int kFtrV510 = 510;
inline constexpr int kFtrV530 = 530;
inline constexpr int kFtrV600 = 600;
inline constexpr int kFtrV700 = 700;
inline constexpr int kFtrV701 = 701;
inline constexpr int kFtrV710 = 710;
inline constexpr int kFtrV730 = 730;
inline constexpr int kFtrV745 = 745;
inline constexpr int kFtrV750 = 750;
inline constexpr int kFtrV800 = 800;
inline constexpr int kFtrV810 = 810;
inline constexpr int kFtrV830 = 830;
inline constexpr int kFtrV900 = 900;
inline constexpr int kFtrV940 = 940;
inline constexpr int kFtrV951 = 951;
inline constexpr int kFtrV1000 = 1000;
inline constexpr int kFtrV1001 = 1001;
inline constexpr int kFtrV1010 = 1010;
inline constexpr int kFtrV1020 = 1020;
inline constexpr int kFtrV1100 = 1100;
inline constexpr int kFtrV1170 = 1170;
inline constexpr int kFtrV1200 = 1200;
inline constexpr int kFtrV1210 = 1210;
inline constexpr int kFtrV1220 = 1220;
inline constexpr int kFtrV1230 = 1230;
inline constexpr int kFtrV1240 = 1240;
inline constexpr int kFtrV1250 = 1250;
inline constexpr int kFtrV1255 = 1255;
inline constexpr int kFtrV1280 = 1280;
inline constexpr int kFtrV1300 = 1300;
inline constexpr int kFtrV1320 = 1320;
inline constexpr int kFtrV1330 = 1330;
inline constexpr int kFtrV1342 = 1342;
inline constexpr int kFtrV1355 = 1355;
inline constexpr int kFtrV1365 = 1365;
inline constexpr int kFtrV1400 = 1400;
inline constexpr int kFtrV1401 = 1401;
inline constexpr int kFtrV1405 = 1405;
inline constexpr int kFtrV1420 = 1420;
inline constexpr int kFtrV1450 = 1450;
inline constexpr int kFtrV1460 = 1460;
inline constexpr int kFtrV1500 = 1500;
inline constexpr int kFtrV1510 = 1510;
inline constexpr int kFtrV1520 = 1520;
inline constexpr int kFtrV1600 = 1600;
inline constexpr int kFtrV1610 = 1610;
inline constexpr int kFtrV1620 = 1620;
inline constexpr int kFtrV1700 = 1700;
inline constexpr int kFtrV1710 = 1710;
inline constexpr int kFtrV1800 = 1800;
inline constexpr int kFtrV1810 = 1810;
inline constexpr int kFtrV1900 = 1900;
inline constexpr int kFtrV1909 = 1909;
inline constexpr int kFtrV1910 = 1910;
inline constexpr int kFtrV1999 = 1999;
inline constexpr int kFtrV2000 = 2000;
inline constexpr int kFtrV2099 = 2099;
inline constexpr int kFtrV2100 = 2100;
inline constexpr int kFtrV2109 = 2109;
inline constexpr int kFtrV2110 = 2110;
inline constexpr int kFtrV2200 = 2200;
inline constexpr int kFtrV2210 = 2210;
inline constexpr int kFtrV2300 = 2300;
inline constexpr int kFtrV2310 = 2310;

// From version v on (JgFtrVersion >= v); before it (JgFtrVersion < v); up to
// and including it (JgFtrVersion <= v); after it (JgFtrVersion > v).
inline bool FtrFrom(int v) { return JgFtrVersion >= v; }
inline bool FtrBefore(int v) { return JgFtrVersion < v; }
inline bool FtrUpTo(int v) { return JgFtrVersion <= v; }
inline bool FtrAfter(int v) { return JgFtrVersion > v; }
// From lo up to and including hi.
inline bool FtrIn(int lo, int hi) { return JgFtrVersion >= lo && JgFtrVersion <= hi; }
