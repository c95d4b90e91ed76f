// The library's exception: where it was raised, and the fixed text it
// answers.
#include "common/JkException.h"

namespace JK {

// A null file is stored as an empty string, because a std::string must not be built from a null
// pointer. The message stays empty, which makes what() answer its fixed text.
JkExceptionBase::JkExceptionBase(const char* file, int line)
    : std::exception(), m_line(line), m_file(file ? file : "") {}

// A null message is stored as empty too, so it cannot be told from one that was never given.
JkExceptionBase::JkExceptionBase(const char* file, int line, const char* message)
    : std::exception(), m_line(line), m_file(file ? file : ""), m_message(message ? message : "") {}

JkExceptionBase::JkExceptionBase(const JkExceptionBase& other)
    : std::exception(other), m_line(other.m_line), m_file(other.m_file), m_message(other.m_message) {}

JkExceptionBase& JkExceptionBase::operator=(const JkExceptionBase& other) {
  std::exception::operator=(other);
  m_line = other.m_line;
  m_file = other.m_file;
  m_message = other.m_message;
  return *this;
}

JkExceptionBase::~JkExceptionBase() = default;

const char* JkExceptionBase::what() const noexcept {
  // A given message is answered as a pointer into m_message, valid until this exception is
  // assigned to or destroyed.
  return m_message.empty() ? "Unknown exception" : m_message.c_str();
}

JkException::JkException(const char* file, int line) : JkExceptionBase(file, line) {}

JkException::JkException(const char* file, int line, const char* message) : JkExceptionBase(file, line, message) {}

JkException::JkException(const JkException& other) = default;

JkException& JkException::operator=(const JkException& other) = default;

JkException::~JkException() = default;

}  // namespace JK
