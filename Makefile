# Two entry points: `make run` plays the game, `make test` runs every test.
# Both do their own set-up on a fresh Debian machine.
JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
RELEASE := build/release
TESTDIR := build/test
SANDIR := build/sanitize

FUZZDIR := build/fuzz
WEBOBJ := build/web-obj
WEBDIR := build/web
# The desktop tools' assets as the page packs them (effects as Ogg for a smaller download).
WEBASSETS := build/web-assets
# Emscripten's own tools need Debian's node modules.
WEBENV := NODE_PATH=/usr/share/nodejs

.PHONY: run test setup release build-test build-sanitize bench clean fuzz fuzz-smoke web web-test

setup:
	@bash scripts/setup.sh

release: setup
	@cmake -S . -B $(RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=Release -DQH_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: release
	@bash scripts/run.sh $(RELEASE)

build-test: setup
	@cmake -S . -B $(TESTDIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_WERROR=ON >/dev/null
	@cmake --build $(TESTDIR) -j $(JOBS)

build-sanitize: setup
	@cmake -S . -B $(SANDIR) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQH_SANITIZE=ON -DQH_BENCH=OFF -DQH_WERROR=ON >/dev/null
	@cmake --build $(SANDIR) -j $(JOBS)

# The sanitizer build leaves out the walkthrough's chapters one by one: the whole walkthrough, which
# plays the same lines, runs there as everywhere.
test: build-test build-sanitize
	@cd $(TESTDIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	@cd $(SANDIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -E 'WalkthroughChapters'

# libFuzzer programs for every reader of outside input (clang, ASan, UBSan); not part of `make test`.
fuzz: setup
	@cmake -S . -B $(FUZZDIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_FUZZ=ON -DQH_TESTS=OFF -DQH_BENCH=OFF >/dev/null
	@cmake --build $(FUZZDIR) -j $(JOBS)

# A short run of each (about a minute and a half in all); FUZZ_SECONDS sets the time per target.
fuzz-smoke: fuzz
	@bash scripts/fuzz.sh $(FUZZDIR) $(or $(FUZZ_SECONDS),12)

# The browser build in build/web: the same sources with Debian's emscripten, the assets made by
# the desktop tools. The first run builds the libraries too (several minutes, kept in build/web-deps).
web: setup
	@JOBS=$(JOBS) bash scripts/setup-web.sh
	@cmake -S . -B $(RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=Release -DQH_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE) --target qh_assets -j $(JOBS)
	@rm -rf $(WEBASSETS) && cp -r $(RELEASE)/assets $(WEBASSETS)
	@$(RELEASE)/tools/gensound/gensound --ogg-effects $(WEBASSETS) >/dev/null && touch $(WEBASSETS)/.packed
	@$(WEBENV) emcmake cmake -S . -B $(WEBOBJ) $(GEN) -DCMAKE_BUILD_TYPE=MinSizeRel -DQH_TESTS=OFF -DQH_BENCH=OFF \
	  -DQH_NATIVE_ASSETS=$(abspath $(WEBASSETS)) >/dev/null
	@$(WEBENV) cmake --build $(WEBOBJ) -j $(JOBS)
	@bash scripts/web-page.sh $(WEBOBJ) $(WEBDIR)

# Plays the browser build in headless chromium: title, New Game, the opening's first lines, a
# save, a reload and Continue; the desktop game's save for the same progress must be the same bytes.
# Screenshots go to build/web-test.
web-test: web release
	@NODE_PATH=$(abspath build/web-node/node_modules) node tests/web/play.js $(WEBDIR) build/web-test $(RELEASE)/quillhaven

bench: release
	@for b in $(RELEASE)/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
