# A service that is not built yet belongs to its owner, under a "Not built yet:"
# comment; a placeholder parked in its caller is easy to forget once the owner
# exists. This check fails on the word callers used for such placeholders.
# Run as: cmake -DSOURCE_DIR=<dir> -P no_stand_ins.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(word "Stand")
string(APPEND word "In")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "${word}")
  if(lines)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    list(APPEND found "${shown}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "Placeholders in their callers (give each to its owner under a \"Not built yet:\" comment):\n  ${listed}")
endif()
