/*
 * Turns the command line into an Options value, or into an exit code with a message to show. CLI11
 * parses the words into the options directly or into locals; the locals and the combinations of
 * options are then checked one after another, and the first failed check ends the parse. A result
 * without options means the program should not go on: code 0 comes with the help text, code 2 with
 * an error.
 */
#include "app/Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/HelpFormatter.h"

namespace {

constexpr int kBadArguments = 2;

ParsedOptions Fail(std::string message) {
  return {std::nullopt, kBadArguments, "springshot: " + std::move(message)};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  Options o;
  CLI::App app{"Springshot: a basketball race on trampolines.", "springshot"};
  app.set_help_flag("-h,--help", "Show these options and exit");
  app.formatter(std::make_shared<HelpFormatter>());
  app.footer("Balance studies over many headless games: springshot simulate --help");

  // These values go through a check before they reach the options. Whether an option was given is
  // read from its count(), because a local left at 0 looks the same as a typed 0.
  std::string autoplay;
  int levels = 0;
  double seconds = 0;
  std::uint32_t seed = 0;
  std::int64_t atFrame = 0;

  app.add_flag("--headless", o.headless,
               "No window and no sound; the simulated player plays, faster than real time");
  // Taken as text with zero or one value, so that a bare --autoplay is accepted and a bad number
  // gets this parser's own message.
  auto* autoplayOption =
      app.add_option("--autoplay", autoplay,
                     "The simulated player plays; SKILL 0..1 (default 0.7) is how well it times "
                     "throws")
          ->expected(0, 1)
          ->type_name("[=SKILL]");
  auto* levelsOption =
      app.add_option("--levels", levels, "Quit after N levels have been completed")->type_name("N");
  auto* secondsOption =
      app.add_option("--seconds", seconds, "Quit after S seconds of game time")->type_name("S");
  auto* dataDirOption =
      app.add_option("--data-dir", o.dataDir,
                     "Where the settings and the publisher SDK's files live (default: "
                     "$XDG_DATA_HOME/springshot)")
          ->type_name("DIR");
  app.add_option("--cohort", o.cohort, "Development override of the cohort assignment")
      ->type_name("NAME");
  auto* seedOption =
      app.add_option("--seed", seed, "Seed of the simulated player and of every non-level draw")
          ->type_name("N");
  app.add_option("--report", o.report, "Write one JSON line per completed level to FILE")
      ->type_name("FILE");
  auto* screenshotOption =
      app.add_option("--screenshot", o.screenshot, "Write the picture of frame N as PNG")
          ->type_name("FILE");
  auto* atFrameOption =
      app.add_option("--at-frame", atFrame, "The frame that --screenshot takes")->type_name("N");
  // Both values arrive as text in one list; expected(2) makes CLI11 refuse fewer, so indexes 0 and
  // 1 exist whenever the option was given.
  std::vector<std::string> describe;
  auto* describeOption =
      app.add_option("--describe-every", describe,
                     "Write what every Nth frame shows (the --screenshot description) as one JSON "
                     "line each to FILE, in the window and headless alike")
          ->expected(2)
          ->type_name("N FILE");
  app.add_option("--language", o.language, "Override the device language (e.g. French)")
      ->type_name("NAME");
  app.add_flag("--development", o.development,
               "A development build's behaviour (test panels, level buttons)");
  app.add_option("--open-panel", o.openPanels,
                 "With --development: open the panel of this name at the start (e.g. \"Debug "
                 "Console\"); may be repeated")
      ->type_name("NAME");
  app.add_flag("--uncapped", o.uncapped,
               "In the window: frames back to back (no vertical sync, no pacing), each 1/60 s of "
               "game time, so that a run's frames are the same on any machine");
  auto* frameStatsOption =
      app.add_option("--frame-stats", o.frameStats,
                     "In the window: at the end, write each frame's time (update, drawing, swap; "
                     "wall and main-thread CPU) and the peak memory as JSON to FILE")
          ->type_name("FILE");
  app.add_flag("--verbose", o.verbose,
               "Every log line on standard error too, not only the warnings and errors");

  // CLI11 wants argv order with the program name first and in reverse for its own parser.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CLI11 derives its help request from ParseError, so this handler has to come first; after the
    // general one, --help would end as an error with code 2.
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Only the first line of the parser's message is kept, so the hint added below stays on the
    // same line.
    if (const auto newline = what.find('\n'); newline != std::string::npos) what.resize(newline);
    return Fail(what + " (see --help)");
  }

  if (autoplayOption->count() > 0) {
    // A bare --autoplay leaves the text empty and keeps this default.
    float skill = Options::kDefaultSkill;
    if (!autoplay.empty()) {
      try {
        std::size_t used = 0;
        skill = std::stof(autoplay, &used);
        // stof stops at the first character it can't use: "0.5x" yields 0.5 with 3 of 4 characters
        // used, and is refused here.
        if (used != autoplay.size()) throw std::invalid_argument(autoplay);
      } catch (const std::exception&) {
        return Fail(fmt::format("--autoplay: '{}' is not a number from 0 to 1", autoplay));
      }
    }
    // Written as a negated range because stof accepts "nan", for which both comparisons are false;
    // testing for below 0 or above 1 would let it through.
    if (!(skill >= 0.0f && skill <= 1.0f)) {
      return Fail(fmt::format("--autoplay: {} is outside 0 to 1", autoplay));
    }
    o.autoplaySkill = skill;
  }
  if (levelsOption->count() > 0) {
    if (levels < 1) return Fail(fmt::format("--levels: {} is not a positive number", levels));
    o.levels = levels;
  }
  if (secondsOption->count() > 0) {
    // The negation catches NaN as well as zero and negatives; the upper bound also stops infinity.
    if (!(seconds > 0) || seconds > 1e7) {
      return Fail(fmt::format("--seconds: {} is not a positive number of seconds", seconds));
    }
    o.seconds = seconds;
  }
  // The count decides, not the value, so --seed 0 is stored like any other seed.
  if (seedOption->count() > 0) o.seed = seed;
  // An empty name would otherwise mean the default folder, which is not what was asked for.
  if (dataDirOption->count() > 0 && o.dataDir.empty()) {
    return Fail("cannot use the data folder '' given to --data-dir: the name is empty");
  }
  if (atFrameOption->count() > 0) {
    if (screenshotOption->count() == 0) return Fail("--at-frame needs --screenshot FILE");
    if (atFrame < 1) {
      return Fail(
          fmt::format("--at-frame: {} is not a frame number (frames count from 1)", atFrame));
    }
    o.screenshotFrame = atFrame;
  }
  if (screenshotOption->count() > 0) {
    if (o.screenshot.empty()) return Fail("--screenshot needs a file name");
    // Frame 1 is only the fallback, so this has to follow the --at-frame block, which may have set
    // the frame already.
    if (!o.screenshotFrame) o.screenshotFrame = 1;
  }
  if (o.headless && (o.uncapped || frameStatsOption->count() > 0))
    return Fail("--uncapped and --frame-stats are for the window, not --headless");
  if (frameStatsOption->count() > 0 && o.frameStats.empty())
    return Fail("--frame-stats needs a file name");
  if (describeOption->count() > 0) {
    std::int64_t every = 0;
    try {
      std::size_t used = 0;
      every = std::stoll(describe[0], &used);
      if (used != describe[0].size()) throw std::invalid_argument(describe[0]);
    } catch (const std::exception&) {
      // Unreadable text becomes 0, so "abc", "12x", "0" and "-3" all fail the one check below and
      // share its message.
      every = 0;
    }
    if (every < 1) {
      return Fail(
          fmt::format("--describe-every: '{}' is not a positive number of frames", describe[0]));
    }
    if (describe[1].empty()) return Fail("--describe-every needs a file name");
    o.describeEvery = every;
    o.describeFile = describe[1];
  }
  if (!o.openPanels.empty() && !o.development) return Fail("--open-panel needs --development");
  // Only ASCII letters pass, so "pt-BR" is refused for its hyphen. An empty name skips the check,
  // as if the option had not been given.
  if (!o.language.empty() &&
      o.language.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
          std::string::npos) {
    return Fail(fmt::format("--language: '{}' is not a language name", o.language));
  }
  return {std::move(o), 0, {}};
}
