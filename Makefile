# Two entry points: `make run` plays the game, `make test` runs every test.
# Both do their own set-up on a fresh Debian machine.
JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
RELEASE := build/release
TESTDIR := build/test
SANDIR := build/sanitize

.PHONY: run test setup release build-test build-sanitize bench clean

setup:
	@bash scripts/setup.sh

release: setup
	@cmake -S . -B $(RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=Release -DQH_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: release
	@bash scripts/run.sh $(RELEASE)

build-test: setup
	@cmake -S . -B $(TESTDIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(TESTDIR) -j $(JOBS)

build-sanitize: setup
	@cmake -S . -B $(SANDIR) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQH_SANITIZE=ON -DQH_BENCH=OFF >/dev/null
	@cmake --build $(SANDIR) -j $(JOBS)

test: build-test build-sanitize
	@cd $(TESTDIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	@cd $(SANDIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: release
	@for b in $(RELEASE)/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
