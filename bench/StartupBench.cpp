// Start-up time and peak memory: Zelvato against a bare Qt program that shows one empty QWidget.
// Each probe is started in turn, many times; the time runs from just before the process is
// started to its "painted" line, the memory is the child's peak resident set (wait4). Medians
// and their ratios are printed, on the offscreen platform and, when DISPLAY is set, on X11
// (for example under xvfb-run).
//
//   startup_bench PROBE_DIR [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

Sample RunOnce(const std::string& program, const char* platform) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("QT_QPA_PLATFORM", platform, 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[64];
    ssize_t n = 0;
    while (out.find("painted") == std::string::npos && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    const auto painted = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (out.find("painted") == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not paint on %s\n", program.c_str(), platform);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Compare(const std::string& dir, const char* platform, int runs) {
    std::vector<double> zelvatoTime, bareTime;
    std::vector<long> zelvatoMemory, bareMemory;
    RunOnce(dir + "/startup_probe_zelvato", platform); // warm the file cache
    RunOnce(dir + "/startup_probe_bare", platform);
    for (int i = 0; i < runs; ++i) {
        const Sample z = RunOnce(dir + "/startup_probe_zelvato", platform);
        const Sample b = RunOnce(dir + "/startup_probe_bare", platform);
        zelvatoTime.push_back(z.milliseconds);
        zelvatoMemory.push_back(z.peakKilobytes);
        bareTime.push_back(b.milliseconds);
        bareMemory.push_back(b.peakKilobytes);
    }
    const double zt = Median(zelvatoTime), bt = Median(bareTime);
    const long zm = Median(zelvatoMemory), bm = Median(bareMemory);
    std::printf("%-9s start to first frame: Zelvato %6.1f ms, bare Qt %6.1f ms, ratio %.2f (goal <= 1.3)\n",
                platform, zt, bt, zt / bt);
    std::printf("%-9s peak resident memory: Zelvato %6ld KiB, bare Qt %6ld KiB, ratio %.2f (goal <= 1.25)\n",
                platform, zm, bm, static_cast<double>(zm) / static_cast<double>(bm));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROBE_DIR [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
    std::printf("median of %d starts each, alternating\n", runs);
    Compare(argv[1], "offscreen", runs);
    if (std::getenv("DISPLAY"))
        Compare(argv[1], "xcb", runs);
    return 0;
}
