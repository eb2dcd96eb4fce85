# The two commands: `make run` and `make test`. Both install what is missing
# first, then configure and build in build/. The further targets are for the
# maintainers: sanitize, fuzz, bench and package.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test deps configure build sanitize fuzz bench package package-test web web-site web-test

run: build
	scripts/run-window $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) web-test

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The whole suite with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
	  -DVELKARO_SANITIZE=ON -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, starting from the saved corpus.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELKARO_FUZZ=ON -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	scripts/fuzz build-fuzz $(FUZZ_SECONDS)

# The benchmarks in an optimised build, printed as the table of docs/benchmarks.md.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/velkaro_bench

# The Debian package, velkaro_<version>_amd64.deb in build-package/.
package: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB

# The package installed and started as a user would.
package-test: package
	scripts/package-test build-package

# The browser version: the core compiled to WebAssembly and the page over it,
# in build-web/site/, ready for any static host. A small desktop build of the
# core (build-web-host/) makes the tables and the texts the page is checked
# against. emscripten's tools look for their Node.js modules in Debian's
# folder, which a Node.js from elsewhere does not search.
WEB_ENV = NODE_PATH=/usr/share/nodejs

web-site:
	scripts/install-web-deps
	cmake -S . -B build-web-host -DCMAKE_BUILD_TYPE=Release -DVELKARO_WINDOW=OFF \
	  -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-web-host -j $(JOBS) --target velkaro-data-tables velkaro-shown-matrix
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DVELKARO_HOST_BIN=$(CURDIR)/build-web-host/bin
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

# Serves the site on http://127.0.0.1:8080/ until Ctrl+C.
web: web-site
	node web/serve.mjs build-web/site 8080

# The page's tests in headless Chromium, and the matrix of both builds.
web-test: web-site
	cd build-web && ctest --output-on-failure -j $(JOBS)
