#pragma once
// The library's own exception. It records where it was raised (source file
// and line) and nothing else: no message, no code, no object. Operations that
// must return a status catch everything at their boundary; inside the library
// it is never caught by its type.
#include <exception>
#include <string>

#include "DbApi.h"

namespace JK {

class TARVO_DB_API JkExceptionBase : public std::exception {
 public:
  JkExceptionBase(const char* file, int line);
  JkExceptionBase(const JkExceptionBase& other);
  JkExceptionBase& operator=(const JkExceptionBase& other);
  ~JkExceptionBase() override;

  // No message is stored; every build answers the same fixed text.
  const char* what() const noexcept override;

  // For the catcher and for diagnosis; nothing in the library reads them.
  int line() const { return m_line; }
  const std::string& file() const { return m_file; }

 private:
  int m_line;
  std::string m_file;
};

class TARVO_DB_API JkException : public JkExceptionBase {
 public:
  JkException(const char* file, int line);
  JkException(const JkException& other);
  JkException& operator=(const JkException& other);
  ~JkException() override;
};

}  // namespace JK
