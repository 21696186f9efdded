/*
 * Turns the words after "simulate" into a study or a merge of studies and returns the process exit
 * code. Assets are loaded first because the cohort names in them decide which --cohorts values the
 * parser accepts. Help or a parse error ends the run before any signal handler is installed.
 * Otherwise a StudyEnvironment is filled with the program path, build text, command line and stop
 * test, and handed to RunStudy or MergeStudies.
 */
#include "app/simulate/SimulateCommand.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "app/simulate/SimulateOptions.h"
#include "app/simulate/StudyRunner.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/CohortCatalogue.h"

namespace simulate {

namespace {

volatile std::sig_atomic_t g_studyStopRequested = 0;  // set from a signal handler only

// Does nothing but store the flag, since little else is allowed inside a signal handler; the study
// polls it through stopRequested.
void RequestStudyStop(int) {
  g_studyStopRequested = 1;
}

std::filesystem::path OwnProgram(const char* argv0) {
  std::error_code ec;
  // The link gives the running binary even when argv0 is a bare name found through PATH. The games
  // are started from this path, so argv0 is only the fallback.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return std::filesystem::absolute(argv0 ? argv0 : "springshot", ec);
}

std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"'\\$") == std::string::npos)
    return argument;
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so it closes them, adds \' and reopens:
  // it's becomes 'it'\''s'.
  for (char c : argument)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What tells one build from another without a version number: the compiler, the program's size
// and when it was written.
std::string BuildOf(const std::filesystem::path& program) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(program, ec);
  const auto written = std::filesystem::last_write_time(program, ec);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::file_clock::to_sys(written).time_since_epoch())
                           .count();
  return fmt::format("{} ({} bytes, written {} s after 1970; {})", program.string(), ec ? 0 : size,
                     ec ? 0 : seconds, __VERSION__);
}

}  // namespace

int RunSimulateCommand(const std::vector<std::string>& arguments, const char* argv0) {
  const engine::Resources assets(engine::Resources::DefaultRoot());
  const std::vector<std::string> cohorts =
      engine::CohortCatalogue::Load(assets, "sdk/Cohorts").Names();
  // May be 0 when the core count is unknown; the parser raises it to 1.
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  const ParsedSimulateOptions parsed = ParseSimulateOptions(arguments, cohorts, cores);
  if (!parsed.options) {
    std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.output.c_str());
    return parsed.exitCode;
  }
  StudyEnvironment environment;
  environment.program = OwnProgram(argv0);
  environment.build = BuildOf(environment.program);
  environment.commandLine = "springshot simulate";
  for (const std::string& argument : arguments)
    environment.commandLine += " " + Quoted(argument);
  environment.terminal = isatty(STDOUT_FILENO) == 1;
  // The games hear Ctrl-C too and end with what they have played; the study then writes it all.
  std::signal(SIGINT, RequestStudyStop);
  std::signal(SIGTERM, RequestStudyStop);
  environment.stopRequested = [] { return g_studyStopRequested != 0; };
  return parsed.options->merge ? MergeStudies(*parsed.options, environment)
                               : RunStudy(*parsed.options, environment);
}

}  // namespace simulate
