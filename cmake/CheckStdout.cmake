# Checks that no file of src/ or platform/ writes to standard output unless
# the "Standard output" table of platform/README.md names it: the dump
# printers, the prints and traces asked for by name or by a switch, and the
# core's print channel. A write is a call of printf, vprintf, puts, putchar
# or JkPrintf, or a use of stdout, STDOUT_FILENO or std::cout, outside a //
# comment or a string. Run with -DROOT=<source dir>; fails naming each file
# that writes without a row, and each row whose file does not exist or
# writes nothing.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/ReadmeTable.cmake)

set(problems "")

readme_rows(platform/README.md "Standard output" rows)
if(NOT rows_FOUND)
  message(FATAL_ERROR "platform/README.md has no \"## Standard output\" section: the check needs its table of the files that may print.")
endif()
set(printers "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| `([^`]+)` \\|" _ "${row}")
  list(APPEND printers "${CMAKE_MATCH_1}")
endforeach()

set(write_call "(^|[^A-Za-z0-9_])(printf|vprintf|puts|putchar|JkPrintf)[ \t]*\\(")
set(write_stream "(^|[^A-Za-z0-9_])(stdout|STDOUT_FILENO)([^A-Za-z0-9_]|$)|std::cout")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/platform/*.h"
  "${ROOT}/platform/*.cpp")
set(writers "")
foreach(f IN LISTS sources)
  # Only the lines that may write are read; a ";" would split a line.
  file(STRINGS "${ROOT}/${f}" lines REGEX "printf|puts|putchar|JkPrintf|stdout|STDOUT_FILENO|cout")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    set(token "")
    if(code MATCHES "${write_call}")
      set(token "${CMAKE_MATCH_2}")
    elseif(code MATCHES "${write_stream}")
      string(REGEX MATCH "stdout|STDOUT_FILENO|std::cout" token "${code}")
    endif()
    if(token)
      list(APPEND writers "${f}")
      if(NOT f IN_LIST printers)
        list(APPEND problems "${f}: writes to standard output (${token}) and is not in the Standard output table of platform/README.md")
      endif()
      break()
    endif()
  endforeach()
endforeach()

foreach(p IN LISTS printers)
  if(NOT EXISTS "${ROOT}/${p}")
    list(APPEND problems "${p}: a row of the Standard output table names a file that does not exist")
  elseif(NOT p IN_LIST writers)
    list(APPEND problems "${p}: a row of the Standard output table names a file that does not write to standard output")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Standard output written outside the printers:\n  ${text}\nLibrary code reports through the error log; only the files of the Standard output table of platform/README.md print.")
endif()
