# The release's one time, SOURCE_DATE_EPOCH: the Makefile sets it to the
# commit's time unless the packager gave one. The tools that stamp files
# read it from their environment (ld and objcopy in the PE headers, rcc in
# the resources, cmake -E tar and CPack in the archives); the build keeps the
# value it was configured with, for the checks of what it made.
set(PIMBREL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
# A new time must reach the binaries: what links or packs them depends on
# this file, rewritten only when the time changes.
set(PIMBREL_SOURCE_DATE_FILE ${CMAKE_BINARY_DIR}/source-date-epoch.txt)
file(CONFIGURE OUTPUT ${PIMBREL_SOURCE_DATE_FILE} CONTENT "${PIMBREL_SOURCE_DATE_EPOCH}\n")
