# make run  - install what is missing, build, start the program
# make test - install what is missing, build, run every test
# make package - the Debian package (build/vantrebisko_*.deb)
# make fuzz - libFuzzer targets (clang), each run FUZZ_SECONDS (default 60); not part of make test
# make test-asan - every test under AddressSanitizer and UndefinedBehaviorSanitizer; not part of make test
# make bench-real - the real program under Xvfb, every figure in one table (BEFORE=other-build-folder to compare,
#                   BENCH_REAL_ARGS=--quick for a short run); not part of make test
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 60
SANITIZER_CMAKE = -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

BEFORE ?=
BENCH_REAL_ARGS ?=

.PHONY: deps configure build run test bench bench-real package clean sanitizer-deps fuzz test-asan

deps:
	@tools/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/program/vantrebisko

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

bench-real: build
	bench/real_window.sh --after $(BUILD) $(if $(BEFORE),--before $(BEFORE)) $(BENCH_REAL_ARGS)

package: build
	cd $(BUILD) && cpack -G DEB

sanitizer-deps: deps
	@tools/install-sanitizer-deps.sh

fuzz: sanitizer-deps
	@test -f $(FUZZ_BUILD)/build.ninja || cmake -S . -B $(FUZZ_BUILD) $(SANITIZER_CMAKE) \
		-DVANTREBISKO_FUZZ=ON -DVANTREBISKO_TESTS=OFF -DVANTREBISKO_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

test-asan: sanitizer-deps
	@test -f $(ASAN_BUILD)/build.ninja || cmake -S . -B $(ASAN_BUILD) $(SANITIZER_CMAKE) \
		-DVANTREBISKO_SANITIZE=ON -DVANTREBISKO_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
