// Start-up time and peak memory: Zelvato against a bare Qt program that shows one empty QWidget,
// against one that shows a QLabel with Persian text (it pays for the font database as Zelvato
// does), and against the same window built by plain Qt (the window's own floor). Run it through
// bench/startup.sh, which keeps one X server and one session bus for all starts.
// The probes are started in turn, many times; the time runs from just before the process is started
// to its "painted" line, the memory is the child's peak resident set (wait4). Min, median and max
// and the ratios of neighbouring starts are printed, on the offscreen platform and, when DISPLAY is
// set, on X11.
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
    while (out.find("painted") == std::string::npos &&
           (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    const auto painted = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (out.find("painted") == std::string::npos || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not paint on %s\n", program.c_str(), platform);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss};
}

struct Stats {
    double min, median, max;
};

template <typename T>
Stats Summary(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return {static_cast<double>(values.front()), static_cast<double>(values[values.size() / 2]),
            static_cast<double>(values.back())};
}

// The ratio of each of Zelvato's starts to the start of the baseline that ran next to it.
Stats RatioSummary(const std::vector<double>& ours, const std::vector<double>& theirs) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / theirs[i]);
    return Summary(ratios);
}

void Compare(const std::string& dir, const char* platform, int runs) {
    constexpr int kProbes = 4;
    const char* const names[kProbes] = {"zelvato", "bare", "label", "same"};
    std::vector<double> time[kProbes], memory[kProbes];
    for (const char* name : names) // warm the file cache
        RunOnce(dir + "/startup_probe_" + name, platform);
    // Interleaved, so that whatever else the machine does falls on all three alike.
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < kProbes; ++p) {
            const Sample sample = RunOnce(dir + "/startup_probe_" + names[p], platform);
            time[p].push_back(sample.milliseconds);
            memory[p].push_back(static_cast<double>(sample.peakKilobytes));
        }
    }
    const char* const labels[kProbes] = {"Zelvato", "bare QWidget", "Persian QLabel",
                                         "same window"};
    const char* const goals[kProbes] = {"", "", "   (goal: medians <= 1.10)",
                                        "   (goal: medians <= 1.05)"};
    std::printf("%s, %d starts each (min / median / max):\n", platform, runs);
    for (int p = 0; p < kProbes; ++p) {
        const Stats t = Summary(time[p]), m = Summary(memory[p]);
        std::printf(
            "  %-15s first frame %6.1f / %6.1f / %6.1f ms   peak RSS %6.0f / %6.0f / %6.0f KiB\n",
            labels[p], t.min, t.median, t.max, m.min, m.median, m.max);
    }
    for (int p = 1; p < kProbes; ++p) {
        const Stats t = RatioSummary(time[0], time[p]), m = RatioSummary(memory[0], memory[p]);
        std::printf("  Zelvato / %-15s time %.2f / %.2f / %.2f   memory %.2f / %.2f / %.2f%s\n",
                    labels[p], t.min, t.median, t.max, m.min, m.median, m.max, goals[p]);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROBE_DIR [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
    Compare(argv[1], "offscreen", runs);
    if (std::getenv("DISPLAY"))
        Compare(argv[1], "xcb", runs);
    return 0;
}
