// Starts the editor and a bare Qt window alternately and measures, for each, the time from process
// start to the first frame, the peak resident memory and the activity while idle.
//
// Usage: bench_startup BARE_WINDOW EDITOR_WINDOW EDITOR [RUNS [IDLE_RUNS [IDLE_SECONDS]]]
// BARE_WINDOW and EDITOR_WINDOW report their first frame (first_frame.h); EDITOR is the real
// program, used for the idle figures. Runs on Linux; needs a display (make bench brings Xvfb).
//
// Then first starts of EDITOR_WINDOW, each looking for the game in a Wine prefix: one whose
// system.reg is 250 MB of other keys with the game's key at its end, against one whose system.reg
// holds the game's key alone, alternately.
#include "median.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves the declaration of environ to the program. Children are started with this array, so
// variables changed through setenv, as registryStarts does, reach programs spawned afterwards.
extern char **environ;

using tarvex::bench::median;

namespace {

// The monotonic clock has one origin for the whole machine and ignores changes to the wall clock,
// so a time taken here can be subtracted from one that a child process reports. For example, 12 s
// and 345 ns become 12000000345.
long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Returns without waiting for the child, so the caller must reap the returned pid with a wait
// call. The caller also keeps ownership of stdoutFd and closes its own copy. A program that cannot
// be started ends the whole benchmark.
pid_t spawn(const std::string &program, const std::vector<std::string> &arguments, int stdoutFd)
{
    // The array holds pointers into the caller's strings, which must stay alive until posix_spawn
    // returns. The casts only satisfy the C signature, as posix_spawn does not modify the strings.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    // The argument list has no count, so the null pointer marks its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors opened with O_CLOEXEC vanish when the child executes its program; the duplicate
    // made on standard output does not carry that flag and stays open.
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = -1;
    // The error number is the return value here, not errno, so it is printed directly.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: error %d\n", program.c_str(), error);
        std::exit(1);
    }
    return pid;
}

struct StartupRun
{
    double firstFrameMs = 0;
    double peakRssMiB = 0;
    std::vector<std::pair<std::string, double>> phases; // step of the start, milliseconds
};

// "application 22.1, window 27.0, ...": the median time of each step of the start.
std::string phaseMedians(const std::vector<StartupRun> &runs)
{
    std::string text;
    // Steps are matched by position, and the first run supplies their names and number. This
    // relies on the program reporting its steps in the same order each time; a run with fewer
    // steps adds no value to the later ones.
    for (size_t i = 0; !runs.empty() && i < runs.front().phases.size(); ++i) {
        const std::string &name = runs.front().phases[i].first;
        // The step named main is left out because the printed figures are introduced as counted
        // from main().
        if (name == "main")
            continue;
        std::vector<double> values;
        for (const StartupRun &run : runs) {
            if (i < run.phases.size())
                values.push_back(run.phases[i].second);
        }
        char figure[64];
        std::snprintf(figure, sizeof figure, "%s%s %.1f", text.empty() ? "" : ", ", name.c_str(),
                      median(values));
        text += figure;
    }
    return text;
}

// Starts the program, waits for its first-frame line and for its end after the settle.
StartupRun startOnce(const std::string &program)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(1);
    }
    const long long start = monotonicNs();
    // The clock is read before the spawn, so the cost of creating the process and loading the
    // program counts towards the first frame.
    const pid_t pid = spawn(program, {"phases"}, fds[1]);
    // While the parent holds a write end of the pipe, read would never report end of file after
    // the child exits, and the loop below would end in its timeout.
    close(fds[1]);

    std::string output;
    char buffer[256];
    pollfd watch{fds[0], POLLIN, 0};
    for (;;) {
        // The limit of 30000 ms starts afresh with each wait for output. After the kill, the exit
        // check below fails because the child was ended by a signal, so a run cut short never
        // enters the medians.
        if (poll(&watch, 1, 30000) <= 0) {
            std::fprintf(stderr, "%s did not finish within 30 s\n", program.c_str());
            kill(pid, SIGKILL);
            break;
        }
        // Output can arrive in pieces that split a line, so it is collected whole and parsed after
        // the end of file.
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    // Unlike waitpid, wait4 also returns the resource usage of this one child, so the peak memory
    // of earlier runs does not mix with it.
    wait4(pid, &status, 0, &usage);

    StartupRun run;
    const size_t at = output.find("first-frame ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s reported no first frame (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    // The prefix "first-frame " is 12 characters long, so the number starts at at + 12. It is a
    // nanosecond time on the same clock as start: a difference of 85000000 gives 85.0 ms.
    const long long frame = std::stoll(output.substr(at + 12));
    run.firstFrameMs = double(frame - start) / 1e6;
    run.peakRssMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, name;
        double ms = 0;
        // A line "phase window 27.0" becomes the pair window and 27.0. The first-frame line has
        // too few words to fill all three variables, so it is skipped here.
        if (words >> word >> name >> ms && word == "phase")
            run.phases.emplace_back(name, ms);
    }
    return run;
}

// A file that cannot be opened gives an empty string, which the callers turn into zero counts.
// Reading to the end of the stream also suits files under /proc, which report a size of zero.
std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the first match of the key and a colon, and atoll skips the tab before the number. The
// text "voluntary_ctxt_switches:" also occurs inside the nonvoluntary line, so the right result
// depends on the kernel listing the voluntary line first.
long long statusField(const std::string &status, const std::string &key)
{
    const size_t at = status.find(key + ":");
    return at == std::string::npos ? 0 : std::atoll(status.c_str() + at + key.size() + 1);
}

// What the process's threads have done so far.
struct Activity
{
    long long voluntary = 0;
    long long involuntary = 0;
    long long cpuNs = 0;
    std::map<std::string, long long> switchesByThread; // "tid name" -> switches
};

// Adds up counters that have been growing since each thread began, so one sample means little
// alone; idleOnce subtracts two of them. A process whose task directory cannot be opened gives
// zeros.
Activity sample(pid_t pid)
{
    Activity activity;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return activity;
    while (dirent *entry = readdir(dir)) {
        // Skips the entries "." and ".."; the other names in this directory are thread ids.
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = tasks + "/" + entry->d_name;
        const std::string status = readFile(task + "/status");
        const long long voluntary = statusField(status, "voluntary_ctxt_switches");
        const long long involuntary = statusField(status, "nonvoluntary_ctxt_switches");
        activity.voluntary += voluntary;
        activity.involuntary += involuntary;
        // schedstat: time on the CPU in nanoseconds, time waiting, slices.
        activity.cpuNs += std::atoll(readFile(task + "/schedstat").c_str());
        std::string name = readFile(task + "/comm");
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        // The thread id in the key keeps two threads of the same name apart and lets idleOnce find
        // the same thread in the other sample.
        activity.switchesByThread[std::string(entry->d_name) + " " + name] =
            voluntary + involuntary;
    }
    closedir(dir);
    return activity;
}

// Holds the growth between two Activity samples, not totals since the process began.
struct IdleRun
{
    double voluntary = 0;
    double involuntary = 0;
    double cpuMs = 0;
    std::map<std::string, long long> switchesByThread;
};

// Samples the running process twice and keeps the difference, so the work of starting up is left
// out. The program must keep running by itself until the signal, which is why the bare window is
// given an argument here that the timed starts do not use.
IdleRun idleOnce(const std::string &program, const std::vector<std::string> &arguments, int seconds)
{
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = spawn(program, arguments, null);
    close(null);
    // Start-up and the first frame are long over after three seconds.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const Activity before = sample(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const Activity after = sample(pid);
    kill(pid, SIGTERM);
    int status = 0;
    // Reaps the child, so that it is gone before the next program is measured.
    waitpid(pid, &status, 0);

    IdleRun run;
    run.voluntary = double(after.voluntary - before.voluntary);
    run.involuntary = double(after.involuntary - before.involuntary);
    run.cpuMs = double(after.cpuNs - before.cpuNs) / 1e6;
    for (const auto &[thread, switches] : after.switchesByThread) {
        const auto earlier = before.switchesByThread.find(thread);
        // A thread with 40 switches before and 46 after counts 6. One that began between the
        // samples has no earlier entry and counts from zero, and threads without new switches are
        // left out.
        const long long delta =
            switches - (earlier == before.switchesByThread.end() ? 0 : earlier->second);
        if (delta > 0)
            run.switchesByThread[thread] = delta;
    }
    return run;
}

// A Wine prefix whose c: drive holds the game, its system.reg holding the game's key after
// otherBytes of other keys.
void makeWinePrefix(const std::filesystem::path &prefix, long long otherBytes)
{
    namespace fs = std::filesystem;
    fs::create_directories(prefix / "drive_c/Westwood/Renegade/data");
    fs::create_directories(prefix / "dosdevices");
    // The link target is relative to dosdevices, so it leads to drive_c wherever the prefix is
    // placed.
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    std::ofstream reg(prefix / "system.reg", std::ios::binary);
    reg << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    long long written = 0;
    char key[512];
    // Whole keys are written until the target is reached, so the total passes it by less than one
    // key; with otherBytes at 0 none is written. The running number makes each class id different.
    for (long long i = 0; written < otherBytes; ++i) {
        const int n =
            std::snprintf(key, sizeof key,
                          "[Software\\\\Classes\\\\CLSID\\\\{%08llX-0000-0000-C000-000000000046}] "
                          "1700000000\n#time=1da2b3c4d5e6f70\n@=\"Component %lld\"\n"
                          "\"InstallPath\"=\"C:\\\\windows\\\\system32\\\\c%lld.dll\"\n\n",
                          i, i, i);
        reg.write(key, n);
        written += n;
    }
    // The filler keys carry an InstallPath value too, so a reader has to match the key and not
    // just the value name. Being last, this key is reached after all the filler.
    reg << "[Software\\\\Westwood\\\\Renegade] 1700000000\n#time=1da2b3c4d5e6f70\n"
           "\"InstallPath\"=\"C:\\\\Westwood\\\\Renegade\\\\Game.exe\"\n\n";
}

// First starts of the editor window, each finding the game in a prefix with a large system.reg
// and with a small one, alternately.
void registryStarts(const std::string &editorWindow, int runs)
{
    namespace fs = std::filesystem;
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tarvex-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const fs::path root = pattern;
    constexpr long long LargeBytes = 250LL * 1000 * 1000;
    makeWinePrefix(root / "large", LargeBytes);
    makeWinePrefix(root / "small", 0);
    fs::create_directories(root / "home");
    // A copy of its own, so that the settings file beside it can be removed before each start.
    fs::create_directories(root / "program");
    const fs::path program = root / "program" / fs::path(editorWindow).filename();
    fs::copy_file(editorWindow, program);
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (root / "home").c_str(), 1);
    // Clears the home directory and the settings file before each start, so that nothing stored
    // there by one start can spare the next one the search. The prefix is chosen through the
    // environment that spawn hands on.
    const auto firstStart = [&](const char *prefix) {
        fs::remove_all(root / "home");
        fs::create_directories(root / "home");
        fs::remove(root / "program" / "cnc_tarvex.cfg");
        setenv("WINEPREFIX", (root / prefix).c_str(), 1);
        return startOnce(program.string());
    };
    // These two results are dropped: they bring the files into the page cache, so that the first
    // measured pair does not pay for disk reads.
    firstStart("large");
    firstStart("small");
    std::vector<double> largeMs, smallMs, largeRss, smallRss;
    for (int i = 0; i < runs; ++i) {
        const StartupRun a = firstStart("large");
        const StartupRun b = firstStart("small");
        largeMs.push_back(a.firstFrameMs);
        largeRss.push_back(a.peakRssMiB);
        smallMs.push_back(b.firstFrameMs);
        smallRss.push_back(b.peakRssMiB);
    }
    // The idle runs in main come later and inherit this environment, so the changes are undone
    // before the directories are deleted.
    unsetenv("WINEPREFIX");
    setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(root);
    std::printf("first start finding the game through a Wine prefix's system.reg: 250 MB %.1f ms, "
                "%.1f MiB peak; the key alone %.1f ms, %.1f MiB peak; ratio %.2f (medians of %d "
                "runs each, alternating)\n",
                median(largeMs), median(largeRss), median(smallMs), median(smallRss),
                median(largeMs) / median(smallMs), runs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s BARE_WINDOW EDITOR_WINDOW EDITOR [RUNS [IDLE_RUNS "
                     "[IDLE_SECONDS]]]\n",
                     argv[0]);
        return 2;
    }
    const std::string bare = argv[1], editorWindow = argv[2], editor = argv[3];
    // With five command-line words after the program name, the fifth sets the idle runs and the
    // idle time stays at 10 s.
    const int runs = argc > 4 ? std::atoi(argv[4]) : 15;
    const int idleRuns = argc > 5 ? std::atoi(argv[5]) : 10;
    const int idleSeconds = argc > 6 ? std::atoi(argv[6]) : 10;

    // One start of each first, so that both find their files in the page cache.
    startOnce(bare);
    startOnce(editorWindow);

    std::vector<double> bareMs, editorMs, bareRss, editorRss;
    std::vector<StartupRun> editorRuns, bareRuns;
    // Taking turns spreads slow changes in the machine's load or temperature over both programs
    // instead of burdening one of them.
    for (int i = 0; i < runs; ++i) {
        const StartupRun a = startOnce(editorWindow);
        const StartupRun b = startOnce(bare);
        editorRuns.push_back(a);
        bareRuns.push_back(b);
        editorMs.push_back(a.firstFrameMs);
        editorRss.push_back(a.peakRssMiB);
        bareMs.push_back(b.firstFrameMs);
        bareRss.push_back(b.peakRssMiB);
    }
    // The ratio divides one median by the other: 120 ms against 80 ms prints 1.50.
    std::printf("startup to first frame: editor %.1f ms, bare QMainWindow %.1f ms, ratio %.2f "
                "(medians of %d runs each, alternating)\n",
                median(editorMs), median(bareMs), median(editorMs) / median(bareMs), runs);
    std::printf("  steps from main(), ms: editor %s; bare %s\n", phaseMedians(editorRuns).c_str(),
                phaseMedians(bareRuns).c_str());
    std::printf("peak RSS: editor %.1f MiB, bare QMainWindow %.1f MiB, ratio %.2f (medians of %d "
                "runs each, alternating)\n",
                median(editorRss), median(bareRss), median(editorRss) / median(bareRss), runs);
    std::fflush(stdout);

    registryStarts(editorWindow, runs);

    std::vector<double> editorVoluntary, editorInvoluntary, editorCpu, bareSwitches, bareCpu;
    IdleRun lastEditor;
    // Each idle run takes three seconds plus idleSeconds, so the defaults need about 2 x 10 x 13 =
    // 260 seconds here.
    for (int i = 0; i < idleRuns; ++i) {
        lastEditor = idleOnce(editor, {}, idleSeconds);
        const IdleRun b = idleOnce(bare, {"stay"}, idleSeconds);
        editorVoluntary.push_back(lastEditor.voluntary);
        editorInvoluntary.push_back(lastEditor.involuntary);
        editorCpu.push_back(lastEditor.cpuMs);
        bareSwitches.push_back(b.voluntary + b.involuntary);
        bareCpu.push_back(b.cpuMs);
    }
    std::printf("idle %d s after start: editor %.0f voluntary + %.0f involuntary context "
                "switches, %.2f ms CPU; bare QMainWindow %.0f switches, %.2f ms CPU (medians of "
                "%d runs each, alternating, all threads)\n",
                idleSeconds, median(editorVoluntary), median(editorInvoluntary), median(editorCpu),
                median(bareSwitches), median(bareCpu), idleRuns);
    // The per-thread counts come from the final editor run alone, as thread ids differ from run to
    // run and give no common key for a median.
    for (const auto &[thread, switches] : lastEditor.switchesByThread)
        std::printf("  last idle run, editor thread %s: %lld context switches\n", thread.c_str(),
                    switches);
    return 0;
}
