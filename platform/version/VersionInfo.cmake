# The program's version-information block: a description configured with the
# project version, compiled to the Windows binary layout by
# quillory-versionblock and linked into the ELF section ".quillory_version".

configure_file(${PROJECT_SOURCE_DIR}/resources/version/Quillory.version.in
  ${PROJECT_BINARY_DIR}/version/Quillory.version @ONLY)

# quillory_embed_version_info(TARGET [DESCRIPTION file])
# Embeds the block of DESCRIPTION (the program's own by default) in TARGET.
function(quillory_embed_version_info target)
  cmake_parse_arguments(V "" "DESCRIPTION" "" ${ARGN})
  if(NOT V_DESCRIPTION)
    set(V_DESCRIPTION ${PROJECT_BINARY_DIR}/version/Quillory.version)
  endif()
  set(block ${CMAKE_CURRENT_BINARY_DIR}/${target}.versionblock)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_versionblock.cpp)
  add_custom_command(OUTPUT ${block}
    COMMAND quillory-versionblock ${V_DESCRIPTION} ${block}
    DEPENDS quillory-versionblock ${V_DESCRIPTION}
    COMMENT "Version information of ${target}"
    VERBATIM)
  file(CONFIGURE OUTPUT ${source} CONTENT
"// Generated: links the version-information block of ${target} into its section.
asm(\".pushsection .quillory_version,\\\"a\\\",%progbits\\n\"
    \".balign 4\\n\"
    \".incbin \\\"${block}\\\"\\n\"
    \".popsection\\n\");
")
  target_sources(${target} PRIVATE ${source} ${block})
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${block})
endfunction()
