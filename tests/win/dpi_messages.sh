# The dial's answers to Windows' DPI messages (DpiMessageTest.cpp), under
# wine on a display of its own, the deployed program's DLLs beside the test.
# Usage: dpi_messages.sh TEST_EXE
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine_start_x 96
run_dir="$E2E_TMP/run"
mkdir -p "$run_dir"
ln -s "$PIMBREL_DIR"/* "$run_dir"/
cp "$1" "$run_dir"/
wine_run "$run_dir/$(basename "$1")"
