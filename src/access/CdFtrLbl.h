#pragma once
// The feature-label version: the version of the labels the feature being
// built makes.
#include <cstdint>

#include "DbApi.h"

// The label state a caller may save and give back.
struct JsFtrLblState {
  int32_t version;     // the current feature-label version
  int32_t level;       // 3 for versions of 10 and above, 2 below
  int32_t defVersion;  // the version 255 selects
};

// Codes of CdFtrLblVersion besides the versions 0 to 127.
constexpr int kCdFtrLblAsk = -3;         // only answers
constexpr int kCdFtrLblDefault = 255;    // the default version
constexpr int kCdFtrLblRestore = 254;    // the state of the record
constexpr int kCdFtrLblDefault11 = 252;  // the default version becomes 11
constexpr int kCdFtrLblDefault9 = 247;   // the default version becomes 9

// A value from 0 to 127 sets the label version (and the level with it);
// 255 sets the default version the same way, a given record first getting
// the previous state in both cases; 254 restores the record's state (a null
// record changes nothing); 252 and 247 set the default version to 11 and 9;
// anything else (-3 among them) changes nothing. Answers the current
// version.
TARVO_DB_API int CdFtrLblVersion(int value, JsFtrLblState* saved);
// The level of the current version.
TARVO_DB_API int CdFtrLblLevel();
