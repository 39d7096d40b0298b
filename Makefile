# Quick start: `make run` builds and starts the program, `make test` builds
# and runs every test (the sanitizer and clang builds included). Both first
# install the Debian packages the build needs.

PACKAGES := cmake ninja-build g++ clang-14 pkg-config make \
            libncurses-dev libvterm-dev libpng-dev zlib1g-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            libcli11-dev nlohmann-json3-dev libical-dev gcal \
            scdoc lintian dpkg-dev file time bash-completion \
            console-data tmux libclang-rt-14-dev \
            libsixel-dev xterm xvfb x11-apps xauth
PACKAGES += xfonts-base fonts-dejavu-core  # the fonts the xterm test draws the chart in
PACKAGES += mlterm kitty  # two more real terminals under Xvfb: a sixel one that puts the cursor below an image, and kitty
# The arm64 cross build and its tests under qemu-user: the cross compiler
# and the target's libraries, installed beside the machine's own through
# multiarch (libical-dev cannot be, see tools/arm64_libical.sh).
PACKAGES += g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libncurses-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64
PACKAGES += libgtest-dev:arm64 libgmock-dev:arm64 libsixel-dev:arm64 libvterm-dev:arm64 libical3:arm64 libicu-dev:arm64  # the arm64 tests

PACKAGES += calcurse  # a real calendar program imports the ics output in the tests
PACKAGES += zsh fish  # the zsh and fish completions are tested by running each shell

FUZZ_SECONDS ?= 60

.PHONY: run test test-arm64 build deps bench fuzz deb clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64 || exit 1; \
	    apt-get update -q && apt-get install -y -q --no-install-recommends $$missing || exit 1; \
	  else \
	    echo "Missing Debian packages. Install them with:"; \
	    echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update"; \
	    echo "  sudo apt-get install -y --no-install-recommends$$missing"; \
	    exit 1; \
	  fi; \
	fi

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/default/zorvantic

test: deps
	cmake --preset default
	cmake --build --preset default
	cmake --build --preset default --target bench
	ctest --preset default
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	cmake --preset clang
	cmake --build --preset clang
	ctest --preset clang
	cmake --preset fuzz
	cmake --build --preset fuzz
	ctest --preset fuzz
	$(MAKE) --no-print-directory deb
	sh tests/packaging/deb_installs.sh build/deb
	$(MAKE) --no-print-directory test-arm64
	$(MAKE) --no-print-directory deb ARCH=arm64

# The arm64 cross build and all its tests under qemu-user; its charts and
# pictures must equal the default build's byte for byte.
test-arm64: deps
	sh tools/arm64_libical.sh build/arm64-libical
	cmake --preset arm64
	cmake --build --preset arm64
	ctest --preset arm64

# A Debian package of a release build installed under /usr, in build/deb;
# ARCH=arm64 on another machine cross-builds the arm64 one, in build/deb-arm64
# (tests/packaging/deb_installs.sh checks the machine's own; lintian here).
ARCH ?= $(shell dpkg --print-architecture)
DEB_PRESET := $(if $(filter-out $(shell dpkg --print-architecture),$(ARCH)),deb-$(ARCH),deb)
deb: deps
	cmake --preset $(DEB_PRESET)
	cmake --build --preset $(DEB_PRESET)
	cd build/$(DEB_PRESET) && DEB_HOST_ARCH=$(ARCH) cpack -G DEB
	$(if $(filter deb,$(DEB_PRESET)),,lintian --fail-on error --tag-display-limit 0 build/$(DEB_PRESET)/zorvantic_*_$(ARCH).deb)

bench: build
	cmake --build --preset default --target bench
	./build/default/bench/zorvantic_bench

# Every fuzz target at once, FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=600).
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	tools/run_fuzzers.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
