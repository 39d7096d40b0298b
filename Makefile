# Quick start: `make run` builds and starts the program, `make test` builds
# and runs every test (the sanitizer and clang builds included). Both first
# install the Debian packages they need, and no more: `make run` and
# `make deb` only what building and packaging the program takes, `make test`
# everything its tests and cross build take besides.

# Building the program (the run preset: no test, no benchmark) and its
# package: the compiler and build tools, the libraries it links, the
# console fonts its glyph tables are made from, scdoc for the man page.
RUN_PACKAGES := cmake ninja-build g++ pkg-config make \
                libncurses-dev libpng-dev zlib1g-dev libcli11-dev nlohmann-json3-dev libutf8proc-dev \
                console-data scdoc
# What cpack needs to make the package: dpkg-shlibdeps and file.
DEB_PACKAGES := $(RUN_PACKAGES) dpkg-dev file

# The tests, benchmarks and fuzz targets besides.
TEST_PACKAGES := clang-14 libclang-rt-14-dev libvterm-dev \
                 libgtest-dev libgmock-dev libbenchmark-dev \
                 libical-dev gcal lintian time bash-completion tmux \
                 libsixel-dev xterm xvfb x11-apps xauth
TEST_PACKAGES += xfonts-base fonts-dejavu-core  # the fonts the xterm test draws the chart in
TEST_PACKAGES += mlterm kitty  # two more real terminals under Xvfb: a sixel one that puts the cursor below an image, and kitty
# The arm64 cross build and its tests under qemu-user: the cross compiler
# and the target's libraries, installed beside the machine's own through
# multiarch (libical-dev cannot be, see tools/arm64_libical.sh).
TEST_PACKAGES += g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libncurses-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64 libutf8proc-dev:arm64
TEST_PACKAGES += libgtest-dev:arm64 libgmock-dev:arm64 libsixel-dev:arm64 libvterm-dev:arm64 libical3:arm64 libicu-dev:arm64  # the arm64 tests
TEST_PACKAGES += calcurse  # a real calendar program imports the ics output in the tests
TEST_PACKAGES += systemd  # systemd-analyze verifies the reminder's units
TEST_PACKAGES += valgrind  # make bench counts instructions with callgrind
TEST_PACKAGES += zsh fish  # the zsh and fish completions are tested by running each shell

# The web page (make web), which the Debian package carries too, and its
# tests: node runs the module, headless Chromium the page.
WEB_PACKAGES := emscripten cmake ninja-build make g++ zlib1g-dev console-data
TEST_PACKAGES += chromium chromium-driver python3-selenium

# Every package any target needs: what `make deps` and `make test` install.
PACKAGES := $(DEB_PACKAGES) $(WEB_PACKAGES) $(TEST_PACKAGES)

# $(call install_missing,PACKAGES): installs those of PACKAGES that are not
# installed (as root), or prints the line that would and fails. arm64 is
# added as a dpkg architecture only for a list that holds arm64 packages.
define install_missing
@missing=""; \
for p in $(1); do \
  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  if [ "$$(id -u)" = 0 ]; then \
    echo "Installing:$$missing"; \
    export DEBIAN_FRONTEND=noninteractive; \
    $(if $(findstring :arm64,$(1)),dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64 || exit 1;) \
    apt-get update -q && apt-get install -y -q --no-install-recommends $$missing || exit 1; \
  else \
    echo "Missing Debian packages. Install them with:"; \
    $(if $(findstring :arm64,$(1)),echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update";,echo "  sudo apt-get update";) \
    echo "  sudo apt-get install -y --no-install-recommends$$missing"; \
    exit 1; \
  fi; \
fi
endef

FUZZ_SECONDS ?= 60
# make test runs every fuzz target this long besides replaying its seeds,
# all at once: a property that no longer matches the program fails there.
FUZZ_TEST_SECONDS ?= 5

.PHONY: run check test test-arm64 build deps run-deps deb-deps web-deps web bench bench-web fuzz deb clean

deps:
	$(call install_missing,$(PACKAGES))
run-deps:
	$(call install_missing,$(RUN_PACKAGES))
deb-deps:
	$(call install_missing,$(DEB_PACKAGES))
web-deps:
	$(call install_missing,$(WEB_PACKAGES))

# The default preset: the program with its tests and benchmarks.
build: deps
	cmake --preset default
	cmake --build --preset default

# The program alone (the run preset), started with ARGS:
# make run ARGS='--language en'.
run: run-deps
	cmake --preset run
	cmake --build --preset run
	./build/run/zorvantic $(ARGS)

# Everyday work: the default build and its tests alone.
check: build
	ctest --preset default

# Builds that share nothing are made side by side where there are cores
# for it; the tests themselves run one build at a time, so a test that
# waits on a terminal is not starved by a compiler.
SIDE_BY_SIDE := $(shell [ "$$(nproc)" -ge 8 ] && echo -j3)
build-%:
	cmake --preset $*
	cmake --build --preset $*

test: deps
	cmake --preset default
	cmake --build --preset default
	cmake --build --preset default --target bench
	$(MAKE) --no-print-directory $(SIDE_BY_SIDE) build-sanitize build-clang build-fuzz
	ctest --preset default
	cmake --preset web
	cmake --build --preset web
	ctest --preset web
	ctest --preset sanitize
	ctest --preset clang
	ctest --preset fuzz
	tools/run_fuzzers.sh $(FUZZ_TEST_SECONDS)
	$(MAKE) --no-print-directory deb
	sh tests/packaging/deb_installs.sh build/deb
	$(MAKE) --no-print-directory test-arm64
	$(MAKE) --no-print-directory deb ARCH=arm64

# Debian 12's aarch64-linux-gnu-g++ now and then dies of a segmentation
# fault (an internal compiler error) on a source it compiles at the next try
# with the same command: seen twice in a day of builds, each time on a
# different file. A cross build that fails is run once more, so only a
# failure that repeats fails the target.
cross_build = cmake --build --preset $(1) || { echo "Building $(1) again: a failure that repeats is real"; cmake --build --preset $(1); }

# The arm64 cross build and all its tests under qemu-user; its charts and
# pictures must equal the default build's byte for byte.
test-arm64: deps
	sh tools/arm64_libical.sh build/arm64-libical
	cmake --preset arm64
	$(call cross_build,arm64)
	ctest --preset arm64

# A Debian package of a release build installed under /usr, in build/deb;
# ARCH=arm64 on another machine cross-builds the arm64 one, in build/deb-arm64
# (tests/packaging/deb_installs.sh checks the machine's own; lintian here).
ARCH ?= $(shell dpkg --print-architecture)
DEB_PRESET := $(if $(filter-out $(shell dpkg --print-architecture),$(ARCH)),deb-$(ARCH),deb)
deb: $(if $(filter deb,$(DEB_PRESET)),deb-deps,deps) web
	cmake --preset $(DEB_PRESET)
	$(if $(filter deb,$(DEB_PRESET)),cmake --build --preset $(DEB_PRESET),$(call cross_build,$(DEB_PRESET)))
	cd build/$(DEB_PRESET) && DEB_HOST_ARCH=$(ARCH) cpack -G DEB
	$(if $(filter deb,$(DEB_PRESET)),,lintian --fail-on error --tag-display-limit 0 build/$(DEB_PRESET)/zorvantic_*_$(ARCH).deb)

# The page in build/web: index.html with its script, style and the program
# (wasm inside zorvantic.js); open it from the folder or serve the folder.
web: web-deps
	cmake --preset web
	cmake --build --preset web

# The page's size, time to first frame and key to frame, in headless Chromium.
bench-web: web
	/usr/bin/python3 bench/web_page_bench.py build/web

# The benchmarks, then the commands against their lean C bound, the people
# book at its sizes and the start against an empty C++ program: each
# script says where a figure is over its bound, and the target fails then,
# after all have run.
bench: build
	cmake --build --preset default --target bench
	./build/default/bench/zorvantic_bench
	@failed=0; \
	sh bench/batch_vs_lean.sh build/default/zorvantic || failed=1; \
	sh bench/people_book.sh build/default/zorvantic || failed=1; \
	sh bench/start_up.sh build/default/zorvantic || failed=1; \
	exit $$failed

# Every fuzz target at once, FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=600).
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	tools/run_fuzzers.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
