# Rail Charge: `make run` installs what building and playing need, builds and starts the game;
# `make test` builds the sanitizer build and runs every test; `make install` puts the game in the
# desktop menu. Each target installs the packages of its own task (scripts/deps.sh).
BUILD      ?= build/release
TEST_BUILD ?= build/test
TSAN_BUILD ?= build/tsan
FUZZ_BUILD ?= build/fuzz
JOBS       ?= $(shell nproc)
ARGS       ?=
PREFIX     ?= $(HOME)/.local

RELEASE_CONFIG = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRC_TESTS=OFF \
                 -DCMAKE_INSTALL_PREFIX=$(PREFIX)
# The release build compiles the benchmarks too wherever Google Benchmark is installed (a
# developer's machine), so a change that breaks them shows in `make build`; a player's machine
# needs no benchmark package for `make run`.
BENCH_ON = $(shell dpkg-query -W -f='$${Status}' libbenchmark-dev 2>/dev/null | grep -q 'install ok installed' && echo ON || echo OFF)

.PHONY: all build run test tsan bench bench-all bench-build fuzz install uninstall package cloud clean

all: build

build:
	@bash scripts/deps.sh run
	@$(RELEASE_CONFIG) -DRC_BENCH=$(BENCH_ON) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game with a local cloud service of its own on a free port of 127.0.0.1 (started and stopped
# around it, unless the player set a service of their own).
run: build
	@bash scripts/run.sh $(BUILD) $(ARGS)

# The tests build with line tables only (-g1) at -Og: the sanitizers' reports keep their files
# and lines, and building and running every test takes a fifth less CPU time than at -O1.
test:
	@bash scripts/deps.sh test
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -Og" \
	    -DRC_SANITIZE=ON -DRC_SHARED_LIBS=ON -DRC_BENCH=OFF >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

# The tests whose code runs threads (the sound worker and the mixer, the save file's writes),
# under ThreadSanitizer; TSAN_TESTS lists them (test programs below $(TSAN_BUILD)/tests).
TSAN_TESTS ?= platform/audio/test_audio audio/test_audio_game progress/test_progress platform/storage/test_storage
# The tests that fork a child which goes on running code (the crash tests) hang under
# ThreadSanitizer, which does not support that; they run in `make test`.
TSAN_SKIP ?= SaveCrashSafety.*:AtomicFile.ConcurrentWritersNeverShareATemporaryFile:AtomicFile.TheSweepRemovesOnlyTemporariesOfWritersThatAreGone
tsan:
	@bash scripts/deps.sh test
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	    -DRC_TSAN=ON -DRC_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(notdir $(TSAN_TESTS))
	@set -e; for t in $(TSAN_TESTS); do echo "== $$t"; \
	    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_BUILD)/tests/$$t --gtest_brief=1 \
	    --gtest_filter=-$(TSAN_SKIP); done

# The table of the speed figures beside a same-run reference (bench/figures.sh, some four
# minutes); bench-all runs every benchmark program and script.
bench: bench-build
	@bash bench/figures.sh $(BUILD)

bench-all: bench-build
	@bash bench/run.sh $(BUILD)

bench-build:
	@bash scripts/deps.sh bench
	@$(RELEASE_CONFIG) -DRC_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

fuzz:
	@bash scripts/deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DCMAKE_C_COMPILER=clang -DRC_FUZZ=ON -DRC_TESTS=OFF -DRC_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_nrbf_reader
	@bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The executable, its desktop entry and its icons under PREFIX (default ~/.local).
install: build
	@cmake --build $(BUILD) -j $(JOBS) --target rc_icons
	@cmake --install $(BUILD) --prefix $(PREFIX)

# Removes exactly the files `make install` puts under PREFIX.
uninstall:
	@cmake -DPREFIX=$(PREFIX) -P cmake/Uninstall.cmake

# A .deb of the release build in $(BUILD) (its dependencies: the runtime libraries only).
package: build
	@cmake --build $(BUILD) -j $(JOBS) --target rc_icons
	@cd $(BUILD) && cpack -G DEB

# The cloud service alone on 127.0.0.1:8080, with its SQLite file in its data folder
# ($XDG_DATA_HOME/rail-cloud); CLOUD_ARGS adds options (see README, "Cloud service").
cloud:
	@bash scripts/deps.sh run
	@$(RELEASE_CONFIG) -DRC_BENCH=$(BENCH_ON) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target rail-cloud rail-charge
	$(BUILD)/server/rail-cloud --listen 127.0.0.1:8080 --verifier $(BUILD)/src/app/rail-charge $(CLOUD_ARGS)

clean:
	rm -rf build
