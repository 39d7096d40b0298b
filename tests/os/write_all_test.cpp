// The one loop every writer goes through: everything arrives across a full
// non-blocking pipe read slowly, and a full disk is a failure with its reason.
#include "os/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

TEST(WriteAll, AFullNonBlockingPipeIsWaitedForUntilAllHasGone) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    // Four times what a pipe holds, so the writer meets EAGAIN.
    std::string bytes(256 * 1024, 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 4093) bytes[i] = static_cast<char>('a' + i % 26);
    std::string got;
    std::thread reader([&] {
        char chunk[8192];
        ssize_t n;
        while ((n = read(ends[0], chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<std::size_t>(n));
    });
    std::size_t written = 0;
    EXPECT_TRUE(write_all(ends[1], bytes, written));
    EXPECT_EQ(written, bytes.size());
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_TRUE(got == bytes);
}

TEST(WriteAll, AFullDiskFailsWithItsReason) {
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_FALSE(write_all(fd, "some bytes"));
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
}
