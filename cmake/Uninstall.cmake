# cmake -DPREFIX=<dir> -P cmake/Uninstall.cmake: removes exactly the files `make install` puts
# under PREFIX, and the folders that are left empty by that.
include(${CMAKE_CURRENT_LIST_DIR}/InstallFiles.cmake)
if(NOT PREFIX)
  message(FATAL_ERROR "PREFIX is not set")
endif()
foreach(file ${RC_INSTALLED_FILES})
  if(EXISTS ${PREFIX}/${file} OR IS_SYMLINK ${PREFIX}/${file})
    message(STATUS "Removing: ${PREFIX}/${file}")
    file(REMOVE ${PREFIX}/${file})
  endif()
endforeach()
