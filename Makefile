# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

# Every build takes its time stamps from the commit, so that the same commit
# builds to the same bytes; a packager's own SOURCE_DATE_EPOCH wins.
ifndef SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH := $(shell git -C $(CURDIR) log -1 --format=%ct 2>/dev/null)
endif
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps configure build run test test-kde soak lint sanitize-build test-sanitize bench package fuzz clean windows \
	release reproducible

all: build

deps:
	@scripts/install-deps.sh

# Each target installs the packages it uses, its group of install-deps.sh:
# `make run` only what builds and runs the program. `make test` installs
# them all itself, the test tools while the Linux tree builds, and passes
# DEPS= to the targets it runs.
DEPS ?= deps
need = $(if $(DEPS),deps-$(1))
# Not phony: a phony target takes no pattern rule.
deps-%:
	@scripts/install-deps.sh --$*

# Every tree is configured by its preset in CMakePresets.json, which holds
# what they share: warnings as errors, and unity builds, which compile each
# target's sources together in about half the time, since the tests of one
# program share most of their headers and templates. A new tree gets Ninja;
# one made before keeps its generator.
preset = cmake --preset $(1) -B $(2) $(if $(wildcard $(2)/CMakeCache.txt),,-G Ninja)

# The Linux tree is Release at -O2, as Debian builds (CMake's -O3 only adds
# GCC 12's false array-bounds warnings); `make run BUILD_TYPE=RelWithDebInfo`
# for a program with debug information.
configure: $(call need,build)
	@$(call preset,linux,$(BUILD)) $(if $(BUILD_TYPE),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE)) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: $(call need,run) configure
	@cmake --build $(BUILD) -j $(JOBS) --target pimbrel
	$(BUILD)/pimbrel

# The Linux tree builds while the test tools install; its tests run while
# the Windows and sanitizer trees build beside them; then the Windows tests
# under wine and the sanitizer tests.
test:
	@JOBS=$(JOBS) BUILD=$(BUILD) scripts/run-tests.sh

# The end-to-end, desktop and Windows tests N times in a row on a busy
# machine, and a table of their failures: `make soak N=20`; with CORES=2,
# all of it on two cores, as on a 2-core CI machine.
N ?= 10
soak: $(DEPS)
	@N=$(N) JOBS=$(JOBS) BUILD=$(BUILD) CORES=$(CORES) scripts/soak.sh

# The desktop test of `make test` on Plasma (plasmashell on KWin) instead of
# GNOME Shell; not part of `make test`, as its packages take about 760 MB.
test-kde: $(call need,rest) configure
	@scripts/install-deps.sh --kde
	@cmake --build $(BUILD) -j $(JOBS) --target pimbrel
	PIMBREL_BIN=$(abspath $(BUILD))/pimbrel E2E_LIB=$(CURDIR)/tests/e2e/lib.sh bash tests/e2e/desktop.sh kde

# Cross build for 64-bit Windows: build-win/Pimbrel/ and its zip.
windows: $(call need,windows)
	@JOBS=$(JOBS) scripts/build-windows.sh

# The release's files and their SHA256SUMS, in release/.
release: $(DEPS)
	@JOBS=$(JOBS) scripts/release.sh

# The release built twice from the last commit, in two fresh clones, and
# compared byte for byte; not part of `make test`.
reproducible: $(DEPS)
	@JOBS=$(JOBS) scripts/reproducible.sh

# The Debian package, pimbrel_<version>_<arch>.deb, into this folder.
package: $(call need,package) build
	@rm -rf $(BUILD)/package
	@cd $(BUILD) && cpack -G DEB -B package >/dev/null
	cp $(BUILD)/package/pimbrel_*.deb .

# The unit and widget tests under ASan and UBSan, the Qt-free ones under
# TSan, each in a build folder of its own holding only the tests. -O0 builds
# twice as fast as -O1 and these tests are short; line tables (-g1) are all a
# sanitizer's report needs, at half the cost of full debug information.
# The ASan tree compiles each target as one unit, which covers every library
# and test: two sources that cannot share a unit fail there at once.
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
sanitize-build: $(call need,build)
	@$(call preset,asan,$(ASAN_BUILD)) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target unit_tests widget_tests
	@$(call preset,tsan,$(TSAN_BUILD)) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target unit_tests

test-sanitize: sanitize-build
	cd $(ASAN_BUILD) && ctest --output-on-failure -j 2 -L "unit|widget"
	cd $(TSAN_BUILD) && ctest --output-on-failure -j 2 -L unit

# clang-tidy (.clang-tidy) over src/ and tests/, as the Linux tree and the
# Windows cross tree compile them, each in a tree of its own without
# precompiled headers, which clang cannot read from GCC (scripts/lint.sh).
# Not part of `make test`: it takes about 5 minutes on 2 cores.
LINT_BUILD ?= build-lint
LINT_WIN_BUILD ?= build-lint-win
lint: $(call need,lint)
	@JOBS=$(JOBS) LINT_BUILD=$(LINT_BUILD) LINT_WIN_BUILD=$(LINT_WIN_BUILD) scripts/lint.sh

bench: build
	$(BUILD)/bench/pimbrel_bench
	$(BUILD)/bench/pimbrel_memory_bench
	$(BUILD)/bench/pimbrel_slow_disk_bench

# The settings fuzz target under libFuzzer with ASan and UBSan (clang), for
# FUZZ_TIME seconds in FUZZ_JOBS processes: `make fuzz FUZZ_TIME=600 FUZZ_JOBS=2`.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_JOBS ?= 1
fuzz: $(call need,fuzz)
	@$(call preset,fuzz,$(FUZZ_BUILD)) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target settings_fuzzer
	FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz.sh $(FUZZ_BUILD)/tests/fuzz/settings_fuzzer $(FUZZ_TIME) $(FUZZ_BUILD)/fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(LINT_BUILD) $(LINT_WIN_BUILD)
