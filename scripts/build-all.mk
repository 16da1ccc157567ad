# The four trees scripts/test.sh tests, built at once: `make -jN` here hands its
# jobserver to each tree's own make, so together they use N jobs, not 4 x N.
#
#   make -j15 -f scripts/build-all.mk LOGS=build/test-logs
#
# Each tree's output goes to $(LOGS)/build-<tree>.log, and $(LOGS)/build-<tree>.ok
# marks a tree that built.
REPO := $(abspath $(dir $(lastword $(MAKEFILE_LIST)))..)
LOGS ?= $(REPO)/build/test-logs
trees := native native-asan win32 fuzz

native-args := -S $(REPO) -B $(REPO)/build/native
native-asan-args := -S $(REPO) -B $(REPO)/build/native-asan -DLORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
win32-args := -S $(REPO) -B $(REPO)/build/win32 -DCMAKE_TOOLCHAIN_FILE=$(REPO)/cmake/mingw-i686.cmake
fuzz-args := -S $(REPO)/fuzz -B $(REPO)/build/fuzz -DCMAKE_CXX_COMPILER=clang++

all: $(trees)

$(trees):
	+@rm -f $(LOGS)/build-$@.ok; \
	{ cmake $($@-args) && cmake --build $(REPO)/build/$@; } >$(LOGS)/build-$@.log 2>&1 && \
	touch $(LOGS)/build-$@.ok

.PHONY: all $(trees)
