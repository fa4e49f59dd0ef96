# quillory_install_gzipped(SOURCE DESTINATION [COMPONENT name])
# Configures SOURCE with the project's variables (a trailing ".in" is dropped
# from its name) and installs it gzipped into DESTINATION, as Debian wants
# manual pages and changelogs: best compression, and no name or time stamp in
# the gzip header, so that two builds give the same package. COMPONENT goes
# to install().
function(quillory_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  set(configured ${CMAKE_CURRENT_BINARY_DIR}/${name})
  configure_file(${source} ${configured} @ONLY)
  add_custom_command(OUTPUT ${configured}.gz
    COMMAND gzip -9 -n -k -f ${configured}
    DEPENDS ${configured}
    COMMENT "Compressing ${name}"
    VERBATIM)
  # Named apart from its output: Ninja takes a target named like a file in
  # its folder for a second rule making that file.
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${configured}.gz)
  install(FILES ${configured}.gz DESTINATION ${destination} ${ARGN})
endfunction()
