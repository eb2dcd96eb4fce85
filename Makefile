# The two commands: `make run` and `make test`. Each installs what its task
# is missing first (scripts/install-deps), then configures and builds in
# build/: `run` only the programs, the tables and the drawings, `test`
# everything (`test-desktop` all but the browser version). The further targets are for the maintainers: sanitize, fuzz,
# bench and package, each installing its own tools the first time.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

.PHONY: run test test-desktop sanitize fuzz bench package package-test fresh-root-test web web-site web-test web-bench

run:
	scripts/install-deps run
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target programs
	scripts/run-window $(BUILD)

test: test-desktop
	$(MAKE) web-test WEB_HOST=$(BUILD)

# The desktop suites alone, without the browser version's tools (neither
# installed nor built): enough for a change to the window, the table tool or
# the packaging. A change to the core or the page needs `make test`.
test-desktop:
	scripts/install-deps test
	$(CONFIGURE) -DVELKARO_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	scripts/install-deps sanitize
	CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
	  -DVELKARO_SANITIZE=ON -DVELKARO_TESTS=ON -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, starting from the saved corpus.
fuzz:
	scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELKARO_FUZZ=ON -DVELKARO_TESTS=OFF -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	scripts/fuzz build-fuzz $(FUZZ_SECONDS)

# The benchmarks in an optimised build, their tables written into
# docs/benchmarks.md as they print them.
bench:
	scripts/install-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELKARO_BENCH=ON \
	  -DVELKARO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	bash -o pipefail -c 'build-bench/bench/velkaro_bench | tee build-bench/bench-output.txt'
	scripts/bench-tables docs/benchmarks.md core build-bench/bench-output.txt
	$(MAKE) web-bench

# The Debian package, built by debian/rules from a clean copy of the tree in
# build-package/velkaro/, so that the .deb lands in build-package/.
package:
	scripts/install-deps package
	rm -rf build-package && mkdir -p build-package/velkaro
	tar -cf - --anchored --exclude=./.git --exclude='./build*' --exclude=./web/node_modules . | tar -xf - -C build-package/velkaro
	cd build-package/velkaro && DEB_BUILD_OPTIONS="parallel=$(JOBS)" \
	  VELKARO_CMAKE_FLAGS="$(CMAKE_FLAGS)" dpkg-buildpackage -b -us -uc
	@ls build-package/velkaro_*.deb

# The package checked by lintian, installed and started as a user would.
package-test: package
	scripts/package-test build-package

# Both test commands in a debootstrap root of Debian 12's main archive alone,
# as a new contributor's machine without security updates has them: 700 MB
# to download and a quarter of an hour to run, so not part of `test` nor of CI.
FRESH_ROOT ?= build-fresh-root
fresh-root-test:
	JOBS=$(JOBS) scripts/fresh-root-test $(FRESH_ROOT)

# The browser version: the core compiled to WebAssembly and the page over it,
# in build-web/site/, ready for any static host. A desktop build of the core
# makes the tables and the texts the page is checked against: `make test`
# passes its own build/, `make web` makes a small one in build-web-host/.
# emscripten's tools look for their Node.js modules in Debian's folder, which
# a Node.js from elsewhere does not search.
WEB_HOST ?= build-web-host
WEB_ENV = NODE_PATH=/usr/share/nodejs

web-site:
	scripts/install-web-deps
ifeq ($(WEB_HOST),build-web-host)
	cmake -S . -B build-web-host -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARO_WINDOW=OFF \
	  -DVELKARO_TESTS=OFF -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)
endif
	cmake --build $(WEB_HOST) -j $(JOBS) --target velkaro-data-tables velkaro-shown-matrix \
	  velkaro-page-texts
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVELKARO_WINDOW=OFF \
	  -DVELKARO_HOST_BIN=$(abspath $(WEB_HOST))/bin $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

# Serves the site on http://127.0.0.1:$(PORT)/ until Ctrl+C.
PORT ?= 8080
web: web-site
	node web/serve.mjs build-web/site $(PORT)

# The page's tests in headless Chromium, and the matrix of both builds.
web-test: web-site
	cd build-web && ctest --output-on-failure -j $(JOBS)

# The page's timings in headless Chromium and Firefox ESR, and the module's
# and site's size, written into docs/benchmarks.md as the benchmark prints
# them.
web-bench: web-site
	bash -o pipefail -c 'VELKARO_SITE=$(CURDIR)/build-web/site node web/bench/page.mjs \
	  | tee build-web/bench-output.txt'
	bash -o pipefail -c 'VELKARO_SITE=$(CURDIR)/build-web/site VELKARO_BROWSER=firefox \
	  VELKARO_BENCH_ROWS_ONLY=1 node web/bench/page.mjs | tee -a build-web/bench-output.txt'
	scripts/bench-tables docs/benchmarks.md page build-web/bench-output.txt
