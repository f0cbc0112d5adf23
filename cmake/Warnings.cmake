# Our own targets build with warnings on and without warnings.
function(zerav_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Adds every .cpp under the given folders (relative to the current source dir) to a target.
# A library whose folders are still empty gets an empty source so that it links.
function(zerav_glob_sources target)
  set(all "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  if(NOT all)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(all ${stub})
  endif()
  target_sources(${target} PRIVATE ${all})
endfunction()
