# A thin layer over the CMake presets.
#   make        build build/vlnoskop
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run the whole suite, then again
#               under AddressSanitizer and UndefinedBehaviorSanitizer, then the
#               fuzzer for a minute
#   make fuzz   a longer fuzzer run for the developer (FUZZ_SECONDS, 600)
#   make web    the web edition (emscripten) as a static folder, build-web/site/
#   make web-run  build it and serve it on http://127.0.0.1:$(WEB_PORT)/
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps run test test-debug test-asan test-fuzz test-web fuzz-build release bench web web-run web-bench fuzz install uninstall deb clean

all: build

deps:
	@bash scripts/install-deps

build:
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

run: deps build
	./build/vlnoskop

test-debug: build
	ctest --preset debug

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

test: deps
	$(MAKE) test-debug
	$(MAKE) test-asan
	$(MAKE) test-web
	$(MAKE) test-fuzz

# The web edition: WebAssembly from the same sources, the page around it.
WEB_PORT ?= 8080

web:
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

web-run: web
	@echo "VLNOSKOP: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends the server)"
	python3 -m http.server --bind 127.0.0.1 --directory build-web/site $(WEB_PORT)

# The page in Debian's Chromium, driven from Node; the native binary of the
# debug build writes the results files that the page's must equal.
test-web: build web
	cd tests/web && npm ci --no-audit --no-fund --silent
	node --test --test-reporter=spec tests/web/page.test.mjs

# Size of the site, time to the painted menu, the search walk in
# WebAssembly against the native one (never a test: figures only).
web-bench: web release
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
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_session

fuzz: fuzz-build
	mkdir -p build-fuzz/corpus build-fuzz/artifacts
	cp fuzz/seeds/* build-fuzz/corpus/
	build-fuzz/fuzz/fuzz_session $(FUZZ_FLAGS) $(if $(filter-out 1,$(FUZZ_JOBS)),-fork=$(FUZZ_JOBS)) \
	  -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus

test-fuzz: fuzz-build
	rm -rf build-fuzz/test-corpus
	mkdir -p build-fuzz/test-corpus build-fuzz/artifacts
	cp fuzz/seeds/* build-fuzz/test-corpus/
	build-fuzz/fuzz/fuzz_session $(FUZZ_FLAGS) -max_total_time=$(FUZZ_TEST_SECONDS) build-fuzz/test-corpus

release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Benchmarks on the release build: medians of several runs.
bench: deps release
	./build-release/bench/vlnoskop_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./build-release/bench/terminal_figures ./build-release/vlnoskop

PREFIX ?= /usr/local

# Every install adds the files it put in place, DESTDIR included, to
# build-release/installed_files.txt. Not install_manifest.txt itself: it
# leaves DESTDIR out, and cpack (make deb) installs through the same rules
# and leaves /usr paths in it, which uninstall would then delete from under
# the installed package.
install: deps release
	cmake --install build-release --prefix $(PREFIX)
	sed 's|^|$(DESTDIR)|' build-release/install_manifest.txt | \
	  sort -u -o build-release/installed_files.txt - $(wildcard build-release/installed_files.txt)

# Removes what install put in $(DESTDIR)$(PREFIX) (the same PREFIX and
# DESTDIR as for install), and the documents' folder once empty.
uninstall:
	@list=build-release/installed_files.txt; root='$(DESTDIR)$(patsubst %/,%,$(PREFIX))/'; \
	here=$$(awk -v r="$$root" 'index($$0, r) == 1' "$$list" 2>/dev/null); \
	[ -n "$$here" ] || { echo "uninstall: nothing installed in $$root from this tree"; exit 1; }; \
	printf '%s\n' "$$here" | xargs -d '\n' rm -fv; \
	printf '%s\n' "$$here" | sed -n 's|/README\.md$$|/docs|p' | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty; \
	printf '%s\n' "$$here" | sed -n 's|/README\.md$$||p' | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty; \
	awk -v r="$$root" 'index($$0, r) != 1' "$$list" >"$$list.rest" && mv "$$list.rest" "$$list"

deb: deps release
	cd build-release && cpack -G DEB
	cp build-release/vlnoskop_*.deb .

clean:
	rm -rf build build-release build-asan build-fuzz build-web
