/* The CPU time of one run of a program: cpu_time PROGRAM [ARGUMENT...]
 * runs it with its output thrown away and prints the user and system time
 * its process took, together, in nanoseconds (the kernel counts them in
 * microseconds). No shell stands between, so none of its time is counted;
 * a failed run prints nothing and fails, unless CPU_TIME_STATUS names the
 * status it is to end with (a refusal timed as such). CPU time, unlike the time on the
 * clock, does not grow with the waits of a loaded machine.
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: cpu_time PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) return 1;
    const char *wanted = getenv("CPU_TIME_STATUS");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != (wanted != NULL ? atoi(wanted) : 0)) {
        fprintf(stderr, "cpu_time: %s failed\n", argv[1]);
        return 1;
    }
    const long long microseconds = (long long)usage.ru_utime.tv_sec * 1000000 + usage.ru_utime.tv_usec +
                                   (long long)usage.ru_stime.tv_sec * 1000000 + usage.ru_stime.tv_usec;
    printf("%lld\n", microseconds * 1000);
    return 0;
}
