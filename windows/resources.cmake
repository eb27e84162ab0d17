# What Windows shows of calculadora.exe: its icon, drawn from
# calculadora.svg when the program is built; the version resource that
# Properties > Details lists; and the manifest that names the Windows
# versions it is made for. The texts of the zip beside it, with CR LF line
# ends, go to the build's zip/ folder.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon ${PROJECT_BINARY_DIR}/calculadora.ico)
set(icon_sizes 16 24 32 48 256)
set(icon_pngs)
set(icon_commands)
foreach(size IN LISTS icon_sizes)
  set(png ${PROJECT_BINARY_DIR}/icon-${size}.png)
  list(APPEND icon_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_CURRENT_LIST_DIR}/calculadora.svg)
  # the largest as PNG inside the icon, as Windows takes it; the others as bitmaps
  if(size EQUAL 256)
    list(APPEND icon_pngs -r ${png})
  else()
    list(APPEND icon_pngs ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${icon}
  ${icon_commands}
  COMMAND ${ICOTOOL} -c -o ${icon} ${icon_pngs}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/calculadora.svg
  COMMENT "Drawing the icon")

set(manifest ${CMAKE_CURRENT_LIST_DIR}/calculadora.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/calculadora.rc.in ${PROJECT_BINARY_DIR}/calculadora.rc @ONLY)
target_sources(calculadora PRIVATE ${PROJECT_BINARY_DIR}/calculadora.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/calculadora.rc PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")

# UTF-8 with a byte order mark, which every Notepad reads as UTF-8.
string(ASCII 239 187 191 bom)
foreach(text IN ITEMS windows/LEIA-ME.txt LICENSE CHANGELOG.md)
  get_filename_component(name ${text} NAME_WE)
  file(READ ${PROJECT_SOURCE_DIR}/${text} content)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/zip/${name}.txt CONTENT "${bom}${content}" @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${text})
endforeach()
