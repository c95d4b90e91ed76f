# The installed package, for the libraries this build configured: the data
# folder, the CMake package Tarvo_Db (imported targets Tarvo::<Name>, one
# component per library) and tarvo-db.pc. Both describe the install relative
# to their own location, so a moved install still works.
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${TARVO_INSTALL_DATADIR})

get_property(tarvo_targets GLOBAL PROPERTY TARVO_INSTALLED_TARGETS)
set(TARVO_PACKAGE_COMPONENTS "")
set(TARVO_PC_LIBS "")
foreach(t IN LISTS tarvo_targets)
  get_target_property(name ${t} EXPORT_NAME)
  list(APPEND TARVO_PACKAGE_COMPONENTS ${name})
  # Dependents before their dependencies, for a static link.
  string(PREPEND TARVO_PC_LIBS " -l${t}")
endforeach()

set(TARVO_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarvo_Db)
install(EXPORT TarvoTargets NAMESPACE Tarvo:: DESTINATION ${TARVO_CMAKE_INSTALL_DIR}
  FILE Tarvo_DbTargets.cmake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/Tarvo_DbConfig.cmake.in
  ${PROJECT_BINARY_DIR}/Tarvo_DbConfig.cmake
  INSTALL_DESTINATION ${TARVO_CMAKE_INSTALL_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/Tarvo_DbConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/Tarvo_DbConfig.cmake ${PROJECT_BINARY_DIR}/Tarvo_DbConfigVersion.cmake
  DESTINATION ${TARVO_CMAKE_INSTALL_DIR})

# pkg-config: the prefix is found from the .pc file's own folder.
set(TARVO_PC_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TARVO_PC_TO_PREFIX /prefix/${TARVO_PC_INSTALL_DIR} /prefix)
string(REGEX REPLACE "/$" "" TARVO_PC_TO_PREFIX "${TARVO_PC_TO_PREFIX}")
set(TARVO_PC_REQUIRES "")
if(TARGET tarvo_gl)
  set(TARVO_PC_REQUIRES "glu")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/tarvo-db.pc.in ${PROJECT_BINARY_DIR}/tarvo-db.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tarvo-db.pc DESTINATION ${TARVO_PC_INSTALL_DIR})
