# Read by cpack before it packs: the .deb is made only from the build that
# scripts/build_package.sh configures. A build for another prefix would put the
# report module outside the multiarch library folder (with an ldconfig call in
# the package's scripts), and only a Release build is hardened.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_KRONVAKT_INSTALL_PREFIX STREQUAL "/usr" OR NOT CPACK_KRONVAKT_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "The .deb is built from a Release build for /usr; this build is "
      "'${CPACK_KRONVAKT_BUILD_TYPE}' for '${CPACK_KRONVAKT_INSTALL_PREFIX}'. "
      "Build the package with scripts/build_package.sh.")
  endif()
endif()
