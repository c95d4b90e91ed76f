# Reads the tables the build checks keep in READMEs: the rows of the table
# under one "## <heading>" whose first cell is a name in backticks.

# <out>: the rows under "## <heading>" of ${ROOT}/<readme>;
# <out>_FOUND: TRUE when the README has that section.
function(readme_rows readme heading out)
  file(STRINGS "${ROOT}/${readme}" lines)
  set(in FALSE)
  set(has FALSE)
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      if(line STREQUAL "## ${heading}")
        set(in TRUE)
        set(has TRUE)
      else()
        set(in FALSE)
      endif()
    elseif(in AND line MATCHES "^\\| *`[^`]+` *\\|")
      # A ";" in a cell's text would split the row into list elements.
      string(REPLACE ";" "," line "${line}")
      list(APPEND found "${line}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
  set(${out}_FOUND ${has} PARENT_SCOPE)
endfunction()
