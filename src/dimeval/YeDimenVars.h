#pragma once
// The dimension module's variable blocks: the public block in document
// variable 10 and the private block in variable 11.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimOut.h"

struct JsObjDoc;

struct TARVO_DB_API YeDimenPubVars {
  int32_t curDimType;  // type of the dimension being evaluated (0 none)

  // The block of a document, or of the global document for null. A document
  // without the block raises the verification failure.
  static YeDimenPubVars& get(JsObjDoc* doc);
  void appInit() {}
  void appExit() {}
  void docInit() {}
  void docExit() {}
};

struct YeDimenPriVars {
  int32_t members;    // members of a multi-member dimension already evaluated
  double firstPt[2];  // point kept from the first member (the saved text position)
  JsDimOut chainOut;  // the output a multi-member dimension gathers member by member
  JsDimWork work;     // the record the evaluators build one member in
  int32_t linCode;    // length unit: 0 mic, 1 mm, 2 cm, 3 m, 4 mil, 5 in, 6 ft, 7 yd, 11 dm
  double linFactor;   // millimetres per length unit
  char linName[8];
  int32_t angCode;  // 8 degree, 9 radian
  double angFactor;
  char angName[8];
  double scale;            // drawing scale
  int32_t chainFlag;       // a baseline, chain or ordinate evaluation runs
  int32_t leaderAlignOff;  // non-zero turns a style's leader alignment off (default 0); in the
                           // block's tail padding, so no field moves

  // A document's start and end: nothing to do beyond the copy it received.
  void docInit() {}
  void docExit() {}
};
// Each document's block owns the lists of its chain output and work
// record: a new document takes the global block's settings with those two
// records empty, and the block's end releases them (DimenVarHolder.h, the
// holder every file reaching the block through the document includes).

// The private block of a document (null: the global document's). A
// document without the block raises the verification failure, as get does;
// the module's operations that read it catch it at their boundary.
TARVO_DB_API YeDimenPriVars* dmPriVarsGet(JsObjDoc* doc);
// Zeroes the block, then sets the unit, angle and scale defaults.
TARVO_DB_API void dmPriVarsInit(YeDimenPriVars* p);
