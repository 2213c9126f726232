// The program in a real window, or without any display to open one on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs the game as a separate process, without a display or on a private Xvfb server, and judges
// it by its exit code and what it writes. The fixture sends the game's output and errors to files
// in a fresh temporary directory, and finish() waits for the exit before reading them into an
// Output. Tests that need a window skip themselves when the server or xdotool is not available.
struct Output {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as empty text.
std::string slurp(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

bool onPath(const char* tool) {
  std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/stickfight-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The check matters: server stays -1 when nothing was started, and kill with -1 would signal
    // every process this user may signal.
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
  }

  // Starts a private X server; its display name, or empty when none could start.
  std::string startServer() {
    if (!onPath("Xvfb")) return {};
    int fds[2];
    if (pipe(fds) != 0) return {};
    // With -displayfd Xvfb picks a free display itself and writes its number to the pipe once it
    // is ready, so reading the number also waits for the server.
    server = fork();
    if (server == 0) {
      close(fds[0]);
      std::freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      // Reached when Xvfb could not be executed. Leaving closes the pipe, and the parent then
      // reads no number and returns an empty name.
      _exit(127);
    }
    // While the parent held this end open, a server that died early would never give end of file
    // and the read would hang.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
  }

  // The game in the background with this environment prefix; its pid.
  pid_t startGame(const std::string& environment, const std::string& arguments) {
    // Through exec the shell becomes env and then the game, so the pid returned is the game's own,
    // as xdotool's --pid search and finish() need.
    std::string command = "exec env " + environment + " " + std::getenv("STICKFIGHT_BIN") + " --data-dir " + dir +
                          " " + arguments + " >" + dir + "/out 2>" + dir + "/err";
    pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }

  Output finish(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    Output o;
    // -1 stands for a game ended by a signal.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = slurp(dir + "/out");
    o.err = slurp(dir + "/err");
    return o;
  }

  std::string dir;
  pid_t server = -1;
};

// Without a display SDL would draw into memory, unseen and at full speed.
TEST_F(WindowRunTest, NoDisplayIsRefusedWithAMessageAndAFailingExit) {
  Output o = finish(startGame("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--exit-after 3 --offline"));
  EXPECT_NE(o.exitCode, 0);
  EXPECT_NE(o.err.find("No display"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "");
}

TEST_F(WindowRunTest, WindowDestroyedFromOutsideEndsTheRunCleanly) {
  if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  std::string display = startServer();
  if (display.empty()) GTEST_SKIP() << "no X server could be started";
  pid_t game = startGame("-u SDL_VIDEODRIVER DISPLAY=" + display, "--exit-after 20 --offline");
  // The window appears once the game is up.
  std::string find = "DISPLAY=" + display + " xdotool search --sync --pid " + std::to_string(game) +
                     " 2>/dev/null | tail -n 1";
  std::string window;
  if (FILE* pipe = popen(find.c_str(), "r")) {
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe)) window = buffer;
    pclose(pipe);
  }
  while (!window.empty() && (window.back() == '\n')) window.pop_back();
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::string close = "DISPLAY=" + display + " xdotool windowclose " + window;
  ASSERT_EQ(std::system(close.c_str()), 0);
  Output o = finish(game);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_NE(o.err.find("closed from outside"), std::string::npos) << o.err;
  EXPECT_NE(o.out.find("\"frames\""), std::string::npos) << o.out;
}

// The closing line of a window run carries its frame times and its first frame. The
// virtual server has no vsync, so the game keeps the 60 Hz beat itself, and reports
// each frame's work apart from its sleep to the next tick.
TEST_F(WindowRunTest, TheClosingLineReportsFrameTimesAndTheFirstFrame) {
  std::string display = startServer();
  if (display.empty()) GTEST_SKIP() << "no X server could be started";
  Output o = finish(startGame("-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + display,
                              "--exit-after 1.5 --window-size 320x240 --offline"));
  ASSERT_EQ(o.exitCode, 0) << o.err;
  nlohmann::json line = nlohmann::json::parse(o.out.substr(o.out.rfind('{')));
  for (const char* key : {"frame_ms_median", "frame_ms_p95", "frame_ms_p99", "frames_over_16_7ms", "first_frame_ms"})
    ASSERT_TRUE(line.contains(key)) << key << " in " << o.out;
  double median = line["frame_ms_median"], p95 = line["frame_ms_p95"], p99 = line["frame_ms_p99"];
  EXPECT_GT(median, 0);
  EXPECT_LE(median, p95);
  EXPECT_LE(p95, p99);
  // The frames together make up the run's wall time, so the median cannot exceed it.
  EXPECT_LE(median, 1000.0 * line["wall_seconds"].get<double>());
  double share = line["frames_over_16_7ms"];
  EXPECT_GE(share, 0);
  EXPECT_LE(share, 1);
  EXPECT_GT(line["first_frame_ms"].get<double>(), 0);
  // A frame's work is its interval less the sleep to the beat: never more, quantile by quantile.
  for (const char* q : {"median", "p95", "p99"}) {
    std::string work = std::string("frame_work_ms_") + q, interval = std::string("frame_ms_") + q;
    ASSERT_TRUE(line.contains(work)) << work << " in " << o.out;
    EXPECT_GT(line[work].get<double>(), 0) << work;
    EXPECT_LE(line[work].get<double>(), line[interval].get<double>()) << work;
  }
  // A small window's frame takes a few ms natively; unpaced, the median interval would too.
  EXPECT_GE(median, 15.0);
  // Where a frame's work alone outlasts the beat (an emulated build) nothing is left to sleep.
  if (median < 25.0) {
    EXPECT_LT(line["frame_work_ms_median"].get<double>(), median);
  }
}

// A window run checks the network where --reachability-probe points (here a listener on
// loopback), and --offline checks nothing at all.
TEST_F(WindowRunTest, TheNetworkCheckConnectsWhereItIsPointedAndNotOffline) {
  std::string display = startServer();
  if (display.empty()) GTEST_SKIP() << "no X server could be started";
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string probe = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    Output o = finish(startGame("-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + display,
                                "--exit-after 2 --window-size 320x240 --reachability-probe " + probe +
                                    (offline ? " --offline" : "")));
    EXPECT_EQ(o.exitCode, 0) << o.err;
    pollfd waitFor{listener, POLLIN, 0};
    EXPECT_EQ(poll(&waitFor, 1, 0) == 1, !offline);
    close(listener);
  }
}

}  // namespace
