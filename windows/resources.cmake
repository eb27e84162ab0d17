# What Windows shows of calculadora.exe: its icon, drawn from
# calculadora.svg (and calculadora-16.svg, calculadora-24.svg for the
# small sizes) when the program is built; the version resource that
# Properties > Details lists; and the manifest that names the Windows
# versions it is made for. The texts of the zip beside it (among them
# LICENCAS.txt, the notices of the libraries linked into the program), with
# CR LF line ends, go to the build's zip/ folder.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon ${PROJECT_BINARY_DIR}/calculadora.ico)
set(icon_sizes 16 24 32 48 256)
set(icon_pngs)
set(icon_commands)
# 16 and 24 pixels have drawings of their own on the pixel grid, where the
# large one's keys would blur.
set(icon_drawings)
foreach(size IN LISTS icon_sizes)
  set(png ${PROJECT_BINARY_DIR}/icon-${size}.png)
  set(drawing ${CMAKE_CURRENT_LIST_DIR}/calculadora.svg)
  if(size LESS 32)
    set(drawing ${CMAKE_CURRENT_LIST_DIR}/calculadora-${size}.svg)
  endif()
  list(APPEND icon_drawings ${drawing})
  list(APPEND icon_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${drawing})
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
  DEPENDS ${icon_drawings}
  COMMENT "Drawing the icon")

set(manifest ${CMAKE_CURRENT_LIST_DIR}/calculadora.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/calculadora.rc.in ${PROJECT_BINARY_DIR}/calculadora.rc @ONLY)
target_sources(calculadora PRIVATE ${PROJECT_BINARY_DIR}/calculadora.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/calculadora.rc PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")

# UTF-8 with a byte order mark, which every Notepad reads as UTF-8.
string(ASCII 239 187 191 bom)
# Each source, then its name in the zip: the changes in Portuguese, for
# the zip's readers, where the repository's CHANGELOG.md is English.
foreach(text IN ITEMS windows/LEIA-ME.txt:LEIA-ME windows/LICENCAS.txt:LICENCAS LICENSE:LICENSE
                      windows/MUDANCAS.txt:CHANGELOG)
  string(REPLACE ":" ";" text ${text})
  list(GET text 0 source)
  list(GET text 1 name)
  file(READ ${PROJECT_SOURCE_DIR}/${source} content)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/zip/${name}.txt CONTENT "${bom}${content}" @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
endforeach()
