# Reads the tables the build checks keep in READMEs: the rows of the table
# under one "## <heading>" whose first cell is a name in backticks.

# <out>: the rows under "## <heading>" of ${ROOT}/<readme>;
# <out>_FOUND: TRUE when the README has that section;
# <out>_PARTS: for each row, the "### " heading it stands under within the
# section ("-" before the first).
function(readme_rows readme heading out)
  file(STRINGS "${ROOT}/${readme}" lines ENCODING UTF-8)
  set(in FALSE)
  set(has FALSE)
  set(found "")
  set(parts "")
  set(part "-")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      if(line STREQUAL "## ${heading}")
        set(in TRUE)
        set(has TRUE)
      else()
        set(in FALSE)
      endif()
      set(part "-")
    elseif(in AND line MATCHES "^### +(.*[^ ])")
      set(part "${CMAKE_MATCH_1}")
    elseif(in AND line MATCHES "^\\| *`[^`]+` *\\|")
      # A ";" in a cell's text would split the row into list elements, and
      # brackets would keep a list from splitting at all.
      string(REPLACE ";" "," line "${line}")
      string(REPLACE "[" "(" line "${line}")
      string(REPLACE "]" ")" line "${line}")
      list(APPEND found "${line}")
      list(APPEND parts "${part}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
  set(${out}_FOUND ${has} PARENT_SCOPE)
  set(${out}_PARTS "${parts}" PARENT_SCOPE)
endfunction()
