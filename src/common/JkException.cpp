// The library's exception: where it was raised, and the fixed text it
// answers.
#include "common/JkException.h"

namespace JK {

JkExceptionBase::JkExceptionBase(const char* file, int line)
    : std::exception(), m_line(line), m_file(file ? file : "") {}

JkExceptionBase::JkExceptionBase(const JkExceptionBase& other)
    : std::exception(other), m_line(other.m_line), m_file(other.m_file) {}

JkExceptionBase& JkExceptionBase::operator=(const JkExceptionBase& other) {
  std::exception::operator=(other);
  m_line = other.m_line;
  m_file = other.m_file;
  return *this;
}

JkExceptionBase::~JkExceptionBase() = default;

const char* JkExceptionBase::what() const noexcept { return "Unknown exception"; }

JkException::JkException(const char* file, int line) : JkExceptionBase(file, line) {}

JkException::JkException(const JkException& other) = default;

JkException& JkException::operator=(const JkException& other) = default;

JkException::~JkException() = default;

}  // namespace JK
