# Thin wrapper over CMake. `make run` starts the game, `make test` builds and runs every test.
BUILD      ?= build
SAN_BUILD  ?= build-san
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES   := cmake ninja-build g++ libncurses-dev libgtest-dev libbenchmark-dev tmux

.PHONY: all deps build run test test-san soak bench clean

all: build

# Installs what is missing on a Debian machine when run as root; otherwise only reports it.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ] && command -v apt-get >/dev/null; then \
	    echo "Installing:$$missing"; apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else echo "Missing packages:$$missing (install them as root)"; fi; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/varn $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-san: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DVARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The long soak test under the sanitizers: SOAK_SEEDS seeds from SOAK_FIRST_SEED,
# SOAK_KEYS keys each, spread over SOAK_JOBS processes; each writes its log to
# $(SAN_BUILD)/soak-N.log, and every failure is shown at the end.
SOAK_SEEDS      ?= 100
SOAK_FIRST_SEED ?= 1000
SOAK_KEYS       ?= 10000
SOAK_JOBS       ?= 8

soak: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DVARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS) --target varn_tests
	@rm -f $(SAN_BUILD)/soak-*.log; \
	for i in $$(seq 0 $$(($(SOAK_JOBS) - 1))); do \
	  GTEST_TOTAL_SHARDS=$(SOAK_JOBS) GTEST_SHARD_INDEX=$$i VARN_SOAK_SEED=$(SOAK_FIRST_SEED) \
	  VARN_SOAK_SEEDS=$(SOAK_SEEDS) VARN_SOAK_KEYS=$(SOAK_KEYS) \
	  $(SAN_BUILD)/varn_tests --gtest_filter='Soak/*' > $(SAN_BUILD)/soak-$$i.log 2>&1 & \
	done; wait; failed=0; \
	for log in $(SAN_BUILD)/soak-*.log; do \
	  if ! grep -q '^\[  PASSED  \]' $$log || grep -q '^\[  FAILED  \]' $$log; then \
	    failed=1; echo "=== $$log"; grep -A12 -E '^soak seed|ERROR: |runtime error|Failure$$' $$log; \
	  fi; \
	done; \
	if [ $$failed = 0 ]; then echo "Soak: $(SOAK_SEEDS) seeds of $(SOAK_KEYS) keys passed."; else exit 1; fi

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DVARN_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target varn_bench
	$(BENCH_BUILD)/varn_bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD)
