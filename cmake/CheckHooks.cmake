# The hook census: every function-pointer indirection of src/ must have a row
# in the "Hooks" table of src/README.md, and every row must name one found.
# Run with -DROOT=<source dir>; -DLIST=ON prints the census (one hook a line
# with the files that declare it) instead of checking it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadmeTable.cmake)

# While OFF, a src/README.md without a "## Hooks" section passes unchecked;
# ON makes the section required.
set(HOOKS_TABLE_REQUIRED ON)

# What counts as a hook (src/ headers and sources, comments and literals
# stripped; namespace scope is column 0, as the formatter writes it):
# - a namespace-scope variable of function-pointer type: "R (*Name)(...)",
#   an alias of one ("using JfX = R (*)(...)", "typedef R (*JfX)(...)"), a
#   pointer to or an array of one, or a container of one: its name;
# - a function-pointer member (direct, through an alias, or an array of
#   them) of a struct with a namespace-scope instance: "Instance.member".
# Constant tables (const, constexpr) are fixed where they are written and
# are not hooks; nor are parameters, locals and members of structs without a
# global instance.

set(id "[A-Za-z_][A-Za-z0-9_]*")

# One file's text with comments, string and character literals removed,
# brackets and their contents folded to "@" and ";" written as "$" (so the
# text splits into CMake lists safely), starting with a newline.
function(stripped_text file out)
  file(READ "${file}" text)
  string(REPLACE "\\\\" "" text "${text}")
  string(REPLACE "\\\"" "" text "${text}")
  string(REPLACE "\\'" "" text "${text}")
  string(REGEX REPLACE "'[^'\n]'" "0" text "${text}")
  string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  string(REPLACE ";" "$" text "${text}")
  string(REGEX REPLACE "\\[[^]\n]*\\]" "@" text "${text}")
  string(REPLACE "[" "@" text "${text}")
  string(REPLACE "]" "" text "${text}")
  set(${out} "\n${text}" PARENT_SCOPE)
endfunction()

# A function-pointer declarator "(*name)(" or "(*name@)(", the text before it
# free of "(" and "<" (so not a parameter, nor a template argument).
set(fp_decl "^([^(<\n]*)\\([ \t]*\\*[ \t]*(const[ \t]+)?(${id})[ \t]*@*[ \t]*\\)[ \t]*\\(")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
list(SORT sources)

# Pass 1: the function-pointer aliases and the structs' function-pointer
# members (by struct name).
set(aliases "")
set(structs "")
set(n 0)
foreach(f IN LISTS sources)
  stripped_text("${ROOT}/${f}" text)
  set(text_${n} "${text}")
  math(EXPR n "${n} + 1")
  string(REGEX MATCHALL "using[ \t]+${id}[ \t]*=[^=\n$]*\\([ \t]*\\*[ \t]*\\)[ \t]*\\(" found "${text}")
  foreach(a IN LISTS found)
    string(REGEX MATCH "using[ \t]+(${id})" _ "${a}")
    list(APPEND aliases "${CMAKE_MATCH_1}")
  endforeach()
  string(REGEX MATCHALL "typedef[^\n$(]*\\([ \t]*\\*[ \t]*${id}[ \t]*\\)[ \t]*\\(" found "${text}")
  foreach(a IN LISTS found)
    string(REGEX MATCH "\\*[ \t]*(${id})" _ "${a}")
    list(APPEND aliases "${CMAKE_MATCH_1}")
  endforeach()
  # Struct bodies: from "struct Name ... {" at column 0 to the "}" there.
  string(REGEX MATCHALL "\n(struct|class)[ \t]+${id}[^\n{$]*{\n([^}\n][^\n]*\n|\n)*}" found "${text}")
  list(APPEND bodies ${found})
endforeach()
list(REMOVE_DUPLICATES aliases)
list(JOIN aliases "|" alias_alt)

foreach(body IN LISTS bodies)
  string(REGEX MATCH "^\n(struct|class)[ \t]+(${id})" _ "${body}")
  set(name "${CMAKE_MATCH_2}")
  string(REPLACE "\n" ";" lines "${body}")
  set(members "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^  [^ ]")
      continue()  # the struct line, a nested record's lines, the closing brace
    endif()
    string(STRIP "${line}" line)
    if(line MATCHES "${fp_decl}")
      list(APPEND members "${CMAKE_MATCH_3}")
    elseif(alias_alt AND line MATCHES "^(const[ \t]+)?(${alias_alt})[ \t]*(\\*[ \t]*)?(${id})[ \t]*@*[ \t]*(=[^\n]*)?\\$$")
      list(APPEND members "${CMAKE_MATCH_4}")
    endif()
  endforeach()
  if(members)
    list(APPEND structs "${name}")
    list(APPEND members_${name} ${members})
    list(REMOVE_DUPLICATES members_${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES structs)
list(JOIN structs "|" struct_alt)

# Pass 2: the namespace-scope variables (column-0 lines) of those types.
set(hooks "")
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET sources ${i} f)
  string(REGEX MATCHALL "\n[A-Za-z_][^\n]*" lines "${text_${i}}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^(using|typedef|template|return|namespace|struct|class|union|enum|friend|static_assert)[^A-Za-z0-9_]")
      continue()
    endif()
    set(found "")
    set(prefix "")
    if(line MATCHES "${fp_decl}")
      if(NOT CMAKE_MATCH_2)
        set(prefix "${CMAKE_MATCH_1}")
        set(found "${CMAKE_MATCH_3}")
      endif()
    elseif(alias_alt AND line MATCHES "^([^(=]*[^A-Za-z0-9_])?(${alias_alt})[ \t]*(\\*[ \t]*)?(${id})[ \t]*@*[ \t]*(=|\\$|{)")
      set(prefix "${CMAKE_MATCH_1}")
      set(found "${CMAKE_MATCH_4}")
    elseif(alias_alt AND line MATCHES "^([^(=]*)<([^(=]*[<, ])?(${alias_alt})[ \t*]*(,[^(=]*)?>[> \t]*(\\*[ \t]*)?(${id})[ \t]*(=|\\$|{)")
      set(prefix "${CMAKE_MATCH_1}")
      set(found "${CMAKE_MATCH_6}")
    elseif(struct_alt AND line MATCHES "^([^(=]*[^A-Za-z0-9_])?(${struct_alt})[ \t]+(${id})[ \t]*@*[ \t]*(=|\\$|{)")
      set(prefix "${CMAKE_MATCH_1}")
      foreach(m IN LISTS members_${CMAKE_MATCH_2})
        list(APPEND found "${CMAKE_MATCH_3}.${m}")
      endforeach()
    endif()
    if(prefix MATCHES "(^|[^A-Za-z0-9_])(const|constexpr)[ \t]")
      continue()  # a constant table, fixed where it is written
    endif()
    foreach(h IN LISTS found)
      if(NOT h IN_LIST hooks)
        list(APPEND hooks "${h}")
        set(where_${h} "")
      endif()
      if(NOT f IN_LIST where_${h})
        list(APPEND where_${h} "${f}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(SORT hooks)

if(LIST)
  list(LENGTH hooks count)
  set(text "")
  foreach(h IN LISTS hooks)
    list(JOIN where_${h} ", " w)
    string(APPEND text "${h}  ${w}\n")
  endforeach()
  message("${count} hooks in src/:\n${text}")
  return()
endif()

# The Hooks table: the first column of each row, a name in backticks. Its
# rows stand in three parts ("### " headings), each saying why the hook
# stays: an operation not built yet (nothing fills it: its last cell, "filled
# in", is "—"), a host callback, or a design up-call (six cells: its reason
# third, and the file that fills it last).
set(part_not_built "Operations not built yet")
set(part_host "Host callbacks")
set(part_design "Design up-calls")
readme_rows(src/README.md "Hooks" table)
set(rows "")
set(layout "")
foreach(row part IN ZIP_LISTS table table_PARTS)
  string(REGEX MATCH "^\\| *`([^`]+)`" _ "${row}")
  set(h "${CMAKE_MATCH_1}")
  list(APPEND rows "${h}")
  string(REGEX REPLACE "^\\|(.*)\\| *$" "\\1" cells "${row}")
  string(REPLACE "|" ";" cells "${cells}")
  list(TRANSFORM cells STRIP)
  list(LENGTH cells n)
  list(GET cells -1 filled_in)
  if(part STREQUAL part_not_built)
    if(NOT filled_in MATCHES "^—")
      list(APPEND layout "${h}: a row of \"${part_not_built}\" that names where it is filled (${filled_in}): a filled hook is a host callback or a design up-call")
    endif()
  elseif(part STREQUAL part_design)
    set(why "")
    if(n EQUAL 6)
      list(GET cells 2 why)
    endif()
    if(why STREQUAL "")
      list(APPEND layout "${h}: a design up-call without its reason (the third of its six cells)")
    elseif(filled_in STREQUAL "" OR filled_in MATCHES "^—")
      list(APPEND layout "${h}: a design up-call that names no file filling it")
    endif()
  elseif(NOT part STREQUAL part_host)
    list(APPEND layout "${h}: a row of the Hooks table outside its three parts (### ${part_not_built}, ### ${part_host}, ### ${part_design})")
  endif()
endforeach()

if(NOT table_FOUND)
  if(HOOKS_TABLE_REQUIRED)
    message(FATAL_ERROR "src/README.md has no \"## Hooks\" section: the census (cmake -DROOT=. -DLIST=ON -P cmake/CheckHooks.cmake) prints the hooks it must list.")
  endif()
  message(STATUS "src/README.md has no \"## Hooks\" section yet: the hook census is not checked")
  return()
endif()

set(problems ${layout})
foreach(h IN LISTS hooks)
  if(NOT h IN_LIST rows)
    list(JOIN where_${h} ", " w)
    list(APPEND problems "${h} (${w}): a hook with no row in the Hooks table")
  endif()
endforeach()
foreach(r IN LISTS rows)
  if(NOT r IN_LIST hooks)
    list(APPEND problems "${r}: a row of the Hooks table that names no hook found in src/")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Hook census of src/ broken:\n  ${text}\nThe table is the Hooks section of src/README.md; a hook of a folder that may call its target directly becomes a direct call.")
endif()
