# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps icons build run test bench screenshots sounds clean

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/edgewright $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/ew_bench

# Writes every icon of assets/icons.txt anew (deps writes only missing or stale ones).
icons: deps
	node scripts/fetch-icons.mjs --force

# One PNG per reachable screen, and the anvil with a few weapons, under screenshots/.
screenshots: build
	scripts/screenshots.sh $(BUILD)/edgewright screenshots

# One WAV per sound effect and one of the ambience loop, under sounds/.
sounds: build
	$(BUILD)/edgewright-sounds sounds

clean:
	rm -rf $(BUILD)
