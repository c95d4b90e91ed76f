#pragma once
// Internal: the window a load reads an object file through: the file behind it, the
// reader of the stored fields and the CRC-32 taken as the bytes come in.
#include <cstddef>
#include <cstdint>
#include <string>

#include <unistd.h>

#include "core/JkMem.h"
#include "om/OmFile.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace om_load {

// fault of a Reader: the first fault was logged by the call that failed.
constexpr int kFaultLogged = -1;

// A file is read a window at a time as it is parsed, so a load never holds
// the whole file beside the bin it builds; the window grows only for an
// entry larger than itself.
constexpr size_t kWindow = size_t(1) << 20;

// The file behind a Reader (none for bytes in memory): what is still to be
// read, the window's block, and the CRC-32 of the payload taken as its bytes
// come in (checked once they are all in, or at the first fault).
struct FileSource {
  int fd = -1;
  size_t remaining = 0;    // bytes of the file not read yet
  size_t readTo = 0;       // file offset up to which bytes were read
  uint8_t* buf = nullptr;  // the window's JkMem block
  size_t cap = 0;
  uint32_t crc = 0;     // CRC-32 of the bytes from kOmFilePayloadAt to readTo
  bool sealed = false;  // format 2: the header's CRC-32 is in sealCrc
  uint32_t sealCrc = 0;
  ~FileSource() {
    JkMemFree(&buf);
    if (fd >= 0) ::close(fd);
  }
};

struct Reader;
// The file's next bytes into the window, so that it holds k bytes from pos
// (and everything from keep on); false (the fault noted) when it cannot.
bool Refill(Reader& r, size_t k);

struct Reader {
  const uint8_t* p;
  size_t n;        // bytes in the window p
  size_t pos = 0;  // in the window
  int fault = 0;   // alert number of the first fault (kFaultLogged: logged already)
  std::string what;
  FileSource* src = nullptr;  // the file the window moves over; null: p holds every byte
  size_t base = 0;            // file offset of p[0]
  size_t keep = SIZE_MAX;     // file offset of the first byte a refill must keep (SIZE_MAX: from pos)

  size_t left() const { return n - pos; }  // in the window
  // Bytes to the end of the file.
  size_t leftAll() const { return left() + (src ? src->remaining : 0); }
  // The file offset of the next byte (for the reports).
  size_t at() const { return base + pos; }
  bool fail(int number, const std::string& w) {
    if (!fault) {
      fault = number;
      what = w;
    }
    return false;
  }
  // A call that logs its own failures (memory) failed.
  bool logged() {
    if (!fault) fault = kFaultLogged;
    return false;
  }
  // Inside a catch block: the exception ends the load, logged once.
  bool caught(const char* where) {
    if (OmCaughtLogged()) return logged();
    return fail(kOmErrFileMemory, where);
  }
  // k bytes in the window, read from the file when they are not there yet:
  // the check inline, the refill and the report out of the way.
  bool need(size_t k, const char* field) { return left() >= k || more(k, field); }
  [[gnu::noinline]] bool more(size_t k, const char* field) {
    if (src && k <= leftAll()) return Refill(*this, k);
    return cutShort(field);
  }
  [[gnu::noinline]] bool cutShort(const char* field) {
    return fail(kOmErrFileShort, std::string(field) + " at byte " + std::to_string(at()));
  }
  bool u8(uint8_t* v, const char* f) {
    if (!need(1, f)) return false;
    *v = p[pos++];
    return true;
  }
  bool u16(uint16_t* v, const char* f) {
    if (!need(2, f)) return false;
    *v = OmLeU16(p + pos);
    pos += 2;
    return true;
  }
  bool u32(uint32_t* v, const char* f) {
    if (!need(4, f)) return false;
    *v = OmLeU32(p + pos);
    pos += 4;
    return true;
  }
  bool i32(int32_t* v, const char* f) {
    uint32_t u;
    if (!u32(&u, f)) return false;
    *v = static_cast<int32_t>(u);
    return true;
  }
  // A count of items of at least minBytes each that must fit in what is left.
  bool count(uint32_t* c, size_t minBytes, const char* f) {
    size_t from = at();
    if (!u32(c, f)) return false;
    if (*c > leftAll() / minBytes)
      return fail(kOmErrFileLength, std::string(f) + " " + std::to_string(*c) + " at byte " + std::to_string(from) +
                                        " goes past the end");
    return true;
  }
  bool text(JkString* s, const char* f) {
    size_t from = at();
    uint32_t len;
    if (!u32(&len, f)) return false;
    if (len > leftAll())
      return fail(kOmErrFileLength, std::string(f) + " length " + std::to_string(len) + " at byte " +
                                        std::to_string(from) + " goes past the end");
    if (!need(len, f)) return false;
    s->assign(reinterpret_cast<const char*>(p + pos), len);
    pos += len;
    if (s->find('\0') != JkString::npos)
      return fail(kOmErrFileName, std::string(f) + " at byte " + std::to_string(from) + " holds a NUL");
    return true;
  }
};

// Whether the payload matches the header's CRC-32, the rest of the file
// read through it first; true for a file without a seal and for bytes in
// memory.
bool SealHolds(Reader& r);
// The checksum's report of a file whose bytes do not match it.
std::string ChecksumText(const FileSource& s);
// The regular file at path opened for s, with its first window read;
// non-zero logged.
int OpenRegular(const char* path, FileSource* s, Reader* r);

}  // namespace om_load
