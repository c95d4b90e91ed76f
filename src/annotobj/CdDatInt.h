#pragma once
// Internal to the folder: what the datum class and the datum operations
// share: the active bin, the touch, the stored sizes and older layouts, the
// type tables of the owning dimension, the datums of a group.
#include <cstdint>
#include <vector>

#include "annotobj/CdDat.h"

struct JsDimOut;

namespace Halvern::Tarvo::Db::DatInt {

constexpr int kDatPointBytes = 16;   // one defining point: x, y
constexpr int kDatTypeCoord = 88;    // the coordinate dimension, which shows both values
constexpr uint8_t kDatHidden = 255;  // the display mode of a hidden datum

JsObjBin* DatBin();
int DatTouch(JsObjHandle* h);
// The stored record size of a revision (method 0).
int DatStoredSize(int revision);
// The new record of an upgrade filled from the old one of revision rev.
void DatReviseFill(int revision, const uint8_t* old, JsCdDat* r);
// The wire attributes of a new datum: the text colour of the global
// dimension attributes, line width 1, hidden or shown.
JsWireAt DatWireAtNew(bool hidden);
// The type of dimension dim (active bin), read at the layout of its stored
// revision; false when dim names no dimension.
bool DatDimType(int dim, int32_t* type);
// The number of defining points a type expects, 0 when it has no rule.
int DatExpectedPoints(int type);
// The types whose datums keep their defining points in order (the fix-up).
bool DatTypeHasPoints(int type);
// The types whose members carry their own attribute record.
bool DatMemberAttrType(int type);
// The members of a group that are not its head (class 15), in ring order;
// false when the group cannot be listed. A group below 1 has none.
bool DatGroupMembers(JsObjBin* bin, int group, std::vector<int>* out);
// The first datum of a group (not the head): its handle in *h; false when
// there is none or it is not of class 84 (reported when report is set).
// *unread (when given) is set when the group could not be listed at all.
bool DatFirst(JsObjBin* bin, int group, JsObjHandle* h, bool report, bool* unread = nullptr);
// The datum check of CdDatGrpCheck with the group's listing apart: 0 the
// first datum's points hold data, 1 they do not (or there is no datum),
// kDatGrpUnread when the group could not be listed (out of memory), which
// says nothing about the dimension.
constexpr int kDatGrpUnread = 2;
int DatGrpState(int group);
// The display and pick streams of a datum's member, freed with the record.
struct DatStreams {
  int dispCount = 0, pickCount = 0;
  float* disp = nullptr;
  float* pick = nullptr;
  DatStreams() = default;
  ~DatStreams();
  DatStreams(const DatStreams&) = delete;
  DatStreams& operator=(const DatStreams&) = delete;
};
// The member of datum datIdx (its place in the dimension's datum group)
// evaluated with the dimension's attributes and information into the two
// streams; out (null: none) receives the output record. The information is
// released. 0, or the first failure's status.
int DatEval(int datIdx, const JsCdDat& r, DatStreams* s, JsDimOut* out);

// Message 28, the nearest item: passed as the pick message (25) to the
// display object, the caller's method number kept; 0 without a display.
int DatNearItem(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::DatInt
