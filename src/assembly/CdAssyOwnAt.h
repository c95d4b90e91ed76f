#pragma once
// Assembly-owned attribute objects (class 196): the overrides an assembly
// keeps for one component instance below it (blank state, surface look,
// render mode, transform, face attributes, datum mode, replacement part),
// their stored record and the in-memory form JsAssemOwnCompAt.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "DbApi.h"
#include "access/CdAsmOwnPath.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdAssyOwnAtClass = kCdClsAssyOwnAt;
constexpr int kCdAssyOwnAtRevision = 2;

// The kinds of override, one bit each; 0 names the attribute object's own
// bin in BinName and UpdateBinName.
enum JeCdAssyOwnAt : int {
  kCdAssyOwnAtBin = 0,      // the bin of the attribute object (BinName only)
  kCdAssyOwnAtMode = 1,     // the blank byte: 0 shown, 255 blanked
  kCdAssyOwnAtSurf = 2,     // a surface attribute block
  kCdAssyOwnAtRender = 4,   // a render mode; setting it to 0 drops the kind
  kCdAssyOwnAtXform = 8,    // a matrix object (class 94) placing the instance
  kCdAssyOwnAtFaceAt = 16,  // three lists of face-attribute entries (class 10)
  kCdAssyOwnAtDatum = 32,   // a signed datum-mode byte
};
// Every kind bit.
constexpr int kCdAssyOwnAtAllKinds = 1 | 2 | 4 | 8 | 16 | 32;

// The stored record (revision 2, 88 bytes). Revision 0 stored the
// referenced part alone (8 bytes), revision 1 72 bytes: words 0 to 3 as
// here, the wire attribute at 16 and the surface block at 20.
struct JsCdAssyOwnAtRec {
  int32_t refPart;    // replacement part in this bin; below 1 none
  int32_t xform;      // kind 8: matrix object index; below 0 none
  int32_t kinds;      // kind flags (JeCdAssyOwnAt bits)
  int32_t render;     // kind 4: render mode
  int32_t faceAt[3];  // kind 16: heads of face-attribute lists 1 to 3; below 1 empty
  uint8_t datum[4];   // kind 32: byte 0 the signed datum mode (creation writes all four as an int)
  JsWireAt wire;      // wire attribute; its last byte is the kind-1 blank byte
  JsSurfAt surf;      // kind 2: surface attributes
  uint8_t pad[3];     // unused
};
static_assert(sizeof(JsCdAssyOwnAtRec) == 88, "an assembly-owned attribute record is 88 bytes");
static_assert(offsetof(JsCdAssyOwnAtRec, datum) == 28 && offsetof(JsCdAssyOwnAtRec, wire) == 32 &&
                  offsetof(JsCdAssyOwnAtRec, surf) == 36,
              "assembly-owned attribute fields");
// Stored sizes of revisions 0 and 1.
constexpr int kCdAssyOwnAtSizeRev0 = 8;
constexpr int kCdAssyOwnAtSizeRev1 = 72;

// The component path of an attribute object: access/CdAsmOwnPath.h.

// The overrides of one component instance in memory: read from a class-196
// object, merged along an assembly and handed to the host. Copies are deep.
class TARVO_DB_API JsAssemOwnCompAt {
 public:
  JsAssemOwnCompAt();
  JsAssemOwnCompAt(const JsAssemOwnCompAt& other);
  JsAssemOwnCompAt& operator=(const JsAssemOwnCompAt& other);
  ~JsAssemOwnCompAt();

  int PartIdx() const { return partIdx_; }
  void UpdatePartIdx(int idx) { partIdx_ = idx; }
  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  int GetRenderMode() const { return render_; }
  void SetRenderMode(int mode) { render_ = mode; }
  int GetMatIdx() const { return matIdx_; }
  void SetMatIdx(int idx) { matIdx_ = idx; }
  int GetOverFlag() const { return kinds_; }
  void SetOverFlag(int kinds) { kinds_ = kinds; }
  void AddOverFlag(JeCdAssyOwnAt kind) { kinds_ |= kind; }
  int GetFaceAtIdx() const { return faceAtIdx_; }
  void SetFaceAtIdx(int idx) { faceAtIdx_ = idx; }
  int GetDtmMode() const { return datum_; }
  void SetDtmMode(int mode) { datum_ = mode; }
  JsSurfAt GetSurfAt() const { return surf_; }
  void SetSurfAt(const JsSurfAt& at) { surf_ = at; }

  // The bin name of a kind: 0 the attribute's own bin, 8 the transform's,
  // 16 the face attributes'; null for every other kind or when unset.
  const char* BinName(JeCdAssyOwnAt kind) const;
  const char* RefPrtBinName() const { return refPrtBin_.get(); }
  // Replaces the bin name of kind 0, 8 or 16 by a copy of name (null or
  // empty: none); other kinds change nothing. 0, or 1 when memory runs
  // out (the old name kept).
  int UpdateBinName(const char* name, JeCdAssyOwnAt kind);
  int UpdateRefPrtBinName(const char* name);

  // Kind flags := 0, then every field from class-196 object idx of bin, and
  // the bin name from the bin. 1 when the object cannot be read.
  int UpdateByAsyObj(JsObjBin* bin, int idx);
  // Takes src's values: all of them with all set, else the part index alone
  // (src without kinds) or the value of each kind src holds; the kind flags
  // become src's. The bin name: src's with all set; otherwise dropped when
  // src has none. 0, or 1 when memory runs out.
  int UpdateAllAttr(const JsAssemOwnCompAt* src, int all);
  // Makes the bin of the replacement part (else the attribute's own bin) the
  // target bin; 0 at once when the attribute names no bin. On success out,
  // when given, gets the part index (moved to the part's origin object when
  // state is -2); on failure 1 and out {-1, null}.
  int SetTarget(int state, JsObjHandle* out) const;

 private:
  struct Free {
    void operator()(char* p) const;
  };
  using Name = std::unique_ptr<char, Free>;
  static int Copy(const char* text, Name* out);

  Name bin_;            // bin of the attribute object (kind 0)
  Name xformBin_;       // bin of the transform object (kind 8)
  Name faceAtBin_;      // bin of the face-attribute entries (kind 16)
  Name refPrtBin_;      // bin of the replacement part
  int partIdx_ = -1;    // replacement part; below 1 none
  int mode_ = 0;        // kind 1: blank state (-1 blanked)
  int render_ = -1;     // kind 4
  int matIdx_ = -1;     // kind 8
  int kinds_ = 0;       // kind flags
  int faceAtIdx_ = -1;  // kind 16: head of face-attribute list 1
  int datum_ = 0;       // kind 32
  JsSurfAt surf_{};     // kind 2
};

// The class-196 operations; each checks the handle against class 196 first
// (1 on a mismatch unless said otherwise). A failure of the object manager
// returns 1 at once and leaves what was already changed in place.

// Reads the record into at: every field when at holds no kinds, else only
// the kinds at holds (its part index left alone); at's kinds become the
// record's.
TARVO_DB_API int CdAssyOwnAtInqAt(JsObjBin* bin, JsObjHandle* h, JsAssemOwnCompAt* at);
// Writes (remove 0) or removes (remove set) the kinds at holds; with no
// kinds it sets or removes the replacement part. An object left with no
// kind and no replacement part by a removal is deleted.
TARVO_DB_API int CdAssyOwnAtUpdate(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsAssemOwnCompAt* at, int remove);
// Adds a class-196 object to bin holding at's values, labelled with the
// path's uids (three words each, outermost first). 1 (logged) for a null
// argument or a path count outside 0..50; 1 when the add or the label fails
// (the object is taken away again, so nothing is left).
TARVO_DB_API int CdAssyOwnAtCreate(JsObjDoc* doc, JsObjBin* bin, const JsAssemOwnCompPath* path,
                                   const JsAssemOwnCompAt* at, JsObjHandle* out);
// The render mode: 0 and nothing changed unless kind 4 is present; else the
// mode is set and kind 4 dropped when mode is 0.
TARVO_DB_API int CdAssyOwnAtSetRendMode(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int mode);
TARVO_DB_API int CdAssyOwnAtGetRendMode(JsObjBin* bin, JsObjHandle* h, int* mode);
// Face-attribute list 1, 2 or 3: add entry to it, or give its head; any
// other list does nothing (0).
TARVO_DB_API int CdAssyOwnAtAddFaceAt(JsObjBin* bin, JsObjHandle* h, JsObjHandle* entry, char list);
TARVO_DB_API int CdAssyOwnAtGetFaceAtList(JsObjBin* bin, JsObjHandle* h, int* head, char list);
// The replacement part; -1 on a class mismatch. The setter answers -1 when
// the check or the mark fails, else 0.
TARVO_DB_API int CdAssyOwnAtInqRefPartIdx(JsObjBin* bin, JsObjHandle* h);
TARVO_DB_API int CdAssyOwnAtSetRefPartIdx(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int idx);
