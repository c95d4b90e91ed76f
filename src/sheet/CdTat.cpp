// The text, table and hatch attribute objects (classes 110, 167 and 122):
// creation under a derived name, the attribute record's reader and writer,
// the upgrade of older records and the class handlers.
#include "sheet/CdTat.h"

#include <cstring>

#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "entity/CdPointMsg.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"
#include "style/CdStyGblAttr.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

// The structures are stored as they lie in memory, so a change to their size or layout changes the
// stored record and needs a new revision with its own size and moves.
constexpr int kTatSize = static_cast<int>(sizeof(JsCdTat));
constexpr int kTbatSize = static_cast<int>(sizeof(JsCdTbat));
constexpr int kMsgTat = 3486;   // "Text attribute"
constexpr int kMsgTbat = 3487;  // "Table attribute"
constexpr int kMsgHtat = 3488;  // "Hatch attribute"
// Named arrays, because they are passed as template arguments and a string literal cannot be one.
constexpr char kTatSuffix[] = "@TAT";
constexpr char kTbatSuffix[] = "@TBAT";
constexpr char kHtatSuffix[] = "@HTAT";

// The stored sizes of the older revisions of each class.
int TatSizeOf(int revision) {
  // TatRelocate relies on these sizes: its last read for revision 0 ends at 44 + 32 = 76, and for
  // revision 2 at 96 + 4 = 100. Revision 3 already has the full size.
  switch (revision) {
    case 0: return 76;
    case 1: return 96;
    case 2: return 100;
    default: return kTatSize;
  }
}
int TbatSizeOf(int revision) { return revision == 0 ? 232 : kTbatSize; }

// name + suffix within the 32 bytes: a name leaving fewer free bytes than
// the suffix and its end loses as many characters as the suffix has, and
// is cut further when it is still too long.
void MakeName(const char* name, const char* suffix, char* out) {
  // With "@TAT", a name of 27 characters fits whole (27 + 4 = 31). One of 28 is cut to 24, giving
  // 28 in all. One of 40 is first cut to 36, then to 27, giving 31.
  const size_t suf = std::strlen(suffix);
  size_t n = name ? std::strlen(name) : 0;
  // Compared as signed numbers, so a name longer than the field gives a negative remainder and is
  // cut too. The subtraction below cannot wrap, because a name that gets here is far longer than
  // the suffix.
  if (kCdTatNameBytes - static_cast<int>(n) < static_cast<int>(suf) + 1) {
    n -= suf;
    if (n > kCdTatNameBytes - 1 - suf) n = kCdTatNameBytes - 1 - suf;
  }
  std::memset(out, 0, kCdTatNameBytes);
  // A null or empty name leaves the suffix alone, which is the name of the default object that
  // AtName reports as empty.
  if (n) std::memcpy(out, name, n);
  std::memcpy(out + n, suffix, suf + 1);
}

// Answers the record as an R, or null when the class is wrong or the record is shorter than R. A
// record still in a smaller, older layout is therefore refused and not read past its end.
template <class R>
R* Checked(JsObjHandle* h, int cls) {
  if (!h || OmBinObjClassErr(ActiveBin(), h, cls) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return nullptr;
  return Rec<R>(h);
}

// Stores the name as it is given; the suffix is added by Make. The record starts zeroed, so the
// name field holds no stray bytes after its end.
template <class R, class A>
int Create(int cls, int revision, const char* name, const A* at, JsObjHandle* h, const char* what) {
  if (!at || !h) return DbErrLog(kDbErrNullArg, what);
  R r{};
  JkStrCpy(r.name, name ? name : "", sizeof(r.name));
  r.at = *at;
  *h = JsObjHandle{-1, nullptr, 0};
  return AddRecord(cls, revision, &r, static_cast<int>(sizeof(R)), h) != 0 ? 1 : 0;
}

// Writes to at on success alone; after a failure the caller's value is unchanged.
template <class R, class A>
int Get(JsObjHandle* h, A* at, int cls, const char* what) {
  if (!at) return DbErrLog(kDbErrNullArg, what);
  const R* r = Checked<R>(h, cls);
  if (!r) return 1;
  *at = r->at;
  return 0;
}

// Replaces the attributes and leaves the name in the record untouched.
template <class R, class A>
int Set(JsObjHandle* h, const A* at, int cls, const char* what) {
  if (!h || !at) return DbErrLog(kDbErrNullArg, what);
  // Copied before the touch, so that at is not read afterwards. An at pointing into an object's
  // record would otherwise depend on the touch leaving that memory in place.
  const A v = *at;
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, cls) != 0) return 1;
  // Tested after the touch, on the record that is about to be written.
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, what);
  Rec<R>(h)->at = v;
  return 0;
}

// Answers the size for the stored revision, so an object not yet upgraded reports its old, shorter
// record.
int TatSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "text attribute method 0");
  *size = TatSizeOf(h->obj->revision);
  return 0;
}
int TbatSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "table attribute method 0");
  *size = TbatSizeOf(h->obj->revision);
  return 0;
}

int AtDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtIdxVal(msg, h);
  return DumpInherited(h, msg);
}

// The size is the same for each revision, since this class is registered without an upgrade;
// h->obj is therefore not needed.
int HtatSize(JsObjHandle* h, int* size) {
  if (!h || !size) return DbErrLog(kDbErrNullArg, "hatch attribute method 0");
  *size = static_cast<int>(sizeof(JsCdHtat));
  return 0;
}

int TatClassName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgTat); }
int HtatClassName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgHtat); }
int TbatClassName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgTbat); }

// Method 32: a new name (argument 1) is stored after the touch (31
// characters); a failed touch writes nothing and answers 1. Without one
// the name object of argument 2 takes the stored name, empty for the
// default object named only by the suffix.
template <class R, const char* Suffix>
int AtName(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    // The new name is stored without adding the suffix, and the record is fetched again after the
    // touch.
    JkStrCpy(Rec<R>(h)->name, text, kCdTatNameBytes);
    return 0;
  }
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!name) return 0;
  const char* stored = Rec<R>(h)->name;
  // The comparison takes in the end of the string, so just a name equal to the suffix counts as
  // empty. "Sheet1@TAT" is answered in full, suffix included.
  return OmNameSet(name, std::strncmp(stored, Suffix, kCdTatNameBytes) == 0 ? "" : stored);
}

void Move(uint8_t* out, int to, const uint8_t* old, int from, int n) {
  std::memcpy(out + to, old + from, static_cast<size_t>(n));
}
// Widens without a sign: a stored 0xFFFF becomes 65535, not -1.
void U16ToI32(uint8_t* out, int to, const uint8_t* old, int from) {
  uint16_t v = 0;
  std::memcpy(&v, old + from, 2);
  const int32_t w = v;
  std::memcpy(out + to, &w, 4);
}

// The text attribute record of a stored revision below 4 laid out at its
// new places (attribute offsets a + 32 in the object's record); fields not
// listed stay 0.
void TatRelocate(const uint8_t* old, int rev, uint8_t* out) {
  // The name fills the first 32 bytes in each revision, so a + n is byte n of the attributes. The
  // new buffer must be zeroed beforehand, which Upgrade does.
  constexpr int a = kCdTatNameBytes;
  std::memcpy(out, old, kCdTatNameBytes);
  switch (rev) {
    case 0:
      Move(out, a + 0, old, a + 0, 7);
      U16ToI32(out, a + 12, old, 40);
      Move(out, a + 100, old, 44, 32);
      return;
    case 1:
    case 2: {
      Move(out, a + 0, old, a + 0, 10);
      U16ToI32(out, a + 12, old, 42);
      U16ToI32(out, a + 16, old, 44);
      Move(out, a + 94, old, 46, 2);
      Move(out, a + 100, old, 52, 32);
      // Revision 1 ends at byte 96, so this read is for revision 2 alone.
      if (rev == 2) Move(out, a + 144, old, 96, 4);
      return;
    }
    // Revision 3 has its fields at the new offsets already. It is still copied in pieces, so that
    // attribute bytes 96 to 99 and 132 to 143, among others, arrive as 0 and not with their old
    // contents.
    default:
      Move(out, a + 0, old, a + 0, 10);
      Move(out, a + 12, old, a + 12, 8);
      Move(out, a + 20, old, a + 20, 74);  // both font names
      Move(out, a + 94, old, a + 94, 2);
      Move(out, a + 100, old, a + 100, 32);
      Move(out, a + 144, old, a + 144, 4);
      return;
  }
}

// Runs after the moves and fills what they could not bring. The first four lines apply to each
// older revision; the tests below add up, so revision 0 passes through all of them.
void TatDefaults(JsCdTextAt& t, int rev) {
  t.word96 = -1;
  t.wordWrap = 0;
  t.byte99 = 0;
  t.firstIndent = t.hangIndent = t.rightIndent = 0.0f;
  if (rev < 1) {
    t.italic = 0;
    t.styleId = 0;
  }
  if (rev < 2) {
    t.color = 15;
    t.lineType = 0;
    t.size = 1;
    t.blank = 0;
  }
  if (rev < 3) t.bold = t.underline = 0;
  // The font names are moved for revision 3 only, so for revisions 0 to 2 this copies zeros onto
  // zeros.
  if (rev < 4 && JkLangVerify("DoubleByte")) std::memcpy(t.fontName, t.fontName2, sizeof(t.fontName));
}

// The table attribute record of revision 0 (232 bytes) at its new places.
void TbatRelocate(const uint8_t* old, uint8_t* out) {
  // The old bytes from 40 on shift by 16, which leaves a hole at 40 to 55 in the new record.
  Move(out, 0, old, 0, 40);    // the name and the words at 32 and 36
  Move(out, 56, old, 40, 24);  // the three doubles
  Move(out, 80, old, 64, 16);  // the four line attributes
  // The text attributes start at old byte 80 of 232, so JsCdTextAt may be at most 152 bytes; a
  // larger one would make this read past the old record.
  Move(out, 96, old, 80, static_cast<int>(sizeof(JsCdTextAt)));
  JsCdTblAt& t = reinterpret_cast<JsCdTbat*>(out)->at;
  t.precision = 2;  // the u16 at 8: 2
  t.zeroSupp = 0;
  t.orientation = 0;
  // Set explicitly because the zeroed record would hold 0 here, which is not the same as -1.
  t.styleId = -1;
  t.layer = -1;
}

template <class R, class Fill>
int Upgrade(JsOmObj* head, int oldSize, int revision, Fill fill, const char* what) {
  if (!head) return DbErrLog(kDbErrNullArg, what);
  try {
    // The fill functions read at fixed offsets without checks of their own, so a record shorter
    // than its revision promises is turned away before anything is allocated or moved.
    if (head->size < oldSize) return DbErrLog(kDbErrBadArg, what);
    constexpr int kSize = static_cast<int>(sizeof(R));
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kSize, &rec) != 0) return 1;
    // Needed because the fill functions leave gaps and count on these being 0.
    std::memset(rec, 0, static_cast<size_t>(kSize));
    // Has to run before DbReviseEnd, while head->record still holds the old bytes. Unlike the
    // symbol's upgrade, the defaults are filled in here too, before the new revision is set.
    fill(static_cast<const uint8_t*>(head->record), static_cast<uint8_t*>(rec));
    return DbReviseEnd(head, oldSize, rec, kSize, revision);
  } catch (...) {
    return DbErrCaught(what);
  }
}

// The object named name + suffix with the defaults of docClass.
template <class A>
int Make(int docClass, const char* name, const char* suffix, int (*defaults)(int, A*),
         int (*create)(const char*, const A*, JsObjHandle*), int* index, const char* what) {
  // The index is set to -1 next, so each later failure leaves the caller with no object.
  if (!index) return DbErrLog(kDbErrNullArg, what);
  *index = -1;
  char full[kCdTatNameBytes];
  MakeName(name, suffix, full);
  A at{};
  // The defaults function chooses the starting attributes. For text and tables it is a global
  // lookup that receives the document class; the hatch version ignores the class.
  if (defaults(docClass, &at) != 0) return 1;
  JsObjHandle h{-1, nullptr, 0};
  if (create(full, &at, &h) != 0) return 1;
  *index = h.idx;
  return 0;
}

// The registrations both classes share.
template <class R, const char* Suffix>
void Setup(int c, JfOmReviseFn revise, int revision, int (*size)(JsObjHandle*, int*), JfOmMethodFn className) {
  // Registers the current size and revision together with the upgrade function. The size method is
  // registered apart from them, because it must also answer for older revisions.
  OmReviseSet(c, revise, revision, static_cast<int>(sizeof(R)));
  OmMethodSet(c, kOmMethodSize, size);
  OmMethodSet(c, kOmMethodDump, Guarded<R, AtDump>);
  OmMethodSet(c, kOmMethodClassName, className);
  OmMethodSet(c, kOmMethodName, Guarded<R, AtName<R, Suffix>>);
}

}  // namespace

int CdTatCreate(const char* name, const JsCdTextAt* at, JsObjHandle* h) {
  return Create<JsCdTat>(kCdTatClass, kCdTatRevision, name, at, h, "CdTatCreate");
}

int CdTbatCreate(const char* name, const JsCdTblAt* at, JsObjHandle* h) {
  return Create<JsCdTbat>(kCdTbatClass, kCdTbatRevision, name, at, h, "CdTbatCreate");
}

// Unlike CdTatCreate, takes its attributes from the defaults for docClass and adds "@TAT" to the
// name.
int CdTatMake(int docClass, const char* name, int* index) {
  return Make<JsCdTextAt>(docClass, name, kTatSuffix, JkCdGblTxAt, CdTatCreate, index, "CdTatMake");
}

int CdTbatMake(int docClass, const char* name, int* index) {
  return Make<JsCdTblAt>(docClass, name, kTbatSuffix, JkCdGblTblAt, CdTbatCreate, index, "CdTbatMake");
}

namespace {

// The current hatch attributes, whatever the document class.
int CurrentHatAt(int, JsHatAtInfo* at) {
  *at = JgCdHatAttr;
  return 0;
}

// Gives Make a creation function of the form it expects. Errors are logged under the name of the
// public function that leads here.
int CdHtatCreate(const char* name, const JsHatAtInfo* at, JsObjHandle* h) {
  return Create<JsCdHtat>(kCdHtatClass, kCdHtatRevision, name, at, h, "CdHtatDefaultCreate");
}

}  // namespace

// ownerClass is passed on but has no effect on the result: the new object takes the hatch
// attributes current at the time of the call.
int CdHtatDefaultCreate(int ownerClass, const char* sheetName, int* index) {
  return Make<JsHatAtInfo>(ownerClass, sheetName, kHtatSuffix, CurrentHatAt, CdHtatCreate, index,
                           "CdHtatDefaultCreate");
}

int CdTatGet(JsObjHandle* h, JsCdTextAt* at) { return Get<JsCdTat>(h, at, kCdTatClass, "CdTatGet"); }
int CdTbatGet(JsObjHandle* h, JsCdTblAt* at) { return Get<JsCdTbat>(h, at, kCdTbatClass, "CdTbatGet"); }
int CdTatSet(JsObjHandle* h, const JsCdTextAt* at) { return Set<JsCdTat>(h, at, kCdTatClass, "CdTatSet"); }
int CdTbatSet(JsObjHandle* h, const JsCdTblAt* at) { return Set<JsCdTbat>(h, at, kCdTbatClass, "CdTbatSet"); }
int CdHtatGet(JsObjHandle* h, JsHatAtInfo* at) { return Get<JsCdHtat>(h, at, kCdHtatClass, "CdHtatGet"); }
int CdHtatSet(JsObjHandle* h, const JsHatAtInfo* at) { return Set<JsCdHtat>(h, at, kCdHtatClass, "CdHtatSet"); }

int CdTatRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTatRevise");
  const int rev = head->revision;
  if (rev >= kCdTatRevision) return 0;
  // The revision is captured because Upgrade hands its fill function just the two buffers.
  return Upgrade<JsCdTat>(
      head, TatSizeOf(rev), kCdTatRevision,
      [rev](const uint8_t* old, uint8_t* out) {
        TatRelocate(old, rev, out);
        // After the moves, since the defaults may copy one moved font name over the other.
        TatDefaults(reinterpret_cast<JsCdTat*>(out)->at, rev);
      },
      "CdTatRevise");
}

int CdTbatRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTbatRevise");
  if (head->revision >= kCdTbatRevision) return 0;
  // Whatever revision lies below the current one is read as the 232-byte layout of revision 0. A
  // further revision would need its own size and moves here.
  return Upgrade<JsCdTbat>(head, TbatSizeOf(0), kCdTbatRevision, TbatRelocate, "CdTbatRevise");
}

void CdClass110Setup() { Setup<JsCdTat, kTatSuffix>(kCdTatClass, CdTatRevise, kCdTatRevision, TatSize, TatClassName); }

void CdClass167Setup() {
  Setup<JsCdTbat, kTbatSuffix>(kCdTbatClass, CdTbatRevise, kCdTbatRevision, TbatSize, TbatClassName);
}

void CdHtatClassSetup() {
  // Passes no upgrade function, in keeping with HtatSize, which knows a single size.
  Setup<JsCdHtat, kHtatSuffix>(kCdHtatClass, nullptr, kCdHtatRevision, HtatSize, HtatClassName);
}
