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
# The web page (make web), which the Debian package carries too, and its
# tests: node runs the module, headless Chromium the page.
WEB_PACKAGES := emscripten cmake ninja-build make g++ zlib1g-dev console-data
PACKAGES += $(WEB_PACKAGES) chromium chromium-driver python3-selenium

FUZZ_SECONDS ?= 60

.PHONY: run test test-arm64 build deps web bench bench-web fuzz deb clean

# The packages of $(NEEDED) that are missing, installed (as root) or named.
# The arm64 ones need the architecture added first.
NEEDED = $(PACKAGES)
deps:
	@missing=""; \
	for p in $(NEEDED); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    case "$$missing" in *:arm64*) dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64 || exit 1;; esac; \
	    apt-get update -q && apt-get install -y -q --no-install-recommends $$missing || exit 1; \
	  else \
	    echo "Missing Debian packages. Install them with:"; \
	    case "$$missing" in *:arm64*) echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update";; *) echo "  sudo apt-get update";; esac; \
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
	cmake --preset web
	cmake --build --preset web
	ctest --preset web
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
deb: deps web
	cmake --preset $(DEB_PRESET)
	cmake --build --preset $(DEB_PRESET)
	cd build/$(DEB_PRESET) && DEB_HOST_ARCH=$(ARCH) cpack -G DEB
	$(if $(filter deb,$(DEB_PRESET)),,lintian --fail-on error --tag-display-limit 0 build/$(DEB_PRESET)/zorvantic_*_$(ARCH).deb)

# The page in build/web: index.html with its script, style and the program
# (wasm inside zorvantic.js); open it from the folder or serve the folder.
web:
	@$(MAKE) --no-print-directory deps NEEDED="$(WEB_PACKAGES)"
	cmake --preset web
	cmake --build --preset web

# The page's size, time to first frame and key to frame, in headless Chromium.
bench-web: web
	/usr/bin/python3 bench/web_page_bench.py build/web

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
