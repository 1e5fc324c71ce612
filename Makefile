# make run    install what is missing, build and start the workbench
# make test   install what is missing, build and run every test
# make bench  build the benchmarks in a folder of their own and run them all

BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
export CCACHE_DIR ?= $(HOME)/.cache/ccache
export CCACHE_BASEDIR ?= $(CURDIR)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/main/kyr

test: build
	@cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1280x1024x24" \
	  ctest --output-on-failure -j $(JOBS) --timeout 600 --progress

# The benchmarks measure optimised code and need no test programs; their own
# folder keeps them out of the everyday build.
bench: deps
	@if [ ! -f $(BENCH_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKYR_BUILD_BENCH=ON -DKYR_BUILD_TESTS=OFF; \
	fi
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target run_bench

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
