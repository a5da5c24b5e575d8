# A thin layer over the CMake presets.
#   make        build build/vlnoskop
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run the whole suite, then again
#               under AddressSanitizer and UndefinedBehaviorSanitizer
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps run test test-debug test-asan release bench fuzz install uninstall deb clean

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

release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

PREFIX ?= /usr/local

install: release
	cmake --install build-release --prefix $(PREFIX)

# Removes what install put in place (DESTDIR is honoured as for install).
uninstall:
	@test -f build-release/install_manifest.txt || { echo "uninstall: nothing installed from this tree"; exit 1; }
	xargs -d '\n' rm -fv < build-release/install_manifest.txt

deb: release
	cd build-release && cpack -G DEB
	cp build-release/vlnoskop_*.deb .

clean:
	rm -rf build build-release build-asan
