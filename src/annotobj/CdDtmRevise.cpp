// The datum's upgrade: the records of revisions 0 to 6 grown to today's 336
// bytes, their fields moved to their present places and the new ones given
// their defaults.
#include <cstring>

#include "access/DbRevise.h"
#include "annotobj/CdDtm.h"
#include "common/DbMsg.h"
#include "om/OmMem.h"
#include "om/OmUid.h"

namespace {

using R = JsCdDtm;

// Where a revision 0 to 3 record kept what today's keeps elsewhere.
struct OldPlaces {
  int built;  // the built frame
  int mat;    // the current frame
  int name;   // the 32-byte name
  int owner;  // owner, input data, wire attribute, then bytes 276 to 279
  int data;
  int at;
  int bytes276;
  int tol;  // the point tolerance, -1 none stored
};
constexpr OldPlaces kPlaces[4] = {
    {0, 0, 104, 136, 140, 144, 148, -1},
    {0, 104, 208, 240, 244, 248, 252, -1},
    {0, 104, 208, 248, 252, 256, 260, 240},
    {0, 104, 208, 256, 260, 272, 276, 240},
};

template <class T>
void From(const uint8_t* old, int at, T* to) {
  std::memcpy(to, old + at, sizeof(T));
}

// The fields of a record of revision 0 to 3 in a zeroed new one.
void FillOld(int rev, const uint8_t* old, R* r) {
  const OldPlaces& p = kPlaces[rev];
  From(old, p.built, &r->built);
  From(old, p.mat, &r->mat);
  std::memcpy(r->name, old + p.name, sizeof r->name);
  From(old, p.owner, &r->owner);
  From(old, p.data, &r->data);
  From(old, p.at, &r->at);
  std::memcpy(&r->layer, old + p.bytes276, 4);
  r->tol = -1.0;
  if (p.tol >= 0) From(old, p.tol, &r->tol);
  r->ftr = -1;
  OmUid(&r->uid);
}

}  // namespace

int CdDtmStoredSize(int revision) {
  switch (revision) {
    case 0: return 152;
    case 1: return 256;
    case 2: return 264;
    case 3: return 288;
    case 4: return 304;
    case 5:
    case 6: return 320;
    default: return kCdDtmSize;
  }
}

bool CdDtmNameIsStd(const char* name) {
  if (!name || name[0] == 0 || name[1] == 0) return false;
  return (name[0] == 'X' && (name[1] == 'Y' || name[1] == 'Z')) || (name[0] == 'Y' && name[1] == 'Z');
}

int CdDtmRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdDtmRevise");
  const int rev = head->revision;
  if (rev >= kCdDtmRevision) return 0;
  const int oldSize = CdDtmStoredSize(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdDtmRevise: short record");
  try {
    int size = 0;
    void* mem = nullptr;
    if (OmLblRevise(head, oldSize, kCdDtmSize, &size, &mem) != 0 || !mem) return 1;
    std::memset(mem, 0, kCdDtmSize);
    const auto* old = static_cast<const uint8_t*>(head->record);
    auto* r = static_cast<R*>(mem);
    if (rev <= 3) {
      FillOld(rev, old, r);
    } else if (rev == 4) {
      std::memcpy(mem, old, 304);
    } else {
      std::memcpy(mem, old, 316);
      r->options = old[315];
    }
    r->keyItem = -1;
    if (r->mode == kCdDtmModePlaneXY && CdDtmNameIsStd(r->name)) r->mode = kCdDtmModePlane;
    return DbReviseEnd(head, oldSize, mem, kCdDtmSize, kCdDtmRevision) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDtmRevise");
  }
}
