// The Lexipulse window's start against a minimal Qt window's (bench/MinimalWindow.cpp), in one
// run: both are started as processes under one Xvfb server started here, alternately, several
// times each, every time with a fresh, empty settings folder, so that each start is a first
// start. A start is timed from just before the process is spawned to the line "shown" that the
// program writes once its main window has been drawn on the screen for the first time and its
// event loop is free for input (LEXIPULSE_QUIT_WHEN_SHOWN, app/QuitWhenShown.h).
//
// Prints every start, the median of each program and the ratio of the medians, which the
// window's start keeps at most 1.1. The ratio is what to read: the two programs share the
// machine's load, while the times alone move with it. Load that comes and goes during the run
// can still fall on the starts of one program more than the other's; the median of the ratios
// of the two starts of each round, made one right after the other, is less moved by it, and is
// printed beside.
//
// Usage: bench_window_start [STARTS]   (STARTS of each program, 15 when not given)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultStarts = 15;
constexpr int kWarmUpStarts = 2;
constexpr double kGoalRatio = 1.1;
constexpr int kTimeoutMs = 30'000;

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// TPipe is a pipe whose ends close with it.
struct TPipe {
  int Read = -1;
  int Write = -1;
  TPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      Read = ends[0];
      Write = ends[1];
    }
  }
  ~TPipe() {
    CloseRead();
    CloseWrite();
  }
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;
  void CloseRead() {
    if (Read >= 0) {
      close(Read);
    }
    Read = -1;
  }
  void CloseWrite() {
    if (Write >= 0) {
      close(Write);
    }
    Write = -1;
  }
};

// ReadLine reads from fd up to the first line break, or gives nothing when the writer closes
// the pipe first or the deadline passes.
std::optional<std::string> ReadLine(int fd, TClock::time_point deadline) {
  std::string line;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd watched{fd, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    char c = 0;
    const ssize_t got = read(fd, &c, 1);
    if (got <= 0) {
      return std::nullopt;
    }
    if (c == '\n') {
      return line;
    }
    line += c;
  }
}

// Spawn starts argv with the environment environment, its standard output on the write end
// of output and its standard error in the file errors; the process id, or nothing.
std::optional<pid_t> Spawn(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, int output,
                           const std::string& errors) {
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& variable : environment) {
    variables.push_back(const_cast<char*>(variable.c_str()));
  }
  variables.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), variables.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return std::nullopt;
  }
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

std::string FileText(const std::filesystem::path& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      text.append(buffer, got);
    }
    std::fclose(file);
  }
  return text;
}

// TXServer is an Xvfb server on a display number it chose itself as free; it ends with the
// object.
class TXServer {
 public:
  explicit TXServer(const std::filesystem::path& work) {
    TPipe number;
    // The write end goes to the server as its -displayfd, so it must survive the spawn.
    const int displayFd = fcntl(number.Write, F_DUPFD, 3);
    const std::vector<std::string> argv = {"Xvfb",      "-displayfd", std::to_string(displayFd),
                                           "-screen",   "0",          "1280x1024x24",
                                           "-nolisten", "tcp"};
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      environment.emplace_back(*variable);
    }
    const auto pid = Spawn(argv, environment, STDOUT_FILENO, (work / "xvfb.log").string());
    close(displayFd);
    number.CloseWrite();
    if (!pid) {
      _Error = "cannot start Xvfb (make bench installs it)";
      return;
    }
    _Pid = *pid;
    const auto line = ReadLine(number.Read, TClock::now() + std::chrono::seconds(20));
    if (!line || line->empty()) {
      _Error = "Xvfb gave no display number: " + FileText(work / "xvfb.log");
      return;
    }
    _Display = ":" + *line;
  }
  ~TXServer() {
    if (_Pid > 0) {
      Stop(_Pid);
    }
  }
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  const std::string& Display() const { return _Display; }
  const std::string& Error() const { return _Error; }

 private:
  pid_t _Pid = -1;
  std::string _Display;
  std::string _Error;
};

// TProgram is one of the two windows, with the starts timed so far.
struct TProgram {
  std::string Name;
  std::string Path;
  std::vector<double> Starts;
};

// Environment is this process's environment with the display, a fresh settings folder and the
// variable that makes the window say when it is shown; nothing else that names a platform.
std::vector<std::string> Environment(const std::string& display,
                                     const std::filesystem::path& config) {
  constexpr std::string_view kReplaced[] = {
      "DISPLAY=",         "WAYLAND_DISPLAY=",  "QT_QPA_PLATFORM=",
      "XDG_CONFIG_HOME=", "XDG_SESSION_TYPE=", "LEXIPULSE_QUIT_WHEN_SHOWN="};
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text(*variable);
    if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                     [text](std::string_view name) { return text.starts_with(name); })) {
      environment.emplace_back(text);
    }
  }
  environment.push_back("DISPLAY=" + display);
  environment.push_back("QT_QPA_PLATFORM=xcb");
  environment.push_back("XDG_CONFIG_HOME=" + config.string());
  environment.emplace_back("LEXIPULSE_QUIT_WHEN_SHOWN=1");
  return environment;
}

// TimeStart starts program once and gives the milliseconds until it said its window is shown,
// or nothing after printing why it failed.
std::optional<double> TimeStart(const TProgram& program, const std::string& display,
                                const std::filesystem::path& work) {
  const std::filesystem::path config = work / "config";
  std::filesystem::remove_all(config);
  std::filesystem::create_directories(config);
  const std::filesystem::path errors = work / "stderr.txt";
  TPipe output;
  const auto environment = Environment(display, config);
  const TClock::time_point start = TClock::now();
  const auto pid = Spawn({program.Path}, environment, output.Write, errors.string());
  output.CloseWrite();
  if (!pid) {
    std::fprintf(stderr, "bench_window_start: cannot start %s\n", program.Path.c_str());
    return std::nullopt;
  }
  const auto line = ReadLine(output.Read, start + std::chrono::milliseconds(kTimeoutMs));
  const double shown = MillisecondsSince(start);
  if (!line || *line != "shown") {
    Stop(*pid);
    std::fprintf(stderr, "bench_window_start: %s did not say it was shown:\n%s\n",
                 program.Name.c_str(), FileText(errors).c_str());
    return std::nullopt;
  }
  int status = 0;
  if (waitpid(*pid, &status, 0) != *pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_window_start: %s did not end cleanly:\n%s\n", program.Name.c_str(),
                 FileText(errors).c_str());
    return std::nullopt;
  }
  return shown;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultStarts;
  char workTemplate[] = "/tmp/lexipulse-window-start-XXXXXX";
  if (mkdtemp(workTemplate) == nullptr) {
    std::perror("bench_window_start: mkdtemp");
    return 1;
  }
  const std::filesystem::path work(workTemplate);
  int failed = 0;
  {
    const TXServer server(work);
    if (!server.Error().empty()) {
      std::fprintf(stderr, "bench_window_start: %s\n", server.Error().c_str());
      failed = 1;
    } else {
      TProgram programs[] = {{"lexipulse", LEXIPULSE_WINDOW_PATH, {}},
                             {"minimal Qt window", LEXIPULSE_MINIMAL_WINDOW_PATH, {}}};
      // The first starts fill the file cache and are not counted; then each round starts the
      // two in turn, the first of them changing from round to round.
      for (int round = -kWarmUpStarts; round < starts && failed == 0; ++round) {
        for (int i = 0; i < 2 && failed == 0; ++i) {
          TProgram& program = programs[(round + kWarmUpStarts + i) % 2];
          const auto shown = TimeStart(program, server.Display(), work);
          if (!shown) {
            failed = 1;
          } else if (round >= 0) {
            program.Starts.push_back(*shown);
          }
        }
      }
      if (failed == 0) {
        std::printf("Start to the window shown with the sample, under Xvfb %s, %d starts each:\n",
                    server.Display().c_str(), starts);
        for (const TProgram& program : programs) {
          std::printf("  %-18s median %6.1f ms  (", program.Name.c_str(), Median(program.Starts));
          for (std::size_t i = 0; i < program.Starts.size(); ++i) {
            std::printf(i == 0 ? "%.0f" : " %.0f", program.Starts[i]);
          }
          std::printf(")\n");
        }
        std::vector<double> roundRatios;
        for (int round = 0; round < starts; ++round) {
          roundRatios.push_back(programs[0].Starts[round] / programs[1].Starts[round]);
        }
        const double ratio = Median(programs[0].Starts) / Median(programs[1].Starts);
        std::printf(
            "  ratio lexipulse / minimal window: %.2f (goal: at most %.2f); median of the "
            "ratios within a round: %.2f\n",
            ratio, kGoalRatio, Median(roundRatios));
      }
    }
  }
  std::filesystem::remove_all(work);
  return failed;
}
