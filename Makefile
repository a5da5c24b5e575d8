# A thin layer over the CMake presets.
#   make          build build/vlnoskop
#   make run      install what is missing, build, start the program
#   make test     install what is missing, build, run the whole suite, then again
#                 under AddressSanitizer and UndefinedBehaviorSanitizer, then the
#                 fuzzers: the whole program for a minute, each fuzz target of
#                 the terminal layer for FUZZ_TARGET_TEST_SECONDS
#   make fuzz     a longer run of every fuzzer for the developer (FUZZ_SECONDS,
#                 600, each)
#   make install, make uninstall, make deb, make deb-check   the release build
#   make format, make format-check           clang-format over the C++ sources
#   make web      the web edition (emscripten) as a static folder, build-web/site/
#   make web-run  build it and serve it on http://127.0.0.1:$(WEB_PORT)/
# Only run and test install packages (scripts/install-deps). Every other
# target builds with what the machine has and, when a library or a tool is
# missing, says which Debian package to install.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps run test test-debug test-asan test-fuzz test-web fuzz-build release bench fuzz \
        web web-run web-bench install uninstall deb deb-check format format-check clean

all: build

deps:
	@bash scripts/install-deps

# $(call need,COMMAND,PACKAGE): stop with the Debian package to install when
# COMMAND is not on the PATH.
need = @command -v $(1) >/dev/null 2>&1 || \
  { echo "make: $(1) is missing: install the Debian package $(2) (sudo apt-get install $(2))" >&2; exit 1; }

# The configure step prints only its warnings and errors (a missing package
# among them), not its progress lines.
configure = cmake --preset $(1) --log-level=WARNING

build:
	$(call need,cmake,cmake)
	$(call need,g++,g++)
	$(call configure,debug)
	cmake --build --preset debug -j $(JOBS)

# Quitting with menu item C ends the program with status 1: that is the
# normal end here. Any other status is passed on as a failure.
run: deps build
	@./build/vlnoskop; status=$$?; [ $$status -eq 1 ] || exit $$status

# The unit tests run once: a failure is a fault, never retried. The
# end-to-end tests drive the real binary in tmux, which on a loaded machine
# can miss a moment of the screen: a failed one runs once more.
test-debug: build
	ctest --preset debug -LE e2e
	ctest --preset debug-e2e

test-asan:
	$(call configure,asan)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -LE e2e
	ctest --preset asan-e2e

test: deps
	$(MAKE) test-debug
	$(MAKE) test-asan
	$(MAKE) test-web
	$(MAKE) test-fuzz

# The web edition: WebAssembly from the same sources, the page around it.
WEB_PORT ?= 8080

web:
	$(call need,cmake,cmake)
	$(call need,emcc,emscripten)
	$(call configure,web)
	cmake --build --preset web -j $(JOBS)

web-run: web
	@echo "VLNOSKOP: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends the server)"
	python3 -m http.server --bind 127.0.0.1 --directory build-web/site $(WEB_PORT)

# The page in Debian's Chromium, driven from Node; the native binary of the
# debug build writes the results files that the page's must equal.
test-web: build web
	$(call need,npm,npm)
	$(call need,chromium,chromium)
	cd tests/web && npm ci --no-audit --no-fund --silent
	node --test --test-reporter=spec tests/web/*.test.mjs

# Size of the site, time to the painted menu, the search walk in
# WebAssembly against the native one (never a test: figures only).
web-bench: web
	$(call configure,bench)
	cmake --build --preset bench -j $(JOBS)
	$(call need,npm,npm)
	cd tests/web && npm ci --no-audit --no-fund --silent
	node bench/web/bench.mjs

# The whole-program fuzzer: libFuzzer on the scripted console, with
# AddressSanitizer, UndefinedBehaviorSanitizer and leak checks, in build-fuzz/.
# Both runs work on a copy of the seeds, so that fuzz/seeds stays small: make
# fuzz keeps its corpus in build-fuzz/corpus from one run to the next, make
# test-fuzz starts from the seeds every time. A crash, a leak or an input that
# runs longer than FUZZ_TIMEOUT seconds fails the run; the input is kept in
# build-fuzz/artifacts/ (replay it with build-fuzz/fuzz/fuzz_session FILE).
# FUZZ_JOBS=N runs make fuzz in N processes.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
FUZZ_TEST_SECONDS ?= 60
FUZZ_TIMEOUT ?= 30
FUZZ_FLAGS = -dict=fuzz/keys.dict -max_len=4096 -timeout=$(FUZZ_TIMEOUT) \
             -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1

fuzz-build:
	$(call need,cmake,cmake)
	$(call need,clang++,clang)
	$(call configure,fuzz)
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_session fuzz_targets

# The terminal layer's fuzz targets: one pure parser or encoder each, with
# seeds in fuzz/target_seeds/TARGET (written by fuzz/make_target_seeds.py).
# As for the whole program, make fuzz keeps each corpus in
# build-fuzz/corpus-TARGET, make test-fuzz starts from the seeds; a finding
# is kept as build-fuzz/artifacts/TARGET-crash-... (replay it with
# build-fuzz/fuzz/TARGET FILE).
FUZZ_TARGETS = fuzz_key_decoder fuzz_utf8_assembler fuzz_probe_parser \
               fuzz_sixel_encoder fuzz_kitty_encoder fuzz_cell_encoder \
               fuzz_command_line
FUZZ_TARGET_TEST_SECONDS ?= 15
FUZZ_TARGET_FLAGS = -max_len=4096 -timeout=$(FUZZ_TIMEOUT) -print_final_stats=1

# run-target TARGET SECONDS CORPUS
define run-target
build-fuzz/fuzz/$(1) $(FUZZ_TARGET_FLAGS) -artifact_prefix=build-fuzz/artifacts/$(1)- \
  -max_total_time=$(2) $(3) fuzz/target_seeds/$(1)
endef

fuzz: fuzz-build
	mkdir -p build-fuzz/corpus build-fuzz/artifacts
	cp fuzz/seeds/* build-fuzz/corpus/
	build-fuzz/fuzz/fuzz_session $(FUZZ_FLAGS) $(if $(filter-out 1,$(FUZZ_JOBS)),-fork=$(FUZZ_JOBS)) \
	  -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus
	$(foreach t,$(FUZZ_TARGETS),mkdir -p build-fuzz/corpus-$(t) && \
	  $(call run-target,$(t),$(FUZZ_SECONDS),build-fuzz/corpus-$(t)) &&) true

test-fuzz: fuzz-build
	rm -rf build-fuzz/test-corpus
	mkdir -p build-fuzz/test-corpus build-fuzz/artifacts
	cp fuzz/seeds/* build-fuzz/test-corpus/
	build-fuzz/fuzz/fuzz_session $(FUZZ_FLAGS) -max_total_time=$(FUZZ_TEST_SECONDS) build-fuzz/test-corpus
	$(foreach t,$(FUZZ_TARGETS),rm -rf build-fuzz/test-corpus-$(t) && mkdir -p build-fuzz/test-corpus-$(t) && \
	  $(call run-target,$(t),$(FUZZ_TARGET_TEST_SECONDS),build-fuzz/test-corpus-$(t)) &&) true

# What make install and make deb ship: optimised, hardened, without the tests
# and the benchmarks (so without GoogleTest and Google Benchmark), and with
# warnings left as warnings, so that a newer compiler does not stop the build.
# WERROR=ON makes warnings errors here too (CI).
release:
	$(call need,cmake,cmake)
	$(call need,g++,g++)
	$(call configure,release) $(if $(WERROR),-DVLNOSKOP_WERROR=$(WERROR))
	cmake --build --preset release -j $(JOBS)

# Benchmarks on an optimised build: medians of several runs.
bench:
	$(call need,cmake,cmake)
	$(call configure,bench)
	cmake --build --preset bench -j $(JOBS)
	./build-bench/bench/vlnoskop_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./build-bench/bench/terminal_figures ./build-bench/vlnoskop
	./build-bench/bench/cli_figures ./build-bench/vlnoskop

PREFIX ?= /usr/local

# Every install adds the files it put in place, DESTDIR included, to
# build-release/installed_files.txt. Not install_manifest.txt itself: it
# leaves DESTDIR out, and cpack (make deb) installs through the same rules
# and leaves /usr paths in it, which uninstall would then delete from under
# the installed package.
# The folders below PREFIX that the install is about to create (those that do
# not exist yet) go to build-release/installed_dirs.txt, so that uninstall
# removes them again once they are empty, and never a folder that was there
# before. A first install into a scratch folder tells which folders the files
# go to.
install: release
	@stage=build-release/install-stage; rm -rf "$$stage"; \
	DESTDIR="$(CURDIR)/$$stage" cmake --install build-release --prefix $(PREFIX) >/dev/null && \
	rm -rf "$$stage" && \
	root='$(patsubst %/,%,$(PREFIX))'; \
	while IFS= read -r file; do \
	  dir=$$(dirname "$$file"); \
	  while case "$$dir" in "$$root"/*) true;; *) false;; esac; do \
	    [ -d "$(DESTDIR)$$dir" ] || printf '%s\n' "$(DESTDIR)$$dir"; \
	    dir=$$(dirname "$$dir"); \
	  done; \
	done < build-release/install_manifest.txt | \
	  sort -u -o build-release/installed_dirs.txt - $(wildcard build-release/installed_dirs.txt)
	cmake --install build-release --prefix $(PREFIX)
	sed 's|^|$(DESTDIR)|' build-release/install_manifest.txt | \
	  sort -u -o build-release/installed_files.txt - $(wildcard build-release/installed_files.txt)

# Removes what install put in $(DESTDIR)$(PREFIX) (the same PREFIX and
# DESTDIR as for install), then the folders that install created, deepest
# first, where they are empty.
uninstall:
	@list=build-release/installed_files.txt; dirs=build-release/installed_dirs.txt; \
	root='$(DESTDIR)$(patsubst %/,%,$(PREFIX))/'; \
	here=$$(awk -v r="$$root" 'index($$0, r) == 1' "$$list" 2>/dev/null); \
	[ -n "$$here" ] || { echo "uninstall: nothing installed in $$root from this tree"; exit 1; }; \
	printf '%s\n' "$$here" | xargs -d '\n' rm -fv; \
	awk -v r="$$root" 'index($$0, r) == 1' "$$dirs" 2>/dev/null | sort -r | \
	  while IFS= read -r dir; do \
	    if [ -d "$$dir" ] && [ -z "$$(ls -A "$$dir")" ]; then rmdir -v "$$dir"; fi; \
	  done; \
	awk -v r="$$root" 'index($$0, r) != 1' "$$list" >"$$list.rest" && mv "$$list.rest" "$$list"; \
	if [ -f "$$dirs" ]; then \
	  awk -v r="$$root" 'index($$0, r) != 1' "$$dirs" >"$$dirs.rest" && mv "$$dirs.rest" "$$dirs"; \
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
