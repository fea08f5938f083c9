# The whole set-up on a fresh Debian machine is two commands:
#   make play   build (Release) and start the game: a window, or the headless demo without a display
#   make test   build with AddressSanitizer and UndefinedBehaviorSanitizer and run every test
# and, for measuring, `make bench` (every benchmark program of the Release build), for
# hunting faults in the readers of outside input, `make fuzz SECONDS=N` (every fuzz target for
# N seconds, 60 by default; fuzz/), and for memory over a long play, `make soak MINUTES=N`.
# Each first runs scripts/install-deps, which installs the Debian packages that are missing.
# The game in a browser: `make web` writes build/web/ (our page, the loader, the .wasm, the
# asset pack) with Debian's emscripten, `make web-play` serves it on localhost, and
# `make web-test` plays the end-to-end scripts in headless chromium against the desktop (`make
# test` does too, after the other tests), `make web-bench` measures its sizes and frames.

JOBS    := $(shell nproc)
RELEASE := build/release
TESTS   := build/test
PROGRAM := $(RELEASE)/shell/quillabee
SHOTS   := $(RELEASE)/demo-shots
FUZZ    := build/fuzz
SECONDS ?= 60
MINUTES ?= 60
WEB     := build/web
WEBTREE := build/web-tree
WEBDEPS := build/web-deps
PORT    ?= 8080

# The headless demo: a short scripted tour that leaves a few screenshots.
define demo
	@rm -rf $(SHOTS)
	@$(PROGRAM) --headless --script shell/demo.script --shots $(SHOTS) --data $(RELEASE)/demo-data
	@echo "The demo's screenshots are in $(abspath $(SHOTS))/"
endef

.PHONY: play test bench fuzz soak deps release demo web web-play web-test web-check web-bench web-deps

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DQB_SANITIZE=OFF -DQB_TESTS=OFF -DQB_BENCH=ON
	cmake --build $(RELEASE) -j$(JOBS)

# A window when there is a display that can be used (the program exits 3 when it cannot open
# one), else the demo.
play: release
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display here: running the headless demo instead."; \
	  $(MAKE) --no-print-directory demo; \
	else \
	  rc=0; $(PROGRAM) || rc=$$?; \
	  if [ $$rc -eq 3 ]; then \
	    echo "The display cannot be used: running the headless demo instead."; \
	    $(MAKE) --no-print-directory demo; \
	  else exit $$rc; fi; \
	fi

demo:
	$(demo)

test: deps
	cmake -S . -B $(TESTS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_SANITIZE=ON -DQB_TESTS=ON -DQB_BENCH=OFF
	cmake --build $(TESTS) -j$(JOBS)
	cd $(TESTS) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory web-check DESKTOP=$(TESTS)/shell/quillabee

bench: release
	@set -e; for b in $(RELEASE)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; \
	done

# The fuzz targets in a clang build of their own, all at once for SECONDS each.
fuzz: deps
	cmake --log-level=WARNING -S fuzz -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ) -j$(JOBS)
	fuzz/run-all $(FUZZ) $(SECONDS)

# The monkey in a real window on a virtual display for MINUTES of game time (60 by default):
# peak memory, live nodes over time, the scenes reached (build/release/soak/report.txt).
soak: release
	scripts/soak $(PROGRAM) $(RELEASE)/soak $(MINUTES)

# The browser build: the libraries from Debian's sources (built once, then kept), the game
# linked with them, the page next to it. emscripten 3.1.6's optimiser needs Debian's acorn.
web-deps: deps
	@scripts/install-web-deps
	@scripts/build-web-deps $(WEBDEPS)

web: web-deps
	NODE_PATH=/usr/share/nodejs PKG_CONFIG_PATH=$(abspath $(WEBDEPS))/prefix/lib/pkgconfig \
	  PKG_CONFIG_LIBDIR=$(abspath $(WEBDEPS))/prefix/lib/pkgconfig \
	  emcmake cmake -S . -B $(WEBTREE) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_PREFIX_PATH=$(abspath $(WEBDEPS))/prefix -DCMAKE_FIND_ROOT_PATH=$(abspath $(WEBDEPS))/prefix \
	  -DQB_WEB_SITE=$(abspath $(WEB)) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEBTREE) -j$(JOBS) --target quillabee_web
	@echo "The page is in $(abspath $(WEB))/ (make web-play serves it)"

web-play: web
	@echo "Open the address below in a browser; Ctrl+C stops the server."
	node web/test/serve.js $(WEB) $(PORT)

# The browser test drives Debian's chromium with playwright-core (web/test/package-lock.json;
# it downloads no browser) and compares with the desktop program DESKTOP on the same scripts.
# `make test` runs it against its own build; `make web-test` against the Release build.
DESKTOP ?= $(PROGRAM)
web-check: web
	cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	QB_WEB_SITE=$(abspath $(WEB)) QB_DESKTOP=$(abspath $(DESKTOP)) ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  node --test web/test/browser.test.js

web-test: release
	@$(MAKE) --no-print-directory web-check DESKTOP=$(PROGRAM)

# Sizes and timings of the browser build (web/test/measure.js).
web-bench: web
	cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	node web/test/measure.js $(abspath $(WEB))
