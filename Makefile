# The two commands of the README, and a few more for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)
ARGS  ?=

.PHONY: all deps configure build run test bench clean fuzz sanitize soak web serve-web

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run $(BUILD) $(ARGS)

# The tests include the browser build's (its web.build test builds it first).
# The web libraries build (once, then cached) while the native build runs.
test: configure
	@cmake -S . -B $(BUILD) -DATELIER_WEB_BUILD=$(abspath $(WEB_BUILD)) >/dev/null
	@scripts/web-deps
	@JOBS=$(WEB_JOBS) scripts/web-libs >/dev/null & libs=$$!; \
	  cmake --build $(BUILD) -j $(JOBS); built=$$?; \
	  wait $$libs && [ $$built -eq 0 ]
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The browser version in $(WEB_BUILD)/site (emscripten, WebGL2); the first
# run installs emscripten and builds the libraries once into ~/.cache/atelier-web.
WEB_BUILD ?= build-web
WEB_JOBS ?= 3
web: build
	@JOBS=$(WEB_JOBS) scripts/web-build $(BUILD) $(WEB_BUILD)

serve-web: web
	@scripts/web-serve $(WEB_BUILD)/site

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bench/idle_instructions.sh $(BUILD)
	@bench/play_memory.sh $(BUILD)

# libFuzzer over every reader of outside data (clang-14, build-fuzz), each
# for FUZZ_SECONDS; the report is build-fuzz/fuzz-report.txt.
fuzz: build
	@BUILD=$(BUILD) scripts/fuzz

# The unit tests and scenarios built and run under ASan and UBSan (g++).
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS = -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DATELIER_SCENARIO_TIMEOUT=1800 >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The long monkey soak: SOAK_FRAMES frames of seeded random input (SOAK_SEED).
SOAK_FRAMES ?= 100000
SOAK_SEED ?= 1
soak: build
	@python3 tests/soak/soak.py $(BUILD)/app/atelier $(BUILD)/content $(SOAK_FRAMES) $(SOAK_SEED)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
