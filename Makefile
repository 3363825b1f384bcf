# The two commands a maintainer needs:
#   make test   install what is missing, build, run every test
#   make play   install what is missing, build, play the game
BUILD    ?= build
JOBS     ?= $(shell nproc)
WERROR   ?= OFF
CMAKE_FLAGS ?=

ASAN_BUILD ?= $(BUILD)-asan
FUZZ_BUILD ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 20
FUZZ_RUNS ?= 200000
SANITIZE ?= ON
FUZZ ?= ON
WEB ?= ON

# The build runs sanitized tools too (the asset generator), so both steps get the same options.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp

.PHONY: all bootstrap configure build test test-plain test-sanitize test-fuzz play bench \
	bench-peers assets-sheet screens approve fuzz format tidy lint clean install package

all: build

bootstrap:
	@bash tools/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DEARCLINIC_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The house rules first (tools/lint.sh: layers, format, README's lists, clang-tidy), then the
# plain build's tests, then the same tests under AddressSanitizer, LeakSanitizer and UBSan,
# then a short run of every fuzz target, then the browser build in headless Chromium.
# SANITIZE=OFF, FUZZ=OFF or WEB=OFF skip a stage.
test: lint test-plain $(if $(filter ON,$(SANITIZE)),test-sanitize) $(if $(filter ON,$(FUZZ)),test-fuzz) \
	$(if $(filter ON,$(WEB)),test-web)

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: bootstrap
	@cmake -S . -B $(ASAN_BUILD) -DEARCLINIC_WERROR=$(WERROR) -DEARCLINIC_SANITIZE=ON \
		-DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

test-fuzz: bootstrap
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DEARCLINIC_FUZZ=ON \
		-DEARCLINIC_FUZZ_RUNS=$(FUZZ_RUNS) -DEARCLINIC_FUZZ_SECONDS=$(FUZZ_SECONDS) \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

# A longer fuzz session, by time and with a fresh seed each run: make fuzz FUZZ_SECONDS=3600
fuzz:
	@$(MAKE) --no-print-directory test-fuzz FUZZ_RUNS=0

play: build
	@bash tools/play.sh $(BUILD)

# The game, its pack, walkthroughs, desktop entry, icons, metainfo and man page under PREFIX
# (PREFIX/bin/earclinic finds its pack in PREFIX/share/earclinic); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package (CPack) into BUILD/, then lintian's report on it.
package: build
	@cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake | tail -n 1
	@lintian --fail-on error,warning $(BUILD)/earclinic_*.deb && echo "package: lintian reports nothing"

# Every benchmark binary, then the sprite comparison with the peer frameworks when their folder
# is there (PEERS=DIR elsewhere, BENCH_PEERS=OFF to leave it out; it takes about ten minutes).
PEERS ?= $(CURDIR)/../shared/peers
BENCH_PEERS ?= ON

bench: build
	@bash tools/bench.sh $(BUILD)
	@if [ "$(BENCH_PEERS)" = ON ] && [ -d "$(PEERS)" ]; then bash tools/peers.sh $(BUILD) $(PEERS); fi

bench-peers: build
	@bash tools/peers.sh $(BUILD) $(PEERS)

# After a reviewed change to what a walkthrough shows: store its approved trace anew
# (tests/approved/NAME.trace), then commit the files with the change.
approve: build
	@cmake --build $(BUILD) --target approve

# Every scene at its start and its end, from the whole game's walkthrough, into docs/screens/.
screens: build
	@bash tools/screens.sh $(BUILD)

assets-sheet: configure
	@cmake --build $(BUILD) --target assets-sheet

format:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i

# The browser host (app/web/) is compiled by emscripten only, so the desktop's compile commands
# do not cover it.
tidy: configure
	@git ls-files 'engine/*.cpp' 'kit/*.cpp' 'app/*.cpp' 'scenes/*.cpp' ':!app/web/*' | \
		xargs clang-tidy -p $(BUILD) --quiet

# Fails naming FILE:LINE on an include against the layers, an unformatted file, a README list
# that no longer matches the tree, or a clang-tidy report; a rerun re-tidies only what changed.
lint: configure
	@bash tools/lint.sh $(BUILD) $(JOBS)

clean:
	@rm -rf $(BUILD)

# The browser build (emscripten) into build-web/, with the pack the desktop build generates, and
# a server for it on 127.0.0.1. Debian's emscripten runs its JS tools on Debian's node modules.
WEB_BUILD ?= $(BUILD)-web
WEB_PORT ?= 8765
NODE_PATH ?= /usr/share/nodejs
export NODE_PATH

.PHONY: web web-dist serve-web test-web bench-web
web: configure
	@command -v emcmake >/dev/null || { echo "make web: no emscripten (emcmake) on PATH"; exit 1; }
	@cmake --build $(BUILD) -j $(JOBS) --target assets image_plans
	@emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DEARCLINIC_WERROR=$(WERROR) -DEARCLINIC_WEB_ASSETS=$(abspath $(BUILD))/assets \
		-DSTB_INCLUDE_DIR=/usr/include/stb $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target earclinic_web
	@echo "web: $(WEB_BUILD)/index.html (make serve-web to play it)"

test-web: build
	@bash tools/test_web.sh $(BUILD) $(WEB_BUILD) $(MAKE) WERROR=$(WERROR) JOBS=$(JOBS)

# Frames per second of each scene in headless Chromium, the walkthrough's frame times and the
# build's sizes, as Markdown; BENCH_CORES=0,1 pins the browser to those cores (taskset).
BENCH_CORES ?=
bench-web: web
	@cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; }
	@$(if $(BENCH_CORES),taskset -c $(BENCH_CORES)) node tests/web/bench.mjs $(WEB_BUILD)

# The static site: the page, the game's files under their content's hash, precompressed, the web
# app manifest with the icons, the service worker (tools/web_dist.py; docs/web.md).
web-dist: web
	@cmake --build $(BUILD) -j $(JOBS) --target icons
	@python3 tools/web_dist.py $(WEB_BUILD) $(BUILD)/icons $(WEB_BUILD)/dist

serve-web: web-dist
	@python3 tools/serve_web.py $(WEB_BUILD)/dist $(WEB_PORT)
