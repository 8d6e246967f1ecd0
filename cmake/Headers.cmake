# Each library of src/ publishes its own folder and nothing else: the build
# tree holds include/<folder>/<folder>, a link to src/<folder>, and the
# library exports include/<folder>. So "core/Clock.h" is found by whoever
# links pimbrel_core, and "dial/DialWindow.h" only by whoever links
# pimbrel_dial; an include across the layers fails to compile.
set(PIMBREL_HEADERS_DIR ${CMAKE_BINARY_DIR}/include)

# pimbrel_headers_of(folder out): the include folder that publishes src/<folder>.
function(pimbrel_headers_of folder out)
  set(dir ${PIMBREL_HEADERS_DIR}/${folder})
  if(NOT IS_SYMLINK ${dir}/${folder})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${dir}/${folder} RESULT linked SYMBOLIC)
    # Windows without the right to make links: build, just without the fence.
    if(NOT linked EQUAL 0)
      set(dir ${PROJECT_SOURCE_DIR}/src)
    endif()
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# pimbrel_public_headers(target folder): `target` publishes src/<folder>.
function(pimbrel_public_headers target folder)
  pimbrel_headers_of(${folder} dir)
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
