# A thin layer over the CMake presets.
#   make          build build/vlnoskop (the debug build with the tests)
#   make run      install what building and running the program needs (only
#                 that), build the optimised program alone in build-release/,
#                 start it
#   make test     install everything the tests use, build the debug, sanitizer,
#                 web and fuzzer folders side by side, then run the whole
#                 suite, again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer, the web page's tests, and the
#                 fuzzers side by side: the whole program for a minute, each
#                 fuzz target of the parsers for FUZZ_TARGET_TEST_SECONDS, the
#                 encoders on their seeds; each phase's output shown whole as
#                 it ends, and any failure fails
#   make fuzz     a longer run of every fuzzer, side by side, for the developer
#                 (FUZZ_SECONDS, 600, each)
#   make install, make uninstall, make deb, make deb-check   the release build
#   make format, make format-check           clang-format over the C++ sources
#   make web      the web edition (emscripten) as a static folder, build-web/site/
#   make web-run  build it and serve it on http://127.0.0.1:$(WEB_PORT)/
# Only run and test install packages (scripts/install-deps). Every other
# target builds with what the machine has and, when a library or a tool is
# missing, says which Debian package to install.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps deps-run run test test-all test-debug test-asan test-fuzz test-web asan-build \
        fuzz-build release bench fuzz web web-run web-bench install uninstall deb deb-check format \
        format-check clean

all: build

deps:
	@bash scripts/install-deps

deps-run:
	@bash scripts/install-deps run

# $(call need,COMMAND,PACKAGE): stop with the Debian package to install when
# COMMAND is not on the PATH.
need = @command -v $(1) >/dev/null 2>&1 || \
  { echo "make: $(1) is missing: install the Debian package $(2) (sudo apt-get install $(2))" >&2; exit 1; }

# A build folder copied or moved here from another place (its CMakeCache.txt
# names other folders) would stop CMake: $(call forget-elsewhere,DIR) notices
# it and empties it, so that it is configured and built anew. Only what the
# build made goes; a fuzzer's corpus and findings and the list of installed
# files stay.
forget-elsewhere = if [ -f $(1)/CMakeCache.txt ] && \
  ! { [ "$$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' $(1)/CMakeCache.txt)" -ef . ] && \
      [ "$$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' $(1)/CMakeCache.txt)" -ef $(1) ]; }; then \
  echo "make: $(1) was configured in another folder: building it anew"; \
  find $(1) -mindepth 1 -maxdepth 1 ! -name 'corpus*' ! -name artifacts ! -name 'installed_*.txt' \
    -exec rm -rf {} +; fi

# $(call configure,PRESET,DIR): the configure step prints only its warnings
# and errors (a missing package among them), not its progress lines.
configure = @$(call forget-elsewhere,$(2)); cmake --preset $(1) --log-level=WARNING

# Under make -j (make test builds its folders side by side) each build takes
# its jobs from the make's own, shared; alone it takes JOBS.
build-jobs = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))

build:
	$(call need,cmake,cmake)
	$(call need,g++,g++)
	$(call configure,debug,build)
	+cmake --build --preset debug $(build-jobs)
	$(call phase-done,the debug build)

# The optimised program alone (the release preset, no tests), configured
# only the first time (a build reconfigures itself when a CMakeLists.txt
# changes or a source file comes or goes), so that a run with nothing to
# build prints nothing. Quitting with menu item C ends the program with
# status 1: that is the normal end here. Any other status is passed on as a
# failure.
run: deps-run
	$(call need,cmake,cmake)
	$(call need,g++,g++)
	@$(call forget-elsewhere,build-release)
	@[ -f build-release/CMakeCache.txt ] || cmake --preset release --log-level=WARNING >/dev/null
	+@cmake --build --preset release $(build-jobs) --target vlnoskop
	@./build-release/vlnoskop; status=$$?; [ $$status -eq 1 ] || exit $$status

# The whole suite: everything installed first, then the phases under one
# make -j, so that the four builds share the machine and each phase starts
# as soon as its build is done; each phase's output comes whole when it
# ends (--output-sync), and the first failure fails make test.
test: deps
	@echo "make test: the debug, sanitizer, web and fuzzer builds side by side, then their tests; each phase's output comes whole as it ends"
	@VLNOSKOP_TEST_START=$$(date +%s) \
	  $(MAKE) $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS)) --output-sync=recurse test-all

# $(call phase-done,PHASE): in make test, when the phase ended (seconds
# since the builds began).
phase-done = @[ -z "$${VLNOSKOP_TEST_START:-}" ] || \
  echo "make test: $(1) done, $$(( $$(date +%s) - VLNOSKOP_TEST_START )) s after the start"

test-all: test-debug test-asan test-web test-fuzz
	@echo "make test: every phase passed"
	$(call phase-done,test)

# The unit tests run once: a failure is a fault, never retried. The
# end-to-end tests drive the real binary in tmux, which on a loaded machine
# can miss a moment of the screen: a failed one runs once more.
test-debug: build
	ctest --preset debug -LE e2e
	ctest --preset debug-e2e
	$(call phase-done,test-debug)

asan-build:
	$(call configure,asan,build-asan)
	+cmake --build --preset asan $(build-jobs)
	$(call phase-done,the sanitizer build)

test-asan: asan-build
	ctest --preset asan -LE e2e
	ctest --preset asan-e2e
	$(call phase-done,test-asan)

# The web edition: WebAssembly from the same sources, the page around it.
WEB_PORT ?= 8080

web:
	$(call need,cmake,cmake)
	$(call need,emcc,emscripten)
	$(call configure,web,build-web)
	+cmake --build --preset web $(build-jobs)
	$(call phase-done,the web build)

web-run: web
	$(call need,python3,python3)
	@echo "VLNOSKOP: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends the server)"
	python3 -m http.server --bind 127.0.0.1 --directory build-web/site $(WEB_PORT)

# The page in Debian's Chromium, driven from Node; the native binary of the
# debug build writes the results files that the page's must equal.
test-web: build web
	$(call need,npm,npm)
	$(call need,chromium,chromium)
	cd tests/web && npm ci --no-audit --no-fund --silent
	node --test --test-reporter=spec tests/web/*.test.mjs
	$(call phase-done,test-web)

# Size of the site, time to the painted menu, the search walk in
# WebAssembly against the native one (never a test: figures only).
web-bench: web
	$(call configure,bench,build-bench)
	+cmake --build --preset bench $(build-jobs)
	$(call need,npm,npm)
	cd tests/web && npm ci --no-audit --no-fund --silent
	node bench/web/bench.mjs

# The fuzzers: libFuzzer with AddressSanitizer, UndefinedBehaviorSanitizer
# and leak checks, in build-fuzz/, run side by side by scripts/run-fuzzers.
# fuzz_session drives the whole program on the scripted console; each other
# target takes one pure parser or encoder (its seeds in
# fuzz/target_seeds/TARGET, written by fuzz/make_target_seeds.py). Every run
# works on a copy of the seeds, so that they stay small: make fuzz keeps its
# corpora in build-fuzz/corpus[-TARGET] from one run to the next, make
# test-fuzz starts from the seeds every time. A crash, a leak or an input
# that runs longer than FUZZ_TIMEOUT seconds fails the run; the input is kept
# in build-fuzz/artifacts/ (replay it with build-fuzz/fuzz/TARGET FILE).
# FUZZ_JOBS=N runs make fuzz's fuzz_session in N processes.
# In make test the encoders, whose every run draws a whole chart (tens of
# runs a second), replay their seeds only; make fuzz gives them their time.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
FUZZ_TEST_SECONDS ?= 60
FUZZ_TARGET_TEST_SECONDS ?= 15
FUZZ_TIMEOUT ?= 30
export FUZZ_JOBS FUZZ_TIMEOUT
FUZZ_PARSERS = fuzz_key_decoder fuzz_utf8_assembler fuzz_input_decoder fuzz_probe_parser \
  fuzz_command_line
FUZZ_ENCODERS = fuzz_sixel_encoder fuzz_kitty_encoder fuzz_cell_encoder
# The whole program again, with its results files on the real disk in a
# temporary folder and the disk's own faults (its seeds from
# fuzz/make_seeds.py).
FUZZ_DISK = fuzz_session_disk

fuzz-build:
	$(call need,cmake,cmake)
	$(call need,clang++,clang)
	$(call configure,fuzz,build-fuzz)
	+cmake --build --preset fuzz $(build-jobs) --target fuzz_session fuzz_targets
	$(call phase-done,the fuzzer build)

fuzz: fuzz-build
	bash scripts/run-fuzzers build-fuzz/corpus \
	  $(foreach t,fuzz_session $(FUZZ_DISK) $(FUZZ_PARSERS) $(FUZZ_ENCODERS),$(t):$(FUZZ_SECONDS))

test-fuzz: fuzz-build
	rm -rf build-fuzz/test-corpus build-fuzz/test-corpus-*
	FUZZ_JOBS=1 bash scripts/run-fuzzers build-fuzz/test-corpus fuzz_session:$(FUZZ_TEST_SECONDS) \
	  $(foreach t,$(FUZZ_DISK) $(FUZZ_PARSERS),$(t):$(FUZZ_TARGET_TEST_SECONDS)) \
	  $(foreach t,$(FUZZ_ENCODERS),$(t):0)
	$(call phase-done,test-fuzz)

# What make install and make deb ship: optimised, hardened, without the tests
# and the benchmarks (so without GoogleTest and Google Benchmark), and with
# warnings left as warnings, so that a newer compiler does not stop the build.
# WERROR=ON makes warnings errors here too (CI).
release:
	$(call need,cmake,cmake)
	$(call need,g++,g++)
	$(call configure,release,build-release) $(if $(WERROR),-DVLNOSKOP_WERROR=$(WERROR))
	+cmake --build --preset release $(build-jobs)

# Benchmarks on an optimised build: medians of several runs.
bench:
	$(call need,cmake,cmake)
	$(call configure,bench,build-bench)
	+cmake --build --preset bench $(build-jobs)
	./build-bench/bench/vlnoskop_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./build-bench/bench/terminal_figures ./build-bench/vlnoskop
	./build-bench/bench/cli_figures ./build-bench/vlnoskop

PREFIX ?= /usr/local
# The build that install and uninstall take: the release build, built first.
# The tests install their own, already built (INSTALL_FROM=build).
INSTALL_FROM ?= build-release

# The program is installed stripped (cmake --install --strip, through the
# same wrapper as the package's: symbols, debug info and the compilers'
# notes go), as Debian's own install -s installs programs.
# Every install adds the files it put in place, DESTDIR included, to
# $(INSTALL_FROM)/installed_files.txt. Not install_manifest.txt itself: it
# leaves DESTDIR out, and cpack (make deb) installs through the same rules
# and leaves /usr paths in it, which uninstall would then delete from under
# the installed package.
# The folders that the install is about to create (those that do not exist
# yet, PREFIX itself and those above it included) go to
# $(INSTALL_FROM)/installed_dirs.txt, so that uninstall removes them again
# once they are empty, and never a folder that was there before. A first
# install into a scratch folder tells which folders the files go to.
install: $(if $(filter build-release,$(INSTALL_FROM)),release)
	@stage='$(abspath $(INSTALL_FROM))/install-stage'; rm -rf "$$stage"; \
	DESTDIR="$$stage" cmake --install $(INSTALL_FROM) --prefix $(PREFIX) >/dev/null && \
	rm -rf "$$stage" && \
	while IFS= read -r file; do \
	  dir=$$(dirname "$(DESTDIR)$$file"); \
	  while [ ! -d "$$dir" ]; do printf '%s\n' "$$dir"; dir=$$(dirname "$$dir"); done; \
	done < $(INSTALL_FROM)/install_manifest.txt | \
	  sort -u -o $(INSTALL_FROM)/installed_dirs.txt - $(wildcard $(INSTALL_FROM)/installed_dirs.txt)
	cmake --install $(INSTALL_FROM) --prefix $(PREFIX) --strip
	sed 's|^|$(DESTDIR)|' $(INSTALL_FROM)/install_manifest.txt | \
	  sort -u -o $(INSTALL_FROM)/installed_files.txt - $(wildcard $(INSTALL_FROM)/installed_files.txt)

# Removes what install put in $(DESTDIR)$(PREFIX) (the same PREFIX and
# DESTDIR as for install), then the folders that install created, deepest
# first, where they are empty: those below PREFIX, and PREFIX and the
# folders above it where install made them.
uninstall:
	@list=$(INSTALL_FROM)/installed_files.txt; dirs=$(INSTALL_FROM)/installed_dirs.txt; \
	root='$(DESTDIR)$(patsubst %/,%,$(PREFIX))'; \
	here=$$(awk -v r="$$root/" 'index($$0, r) == 1' "$$list" 2>/dev/null); \
	[ -n "$$here" ] || { echo "uninstall: nothing installed in $$root/ from this tree"; exit 1; }; \
	printf '%s\n' "$$here" | xargs -d '\n' rm -fv; \
	mine='index($$0, r "/") == 1 || $$0 == r || index(r, $$0 "/") == 1'; \
	awk -v r="$$root" "$$mine" "$$dirs" 2>/dev/null | sort -r | \
	  while IFS= read -r dir; do \
	    if [ -d "$$dir" ] && [ -z "$$(ls -A "$$dir")" ]; then rmdir -v "$$dir"; fi; \
	  done; \
	awk -v r="$$root/" 'index($$0, r) != 1' "$$list" >"$$list.rest" && mv "$$list.rest" "$$list"; \
	if [ -f "$$dirs" ]; then \
	  awk -v r="$$root" "!($$mine)" "$$dirs" >"$$dirs.rest" && mv "$$dirs.rest" "$$dirs"; \
	fi

# The package's dependencies come from dpkg-shlibdeps (dpkg-dev).
deb: release
	$(call need,dpkg-shlibdeps,dpkg-dev)
	cd build-release && cpack -G DEB
	cp build-release/vlnoskop_*.deb .

# lintian on the package: every tag shown, down to the pedantic ones; an
# error or a warning fails.
deb-check: deb
	$(call need,lintian,lintian)
	lintian --info --display-info --pedantic --fail-on error,warning build-release/vlnoskop_*.deb

# clang-format over the tracked C++ sources (every .cpp and .h in git, or in
# the source folders outside a git checkout); format-check changes nothing
# and fails when a file is not formatted.
FORMAT_SOURCES = $(or $(shell git ls-files -- '*.cpp' '*.h' 2>/dev/null), \
                      $(shell find src tests bench fuzz tools -name '*.cpp' -o -name '*.h'))

format:
	$(call need,clang-format,clang-format)
	clang-format -i $(FORMAT_SOURCES)

format-check:
	$(call need,clang-format,clang-format)
	@bad=$$(for f in $(FORMAT_SOURCES); do \
	  clang-format --dry-run --Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done); \
	[ -z "$$bad" ] || { echo "format-check: not formatted as .clang-format says (make format fixes them):"; \
	                    printf '  %s\n' $$bad; exit 1; }

clean:
	rm -rf build build-release build-bench build-asan build-fuzz build-web
