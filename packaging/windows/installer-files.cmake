# Run by the build (cmake -P, see installer.cmake) and by the installer tests:
# writes OUT, the NSIS list of the files under DIR that the setup installs
# and records, one `!insertmacro` line each.
#   DIR  the folder to install
#   OUT  the .nsh file; rewritten only when its text changes
get_filename_component(DIR "${DIR}" ABSOLUTE)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${DIR} ${DIR}/*)
list(SORT files)
set(text "; The files the setup installs, listed by installer-files.cmake.\n!macro PIMBREL_FILES _do\n")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  set(outdir "")
  if(folder)
    string(REPLACE "/" "\\" outdir "\\${folder}")
  endif()
  string(REPLACE "/" "\\" path "${file}")
  string(APPEND text "  !insertmacro \${_do} \"${outdir}\" \"${path}\"\n")
endforeach()
string(APPEND text "!macroend\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
