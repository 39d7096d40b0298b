# What a Debian user expects beside the program: the man page (built from
# its scdoc source), bash, zsh and fish completion, and `make deb` through
# CPack.

find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)
set(ZORVANTIC_MAN_SOURCE ${CMAKE_SOURCE_DIR}/docs/zorvantic.1.scd)
set(ZORVANTIC_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man1/zorvantic.1)
add_custom_command(
  OUTPUT ${ZORVANTIC_MAN_PAGE} ${ZORVANTIC_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1
  COMMAND ${SCDOC} < ${ZORVANTIC_MAN_SOURCE} > ${ZORVANTIC_MAN_PAGE}
  # -n keeps the build reproducible: no name or time stamp in the archive.
  COMMAND ${GZIP} -9n -c ${ZORVANTIC_MAN_PAGE} > ${ZORVANTIC_MAN_PAGE}.gz
  DEPENDS ${ZORVANTIC_MAN_SOURCE}
  COMMENT "Building the man page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${ZORVANTIC_MAN_PAGE}.gz)
install(FILES ${ZORVANTIC_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Each shell's completion in the directory where that shell's Debian package
# looks for the completions other packages bring.
install(FILES ${CMAKE_SOURCE_DIR}/completion/zorvantic DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/completion/_zorvantic DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${CMAKE_SOURCE_DIR}/completion/zorvantic.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# The package's documentation directory: copyright and changelog, as Debian
# policy wants them.
set(ZORVANTIC_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${ZORVANTIC_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${ZORVANTIC_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${ZORVANTIC_CHANGELOG_GZ})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ZORVANTIC_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The web page (make web builds it; the deb presets name its folder): the
# same program for a browser, installed beside the help files.
set(ZORVANTIC_WEB_PAGE_DIR "" CACHE PATH "A web page built by make web, to install in share/zorvantic/web")
if(ZORVANTIC_WEB_PAGE_DIR)
  # The whole folder make web puts together: the page, its manifest, its
  # service worker and its icons, as web_page.cmake lists them.
  install(DIRECTORY ${ZORVANTIC_WEB_PAGE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvantic/web)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvantic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorvantic maintainers <maintainers@zorvantic.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "body cycles on an emulated PC screen in the terminal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zorvantic computes a person's physical, emotional and intellectual
cycles from the birth date and shows them in the terminal: critical-day
lists, the next triply critical day, a chart, a compatibility test and a
help text, in Russian or (with --language en) in English. Commands write
the same answers as text, CSV, JSON, iCalendar events and PNG pictures.
The same program as a web page is in /usr/share/zorvantic/web.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# remind --notify speaks through notify-send; remind install, through a
# systemd user manager or cron. Neither is needed for the rest.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin, systemd | cron")
# CPack asks dpkg, which names the build machine; a cross build names its
# target (dpkg-shlibdeps then reads DEB_HOST_ARCH, which the Makefile sets).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
