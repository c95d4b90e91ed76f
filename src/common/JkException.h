#pragma once
// The library's own exception. It records where it was raised (source file
// and line) and, for some kernel failures, a short message; no code, no
// object. Operations that
// must return a status catch everything at their boundary; inside the library
// it is never caught by its type.
#include <exception>
#include <string>

#include "DbApi.h"

namespace JK {

class TARVO_DB_API JkExceptionBase : public std::exception {
 public:
  JkExceptionBase(const char* file, int line);
  JkExceptionBase(const char* file, int line, const char* message);
  JkExceptionBase(const JkExceptionBase& other);
  JkExceptionBase& operator=(const JkExceptionBase& other);
  ~JkExceptionBase() override;

  // The message when one was given, else the same fixed text.
  const char* what() const noexcept override;

  // For the catcher and for diagnosis; nothing in the library reads them.
  int line() const { return m_line; }
  const std::string& file() const { return m_file; }
  // Empty when none was given.
  const std::string& message() const { return m_message; }

 private:
  int m_line;
  std::string m_file;
  std::string m_message;
};

class TARVO_DB_API JkException : public JkExceptionBase {
 public:
  JkException(const char* file, int line);
  JkException(const char* file, int line, const char* message);
  JkException(const JkException& other);
  JkException& operator=(const JkException& other);
  ~JkException() override;
};

}  // namespace JK
