# The two commands a maintainer needs:
#   make test   install what is missing, build, run every test
#   make play   install what is missing, build, play the game
BUILD    ?= build
JOBS     ?= $(shell nproc)
WERROR   ?= OFF
CMAKE_FLAGS ?=

.PHONY: all bootstrap configure build test play bench assets-sheet format tidy clean

all: build

bootstrap:
	@bash tools/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DEARCLINIC_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@bash tools/play.sh $(BUILD)

bench: build
	@bash tools/bench.sh $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i

tidy: configure
	@git ls-files 'engine/*.cpp' 'kit/*.cpp' 'app/*.cpp' 'scenes/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	@rm -rf $(BUILD)
