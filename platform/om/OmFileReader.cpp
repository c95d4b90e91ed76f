// The window a load reads an object file through: refilled from the file as
// the parse moves on, the payload's CRC-32 taken as its bytes come in.
#include "om/OmFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "om/OmFile.h"

namespace om_load {

// The file's next bytes into the window, so that it holds k bytes from pos
// (and everything from keep on): what the window still needs moves to its
// front, the block grows when k does not fit, and the rest of the block is
// filled from the file, each byte added to the payload's CRC-32.
bool Refill(Reader& r, size_t k) {
  FileSource& s = *r.src;
  size_t from = r.pos;
  if (r.keep != SIZE_MAX && r.keep >= r.base && r.keep - r.base < from) from = r.keep - r.base;
  const size_t tail = r.n - from;
  const size_t want = (r.pos - from) + k;
  if (want > s.cap) {
    const size_t cap = std::max(want, kWindow);
    uint8_t* b = nullptr;
    if (JkMemAlloc(cap, &b) != 0) return r.logged();
    if (tail) std::memcpy(b, s.buf + from, tail);
    JkMemFree(&s.buf);
    s.buf = b;
    s.cap = cap;
  } else if (from > 0 && tail) {
    std::memmove(s.buf, s.buf + from, tail);
  }
  r.p = s.buf;
  r.base += from;
  r.pos -= from;
  r.n = tail;
  while (r.n < s.cap && s.remaining > 0) {
    const ssize_t got = ::read(s.fd, s.buf + r.n, std::min(s.cap - r.n, s.remaining));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return r.fail(kOmErrFileRead, "read short of its size");
    const size_t g = static_cast<size_t>(got);
    const size_t skip = s.readTo < kOmFilePayloadAt ? std::min(g, kOmFilePayloadAt - s.readTo) : 0;
    s.crc = OmCrc32(s.crc, s.buf + r.n + skip, g - skip);
    s.readTo += g;
    s.remaining -= g;
    r.n += g;
  }
  return r.left() >= k || r.cutShort("bytes");
}

// Whether the payload matches the header's CRC-32: the rest of the file
// read through it first (after a fault, to tell a damaged file from a bad
// one). True for a file without a seal, and for bytes in memory (checked
// before anything was read).
bool SealHolds(Reader& r) {
  if (!r.src || !r.src->sealed) return true;
  FileSource& s = *r.src;
  while (s.remaining > 0) {
    const ssize_t got = ::read(s.fd, s.buf, std::min(s.cap, s.remaining));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;  // the fault found first stands
    const size_t g = static_cast<size_t>(got);
    const size_t skip = s.readTo < kOmFilePayloadAt ? std::min(g, kOmFilePayloadAt - s.readTo) : 0;
    s.crc = OmCrc32(s.crc, s.buf + skip, g - skip);
    s.readTo += g;
    s.remaining -= g;
  }
  r.n = r.pos = 0;  // the window no longer holds the file's bytes
  return s.crc == s.sealCrc;
}

// The checksum's report of a file whose bytes do not match it.
std::string ChecksumText(const FileSource& s) {
  char t[64];
  std::snprintf(t, sizeof(t), "CRC-32 %08x, stored %08x", s.crc, s.sealCrc);
  return t;
}

// The regular file at path opened for s, with its first window read. The
// file is opened without blocking and checked to be a regular file before
// it is read, so a FIFO or a device is refused instead of waited on.
// Non-zero logged.
int OpenRegular(const char* path, FileSource* s, Reader* r) {
  auto refuse = [&](const char* why) { return OmStoreErr(kOmErrFileRead, (std::string(path) + ": " + why).c_str()); };
  s->fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (s->fd < 0) return refuse(std::strerror(errno));
  struct stat sb;
  if (::fstat(s->fd, &sb) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(sb.st_mode)) return refuse("not a regular file");
  s->remaining = sb.st_size > 0 ? static_cast<size_t>(sb.st_size) : 0;
  r->src = s;
  if (s->remaining == 0) return 0;
  s->cap = std::min(s->remaining, kWindow);
  if (JkMemAlloc(s->cap, &s->buf) != 0) return 1;
  r->p = s->buf;
  if (Refill(*r, 0)) return 0;
  if (r->fault == kFaultLogged) return 1;
  return refuse(r->what.c_str());
}

}  // namespace om_load
