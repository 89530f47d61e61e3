# Build, test, benchmark and install Kinfolio. Plain `make` builds into build/.
PREFIX ?= /usr/local
DESTDIR ?=
WERROR ?= OFF
# How many jobs the build runs at once: JOBS=N, else make's own -jN (as
# make users give it; a bare -j leaves it open), else one per core.
MAKE_JOBS = $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS)))
JOBS ?= $(or $(MAKE_JOBS),$(shell nproc 2>/dev/null || echo 2))
# CMake's own make gets the count on its command line, not the jobs of this
# one (whose -jN it would otherwise warn of and override).
CMAKE_BUILD = env -u MAKEFLAGS -u MAKELEVEL $(CMAKE) --build
CMAKE ?= cmake
CTEST ?= ctest
SHELL := /bin/bash
DEMO_RIN ?= 39

.PHONY: all packages test-packages build demo test test-normal test-sanitize bench corpus install clean

all: build

build:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE_BUILD) build -j $(JOBS)

# Installs (as root) or names (otherwise) the packages that building and
# running the program need; test-packages also those the tests add.
packages:
	@./tools/setup-packages.sh

test-packages:
	@./tools/setup-packages.sh --tests

# Builds only the program and the sample database, showing CMake's progress
# and nothing else, then opens the program on the sample; without a
# terminal it prints the sample's report instead.
demo: packages
	@$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR) >/dev/null
	@set -o pipefail; $(CMAKE_BUILD) build -j $(JOBS) \
	  --target kinfolio sample_database | { grep --line-buffered -E '^\[ *[0-9]+%\]' || true; }
	@if [ -t 0 ] && [ -t 1 ]; then ./build/kinfolio build/sample; \
	else ./build/kinfolio report build/sample $(DEMO_RIN); fi

test: test-packages
	$(MAKE) test-normal
	$(MAKE) test-sanitize

test-normal:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_TESTS=ON -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE_BUILD) build -j $(JOBS)
	$(CTEST) --test-dir build --output-on-failure --timeout 300 -j $(JOBS)

test-sanitize:
	$(CMAKE) -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKINFOLIO_SANITIZE=ON -DKINFOLIO_TESTS=ON -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE_BUILD) build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --test-dir build-sanitize --output-on-failure --timeout 300 -j $(JOBS)

bench:
	$(CMAKE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKINFOLIO_TESTS=OFF -DKINFOLIO_BENCH=ON -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE_BUILD) build-bench -j $(JOBS)
	@bash bench/run_benchmarks.sh build-bench/bench/*_bench

# Imports, exports and imports again every GEDCOM file of the corpus kept
# beside the project (CORPUS to read another folder).
CORPUS ?= ../shared/gedcom-corpus
corpus:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE_BUILD) build -j $(JOBS) --target gedcom_corpus_check
	./build/gedcom/gedcom_corpus_check $(CORPUS)

install: packages build
	DESTDIR=$(DESTDIR) $(CMAKE) --install build --prefix $(PREFIX) --strip

clean:
	rm -rf build build-sanitize build-bench
