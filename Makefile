# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# The game under the address and undefined-behaviour checkers, with the fuzz targets.
SANITIZED ?= $(BUILD)/sanitized
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = ini_parse save_load cloud_payload

# The web build, made with emscripten (Debian's finds its JavaScript parser only there).
WEB_BUILD ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8080

.PHONY: deps icons build sanitized run server server-test server-load test web-test web serve-web web-screenshots fuzz bench bench-latency float-text screenshots sounds playthrough monkey clean

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(SANITIZED)/CMakeCache.txt: | deps
	CXX=clang++ cmake -S fuzz -B $(SANITIZED)

sanitized: deps $(SANITIZED)/CMakeCache.txt
	cmake --build $(SANITIZED) -j $(JOBS)

run: build
	$(BUILD)/edgewright $(ARGS)

# The cloud save and leaderboard service on this machine only, over an SQLite
# file in the build folder (README: PostgreSQL, a reverse proxy).
SERVER_PORT ?= 8787
server: build
	$(BUILD)/server/edgewright-server --db $(BUILD)/edgewright-server.db --port $(SERVER_PORT) $(ARGS)

# The service's suite against a throwaway PostgreSQL cluster (ctest runs it on SQLite).
server-test: build
	scripts/with-postgres.sh $(BUILD)/server/ew_server_tests --gtest_filter='*/1' --gtest_brief=1

# The service's load, race and kill runs on loopback (a few minutes; not in make test).
server-load: build
	BUILD=$(BUILD) scripts/with-postgres.sh scripts/server-load.sh

# Every test, then the sanitized ones and each fuzz target for a few seconds,
# then the web build's.
test: build sanitized web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory server-test
	cd $(SANITIZED) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test
	$(MAKE) --no-print-directory bench-latency TOURS=1 SETTLE=0.3 MEMORY_TOURS=1
	node scripts/browser-frames.mjs $(WEB_BUILD)/site 1 4
	node scripts/web-load.mjs $(WEB_BUILD)/site 1 4

# The driver built for node answers as the native one does, and the page
# plays in chromium on a phone-shaped screen, exports and imports the save,
# and keeps it whatever the browser does to it.
web-test:
	node tests/web/parity.mjs $(BUILD)/edgewright $(WEB_BUILD)/edgewright-driver.js
	node tests/web/browser.mjs $(WEB_BUILD)/site
	node tests/web/frames.mjs $(WEB_BUILD)/site
	node tests/web/save_transfer.mjs $(WEB_BUILD)/site
	node tests/web/online.mjs $(WEB_BUILD)/site $(BUILD)/server/edgewright-server
	node tests/web/save.mjs $(WEB_BUILD)/site
	node tests/web/app.mjs $(WEB_BUILD)/site
	tests/web/fonts.py . $(WEB_BUILD)/site

# Serves the web build on this machine's network (a phone on the same network
# opens http://THIS-MACHINE:$(WEB_PORT)/).
serve-web: web
	python3 -m http.server $(WEB_PORT) --bind 0.0.0.0 --directory $(WEB_BUILD)/site

$(WEB_BUILD)/CMakeCache.txt: | deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel

# The page, then what makes it an app: the home-screen icons drawn by the
# native build, the manifest and the offline copy (web/finish-site.mjs).
web: deps $(BUILD)/CMakeCache.txt $(WEB_BUILD)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	cmake --build $(BUILD) -j $(JOBS) --target edgewright-app-icons
	$(BUILD)/edgewright-app-icons $(WEB_BUILD)/site
	node web/finish-site.mjs $(WEB_BUILD)/site

# Each fuzz target for FUZZ_SECONDS, on the seeds and what earlier runs found.
fuzz: sanitized
	for t in $(FUZZ_TARGETS); do \
	  $(SANITIZED)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(SANITIZED)/crash-$$t- $(SANITIZED)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The bot plays a new player's whole game and writes docs/balance.md and its chart.
# The bot over SEEDS seeds, PLAY_JOBS at once, their saves on /dev/shm where
# it is there; stalls' replays and the seeds' summaries stay in $(BUILD)/play.
SEEDS ?= 50
PLAY_JOBS ?= $(shell n=$$(nproc); echo $$(( n < 8 ? n : 8 )))
PLAY_TMP := $(shell [ -d /dev/shm ] && echo /dev/shm || echo /tmp)
playthrough: build
	rm -rf $(BUILD)/play
	TMPDIR=$(PLAY_TMP) $(BUILD)/edgewright-play playthrough docs $(SEEDS) $(PLAY_JOBS) $(BUILD)/play

# The monkey, MONKEY_ACTIONS random actions from each starting save.
MONKEY_ACTIONS ?= 340000
monkey: build
	$(BUILD)/edgewright-play monkey $(MONKEY_ACTIONS)

bench: build
	$(BUILD)/ew_bench

# Number-to-text against the standard library on every value, not the suite's sample.
float-text: build
	EW_FLOAT_TEXT_FULL=1 $(BUILD)/ew_tests --gtest_filter='FloatText.*'

# From a click to the picture that answers it, the window beside a naive SDL
# loop, with both renderers, and the window's memory over tours of every
# screen (make test runs one short tour of each).
TOURS ?= 5
SETTLE ?= 1.2
MEMORY_TOURS ?= 10
bench-latency: build
	scripts/latency.sh $(BUILD) $(TOURS) $(SETTLE)
	scripts/first-present.sh $(BUILD) $(TOURS)
	scripts/window-memory.sh $(BUILD) $(MEMORY_TOURS)

# The page's frames on a phone at full, 4x and 6x slower processors, beside a
# bare canvas page, and its download size and time to a playable anvil (make
# test runs one second and one start at 4x).
bench-web: web
	node scripts/browser-frames.mjs $(WEB_BUILD)/site 4 1,4,6
	node scripts/web-load.mjs $(WEB_BUILD)/site 3 1,4,6

# Writes every icon of assets/icons.txt anew (deps writes only missing or stale ones).
icons: deps
	node scripts/fetch-icons.mjs --force

# One PNG per reachable screen, and the anvil with a few weapons, under screenshots/.
screenshots: build
	scripts/screenshots.sh $(BUILD)/edgewright screenshots

# The same screens from the web build, with their differences from the
# desktop's pictures, and on a phone-shaped screen, under screenshots-web/.
web-screenshots: screenshots web
	node scripts/web-screenshots.mjs $(WEB_BUILD)/site screenshots screenshots-web

# One WAV per sound effect and one of the ambience loop, under sounds/.
sounds: build
	$(BUILD)/edgewright-sounds sounds

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
