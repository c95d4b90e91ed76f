// The field search of stored part records: a few fields answered by name
// from a record of any revision, read where that revision keeps them and
// never past the bytes stored.
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmName.h"
#include "part/CdPart.h"

namespace {

constexpr int kNameBytes = 32;
constexpr int kNameEntryRev = 12;  // from: the name is a name-table entry
constexpr int kAttribRev = 2;      // from: the part attribute at 948, the notes at 436
constexpr int kRootByteRev = 8;    // from: "is_root" follows byte 1115
constexpr int kAttribOld = 676;    // the part attribute of revision 1
constexpr int kNotesOld = 404;     // the notes of revisions 0 and 1
constexpr int kAttribNew = 948;
constexpr int kNotesNew = 436;
constexpr int kNotRoot = 1115;

// The record's bytes [off, off + n) when they were stored, else null.
const uint8_t* Stored(const JsOmObj* head, int off, int n) {
  if (!head->record || head->size < off + n) return nullptr;
  return static_cast<const uint8_t*>(head->record) + off;
}

void Word(const JsOmObj* head, int off, void* out) {
  if (const uint8_t* p = Stored(head, off, 4)) std::memcpy(out, p, 4);
}

}  // namespace

int CdPartSearch(JsOmObj* head, const char* key, void* out) {
  if (!head || !key || !out) return DbErrLog(kDbErrNullArg, "CdPartSearch");
  const int rev = head->revision;
  if (std::strcmp(key, "name") == 0) {
    const uint8_t* p = Stored(head, 0, kNameBytes);
    if (!p) return 0;
    if (rev < kNameEntryRev) {
      std::memcpy(out, p, kNameBytes);
    } else {
      JsOmName n{};
      std::memcpy(&n, p, sizeof(n));
      JkStrCpy(static_cast<char*>(out), OmNameGet(&n), kNameBytes);
    }
  } else if (std::strcmp(key, "idx_attrib") == 0) {
    if (rev >= kAttribRev)
      Word(head, kAttribNew, out);
    else if (rev == 1)
      Word(head, kAttribOld, out);
  } else if (std::strcmp(key, "idx_notes") == 0) {
    Word(head, rev >= kAttribRev ? kNotesNew : kNotesOld, out);
  } else if (std::strcmp(key, "is_root") == 0) {
    const int32_t one = 1;
    if (rev < kRootByteRev) {
      std::memcpy(out, &one, sizeof(one));
    } else if (const uint8_t* p = Stored(head, kNotRoot, 1); p && *p == 0) {
      std::memcpy(out, &one, sizeof(one));
    }
  }
  return 0;
}
