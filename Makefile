# Build, test, benchmark and install Kinfolio. Plain `make` builds into build/.
PREFIX ?= /usr/local
DESTDIR ?=
WERROR ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
CTEST ?= ctest
SHELL := /bin/bash
DEMO_RIN ?= 39

.PHONY: all packages build demo test test-normal test-sanitize bench corpus install clean

all: build

build:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE) --build build -j $(JOBS)

# Installs (as root) or names (otherwise) the packages the build needs.
packages:
	@./tools/setup-packages.sh

# Builds only the program and the sample database, showing CMake's progress
# and nothing else, then opens the program on the sample; without a
# terminal it prints the sample's report instead.
demo: packages
	@$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR) >/dev/null
	@set -o pipefail; env -u MAKEFLAGS -u MAKELEVEL $(CMAKE) --build build -j $(JOBS) \
	  --target kinfolio sample_database | { grep --line-buffered -E '^\[ *[0-9]+%\]' || true; }
	@if [ -t 0 ] && [ -t 1 ]; then ./build/kinfolio build/sample; \
	else ./build/kinfolio report build/sample $(DEMO_RIN); fi

test: packages
	$(MAKE) test-normal
	$(MAKE) test-sanitize

test-normal:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE) --build build -j $(JOBS)
	$(CTEST) --test-dir build --output-on-failure --timeout 300 -j $(JOBS)

test-sanitize:
	$(CMAKE) -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKINFOLIO_SANITIZE=ON -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE) --build build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --test-dir build-sanitize --output-on-failure --timeout 300 -j $(JOBS)

bench:
	$(CMAKE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKINFOLIO_TESTS=OFF -DKINFOLIO_BENCH=ON -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE) --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# Imports, exports and imports again every GEDCOM file of the corpus kept
# beside the project (CORPUS to read another folder).
CORPUS ?= ../shared/gedcom-corpus
corpus:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_WERROR=$(WERROR)
	$(CMAKE) --build build -j $(JOBS) --target gedcom_corpus_check
	./build/gedcom/gedcom_corpus_check $(CORPUS)

install: build
	DESTDIR=$(DESTDIR) $(CMAKE) --install build --prefix $(PREFIX) --strip

clean:
	rm -rf build build-sanitize build-bench
