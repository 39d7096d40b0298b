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

PACKAGES += calcurse  # a real calendar program imports the ics output in the tests
PACKAGES += zsh fish  # the zsh and fish completions are tested by running each shell

FUZZ_SECONDS ?= 60

.PHONY: run test build deps bench fuzz deb clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update -q && apt-get install -y -q --no-install-recommends $$missing || exit 1; \
	  else \
	    echo "Missing Debian packages. Install them with:"; \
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

# A Debian package of a release build installed under /usr, in build/deb.
deb: deps
	cmake --preset deb
	cmake --build --preset deb
	cd build/deb && cpack -G DEB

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
